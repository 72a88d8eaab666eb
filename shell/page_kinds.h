// The words every page speaks: page events, the page kinds of both sides,
// their rings and what one page kind offers the dispatcher. The rows of the
// kinds are in shell/page_table.h.
#pragma once

// The negative events of every page; the positive ones are KeyCodes.
enum PageEvent : int {
  PAGE_INIT = -10,
  PAGE_REFRESH = -9,
  PAGE_CHOICE_MADE = -8,
  PAGE_RESET = -7,
  PAGE_LEG_PASSED = -6,
  PAGE_LEAVE = -5,
  PAGE_ENTER = -4,
  PAGE_CLOSE_MSG = -3,
  PAGE_WAYPOINT_CREATED = -2,
  PAGE_FPL0_REPLACED = -11,   // to the FPL page: the simulator's plan became FPL 0
};

enum LeftPageKind : int {
  LEFT_NAV = 0,
  LEFT_FPL = 1,
  LEFT_SET = 2,
  LEFT_OTH = 3,
  LEFT_MOD = 4,
  LEFT_CAL = 8,
  LEFT_DIRECT_TO = 1000,
  LEFT_MSG = 1001,
};

// The waypoint kinds are the WaypointType plus 1.
enum RightPageKind : int {
  RIGHT_NAV = 0,
  RIGHT_NDB = 1,
  RIGHT_VOR = 2,
  RIGHT_APT = 3,
  RIGHT_INT = 4,
  RIGHT_SUP = 5,
  RIGHT_DT = 6,
  RIGHT_ACT = 7,
};

constexpr int PAGE_RING_SIZE = 8;
constexpr int LEFT_KNOB_RING_SIZE = 6;  // the left outer knob skips direct-to and MSG

constexpr int LEFT_PAGE_ORDER[PAGE_RING_SIZE] = {LEFT_MOD, LEFT_FPL, LEFT_NAV, LEFT_CAL,
                                                 LEFT_SET, LEFT_OTH, LEFT_DIRECT_TO, LEFT_MSG};
constexpr int RIGHT_PAGE_ORDER[PAGE_RING_SIZE] = {RIGHT_ACT, RIGHT_DT,  RIGHT_NAV, RIGHT_APT,
                                                  RIGHT_VOR, RIGHT_NDB, RIGHT_INT, RIGHT_SUP};

using PageHandlerFn = int (*)(int event);
using PageAcceptsFn = int (*)(int key);

// What one page kind offers the dispatcher.
struct PageModule {
  int kind;                   // LeftPageKind or RightPageKind
  const char* name;           // page name, shown by the dispatcher tests' placeholder pages
  PageHandlerFn HandleEvent;  // keys and page events
  PageAcceptsFn Accepts;      // non-zero when the page takes the key now; AcceptsNone: takes none
};

// The first position of value among the first count entries, -1 when absent.
int IndexOfInt(const int* values, int value, int count);

enum PageSide { SIDE_LEFT = 0, SIDE_RIGHT = 1 };
