// The page dispatcher: routing of keys and page events to the pages of both sides.
#include "shell/page_manager.h"

#include <initializer_list>

#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/message_page.h"
#include "shell/page_table.h"
#include "shell/shell_links.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

// Written on the navigator thread; the positions, exclusive flag and pulled state are atomic so
// other threads can read them.
PageManagerState pageManager;

namespace {

constexpr char DEGREE = static_cast<char>(176);

void UpdateLayout() { shellToPages.navUpdateLayout(); }

void SetNavPageOfSide(int side, int page) { shellToPages.navSetPageOfSide(side, page); }

// The waypoint kinds are the run NDB(1) to SUP(5), which takes in INT(4); ACT, DT and NAV fall
// outside it.
bool IsWaypointKind(int rightKind) { return rightKind >= RIGHT_NDB && rightKind <= RIGHT_SUP; }

// ENT and CLR are both left and right keys; Dispatch uses that overlap to offer them to the left
// page first and then to the right.
bool IsLeftKey(int event) {
  switch (event) {
    case KEY_LEFT_INNER_NEXT: case KEY_LEFT_INNER_PREV: case KEY_LEFT_OUTER_NEXT:
    case KEY_LEFT_OUTER_PREV: case KEY_ENT: case KEY_CLR: case KEY_LEFT_CRSR:
      return true;
    default:
      return false;
  }
}

bool IsRightKey(int event) {
  switch (event) {
    case KEY_RIGHT_INNER_NEXT: case KEY_RIGHT_INNER_PREV: case KEY_RIGHT_OUTER_PREV:
    case KEY_RIGHT_OUTER_NEXT: case KEY_RIGHT_CRSR: case KEY_ENT: case KEY_CLR:
      return true;
    default:
      return false;
  }
}

// Draws dashed placeholders for both sides, marks two status-row cells small-right and sets the
// two-page layout before presenting.
void DrawStartScreen() {
  TextScreen::Clear();
  TextScreen::Print(0, 0, ATTR_NONE, "PRESENT POS PRESENT POS");
  TextScreen::Print(2, 0, ATTR_NONE, "---  ---%cFR ---  ---%cFR", DEGREE, DEGREE);
  TextScreen::Print(3, 0, ATTR_NONE, "   ----.-NM    ----.-NM");
  TextScreen::Print(4, 0, ATTR_NONE, "- --%c--.--' - --%c--.--'", DEGREE, DEGREE);
  TextScreen::Print(5, 0, ATTR_NONE, "----%c--.--' ----%c--.--'", DEGREE, DEGREE);
  TextScreen::Print(6, 0, ATTR_NONE, "NAV 2 ENR-LEG     NAV 2");
  TextScreen::SetAttr(STATUS_ROW, 6, 7, ATTR_SMALL_RIGHT);
  screenLayout = LAYOUT_TWO_PAGES;
  TextScreen::Present();
}

// Runs on PAGE_INIT: LEFT_NAV is at index 2 of LEFT_PAGE_ORDER and RIGHT_APT at index 3 of
// RIGHT_PAGE_ORDER, so operation starts NAV left and APT right. Exclusive routing and the chooser
// are cleared; rightKnobPulled keeps its value.
void StartOperation() {
  pageManager.leftPosition = IndexOfInt(LEFT_PAGE_ORDER, LEFT_NAV, PAGE_RING_SIZE);
  pageManager.rightPosition = IndexOfInt(RIGHT_PAGE_ORDER, RIGHT_APT, PAGE_RING_SIZE);
  shellToEngine.clearImportRequest();
  pageManager.exclusive = 0;
  pageManager.chooserOpen = 0;
  DrawStartScreen();
}

// The MOD pages' ENT prompt ends with them, whatever replaces them.
void LeavingMod() {
  if (PageManager::LeftKind() == LEFT_MOD) StatusLine::Command(STATUS_ENT_OFF, nullptr);
}

// With MSG open, it is closed first so the kind under it becomes the kind direct-to returns to.
void OpenDirectTo() {
  LeavingMod();
  int leftKind = PageManager::LeftKind();
  if (leftKind == LEFT_MSG) {
    PageManager::RestoreLeftPage(pageManager.savedLeftKind);
    leftKind = PageManager::LeftKind();
  }
  // Over the direct-to page (also when the message page was opened over it)
  // the key is its own: a page of its own as the page to return to would
  // never let the left side go.
  if (leftKind == LEFT_DIRECT_TO) {
    SendDirectTo(KEY_DIRECT_TO, 0);
    return;
  }
  // Direct-to is initialised with the current left kind as its return kind, then the left side
  // moves to index 6, outside the knob's six-place ring.
  SendDirectTo(PAGE_INIT, leftKind);
  pageManager.leftPosition = IndexOfInt(LEFT_PAGE_ORDER, LEFT_DIRECT_TO, PAGE_RING_SIZE);
  UpdateLayout();
}

// The first press saves the left kind and opens MSG at index 7; a press while it is open goes to
// the message page, which closes only when it answers 1.
void MessageKey() {
  if (PageManager::LeftKind() != LEFT_MSG) {
    LeavingMod();
    pageManager.savedLeftKind = PageManager::LeftKind();
    MessagePage::HandleEvent(PAGE_ENTER);
    pageManager.leftPosition = IndexOfInt(LEFT_PAGE_ORDER, LEFT_MSG, PAGE_RING_SIZE);
    UpdateLayout();
  } else if (MessagePage::HandleEvent(KEY_MSG) == 1) {
    PageManager::RestoreLeftPage(pageManager.savedLeftKind);
  }
}

// While MSG is on the left the right page is not refreshed. The pending import is applied after
// the refresh, and FPL hears of it only when applying it succeeds.
void Refresh() {
  int leftKind = PageManager::LeftKind();
  SendLeftPage(leftKind, PAGE_REFRESH);
  if (leftKind != LEFT_MSG) SendRightPage(PageManager::RightKind(), PAGE_REFRESH);
  if (shellToEngine.applyPendingImport()) SendLeftPage(LEFT_FPL, PAGE_FPL0_REPLACED);
  if (pageManager.rightKnobPulled.load()) shellToEngine.activeWaypointListRefresh();
}

void TogglePull() {
  // Flips between 0 and 1; every waypoint page hears the pull whichever is shown, so all keep the
  // same mode.
  pageManager.rightKnobPulled = 1 - pageManager.rightKnobPulled.load();
  for (int kind : {RIGHT_NDB, RIGHT_VOR, RIGHT_APT, RIGHT_SUP, RIGHT_INT}) SendRightPage(kind, KEY_RIGHT_PULL);
  if (pageManager.rightKnobPulled.load()) shellToEngine.activeWaypointListRefresh();
}

// Closes the message page before a left or right key; ENT also asks for the nearest airport.
void CloseMessageForKey(int key) {
  if (PageManager::LeftKind() != LEFT_MSG) return;
  PageManager::RestoreLeftPage(pageManager.savedLeftKind);
  if (key == KEY_ENT) {
    pageManager.nearestAirportRequest = 1;
    PageManager::SetRightPage(RIGHT_APT, 1);
  }
}

// Only a page whose Accepts takes the key gets it; a null module (a kind of no ring) counts as
// refusing, and result is left untouched.
bool OfferAccepting(const PageModule* module, int key, int* result) {
  if (!module || !module->Accepts(key)) return false;
  *result = module->HandleEvent(key);
  return true;
}

// Left keys; false when the left page kept the key from the right page.
bool LeftKey(int key) {
  CloseMessageForKey(key);
  int kind = PageManager::LeftKind();
  int result = 0;
  if (OfferAccepting(LeftPageModule(kind), key, &result)) {
    // An answer of -1 from FPL or direct-to keeps ENT or CLR from the right side; other pages'
    // answers are ignored.
    if ((kind == LEFT_FPL || kind == LEFT_DIRECT_TO) && result == -1) return false;
  } else {
    // CycleLeftGroup moves only for the outer keys, so a refused ENT, CLR, inner or cursor key
    // just updates the layout.
    PageManager::CycleLeftGroup(key);
  }
  return true;
}

void RightKey(int key) {
  CloseMessageForKey(key);
  int result = 0;
  if (!OfferAccepting(RightPageModule(PageManager::RightKind()), key, &result)) PageManager::CycleRightGroup(key);
}

// Moves a ring position by one step with wrap; a position outside the ring
// (direct-to or MSG on the left) steps onto the ring's first or last place.
int StepInRing(int position, int step, int ringSize) {
  if (position < 0 || position >= ringSize) return step > 0 ? 0 : ringSize - 1;
  // Adding ringSize keeps the sum non-negative: position 0 with step -1 in the ring of 6 gives
  // (0-1+6)%6 = 5, and position 5 with +1 gives 0. Positions 6 and 7 take the branch above.
  return (position + step + ringSize) % ringSize;
}

}  // namespace

namespace PageManager {

int LeftKind() {
  int position = pageManager.leftPosition.load();
  // An out-of-range position answers LEFT_NAV rather than indexing past the table.
  return position >= 0 && position < PAGE_RING_SIZE ? LEFT_PAGE_ORDER[position] : LEFT_NAV;
}

int RightKind() {
  int position = pageManager.rightPosition.load();
  return position >= 0 && position < PAGE_RING_SIZE ? RIGHT_PAGE_ORDER[position] : RIGHT_NAV;
}

int LeftIsNotMessage() { return LeftKind() != LEFT_MSG; }

// A kind of no ring leaves the position alone, but the layout is still updated.
void SetLeftPage(int kind, int navPage) {
  int position = IndexOfInt(LEFT_PAGE_ORDER, kind, PAGE_RING_SIZE);
  if (position >= 0) {
    pageManager.leftPosition = position;
    if (kind == LEFT_NAV) SetNavPageOfSide(SIDE_LEFT, navPage);
  }
  UpdateLayout();
}

void SetRightPage(int kind, int navPage) {
  int position = IndexOfInt(RIGHT_PAGE_ORDER, kind, PAGE_RING_SIZE);
  if (position >= 0) {
    // Tested on the kind still shown, so a waypoint page gets PAGE_LEAVE before being replaced,
    // even when the same kind is set again.
    if (IsWaypointKind(RightKind())) SendRightPage(RightKind(), PAGE_LEAVE);
    pageManager.rightPosition = position;
    if (kind == RIGHT_NAV) SetNavPageOfSide(SIDE_RIGHT, navPage);
  }
  UpdateLayout();
}

void CycleLeftGroup(int key) {
  int step = key == KEY_LEFT_OUTER_NEXT ? 1 : key == KEY_LEFT_OUTER_PREV ? -1 : 0;
  if (step != 0) {
    LeavingMod();
    // Uses the six-place ring, so the knob never lands on direct-to (6) or MSG (7); from either it
    // steps onto 0 or 5.
    pageManager.leftPosition = StepInRing(pageManager.leftPosition.load(), step, LEFT_KNOB_RING_SIZE);
    if (LeftKind() == LEFT_OTH) SendLeftPage(LEFT_OTH, PAGE_ENTER);
  }
  UpdateLayout();
}

void CycleRightGroup(int key) {
  int step = key == KEY_RIGHT_OUTER_NEXT ? 1 : key == KEY_RIGHT_OUTER_PREV ? -1 : 0;
  if (step != 0) pageManager.rightPosition = StepInRing(pageManager.rightPosition.load(), step, PAGE_RING_SIZE);
  UpdateLayout();
  int kind = RightKind();
  // PAGE_ENTER goes out after the layout update, and only when the knob actually moved.
  if (step != 0 && (kind == RIGHT_ACT || IsWaypointKind(kind))) SendRightPage(kind, PAGE_ENTER);
}

void TakeExclusive(int kind) {
  pageManager.exclusiveKind = kind;
  pageManager.exclusive = 1;
}

void ReleaseExclusive() { pageManager.exclusive = 0; }

int IsExclusive() { return pageManager.exclusive.load(); }

// Kinds other than these four get nothing; direct-to is given return kind 0 as for a forwarded
// key.
void DispatchExclusive(int event) {
  switch (pageManager.exclusiveKind) {
    case LEFT_FPL: case LEFT_SET: case LEFT_OTH:
      SendLeftPage(pageManager.exclusiveKind, event);
      break;
    case LEFT_DIRECT_TO:
      SendDirectTo(event, 0);
      break;
  }
}

// The message page is told to close even when it is not shown; a saved kind of no ring leaves the
// left position as it stands.
void RestoreLeftPage(int savedKind) {
  MessagePage::HandleEvent(PAGE_CLOSE_MSG);
  int position = IndexOfInt(LEFT_PAGE_ORDER, savedKind, PAGE_RING_SIZE);
  if (position >= 0) pageManager.leftPosition = position;
  if (LeftKind() == LEFT_NAV) SetNavPageOfSide(SIDE_LEFT, 0);
  UpdateLayout();
}

int IsRightKnobPulled() { return pageManager.rightKnobPulled.load(); }

void OpenChooser(int requesterKind) {
  pageManager.chooserRequester = requesterKind;
  pageManager.chooserOpen = 1;
}

// The order of the tests sets precedence: PAGE_INIT always restarts (clearing chooser and
// exclusive), then the chooser, then an exclusive page, before any key routing.
void Dispatch(int event) {
  if (event == PAGE_INIT) {
    StartOperation();
  } else if (pageManager.chooserOpen) {
    if (shellToPages.chooser(event) == 1) pageManager.chooserOpen = 0;
  } else if (pageManager.exclusive.load()) {
    DispatchExclusive(event);
  } else if (event == KEY_DIRECT_TO) {
    OpenDirectTo();
  } else if (event == KEY_MSG) {
    MessageKey();
  } else if (event == PAGE_REFRESH) {
    Refresh();
  } else if (event == KEY_RIGHT_PULL) {
    TogglePull();
  } else if (IsLeftKey(event)) {
    // ENT and CLR never reach the branch below, since they are left keys; their delivery to the
    // right side happens here.
    if (LeftKey(event) && IsRightKey(event)) RightKey(event);
  } else if (IsRightKey(event)) {
    RightKey(event);
  }
}

}  // namespace PageManager
