// The direct-to target: the waypoint of the direct-to last executed, flown
// from the present position, and whether it is a waypoint of FPL 0.
// Navigator thread only; lives for the module's life.
#pragma once

#include <cstdint>

#include "engine/flight_plans.h"

struct DirectToTargetState {
  PlanSlot target = {};          // the waypoint of the direct-to last executed; record null: none
  PointRecord fromPoint = {};    // the present position a direct-to leaves from
  PlanSlot fromSlot = {};        // its slot, type -1
  int32_t targetInPlan = 0;      // the target is a waypoint of FPL 0
};
extern DirectToTargetState directTo;

// The target slot (its record null while there is none).
const PlanSlot* DirectToTarget();
// 0: the target left FPL 0 (a plain direct-to); 1: it is an FPL 0 waypoint.
void SetTargetInPlan(int flag);
// The pilot cleared the target and executed: the target is emptied and the
// direct-to leg (in-plan or not, as targetInPlan says) ends.
void CancelDirectTo();
// The in-plan direct-to's waypoint was passed: the plan leg takes over.
void EndInPlanDirectTo();
// A user waypoint is being deleted: a target or direct-to leg that holds it
// lets it go.
void ForgetDirectToRecord(const PointRecord* record);
// The direct-to page's reset (power-off): no target, not in plan; a leg stays.
void ResetDirectToTarget();
