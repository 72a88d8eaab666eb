// The simulator's own flight plan taken into FPL 0: each of its waypoints
// matched against the database by identifier and approximate position, the
// matches held pending under the import lock and applied at the next page refresh.
#pragma once

#include "database/nav_records.h"

constexpr double IMPORT_MATCH_DEG = 0.5;   // latitude and longitude both within this

// The first record with the identifier whose position lies within 0.5 degree
// in latitude and in longitude (folded across the antimeridian), or any
// position when both given are exactly 0. The answer is one record that the
// next call overwrites; null without a match or for an identifier longer than
// five characters.
const WaypointRef* FindWaypointNear(double lonDeg, double latDeg, const char* ident);
