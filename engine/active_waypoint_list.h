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

void Rebuild();
bool IsStale();
void Refresh();   // rebuilds when stale
void Clear();
void Next();
void Prev();
// Entries when the position is in the list, else 0.
int CountWithPosition();
// The entry at the position as a reference: 1, or 0 with none.
int EntryAtPosition(WaypointRef* out);
void Step(int step);

}  // namespace ActiveWaypointList

