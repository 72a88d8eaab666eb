// The simulator's GPS data block, written byte by byte at the shared offsets.
#include "testing/gps_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <mutex>

#include "shell/gauge_abi.h"

namespace {

constexpr double LAT_RAD_PER_UNIT = 3.656655283481889e-17;
constexpr double DEG_PER_RAD = 57.295779513260925;
constexpr double LON_UNITS_PER_DEG_HIGH = 4294967296.0 * 65536.0 / 360.0;   // 2^64 / 360 / 2^16
// The longitude is built from a high part times 2^16, so its low 16 bits are always zero.
constexpr int64_t LON_LOW_UNITS = 65536;

struct Published {
  std::vector<uint8_t> block;     // GPS_DATA_BLOCK_BYTES and spare
  std::vector<uint8_t> records;   // the waypoint records
};

struct GpsPlanState {
  std::mutex lock;                 // the script thread writes, the module's thread reads the pointer
  // A deque is used because emplace_back leaves existing elements in place, so pointers to earlier
  // blocks and their records stay valid.
  std::deque<Published> blocks;    // every block published; the last is current
  // Starts withdrawn, so GpsPlanBlock gives null until the first publish.
  bool withdrawn = true;           // no plan: null pointer
};
GpsPlanState gpsPlan;

template <typename T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace

int64_t GpsLatitudeUnits(double latDeg) {
  // Degrees are converted to radians, then to units.
  return static_cast<int64_t>(std::llround(latDeg / DEG_PER_RAD / LAT_RAD_PER_UNIT));
}

int64_t GpsLongitudeUnits(double lonDeg) {
  if (lonDeg >= 180.0) lonDeg -= 360.0;   // 2^63 units is -180
  // 90 degrees gives 2^46 times 2^16, which is 2^62; turning 180 into -180 keeps the product from
  // reaching 2^63, which does not fit in int64.
  return static_cast<int64_t>(std::llround(lonDeg * LON_UNITS_PER_DEG_HIGH)) * LON_LOW_UNITS;
}

void PublishGpsPlan(const std::vector<GpsPlanPoint>& points) {
  std::lock_guard<std::mutex> guard(gpsPlan.lock);
  Published& p = gpsPlan.blocks.emplace_back();
  // The block is zero-filled, with 64 spare bytes past its declared size.
  p.block.assign(GPS_DATA_BLOCK_BYTES + 64, 0);
  // An empty list still gets one zeroed record, so the stored pointer points at real bytes.
  p.records.assign(std::max<size_t>(points.size(), 1) * GPS_WAYPOINT_BYTES, 0);
  for (size_t i = 0; i < points.size(); ++i) {
    const size_t at = i * GPS_WAYPOINT_BYTES;
    Put(p.records, at + GPS_WAYPOINT_LAT_OFFSET, GpsLatitudeUnits(points[i].latDeg));
    Put(p.records, at + GPS_WAYPOINT_LON_OFFSET, GpsLongitudeUnits(points[i].lonDeg));
    // Identifiers longer than GPS_WAYPOINT_IDENT_BYTES are cut off; shorter ones leave zero
    // padding, and one of exactly that length has no terminator.
    std::memcpy(p.records.data() + at + GPS_WAYPOINT_IDENT_OFFSET, points[i].ident.data(),
                std::min(points[i].ident.size(), GPS_WAYPOINT_IDENT_BYTES));
  }
  Put(p.block, GPS_DATA_GUARD_SET_OFFSET, uint32_t{1});
  Put(p.block, GPS_DATA_GUARD_CLEAR_OFFSET, uint32_t{0});
  Put(p.block, GPS_DATA_COUNT_OFFSET, static_cast<uint32_t>(points.size()));
  // The address itself is stored; it stays valid because the records vector is never resized after
  // this.
  Put(p.block, GPS_DATA_WAYPOINTS_OFFSET, static_cast<const uint8_t*>(p.records.data()));
  gpsPlan.withdrawn = false;
}

void WithdrawGpsPlan() {
  std::lock_guard<std::mutex> guard(gpsPlan.lock);
  // The blocks are kept; the Set calls below still edit the last one while it is withdrawn.
  gpsPlan.withdrawn = true;
}

void SetGpsPlanGuards(uint32_t guardSet, uint32_t guardClear) {
  std::lock_guard<std::mutex> guard(gpsPlan.lock);
  // Without any published block there is nothing to overwrite.
  if (gpsPlan.blocks.empty()) return;
  Put(gpsPlan.blocks.back().block, GPS_DATA_GUARD_SET_OFFSET, guardSet);
  Put(gpsPlan.blocks.back().block, GPS_DATA_GUARD_CLEAR_OFFSET, guardClear);
}

void SetGpsPlanCount(uint32_t count) {
  std::lock_guard<std::mutex> guard(gpsPlan.lock);
  if (gpsPlan.blocks.empty()) return;
  Put(gpsPlan.blocks.back().block, GPS_DATA_COUNT_OFFSET, count);
}

void ClearGpsPlanRecordPointer() {
  std::lock_guard<std::mutex> guard(gpsPlan.lock);
  if (gpsPlan.blocks.empty()) return;
  Put(gpsPlan.blocks.back().block, GPS_DATA_WAYPOINTS_OFFSET, static_cast<const uint8_t*>(nullptr));
}

void* GpsPlanBlock() {
  std::lock_guard<std::mutex> guard(gpsPlan.lock);
  if (gpsPlan.withdrawn || gpsPlan.blocks.empty()) return nullptr;
  // The address stays usable after the lock is released because blocks are never removed.
  return gpsPlan.blocks.back().block.data();
}
