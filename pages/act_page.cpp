// The ACT page: each waypoint of the active waypoint list on its own page in
// the right half, under a header with its TO marker and list number; an
// airport's APT 1 to 4 with the knob pushed in.
#include <cstdio>

#include "engine/active_leg.h"
#include "pages/act_dt_pages.h"
#include "pages/apt_page.h"
#include "pages/waypoint_family.h"
#include "pages/waypoint_show.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/text_screen.h"

// Written and read only on the navigator thread.
ActPageState actPage;

namespace {

constexpr int RIGHT_COLUMN = 12;
constexpr int NAME_COLUMN = 18;
constexpr int DME_COLUMN = 20;
// Room for the mark, a two-digit entry number and the terminator. snprintf cuts off a third digit.
constexpr size_t MARKER_BYTES = 8;

// Null when no leg is active or the leg has no TO slot.
const PointRecord* ActiveToRecord() {
  const ActiveLeg* leg = GetActiveLeg();
  return leg && leg->toSlot ? leg->toSlot->record : nullptr;
}

// Null outside 0..count-1, so Show clears the page. EntryAt(-1) happens when no TO entry was
// found.
const PlanSlot* EntryAt(int position) {
  const ActiveWaypointListState& list = activeWaypointList;
  return position >= 0 && position < list.count ? &list.entries[position] : nullptr;
}

// Shows the first entry that holds the active TO record, else entry 0, which is null for an empty
// list.
void ShowTo() {
  const PointRecord* to = ActiveToRecord();
  const ActiveWaypointListState& list = activeWaypointList;
  for (int i = 0; i < list.count; ++i) {
    if (list.entries[i].record == to) {
      ActPage::Show(&list.entries[i]);
      return;
    }
  }
  ActPage::Show(EntryAt(0));
}

void Enter() {
  if (GetActiveLeg() && activeWaypointList.count > 0) ShowTo();
  else ActPage::Show(nullptr);
}

// Refreshes first so count and positions are current. Adding count keeps the remainder
// non-negative. With count 5, p 0 and step -1, (0 - 1 + 5) % 5 = 4; with p 4 and step 1, the
// result is 0.
void PulledStep(int step) {
  ActiveWaypointList::Refresh();
  const int count = activeWaypointList.count;
  if (count <= 0) {
    ActPage::Show(nullptr);
    return;
  }
  int to = -1;
  const int p = ActPage::IndexOfShown(&to);
  if (p < 0) {
    // The shown waypoint has left the list, so the page jumps to the TO entry. If there is none,
    // to stays -1 and nothing is shown.
    ActPage::Show(EntryAt(to));
    return;
  }
  ActPage::Show(EntryAt((p + step + count) % count));
}

// Only an airport has views. The current page pair is passed by value and the result is written
// back into actPage.
void ViewStep(int step) {
  if (!actPage.shown.record || actPage.shown.slotType != WPT_APT) return;
  const AirportRecord* airport = RecordOfHead<AirportRecord>(actPage.shown.record);
  int page = actPage.viewPage;
  int subPage = actPage.viewSubPage;
  if (step > 0) AptPage::NextViewPage(page, subPage, &actPage.viewPage, &actPage.viewSubPage, airport);
  else AptPage::PrevViewPage(page, subPage, &actPage.viewPage, &actPage.viewSubPage, airport);
}

// Pulled, the knob moves through the list; pushed, it steps an airport's views.
void InnerKnob(int step) {
  if (PageManager::IsRightKnobPulled()) PulledStep(step);
  else ViewStep(step);
}

// "" unless the shown waypoint is in the list and a leg is active; then the
// TO mark and the entry's number (none for an off-plan target).
void MarkerText(char* text, size_t bytes) {
  text[0] = '\0';
  const int p = ActPage::IndexOfShown(nullptr);
  if (p < 0 || !GetActiveLeg()) return;
  const char mark = actPage.shown.record == ActiveToRecord() ? '>' : ' ';
  const bool directTo = ActiveLegKind() == LEG_DIRECT_TO;
  // On a direct-to leg, entry 0 has no number and later entries show p. Otherwise they show p + 1,
  // so p = 2 prints ">  3" for the TO entry.
  if (directTo && p == 0) snprintf(text, bytes, "%c  ", mark);
  else snprintf(text, bytes, "%c%2d", mark, directTo ? p : p + 1);
}

}  // namespace

namespace ActPage {

int HandleEvent(int event) {
  switch (event) {
    case PAGE_INIT:
    case PAGE_RESET: Show(nullptr); break;
    case PAGE_ENTER: Enter(); break;
    case PAGE_REFRESH: Render(); break;
    case KEY_RIGHT_INNER_NEXT: InnerKnob(1); break;
    case KEY_RIGHT_INNER_PREV: InnerKnob(-1); break;
    default: break;
  }
  // Always 0, for every event.
  return 0;
}

// Non-zero for any key carrying a bit of 0x60.
int Accepts(int key) { return key & ACT_KEY_MASK; }

void Show(const PlanSlot* slot) {
  // Copies the slot, so later changes to the list do not alter what is shown. Every show restarts
  // at APT 1.
  actPage.shown = slot ? *slot : PlanSlot{};
  actPage.viewPage = 1;
  actPage.viewSubPage = 1;
}

// The scan stops at the shown entry, so outTo ends at the last TO entry up to there, or the last
// one in the list when nothing is shown. When no TO entry is met, outTo is left untouched, so
// callers preset it.
int IndexOfShown(int* outTo) {
  const ActiveWaypointListState& list = activeWaypointList;
  const PointRecord* to = ActiveToRecord();
  for (int i = 0; i < list.count; ++i) {
    if (to && list.entries[i].record == to && outTo) *outTo = i;
    if (actPage.shown.record && list.entries[i].record == actPage.shown.record) return i;
  }
  return -1;
}

void CopyShownSlot(PlanSlot* out) {
  if (out) *out = actPage.shown;
}

void Render() {
  const PlanSlot& shown = actPage.shown;
  if (!shown.record) {
    // Blanks rows 0-5 of the right half, 11 columns each.
    for (int row = 0; row < 6; ++row) TextScreen::Print(row, RIGHT_COLUMN, ATTR_NONE, "%-11s", " ");
    TextScreen::Print(6, NAME_COLUMN, ATTR_NONE, "ACT  ");
    TextScreen::Present();
    return;
  }
  if (shown.slotType == WPT_APT) {
    AptPage::RenderPageOf(RecordOfHead<AirportRecord>(shown.record), "APT 1", actPage.viewPage, actPage.viewSubPage);
  } else {
    const WaypointRef ref = {shown.slotType, shown.record};
    ShowWaypointPage(&ref, 0);
  }
  char marker[MARKER_BYTES];
  MarkerText(marker, sizeof marker);
  // Drawn after the waypoint page so the header replaces that page's row 0. %-5.5s cuts the
  // identifier to five characters.
  TextScreen::Print(0, RIGHT_COLUMN, ATTR_NONE, "%-3s %-5.5s %s", marker, shown.record->ident,
                    WaypointTypeLetter(shown.slotType));
  // Sets the attribute on one column, which is the marker's first character.
  TextScreen::SetAttr(0, RIGHT_COLUMN, 1, WaypointAlertAttr());
  if (shown.slotType == WPT_VOR && RecordOfHead<VorRecord>(shown.record)->hasDme)
    TextScreen::Print(0, DME_COLUMN, ATTR_NONE, "D");
  TextScreen::Print(6, NAME_COLUMN, ATTR_NONE, "ACT");
  TextScreen::Present();
}

}  // namespace ActPage
