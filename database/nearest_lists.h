// The nine nearest NDBs, VORs and airports around the aircraft, rebuilt from
// the spatial grid at most every 3000 ms.
#pragma once

#include <cstdint>

constexpr int NEAREST_ROOM = 256;                        // entries of one list
constexpr int NEAREST_SHOWN = 9;                         // entries kept after an update
constexpr uint32_t NEAREST_PERIOD_MS = 3000;             // least time between two updates
constexpr double NEAREST_RADIUS_KM = 373.1780090332031;  // 201.5 nm in single precision
constexpr double RUNWAY_M_TO_FT = 3.281;                 // feet a metre, for the runway criterion

enum NearestKind : int { NEAREST_NDB = 0, NEAREST_VOR = 1, NEAREST_APT = 2, NEAREST_KIND_COUNT };

struct NearestEntry {
  int32_t localIndex;   // index into the NDB, VOR or airport array
  double distanceKm;    // great-circle distance from the aircraft
  double bearingMag;    // magnetic bearing from the aircraft, 0..360
};

struct NearestList {
  NearestEntry entries[NEAREST_ROOM];   // nearest first after an update
  int32_t count;                        // at most NEAREST_SHOWN after an update
};

struct NearestLists {
  NearestList lists[NEAREST_KIND_COUNT];   // by NearestKind; rebuilt by UpdateNearestLists
  uint32_t lastUpdateMs;                   // tick count when the last update ended
  bool due;                                // set by ResetNearestLists: update at the next call
};
extern NearestLists nearestLists;   // read by the pages after each update

// The device tick's update, on the navigator thread: at most every
// NEAREST_PERIOD_MS, at the tick count, with the position, variation and
// criterion of database/database_links.h (the defaults know no position, so
// nothing is near).
void UpdateNearestLists();
// The update with its inputs given: time in ms, position in degrees, variation
// in degrees east positive, the shortest listed airport's longest runway in feet.
// Without a grid cell at the position the lists stay empty.
void UpdateNearestListsAt(uint32_t nowMs, double lat, double lon, double magVar, int minRunwayFt);
// Empties the three lists; the next call of UpdateNearestLists updates at once.
void ResetNearestLists();

// Columns either side of the aircraft's own that the scan of a row at rowLat
// covers (latitudes in degrees); GRID_COLUMNS when the reach takes in them all.
int NearestColumnSpan(double rowLat, double aircraftLat);
