// The active waypoint list: the waypoints being flown, an off-plan direct-to
// target first, then every waypoint of FPL 0, with the position the
// knob-pulled scans walk.
#pragma once

#include <cstdint>

#include "engine/flight_plans.h"

constexpr int ACTIVE_LIST_CAPACITY = PLAN_MAX_SLOTS + 1;   // FPL 0 and a direct-to target

// Navigator thread.
struct ActiveWaypointListState {
  PlanSlot entries[ACTIVE_LIST_CAPACITY] = {};   // whole copies of slots
  int32_t count = 0;                             // entries in use
  int32_t position = 0;                          // the entry of the knob-pulled scans
};
extern ActiveWaypointListState activeWaypointList;

namespace ActiveWaypointList {

// Copies the off-plan direct-to target and FPL 0's record slots, the position
// on the active TO waypoint (0 without one past slot 0).
void Rebuild();
// True when the list no longer holds those records in that order.
bool IsStale();
void Refresh();   // rebuilds when stale
void Clear();     // no entries
// The position one entry on or back, round the list; nothing when empty.
void Next();
void Prev();
// Entries when the position is in the list, else 0.
int CountWithPosition();
// The entry at the position as a reference: 1, or 0 with none (out not
// written; a null out is not written).
int EntryAtPosition(WaypointRef* out);
// Next for a positive step, Prev for a negative one, nothing for 0.
void Step(int step);

}  // namespace ActiveWaypointList

