// The database's calls up into the engine and the pages: where the nearest
// lists take the aircraft and the SET 3 criterion, and who is told of a
// deleted user waypoint. Every entry has a harmless default here; the
// module's wiring puts the real entry points in at start-up.
#pragma once

#include "database/nav_records.h"

struct DatabaseToEngine {
  void (*position)(double* lat, double* lon);     // present position, degrees; default not a number
  double (*magVar)();                             // variation at the aircraft, east positive; default 0
  // Told of every deleted user waypoint (the direct-to target and the flight
  // plans drop it); default: nothing.
  void (*userWaypointDeleted)(const WaypointRecord* record);
};
extern DatabaseToEngine databaseToEngine;                   // the entries in use
extern const DatabaseToEngine DEFAULT_DATABASE_TO_ENGINE;   // the harmless defaults

struct DatabaseToPages {
  int (*minRunwayFt)();                           // the nearest airports' criterion (SET 3); default 0
  // Told of a deleted user waypoint of type WPT_SUP (the SUP page); default: nothing.
  void (*supWaypointDeleted)(const WaypointRecord* record);
};
extern DatabaseToPages databaseToPages;                     // the entries in use
extern const DatabaseToPages DEFAULT_DATABASE_TO_PAGES;     // the harmless defaults
