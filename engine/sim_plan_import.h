// The simulator's own flight plan taken into FPL 0: each of its waypoints
// matched against the database by identifier and approximate position, the
// matches held pending under the import lock and applied at the next page refresh.
#pragma once

#include <cstdint>

#include "database/nav_records.h"
#include "engine/flight_plans.h"

constexpr double IMPORT_MATCH_DEG = 0.5;   // latitude and longitude both within this
constexpr int IMPORT_MIN_MATCHES = 2;

// The matched plan waiting for the next page refresh; under the import lock.
struct PendingImportState {
  FlightPlan plan = {};     // type and record of each matched waypoint, and their count
  int32_t requested = 0;    // 1: apply at the next page refresh
};
extern PendingImportState pendingImport;

// The menu command "AFP->FPL0" and ENT on FPL 0: in the operating state, reads
// the simulator's plan and, with at least two waypoints matched, replaces the
// pending plan whole and requests it. Anything less changes nothing.
void ImportSimFlightPlan();
// Every page refresh: a requested plan becomes FPL 0, is saved, and the
// active leg is derived from it; the request is cleared. 1 when FPL 0 was
// replaced, else 0.
int ApplyPendingImport();
// The start of operation: a request still pending is dropped.
void ClearImportRequest();

// The first record with the identifier whose position lies within 0.5 degree
// in latitude and in longitude (folded across the antimeridian), or any
// position when both given are exactly 0. The answer is one record that the
// next call overwrites; null without a match or for an identifier longer than
// five characters.
const WaypointRef* FindWaypointNear(double lonDeg, double latDeg, const char* ident);
