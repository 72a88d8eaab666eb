// The NAV pages' events on both sides: reset, refresh, the cursors and
// knobs, the masks the dispatcher reads, and the layout decision.
#include "pages/nav_pages.h"

#include "engine/active_leg.h"
#include "engine/active_waypoint_list.h"
#include "engine/obs_mode.h"
#include "engine/vnav.h"
#include "pages/moving_map.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/text_screen.h"

namespace {

// The NAV page numbers this file treats specially: the OBS page, the VNAV page and the map page.
constexpr int NAV_PAGE_OBS = 3;
constexpr int NAV_PAGE_VNAV = 4;
constexpr int NAV_PAGE_MAP = 5;
// The VNV cursor's first cell when the right CRSR turns it on.
constexpr int VNV_FIRST_ROW = 3;
constexpr int VNV_FIRST_COLUMN = 16;
constexpr int VNV_ARMING_ROWS_FROM = 4;  // switching the cursor off here arms VNAV at the waypoint
// The column blanked when the screen returns to two pages.
constexpr int LAYOUT_GAP_COLUMN = 11;

// The NAV pages' part of the figures' layout, presented with the next screen.
void ComposeFigureLayout() {
  // Copies the NAV state the figures need into the layout being composed; each change to the
  // pages, layout or frames calls it so the next screen matches.
  FigureLayout& f = textScreen.composingFigures.layout;
  f.navLayout = NavPages::Layout();
  f.leftNavPage = navPages.navPage[SIDE_LEFT];
  f.rightNavPage = navPages.navPage[SIDE_RIGHT];
  f.mapMenuFrame = nav5.mapMenuFrame;
  f.listFrame = nav5.listFrame;
  f.msgFrame = navPages.msgFrame;
}

int IdleMask(int side) { return side == SIDE_LEFT ? NAV_LEFT_IDLE_MASK : NAV_RIGHT_IDLE_MASK; }
int CursorMask(int side) { return side == SIDE_LEFT ? NAV_LEFT_CURSOR_MASK : NAV_RIGHT_CURSOR_MASK; }

bool ShowsNav(int side) {
  return side == SIDE_LEFT ? PageManager::LeftKind() == LEFT_NAV : PageManager::RightKind() == RIGHT_NAV;
}

bool ShowsNavPage(int side, int page) { return ShowsNav(side) && navPages.navPage[side] == page; }

bool IsFull() { return navPages.fullScreenMap != 0; }

// Wraps at both ends for a step of ±1: past NAV_LAST_PAGE to NAV_FIRST_PAGE, below the first to
// the last.
int StepPage(int page, int step) {
  int next = page + step;
  if (next > NAV_LAST_PAGE) return NAV_FIRST_PAGE;
  if (next < NAV_FIRST_PAGE) return NAV_LAST_PAGE;
  return next;
}

void StepPageOfSide(int side, int step) {
  navPages.navPage[side] = StepPage(navPages.navPage[side], step);
  // Every page change re-decides the layout, since the pair of pages on both sides chooses it.
  NavPages::UpdateLayout();
}

int StepOf(int key) {
  return key == KEY_LEFT_INNER_NEXT || key == KEY_RIGHT_INNER_NEXT || key == KEY_LEFT_OUTER_NEXT ||
                 key == KEY_RIGHT_OUTER_NEXT
             ? 1
             : -1;
}

void Obs(int key) {
  if (StepOf(key) > 0) ObsIncrement();
  else ObsDecrement();
}

void Reset() {
  int msgFrame = navPages.msgFrame;
  // Everything returns to its defaults except the message, OBS field, map menu and list frames,
  // which are read back and restored around the reset.
  navPages = NavPagesState{};
  navPages.msgFrame = msgFrame;
  int obsField = nav5.obsField;
  int menuFrame = nav5.mapMenuFrame;
  int listFrame = nav5.listFrame;
  nav5 = Nav5State{};
  nav5.obsField = obsField;
  nav5.mapMenuFrame = menuFrame;
  nav5.listFrame = listFrame;
  ComposeFigureLayout();
}

void Refresh(int side) {
  const ActiveLeg* leg = GetActiveLeg();
  // Under AUTO on the full-screen map the range is chosen again on every refresh, from the active
  // leg the sources report.
  if (IsFull() && movingMap.mapRangeIndex == MAP_RANGE_AUTO && leg) {
    MapLegView view;
    if (movingMapSources.activeLeg(&view)) MovingMap::SelectAutoRange(&view);
  }
  int obs = IsObsMode();
  // Leaving OBS mode ends an OBS cursor left on the OBS page; the right side goes to its OBS-off
  // mask rather than its idle one.
  if (navPages.leftObsCursor && !obs && navPages.navPage[SIDE_LEFT] == NAV_PAGE_OBS) {
    navPages.leftObsCursor = 0;
    navPages.navAcceptMask[SIDE_LEFT] = NAV_LEFT_IDLE_MASK;
  }
  if (navPages.rightObsCursor && !obs && navPages.navPage[SIDE_RIGHT] == NAV_PAGE_OBS) {
    navPages.rightObsCursor = 0;
    navPages.navAcceptMask[SIDE_RIGHT] = NAV_RIGHT_OBS_OFF_MASK;
  }
  // A side other than left or right renders nothing.
  if (side == SIDE_LEFT || side == SIDE_RIGHT) NavPages::Render(navPages.navPage[side], side);
}

// Full screen takes the left menu, then the OBS page in OBS mode takes its cursor, then the map
// page its map cursor; on any other page CRSR does nothing.
void LeftCrsr() {
  if (IsFull()) {
    NavPages::LeftMenuToggle();
  } else if (IsObsMode() && navPages.navPage[SIDE_LEFT] == NAV_PAGE_OBS) {
    navPages.leftObsCursor = !navPages.leftObsCursor;
    navPages.navAcceptMask[SIDE_LEFT] = navPages.leftObsCursor ? NAV_LEFT_CURSOR_MASK : NAV_LEFT_IDLE_MASK;
  } else if (navPages.navPage[SIDE_LEFT] == NAV_PAGE_MAP) {
    NavPages::MapCursorToggle(SIDE_LEFT);
  }
}

void RightCrsr() {
  int page = navPages.navPage[SIDE_RIGHT];
  if (IsFull()) {
    NavPages::MapMenuToggle();
  } else if (IsObsMode() && page == NAV_PAGE_OBS) {
    navPages.rightObsCursor = !navPages.rightObsCursor;
    navPages.navAcceptMask[SIDE_RIGHT] = navPages.rightObsCursor ? NAV_RIGHT_OBS_ON_MASK : NAV_RIGHT_OBS_OFF_MASK;
  } else if (page == NAV_PAGE_VNAV) {
    navPages.rightCursor = !navPages.rightCursor;
    if (navPages.rightCursor) {
      navPages.navAcceptMask[SIDE_RIGHT] = NAV_RIGHT_CURSOR_MASK;
      navPages.vnvCursorRow = VNV_FIRST_ROW;
      navPages.vnvCursorCol = VNV_FIRST_COLUMN;
    } else {
      // Turning the VNV cursor off from row 4 or below arms VNAV at the waypoint; from the
      // altitude row it does not.
      if (navPages.vnvCursorRow >= VNV_ARMING_ROWS_FROM) ArmVnavAtWaypoint();
      navPages.navAcceptMask[SIDE_RIGHT] = NAV_RIGHT_IDLE_MASK;
    }
  } else if (page == NAV_PAGE_MAP) {
    NavPages::MapCursorToggle(SIDE_RIGHT);
  }
}

void LeftInner(int key) {
  int page = navPages.navPage[SIDE_LEFT];
  if (IsFull() && nav5.leftMenu) NavPages::LeftMenuValueStep(key);
  else if (navPages.leftObsCursor && page == NAV_PAGE_OBS) Obs(key);
  else if (nav5.mapCursor && page == NAV_PAGE_MAP) NavPages::MapFieldStep(key);
  else StepPageOfSide(SIDE_LEFT, StepOf(key));
}

void RightInner(int key) {
  int page = navPages.navPage[SIDE_RIGHT];
  // On the full-screen map a pulled knob steps the active waypoint list and the right menu takes
  // the value; with neither, the key falls through to the split-screen cases, and a page step
  // there leaves the pages unequal, so UpdateLayout ends the full-screen map.
  if (IsFull()) {
    if (PageManager::IsRightKnobPulled()) {
      if (StepOf(key) > 0) ActiveWaypointList::Next();
      else ActiveWaypointList::Prev();
      return;
    }
    if (navPages.rightCursor) {
      NavPages::MapMenuValueStep(key);
      return;
    }
  }
  if (navPages.rightObsCursor && page == NAV_PAGE_OBS) Obs(key);
  else if (navPages.rightCursor && page == NAV_PAGE_VNAV) NavPages::VnvDigitChange(key);
  else if (nav5.mapCursor && page == NAV_PAGE_MAP) NavPages::MapFieldStep(key);
  else StepPageOfSide(SIDE_RIGHT, StepOf(key));
}

void LeftOuter(int key) {
  // An OBS cursor on the OBS page swallows the outer knob; otherwise the knob swaps the map field
  // selection.
  if (IsFull() && nav5.leftMenu) NavPages::LeftMenuLineStep(key);
  else if (navPages.leftObsCursor && navPages.navPage[SIDE_LEFT] == NAV_PAGE_OBS) return;
  else NavPages::MapFieldSelectionToggle();
}

void RightOuter(int key) {
  int page = navPages.navPage[SIDE_RIGHT];
  // The right cursor serves the map menu on the full screen and the VNV cursor on the split
  // screen; which one it drives depends on the layout.
  if (IsFull() && navPages.rightCursor) NavPages::MapMenuLineStep(key);
  else if (!IsFull() && navPages.rightCursor && page == NAV_PAGE_VNAV) NavPages::VnvCursorStep(key);
  else if (navPages.rightObsCursor && page == NAV_PAGE_OBS) return;
  else NavPages::MapFieldSelectionToggle();
}

// A cursor or menu ends when the page or layout it belongs to is gone; a side
// whose cursor mask no longer serves one gets its idle mask back, so that its
// CRSR and outer knob work again.
void EndStaleCursors(bool fullChanged) {
  bool full = IsFull();
  if (!full) nav5.leftMenu = 0;
  // A layout change ends the right cursor in either of its roles, and on the split screen it also
  // ends once the right side leaves the VNAV page.
  if (fullChanged || (!full && !ShowsNavPage(SIDE_RIGHT, NAV_PAGE_VNAV))) navPages.rightCursor = 0;
  if (!ShowsNavPage(SIDE_LEFT, NAV_PAGE_OBS)) navPages.leftObsCursor = 0;
  if (!ShowsNavPage(SIDE_RIGHT, NAV_PAGE_OBS)) navPages.rightObsCursor = 0;
  bool leftMap = !full && !navPages.wideNav1 && ShowsNavPage(SIDE_LEFT, NAV_PAGE_MAP);
  bool rightMap = !full && !navPages.wideNav1 && ShowsNavPage(SIDE_RIGHT, NAV_PAGE_MAP);
  // The map cursor lives on only while a half-page map is visible on at least one side.
  if (!leftMap && !rightMap) {
    nav5.mapCursor = 0;
    nav5.orientSelected = 0;
    nav5.rangeSelected = 0;
  }
  bool leftCursor = (full && nav5.leftMenu) || navPages.leftObsCursor || (nav5.mapCursor && leftMap);
  if (navPages.navAcceptMask[SIDE_LEFT] == CursorMask(SIDE_LEFT) && !leftCursor)
    navPages.navAcceptMask[SIDE_LEFT] = IdleMask(SIDE_LEFT);
  bool rightCursor = navPages.rightCursor || (nav5.mapCursor && rightMap);
  if (navPages.navAcceptMask[SIDE_RIGHT] == CursorMask(SIDE_RIGHT) && !rightCursor)
    navPages.navAcceptMask[SIDE_RIGHT] = IdleMask(SIDE_RIGHT);
  // An OBS-on mask left without an OBS cursor goes back to OBS-off.
  if (navPages.navAcceptMask[SIDE_RIGHT] == NAV_RIGHT_OBS_ON_MASK && !navPages.rightObsCursor)
    navPages.navAcceptMask[SIDE_RIGHT] = NAV_RIGHT_OBS_OFF_MASK;
}

int RangeIndexOf(double rangeNm) {
  // Compares each whole-nm entry exactly and stops at the AUTO sentinel, so AUTO is never
  // returned; a range not in the table gives index 7, 20 nm.
  for (int i = 0; MAP_RANGES_NM[i] != 0; ++i)
    if (MAP_RANGES_NM[i] == rangeNm) return i;
  return MAP_RANGE_START_INDEX;
}

}  // namespace


namespace NavPages {

void HandleEvent(int event, int side) {
  switch (event) {
    case PAGE_INIT:
    case PAGE_RESET: Reset(); break;
    case PAGE_REFRESH: Refresh(side); break;
    case KEY_CLR:
      // Both sides may take CLR (the right's OBS masks hold it): the left one toggles.
      if (IsFull() && side == SIDE_LEFT) SymbolToggle();
      break;
    case KEY_LEFT_CRSR: LeftCrsr(); break;
    case KEY_RIGHT_CRSR: RightCrsr(); break;
    case KEY_LEFT_INNER_NEXT:
    case KEY_LEFT_INNER_PREV: LeftInner(event); break;
    case KEY_RIGHT_INNER_NEXT:
    case KEY_RIGHT_INNER_PREV: RightInner(event); break;
    case KEY_LEFT_OUTER_NEXT:
    case KEY_LEFT_OUTER_PREV: LeftOuter(event); break;
    case KEY_RIGHT_OUTER_NEXT:
    case KEY_RIGHT_OUTER_PREV: RightOuter(event); break;
    default: break;
  }
}

// Always 0, whatever the event did.
int HandleLeft(int event) {
  HandleEvent(event, SIDE_LEFT);
  return 0;
}

int HandleRight(int event) {
  HandleEvent(event, SIDE_RIGHT);
  return 0;
}

// Key codes are tested as bits: a nonzero result means the side's mask holds the key.
int AcceptsOnLeft(int key) { return key & navPages.navAcceptMask[SIDE_LEFT]; }
int AcceptsOnRight(int key) { return key & navPages.navAcceptMask[SIDE_RIGHT]; }

void UpdateLayout() {
  bool wasFull = IsFull();
  bool bothNav = ShowsNav(SIDE_LEFT) && ShowsNav(SIDE_RIGHT);
  // Both sides on the map page make the full-screen map, both on page 1 the wide NAV 1; any other
  // pair gives two pages.
  if (bothNav && navPages.navPage[SIDE_LEFT] == NAV_PAGE_MAP && navPages.navPage[SIDE_RIGHT] == NAV_PAGE_MAP) {
    navPages.fullScreenMap = 1;
    navPages.wideNav1 = 0;
    screenLayout = LAYOUT_BLANK;
  } else if (bothNav && navPages.navPage[SIDE_LEFT] == 1 && navPages.navPage[SIDE_RIGHT] == 1) {
    navPages.fullScreenMap = 0;
    navPages.wideNav1 = 1;
    screenLayout = LAYOUT_FULL_WIDTH;
  } else {
    navPages.fullScreenMap = 0;
    navPages.wideNav1 = 0;
    // The message page's full-width rows keep their column 11.
    if (PageManager::LeftKind() != LEFT_MSG) {
      screenLayout = LAYOUT_TWO_PAGES;
      TextScreen::Print(0, LAYOUT_GAP_COLUMN, ATTR_NONE, " ");
    }
    // Leaving the full-screen map replaces AUTO with the index of the range it last chose: AUTO at
    // 40 nm becomes index 9.
    movingMap.mapRangeIndex = RangeIndexOf(movingMap.mapRangeNm);
  }
  // Runs after the layout flags are set, so stale cursors and masks are judged against the new
  // layout.
  EndStaleCursors(wasFull != IsFull());
  ComposeFigureLayout();
}

int Layout() {
  if (navPages.fullScreenMap) return NAV_LAYOUT_FULL_MAP;
  if (navPages.wideNav1) return NAV_LAYOUT_WIDE_NAV1;
  return NAV_LAYOUT_NORMAL;
}

int PageOfSide(int side) {
  return side == SIDE_LEFT || side == SIDE_RIGHT ? navPages.navPage[side] : 0;
}

void SetPageOfSide(int side, int page) {
  // Out-of-range sides and pages are ignored; unlike a knob step, this does not re-decide the
  // layout.
  if (side != SIDE_LEFT && side != SIDE_RIGHT) return;
  if (page <= 0 || page > NAV_LAST_PAGE) return;
  navPages.navPage[side] = page;
  ComposeFigureLayout();
}

void SetMsgFrame(int flag) {
  navPages.msgFrame = flag;
  ComposeFigureLayout();
}

void ComposeFigures() { ComposeFigureLayout(); }

int IsFullScreenMap() { return Layout() == NAV_LAYOUT_FULL_MAP ? 1 : 0; }

}  // namespace NavPages
