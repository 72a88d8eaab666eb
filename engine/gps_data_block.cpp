// Reading the simulator's GPS data block: every field taken with memcpy at
// its offset, the count checked before the records are touched.
#include "engine/gps_data_block.h"

#include <cstring>

namespace {

constexpr uint64_t UNUSED_LOW_BITS = 0xFFFF;

// memcpy reads a field at any byte offset without needing alignment and without treating the
// buffer as a T.
template <typename T>
T FieldAt(const uint8_t* base, size_t offset) {
  T value;
  std::memcpy(&value, base + offset, sizeof value);
  return value;
}

int64_t WithoutLowBits(int64_t value) {
  // Clears the bits in UNUSED_LOW_BITS before the value is scaled.
  return static_cast<int64_t>(static_cast<uint64_t>(value) & ~UNUSED_LOW_BITS);
}

}  // namespace

double GpsLatitudeDeg(int64_t value) {
  return static_cast<double>(WithoutLowBits(value)) * GPS_LAT_RAD_PER_UNIT * GPS_RAD_TO_DEG;
}

double GpsLongitudeDeg(int64_t value) {
  double lon = static_cast<double>(WithoutLowBits(value)) * GPS_LON_UNIT_SCALE * GPS_LON_DEG_PER_SCALED;
  // Brings results above 180 into the western range: 190 becomes -170.
  if (lon > 180.0) lon -= 360.0;
  return lon;
}

bool ReadGpsPlan(const void* block, GpsPlan* out) {
  *out = GpsPlan{0, nullptr};
  if (!block) return false;
  const auto* base = static_cast<const uint8_t*>(block);
  // The block is accepted only when the first guard word is nonzero and the second is zero.
  if (FieldAt<uint32_t>(base, GPS_DATA_GUARD_SET_OFFSET) == 0) return false;
  if (FieldAt<uint32_t>(base, GPS_DATA_GUARD_CLEAR_OFFSET) != 0) return false;
  const uint32_t count = FieldAt<uint32_t>(base, GPS_DATA_COUNT_OFFSET);
  // The count is range-checked before the record pointer is read or used.
  if (count < GPS_DATA_MIN_WAYPOINTS || count > GPS_DATA_MAX_WAYPOINTS) return false;
  const auto* records = FieldAt<const uint8_t*>(base, GPS_DATA_WAYPOINTS_OFFSET);
  if (!records) return false;
  *out = GpsPlan{count, records};
  return true;
}

GpsWaypoint GpsWaypointAt(const GpsPlan& plan, uint32_t index) {
  // No bounds check is made here; callers must keep index below plan.count from ReadGpsPlan.
  const uint8_t* record = plan.records + static_cast<size_t>(index) * GPS_WAYPOINT_BYTES;
  GpsWaypoint w = {};   // the identifier's ninth byte stays its terminator
  w.latDeg = GpsLatitudeDeg(FieldAt<int64_t>(record, GPS_WAYPOINT_LAT_OFFSET));
  w.lonDeg = GpsLongitudeDeg(FieldAt<int64_t>(record, GPS_WAYPOINT_LON_OFFSET));
  std::memcpy(w.ident, record + GPS_WAYPOINT_IDENT_OFFSET, GPS_WAYPOINT_IDENT_BYTES);
  return w;
}
