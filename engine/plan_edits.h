// The edits of the flight plans; each keeps FPL 0's active leg and
// sequencing on the edited plan. Navigator thread only.
#pragma once

#include "engine/flight_plans.h"

// Inserts a slot before position (0..count) taking ref's type and record, or
// SLOT_NEW with ref null; false (nothing changed) when the plan is full or
// the position is outside.
bool InsertPlanSlot(FlightPlan& plan, const WaypointRef* ref, int position);
// Removes the slot at position; a plan left without slots becomes empty.
void RemovePlanSlot(FlightPlan& plan, int position);
// Drops a trailing empty slot and the first empty non-header slot.
void CompactPlan(FlightPlan& plan);
// A stored plan becomes FPL 0, straight or inverted; FPL 0 is saved and the
// active leg re-derived.
void LoadPlanIntoFpl0(const FlightPlan& plan, bool inverted);
// FPL 0's SID block (its header and points, up to a STAR header) or STAR
// block (to the end) deleted, FPL 0 saved after each slot; nothing without one.
void RemoveSidBlock();
void RemoveStarBlock();
// Removes every slot that points at record from all plans, saves the plans it
// changed and re-derives the active leg (a user waypoint being deleted).
void DropRecordFromPlans(const PointRecord* record);
// The user-waypoint deletion's notice: the plans drop the deleted waypoint.
void DropUserWaypointFromPlans(const WaypointRecord* record);
