// SID and STAR blocks of FPL 0: a header slot and the procedure's points, a
// SID after the plan's first slot, a STAR before its last, the points copied
// into FPL 0's own storage so that no later look at another procedure changes
// the route.
#pragma once

#include <cstdint>

#include "database/nav_records.h"
#include "engine/flight_plans.h"

enum ProcedureBlockKind : int { BLOCK_SID = 0, BLOCK_STAR = 1 };

constexpr int SID_HEADER_NAME_CHARS = 6;    // "ZELTR1-SID"
constexpr int STAR_HEADER_NAME_CHARS = 5;   // "GAUGE-STAR"

// Copies of the procedure points FPL 0 holds; an entry no FPL 0 slot points at is free.
struct ProcedureCopies {
  PointRecord points[PLAN_MAX_SLOTS] = {};   // FPL 0's procedure points, wherever their slots move
};
extern ProcedureCopies procedureCopies;

// The header text of a block: the first 6 (SID) or 5 (STAR) characters of the
// name and "-SID" or "-STAR", into out of PLAN_HEADER_BYTES.
void ProcedureHeaderText(int kind, const char* name, char* out);

// Inserts the header and the count points (copied) into FPL 0, keeps the
// sequencing on the waypoint it had reached, recomputes the leg values and
// re-derives an active leg. False, FPL 0 untouched, when the block would take
// the plan past PLAN_MAX_SLOTS or the plan has no first slot.
bool InsertProcedureBlock(int kind, const char* name, const PointRecord* const* points, int count);
