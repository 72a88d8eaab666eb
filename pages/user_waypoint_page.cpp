// OTH 3: the list of user waypoints, its cursor, and the deletion question
// with the waypoint's page on the right half.
#include "pages/user_waypoint_page.h"

#include <cstdio>
#include <cstdlib>

#include "database/user_waypoints.h"
#include "engine/active_leg.h"
#include "engine/flight_plans.h"
#include "pages/waypoint_show.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

// The page's one state, read and changed by every function below.
UserWaypointPageState othPage;

namespace {

constexpr const char* PAGE_NAME = "OTH 3";
constexpr const char* CURSOR_NAME = " CRSR";
constexpr const char* USED_TEXT = "USED IN FPL";
constexpr const char* ACTIVE_TEXT = "ACTIVE  WPT";
// Width of the left half; the cursor's highlight covers all of it.
constexpr int HALF_CELLS = 11;
// The list's order of types.
constexpr int TYPE_ORDER[WAYPOINT_TYPE_COUNT] = {WPT_APT, WPT_VOR, WPT_NDB, WPT_INT, WPT_SUP};

// Null when no user waypoint array is installed or the slot lies outside 0..userSlotCount-1, so a
// stale entry draws as a blank row.
const WaypointRecord* RecordOf(const OthListEntry& entry) {
  if (!navDatabase.userWaypoints || entry.slot < 0 || entry.slot >= navDatabase.userSlotCount) return nullptr;
  return UserWaypointBySlot(entry.slot);
}

// Compared by address: true only when there is an active leg whose TO slot points at this record's
// own head.
bool IsActiveTo(const WaypointRecord* record) {
  const ActiveLeg* leg = GetActiveLeg();
  return record && leg && leg->toSlot && leg->toSlot->record == &record->head;
}

// row counts from 1, so with top 3 and row 2 the cursor is on entry 4.
int CursorEntry() { return othPage.top + othPage.row - 1; }

// An open question is closed the same way CancelDelete closes it, but cursor is cleared before the
// redraw so the idle view is drawn. The mask goes back to idle so only CRSR is taken.
void CursorOff() {
  othPage.cursor = 0;
  if (othPage.deleting) {
    othPage.deleting = 0;
    PageManager::ReleaseExclusive();
    TextScreen::SaveOrRestore(SCREEN_RESTORE);
    UserWaypointPage::Render();
    StatusLine::Command(STATUS_ENT_OFF, nullptr);
  }
  othPage.acceptMask = OTH_IDLE_MASK;
}

// An empty list gets no cursor; otherwise the cursor starts on entry 0 in row 1.
void CursorOn() {
  if (othPage.count <= 0) return;
  othPage.cursor = 1;
  othPage.acceptMask = OTH_CURSOR_MASK;
  othPage.row = 1;
  othPage.top = 0;
  UserWaypointPage::Render();
}

// On row 5 the window scrolls while entries remain below it; elsewhere the row moves only onto an
// existing entry. For example, with count 7, top 2 and row 5, 2+5 is not below 7, so nothing
// moves. The knob does nothing while the question is open.
void OuterNext() {
  if (othPage.deleting) return;
  if (othPage.row == OTH_ROWS) {
    if (othPage.top + OTH_ROWS < othPage.count) ++othPage.top;
  } else if (othPage.top + othPage.row < othPage.count) {
    ++othPage.row;
  }
  UserWaypointPage::Render();
}

void OuterPrev() {
  if (othPage.deleting) return;
  if (othPage.row == 1) {
    if (othPage.top > 0) --othPage.top;
  } else {
    --othPage.row;
  }
  UserWaypointPage::Render();
}

// CLR on an entry: the question, unless it is the active TO waypoint.
void Ask() {
  UserWaypointPage::Render();   // the active flags as they are now, not as at the last tick
  const int selected = CursorEntry();
  // Guards a cursor left past the end of the list.
  if (selected < 0 || selected >= othPage.count) return;
  othPage.selected = selected;
  const OthListEntry& entry = othPage.entries[selected];
  const WaypointRecord* record = RecordOf(entry);
  if (!record) return;
  // A waypoint used in a plan only gets the USED IN FPL message and can still be deleted; the
  // active TO waypoint gets its message and is refused.
  if (entry.planNumber >= 0) StatusLine::Command(STATUS_SHOW_TEXT, USED_TEXT);
  if (entry.active) {
    StatusLine::Command(STATUS_SHOW_TEXT, ACTIVE_TEXT);
    return;
  }
  othPage.deleting = 1;
  // The left page keeps the screen to itself while the question is open. CancelDelete, Delete and
  // CursorOff each release it.
  PageManager::TakeExclusive(LEFT_OTH);
  othPage.deleteRecord = record;
  // A user slot is a WaypointRecord whatever its type: its page is a SUP page.
  const WaypointRef ref = {WPT_SUP, &record->head};
  // The 1 asks the call to save the presented screen first; that saved screen is what
  // SCREEN_RESTORE gives back when the question closes.
  ShowWaypointPage(&ref, 1);
  StatusLine::Command(STATUS_ENT_ON, nullptr);
  UserWaypointPage::Render();
}

// The slot deleted is the one recorded at Ask. The window is pulled back to fit the shorter list.
// With count 6, top 1 and row 5, the new count 5 moves top to 0 and leaves row 5 on the new last
// entry. With count 3, top 0 and row 3, the new count 2 moves row to 2. A list that is now empty
// turns the cursor off.
void Delete() {
  DeleteUserWaypoint(othPage.entries[othPage.selected].slot);   // a write that fails keeps it listed
  UserWaypointPage::BuildList();
  othPage.deleting = 0;
  TextScreen::SaveOrRestore(SCREEN_RESTORE);
  PageManager::ReleaseExclusive();
  StatusLine::Command(STATUS_ENT_OFF, nullptr);
  if (!(othPage.top + OTH_ROWS < othPage.count) && othPage.top > 0) --othPage.top;
  if (othPage.top + othPage.row > othPage.count && othPage.row > 1) --othPage.row;
  if (othPage.count <= 0) CursorOff();
  UserWaypointPage::Render();
}

}  // namespace

// A missing record compares as an empty identifier, so it sorts first. The loop stops at
// IDENT_BYTES for an identifier with no terminator. For "AB" against "ABC", byte 2 is '\0' against
// 'C', giving -1.
int CompareUserListEntries(const void* a, const void* b) {
  const WaypointRecord* ra = RecordOf(*static_cast<const OthListEntry*>(a));
  const WaypointRecord* rb = RecordOf(*static_cast<const OthListEntry*>(b));
  const unsigned char* p = reinterpret_cast<const unsigned char*>(ra ? ra->head.ident : "");
  const unsigned char* q = reinterpret_cast<const unsigned char*>(rb ? rb->head.ident : "");
  for (size_t i = 0; i < IDENT_BYTES; ++i) {
    if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
    if (p[i] == '\0') return 0;
  }
  return 0;
}

namespace UserWaypointPage {

// Each type's entries are appended in TYPE_ORDER and then sorted on their own, so the types stay
// grouped. The list stops at USER_SLOT_COUNT entries. active is cleared here and set again by
// RenderRows.
void BuildList() {
  othPage.count = 0;
  for (int type : TYPE_ORDER) {
    const int first = othPage.count;
    for (int i = 0; i < UserWaypointCount(type) && othPage.count < USER_SLOT_COUNT; ++i) {
      OthListEntry& entry = othPage.entries[othPage.count++];
      entry.slot = userWaypointLists.slots[type][i];
      entry.type = type;
      entry.active = 0;
      entry.planNumber = PlanContainingRecord(&UserWaypointBySlot(entry.slot)->head);
    }
    std::qsort(&othPage.entries[first], static_cast<size_t>(othPage.count - first), sizeof(OthListEntry),
               CompareUserListEntries);
  }
}

// Also refreshes each shown entry's active flag, which Ask reads. The third column holds "> " for
// the active TO waypoint, else the plan number in two cells, else blanks.
void RenderRows(int first, const char* name, uint32_t attribute) {
  TextScreen::Print(0, 0, ATTR_NONE, " USER WPTS ");
  for (int row = 1; row <= OTH_ROWS; ++row) {
    const int i = first + row - 1;
    const WaypointRecord* record = i >= 0 && i < othPage.count ? RecordOf(othPage.entries[i]) : nullptr;
    if (!record) {
      TextScreen::Print(row, 0, ATTR_NONE, "%-11s", " ");
      continue;
    }
    OthListEntry& entry = othPage.entries[i];
    entry.active = IsActiveTo(record) ? 1 : 0;
    char third[4] = "  ";
    if (entry.active) CopyText(third, sizeof third, "> ");
    else if (entry.planNumber >= 0 && entry.planNumber < PLAN_COUNT)  // two digits at most
      std::snprintf(third, sizeof third, "%2d", static_cast<int>(entry.planNumber));
    TextScreen::Print(row, 0, ATTR_NONE, "%-5s %s  %2s", record->head.ident, WaypointTypeLetter(record->type), third);
  }
  TextScreen::Print(STATUS_ROW, 0, attribute, "%s", name);
  // The inverse name keeps its first cell plain.
  if (attribute == ATTR_INVERSE) TextScreen::SetAttr(STATUS_ROW, 0, 1, ATTR_NONE);
}

// With the cursor off the list is always drawn from entry 0, whatever top holds. With it on, an
// open question flashes over row 0; otherwise the cursor row is inverted across the half.
void Render() {
  if (!othPage.cursor) {
    RenderRows(0, PAGE_NAME, ATTR_NONE);
  } else {
    RenderRows(othPage.top, CURSOR_NAME, ATTR_INVERSE);
    if (othPage.deleting && othPage.deleteRecord)
      TextScreen::Print(0, 0, ATTR_FLASH | ATTR_INVERSE, "DEL %-5s ?", othPage.deleteRecord->head.ident);
    else
      TextScreen::SetAttr(othPage.row, 0, HALF_CELLS, ATTR_INVERSE);
  }
  TextScreen::Present();
}

// Unlike CursorOff, the cursor stays on its entry.
void CancelDelete() {
  othPage.deleting = 0;
  PageManager::ReleaseExclusive();
  TextScreen::SaveOrRestore(SCREEN_RESTORE);
  Render();
  StatusLine::Command(STATUS_ENT_OFF, nullptr);
}

int HandleEvent(int event) {
  switch (event) {
    case PAGE_ENTER:
      othPage.cursor = 0;
      othPage.deleting = 0;
      othPage.acceptMask = OTH_IDLE_MASK;   // a cursor left on must not keep eating the outer knob
      BuildList();
      break;
    case PAGE_REFRESH:
      Render();
      break;
    case KEY_LEFT_CRSR:
      if (othPage.cursor) CursorOff();
      else CursorOn();
      break;
    case KEY_LEFT_OUTER_NEXT:
      if (othPage.cursor) OuterNext();
      break;
    case KEY_LEFT_OUTER_PREV:
      if (othPage.cursor) OuterPrev();
      break;
    // The first CLR asks and a second CLR closes the question.
    case KEY_CLR:
      if (othPage.cursor && othPage.deleting) CancelDelete();
      else if (othPage.cursor) Ask();
      break;
    case KEY_ENT:
      if (othPage.cursor && othPage.deleting) Delete();
      break;
    default:
      break;
  }
  return 0;
}

// Keys are bits, so the answer is non-zero only for keys in the current mask; with the cursor off
// that is KEY_LEFT_CRSR alone.
int Accepts(int key) { return key & othPage.acceptMask; }

}  // namespace UserWaypointPage
