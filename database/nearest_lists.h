// The nine nearest NDBs, VORs and airports around the aircraft, rebuilt from
// the spatial grid at most every 3000 ms.
#pragma once

#include <cstdint>

constexpr int NEAREST_ROOM = 256;                        // entries of one list
constexpr int NEAREST_SHOWN = 9;                         // entries kept after an update
constexpr uint32_t NEAREST_PERIOD_MS = 3000;
constexpr double NEAREST_RADIUS_KM = 373.1780090332031;  // 201.5 nm in single precision
constexpr double RUNWAY_M_TO_FT = 3.281;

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
extern NearestLists nearestLists;

// The device tick's update: at most every NEAREST_PERIOD_MS, at the tick
// count, with the position, variation and criterion of database/database_links.h
// (the defaults know no position, so nothing is near).
void UpdateNearestLists();
// The update with its inputs given.
void UpdateNearestListsAt(uint32_t nowMs, double lat, double lon, double magVar, int minRunwayFt);
// Empties the three lists; the next call of UpdateNearestLists updates at once.
void ResetNearestLists();

void CollectNearestInCell(double cellLon, double cellLat, double aircraftLon, double aircraftLat);
int CompareNearestDistance(const void* a, const void* b);

// Columns either side of the aircraft's own that the scan of a row at rowLat covers.
int NearestColumnSpan(double rowLat, double aircraftLat);
