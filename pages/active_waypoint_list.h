// The active waypoint list: the waypoints being flown, an off-plan direct-to
// target first, then every waypoint of FPL 0; and the ACT and D/T pages of
// the right side that show it.
#pragma once

#include <cstdint>

#include "engine/flight_plans.h"

constexpr int ACTIVE_LIST_CAPACITY = PLAN_MAX_SLOTS + 1;   // FPL 0 and a direct-to target
constexpr int32_t ACT_KEY_MASK = 0x60;   // both right inner
constexpr int32_t DT_KEY_MASK = 0x60;
constexpr int DT_FIRST_PAGE = 1;
constexpr int DT_LAST_PAGE = 4;

// Navigator thread.
struct ActiveWaypointListState {
  PlanSlot entries[ACTIVE_LIST_CAPACITY] = {};   // whole copies of slots
  int32_t count = 0;                             // entries in use
  int32_t position = 0;                          // the entry of the knob-pulled scans
};
extern ActiveWaypointListState activeWaypointList;

// The ACT page; navigator thread. Its slot's record lives until PAGE_RESET.
struct ActPageState {
  PlanSlot shown = {};   // record null: nothing shown
  int32_t viewPage = 1;  // an airport's APT 1-4
  int32_t viewSubPage = 1;
};
extern ActPageState actPage;

struct DtPageState {
  int32_t page = DT_FIRST_PAGE;   // D/T 1-4
};
extern DtPageState dtPage;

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

namespace ActPage {

int HandleEvent(int event);
int Accepts(int key);
void Render();
// A copy of slot, or nothing shown for null; an airport opens on APT 1.
void Show(const PlanSlot* slot);
// The first entry holding the shown record, else -1; outTo (optional) gets
// the last entry up to there that holds the active leg's TO record.
int IndexOfShown(int* outTo);
void CopyShownSlot(PlanSlot* out);

}  // namespace ActPage

namespace DtPage {

int HandleEvent(int event);
int Accepts(int key);
void Render();

}  // namespace DtPage
