// Simulator GPS data blocks written as the simulator lays them out, for the
// plan import's tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "shell/gauge_abi.h"

struct GpsFixtureWaypoint {
  std::string ident;   // up to 8 bytes are written
  double latDeg;
  double lonDeg;
};

// The block and its record array; the block points into the array, so a
// fixture must not be copied after Build.
struct GpsPlanFixture {
  std::vector<uint8_t> block = std::vector<uint8_t>(GPS_DATA_BLOCK_BYTES + 64, 0);
  std::vector<uint8_t> records;

  // Latitude: radians of 3.656655283481889e-17 a unit; longitude: 2^64 units a turn.
  static int64_t LatitudeUnits(double latDeg) {
    return static_cast<int64_t>(std::llround(latDeg / 57.295779513260925 / 3.656655283481889e-17));
  }
  static int64_t LongitudeUnits(double lonDeg) {
    return static_cast<int64_t>(std::llround(lonDeg / 360.0 * 4294967296.0 * 4294967296.0 / 65536.0)) * 65536;
  }

  template <typename T>
  void Put(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
  }

  void Build(const std::vector<GpsFixtureWaypoint>& waypoints, uint32_t guardSet = 1, uint32_t guardClear = 0) {
    records.assign(waypoints.size() * GPS_WAYPOINT_BYTES + 1, 0xEE);
    for (size_t i = 0; i < waypoints.size(); ++i) {
      const size_t at = i * GPS_WAYPOINT_BYTES;
      std::memset(records.data() + at, 0, GPS_WAYPOINT_BYTES);
      Put(records, at + GPS_WAYPOINT_LAT_OFFSET, LatitudeUnits(waypoints[i].latDeg));
      Put(records, at + GPS_WAYPOINT_LON_OFFSET, LongitudeUnits(waypoints[i].lonDeg));
      std::memcpy(records.data() + at + GPS_WAYPOINT_IDENT_OFFSET, waypoints[i].ident.data(),
                  std::min(waypoints[i].ident.size(), GPS_WAYPOINT_IDENT_BYTES));
    }
    Put(block, GPS_DATA_GUARD_SET_OFFSET, guardSet);
    Put(block, GPS_DATA_GUARD_CLEAR_OFFSET, guardClear);
    SetCount(static_cast<uint32_t>(waypoints.size()));
    Put(block, GPS_DATA_WAYPOINTS_OFFSET, static_cast<const uint8_t*>(records.data()));
  }
  void SetCount(uint32_t count) { Put(block, GPS_DATA_COUNT_OFFSET, count); }
  void SetRecordPointer(const void* pointer) { Put(block, GPS_DATA_WAYPOINTS_OFFSET, pointer); }
  const void* Block() const { return block.data(); }
};
