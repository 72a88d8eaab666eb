// The active waypoint list: rebuilt from FPL 0 and the direct-to target when
// either changed, and walked by the knob-pulled scans.
#include "engine/active_waypoint_list.h"

#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/leg_sequencing.h"

// Global list state, written only by Rebuild and the scans here; Clear zeroes only count, leaving
// entries and position as they were.
ActiveWaypointListState activeWaypointList;

namespace {

// A short alias for activeWaypointList, so every function here reads and writes the same object.
ActiveWaypointListState& list = activeWaypointList;

// The off-plan direct-to target the list starts with, or null.
const PlanSlot* OffPlanTarget() {
  // Only a plain direct-to puts its target first; an in-plan target is already one of FPL 0's
  // slots, so it is not added twice.
  if (ActiveLegKind() != LEG_DIRECT_TO) return nullptr;
  const PlanSlot* target = DirectToTarget();
  // A target slot whose record is null means no direct-to, and the list then starts with FPL 0.
  return target && target->record ? target : nullptr;
}

}  // namespace

namespace ActiveWaypointList {

void Rebuild() {
  // Position falls back to entry 0 unless the TO slot is found in the loop below.
  list.position = 0;
  int n = 0;
  if (const PlanSlot* target = OffPlanTarget()) list.entries[n++] = *target;
  const FlightPlan& plan = Fpl0();
  const int toIndex = ActiveToIndex();
  // The n bound keeps the copy within ACTIVE_LIST_CAPACITY even when the plan fills all
  // PLAN_SLOT_ROOM slots.
  for (int i = 0; i < PlanSlotsInUse(plan) && n < ACTIVE_LIST_CAPACITY; ++i) {
    if (!plan.slots[i].record) continue;
    list.entries[n] = plan.slots[i];
    // Position is an entry index, not a slot index: target as entry 0, slot 0 as entry 1, header
    // slot 1 skipped, slot 2 as entry 2, and a TO at slot 3 gives position 3.
    if (i == toIndex && toIndex > 0) list.position = n;
    ++n;
  }
  list.count = n;   // what was copied
}

// Walks FPL 0 in the same order as Rebuild and compares only record pointers, so changed leg
// values alone never cause a rebuild.
bool IsStale() {
  int k = 0;
  if (const PlanSlot* target = OffPlanTarget()) {
    if (list.count < 1 || list.entries[0].record != target->record) return true;
    k = 1;
  }
  const FlightPlan& plan = Fpl0();
  for (int i = 0; i < PlanSlotsInUse(plan); ++i) {
    if (!plan.slots[i].record) continue;
    if (k >= list.count || list.entries[k].record != plan.slots[i].record) return true;
    ++k;
  }
  // Leftover entries past k mean a record has left the plan.
  return k != list.count;
}

void Refresh() {
  if (IsStale()) Rebuild();
}

void Clear() { list.count = 0; }

void Next() {
  if (list.count <= 0) return;
  // Wraps round: with count 4, position 3 steps to 0.
  list.position = list.position + 1 >= list.count ? 0 : list.position + 1;
}

void Prev() {
  if (list.count <= 0) return;
  // Position 0 steps back to count - 1.
  list.position = list.position - 1 < 0 ? list.count - 1 : list.position - 1;
}

int CountWithPosition() {
  // Protects EntryAtPosition from a position past count, as after Clear or after a rebuild that
  // shrank the list.
  return list.position >= 0 && list.position < list.count ? list.count : 0;
}

int EntryAtPosition(WaypointRef* out) {
  if (!CountWithPosition()) return 0;
  const PlanSlot& entry = list.entries[list.position];
  if (!entry.record) return 0;
  if (out) {
    out->type = entry.slotType;
    out->record = entry.record;
  }
  return 1;
}

void Step(int step) {
  if (step > 0) Next();
  else if (step < 0) Prev();
}

}  // namespace ActiveWaypointList
