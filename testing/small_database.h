// A small database held by a test: arrays installed into navDatabase and
// taken out again, with helpers to make records.
#pragma once

#include <cstring>
#include <vector>

#include "database/nav_records.h"
#include "database/spatial_index.h"

struct SmallDatabase {
  std::vector<NdbRecord> ndbs;
  std::vector<VorRecord> vors;
  std::vector<AirportRecord> airports;
  std::vector<WaypointRecord> intersections;
  std::vector<WaypointRecord> sups;
  std::vector<WaypointRecord> users = std::vector<WaypointRecord>(USER_SLOT_COUNT);

  // Puts the arrays into navDatabase (the vectors must not change size after).
  void Install() {
    navDatabase.ndbs = ndbs.data();
    navDatabase.ndbCount = static_cast<int32_t>(ndbs.size());
    navDatabase.vors = vors.data();
    navDatabase.vorCount = static_cast<int32_t>(vors.size());
    navDatabase.airports = airports.data();
    navDatabase.airportCount = static_cast<int32_t>(airports.size());
    navDatabase.intersections = intersections.data();
    navDatabase.intersectionCount = static_cast<int32_t>(intersections.size());
    navDatabase.supWaypoints = sups.data();
    navDatabase.supCount = static_cast<int32_t>(sups.size());
    navDatabase.userWaypoints = users.data();
    navDatabase.userSlotCount = USER_SLOT_COUNT;
  }
};

// The module's database emptied again: no arrays, counts 0, the indexes cleared.
inline void UninstallDatabase() {
  ClearIndexes();
  navDatabase.ndbs = nullptr;
  navDatabase.vors = nullptr;
  navDatabase.airports = nullptr;
  navDatabase.intersections = nullptr;
  navDatabase.supWaypoints = nullptr;
  navDatabase.userWaypoints = nullptr;
  navDatabase.ndbCount = navDatabase.vorCount = navDatabase.airportCount = 0;
  navDatabase.intersectionCount = navDatabase.supCount = navDatabase.userSlotCount = 0;
}

// Records of one kind with an identifier (cut to its field) and a position in
// degrees (north and east positive); every other field 0.
inline PointRecord Point(const char* ident, double lat, double lon) {
  PointRecord p = {};
  CopyText(p.ident, sizeof p.ident, ident);
  p.lat = lat;
  p.lon = lon;
  return p;
}

inline NdbRecord Ndb(const char* ident, double lat, double lon, int32_t freqHz) {
  NdbRecord r = {};
  r.head = Point(ident, lat, lon);
  r.freqHz = freqHz;
  return r;
}

inline VorRecord Vor(const char* ident, double lat, double lon, int32_t freqHz) {
  VorRecord r = {};
  r.head = Point(ident, lat, lon);
  r.freqHz = freqHz;
  return r;
}

// An airport with runway and COM counts (no arrays: the index reads only the counts).
inline AirportRecord Airport(const char* ident, double lat, double lon, int runways = 0,
                             int coms = 0) {
  AirportRecord r = {};
  r.head = Point(ident, lat, lon);
  r.runwayCount = runways;
  r.comCount = coms;
  return r;
}

// An intersection or supplementary waypoint of that type code.
inline WaypointRecord Fix(const char* ident, double lat, double lon, int32_t type = 0) {
  WaypointRecord r = {};
  r.head = Point(ident, lat, lon);
  r.type = type;
  return r;
}
