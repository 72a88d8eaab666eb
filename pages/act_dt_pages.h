// The ACT and D/T pages of the right side, which show the active waypoint
// list (engine/active_waypoint_list.h).
#pragma once

#include <cstdint>

#include "engine/active_waypoint_list.h"

constexpr int32_t ACT_KEY_MASK = 0x60;   // both right inner
constexpr int32_t DT_KEY_MASK = 0x60;
// The D/T pages the inner knob steps through.
constexpr int DT_FIRST_PAGE = 1;
constexpr int DT_LAST_PAGE = 4;

// The ACT page; navigator thread. Its slot's record lives until PAGE_RESET.
struct ActPageState {
  PlanSlot shown = {};   // record null: nothing shown
  int32_t viewPage = 1;  // an airport's APT 1-4
  int32_t viewSubPage = 1;
};
extern ActPageState actPage;

// The D/T page; navigator thread.
struct DtPageState {
  int32_t page = DT_FIRST_PAGE;   // D/T 1-4
};
extern DtPageState dtPage;

namespace ActPage {

// The page table's pair, navigator thread: HandleEvent takes a PageEvent or a
// KeyCode; Accepts is non-zero when the page takes the key now.
int HandleEvent(int event);
int Accepts(int key);
// The shown slot's waypoint page (an airport's APT 1-4 view), or the empty
// page; presents.
void Render();
// A copy of slot, or nothing shown for null; an airport opens on APT 1.
void Show(const PlanSlot* slot);
// The first entry holding the shown record, else -1; outTo (optional) gets
// the last entry up to there that holds the active leg's TO record.
int IndexOfShown(int* outTo);
// The shown slot copied to out (record null when nothing is shown).
void CopyShownSlot(PlanSlot* out);

}  // namespace ActPage

namespace DtPage {

// The page table's pair, navigator thread: HandleEvent takes a PageEvent or a
// KeyCode; Accepts is non-zero when the page takes the key now.
int HandleEvent(int event);
int Accepts(int key);
// The D/T page shown (the leg rows, or the shown plan's rows while the left
// side shows a plan); presents.
void Render();

}  // namespace DtPage
