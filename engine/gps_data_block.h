// The simulator's own flight plan as its GPS data block holds it: the guard
// words, the waypoint count and the 64-byte waypoint records.
#pragma once

#include <cstdint>

#include "shell/gauge_abi.h"

// More waypoints than this is no plan but a damaged block.
constexpr uint32_t GPS_DATA_MAX_WAYPOINTS = 1000;
constexpr uint32_t GPS_DATA_MIN_WAYPOINTS = 2;

// Conversions of the waypoint record's units, low 16 bits cleared first.
constexpr double GPS_LAT_RAD_PER_UNIT = 3.656655283481889e-17;
constexpr double GPS_RAD_TO_DEG = 57.295779513260925;
constexpr double GPS_LON_UNIT_SCALE = 1.0 / 4294967296.0;         // 2^-32
constexpr double GPS_LON_DEG_PER_SCALED = 8.381903171539307e-08;  // 360 / 2^32
// A record's latitude and longitude field in degrees, north and east positive;
// the longitude folded into -180..180.
double GpsLatitudeDeg(int64_t value);
double GpsLongitudeDeg(int64_t value);

// One waypoint as read.
struct GpsWaypoint {
  double latDeg;                               // north positive
  double lonDeg;                               // east positive, -180..180
  char ident[GPS_WAYPOINT_IDENT_BYTES + 1];    // at most 8 bytes of the record, terminated
};

// The plan of a block: its count and records, or false (no data) for a null
// block, a guard word not as required, fewer than 2 or more than 1000
// waypoints, or no record array.
struct GpsPlan {
  uint32_t count;          // waypoints in the array
  const uint8_t* records;  // count records of GPS_WAYPOINT_BYTES
};
bool ReadGpsPlan(const void* block, GpsPlan* out);

// Waypoint `index` of a plan that ReadGpsPlan accepted; index < count.
GpsWaypoint GpsWaypointAt(const GpsPlan& plan, uint32_t index);
