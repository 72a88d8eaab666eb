// The runways' ends and their airport's local frame, computed the first time a
// page needs them rather than for every runway at every load.
#pragma once

#include "database/nav_records.h"

// The diagram span of an airport whose runways still wait for their geometry;
// until then both ends of each of its runways hold the runway's centre.
constexpr double RUNWAY_GEOMETRY_PENDING = -1.0;

// At load: the runway's centre into both ends, the geometry left pending.
void HoldRunwayCentre(double centreLat, double centreLon, RunwayRecord* runway);

// The ends, the local lines and the diagram span of the airport's runways,
// computed once from their centres; nothing for null or an airport already
// complete. Called on the navigator thread, the records' only reader.
void CompleteRunwayGeometry(const AirportRecord* airport);
