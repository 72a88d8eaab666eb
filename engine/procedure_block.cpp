// Inserting a SID or STAR block into FPL 0 with copies of its points, and the
// active leg kept on its waypoints afterwards.
#include "engine/procedure_block.h"

#include <cstdio>

#include "engine/active_leg.h"
#include "engine/leg_sequencing.h"
#include "engine/navigation.h"
#include "engine/plan_edits.h"

ProcedureCopies procedureCopies;

namespace {

bool HeldByFpl0(const PointRecord* copy) {
  const FlightPlan& plan = Fpl0();
  for (int i = 0; i < PlanSlotsInUse(plan); ++i)
    if (plan.slots[i].record == copy) return true;
  return false;
}

// count free copies, or false when there are fewer.
bool TakeCopies(int count, PointRecord** out) {
  int taken = 0;
  for (int k = 0; k < PLAN_MAX_SLOTS && taken < count; ++k)
    if (!HeldByFpl0(&procedureCopies.points[k])) out[taken++] = &procedureCopies.points[k];
  return taken == count;
}

// A fresh slot: nothing of the slot it was shifted from stays in it.
void InsertSlot(FlightPlan& plan, int position, int32_t type, const PointRecord* record) {
  const WaypointRef ref = {type, record};
  if (!InsertPlanSlot(plan, &ref, position)) return;
  plan.slots[position] = PlanSlot{};
  plan.slots[position].slotType = type;
  plan.slots[position].record = record;
}

}  // namespace

void ProcedureHeaderText(int kind, const char* name, char* out) {
  const bool sid = kind == BLOCK_SID;
  std::snprintf(out, PLAN_HEADER_BYTES, "%.*s%s", sid ? SID_HEADER_NAME_CHARS : STAR_HEADER_NAME_CHARS,
                name ? name : "", sid ? "-SID" : "-STAR");
}

bool InsertProcedureBlock(int kind, const char* name, const PointRecord* const* points, int count) {
  FlightPlan& plan = Fpl0();
  if (count < 0 || (count > 0 && !points) || plan.count < 1) return false;
  if (plan.count + 1 + count > PLAN_MAX_SLOTS) return false;
  PointRecord* copies[PLAN_MAX_SLOTS] = {};
  if (!TakeCopies(count, copies)) return false;
  for (int i = 0; i < count; ++i) *copies[i] = points[i] ? *points[i] : PointRecord{};

  // SID: header at 1, points from 2 on; STAR: each slot before the last.
  const bool sid = kind == BLOCK_SID;
  const int first = sid ? 1 : plan.count - 1;
  InsertSlot(plan, first, sid ? SLOT_SID_HEADER : SLOT_STAR_HEADER, nullptr);
  ProcedureHeaderText(kind, name, plan.slots[first].headerText);
  for (int i = 0; i < count; ++i)
    InsertSlot(plan, sid ? i + 2 : plan.count - 1, SLOT_PROCEDURE_POINT, copies[i]);

  // The waypoint reached stays the one reached, wherever the block pushed it.
  if (sequencing.fromIndex >= first) sequencing.fromIndex += 1 + count;
  ComputePlanLegs(plan);
  if (GetActiveLeg()) RecomputeActiveLeg();
  return true;
}
