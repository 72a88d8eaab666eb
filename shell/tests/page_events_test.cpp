// The page events the shell sends: recorded by spies put into the page table's
// rows (all but the message page's, which stays the module's own), with the
// database's load and free, the links of the operating tick and the chooser
// recorded beside them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/page_table.h"
#include "shell/shell_links.h"
#include "shell/status_line.h"
#include "testing/page_fixture.h"

namespace {

using page_test::Dispatch;
using page_test::Press;
using page_test::Row;
using Events = std::vector<std::string>;

Events events;  // "NAME event" per page call, and the other calls by their names

// What each spied row does with a key: take it (Accepts) and answer it.
struct SpyBehaviour {
  int accepts = 0;  // the row's Accepts takes every key
  int result = 0;   // the row's HandleEvent answers this
};
SpyBehaviour leftSpies[PAGE_RING_SIZE];
SpyBehaviour rightSpies[PAGE_RING_SIZE];
SpyBehaviour directToSpy;
int chooserResult = 0;

void Record(const std::string& entry) { events.push_back(entry); }

// The spy of one row of a side (Right: the right ring).
template <bool Right, int Position>
int RowSpy(int event) {
  const PageModule* rows = Right ? MODULE_PAGE_TABLE.right : MODULE_PAGE_TABLE.left;
  Record(std::string(rows[Position].name) + " " + std::to_string(event));
  return (Right ? rightSpies : leftSpies)[Position].result;
}
template <bool Right, int Position>
int RowAccepts(int) { return (Right ? rightSpies : leftSpies)[Position].accepts; }

int DirectToSpy(int event, int returnKind) {
  Record("DIR " + std::to_string(event) + " " + std::to_string(returnKind));
  return directToSpy.result;
}
int DirectToAccepts(int) { return directToSpy.accepts; }

int ChooserSpy(int event) {
  Record("chooser " + std::to_string(event));
  return chooserResult;
}

void LoadSpy(const char*) { Record("load"); }
void FreeSpy() { Record("free"); }
void NearestSpy() { Record("nearest"); }
void NavigationSpy() { Record("navigation"); }
void Fpl0Spy() { Record("fpl0 distances"); }
void TimerSpy(int arg) { Record("timer " + std::to_string(arg)); }
void VnavSpy() { Record("vnav"); }
int ImportSpy() {
  Record("import");
  return 0;
}
void ActiveListRefreshSpy() { Record("active list"); }
// The status line asks for the full-screen map once at every redraw.
int StatusRedrawSpy() {
  Record("status");
  return 0;
}

constexpr int LEFT_DIRECT_TO_POSITION = 6;
constexpr int LEFT_MSG_POSITION = 7;
static_assert(LEFT_PAGE_ORDER[LEFT_DIRECT_TO_POSITION] == LEFT_DIRECT_TO, "the direct-to row");
static_assert(LEFT_PAGE_ORDER[LEFT_MSG_POSITION] == LEFT_MSG, "the message row");

template <int... Positions>
void SpyOnRows(std::integer_sequence<int, Positions...>) {
  ((pageTable.left[Positions].HandleEvent = RowSpy<false, Positions>), ...);
  ((pageTable.left[Positions].Accepts = RowAccepts<false, Positions>), ...);
  ((pageTable.right[Positions].HandleEvent = RowSpy<true, Positions>), ...);
  ((pageTable.right[Positions].Accepts = RowAccepts<true, Positions>), ...);
}

int LeftPosition(int kind) { return IndexOfInt(LEFT_PAGE_ORDER, kind, PAGE_RING_SIZE); }
int RightPosition(int kind) { return IndexOfInt(RIGHT_PAGE_ORDER, kind, PAGE_RING_SIZE); }

// One dispatched event and the page events it gives, from the pages shown.
struct DispatchCase {
  const char* what;
  int leftKind;
  int rightKind;
  int event;
  Events expected;
};

class PageEvents : public page_test::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    events.clear();
    for (SpyBehaviour& spy : leftSpies) spy = SpyBehaviour{};
    for (SpyBehaviour& spy : rightSpies) spy = SpyBehaviour{};
    directToSpy = SpyBehaviour{};
    chooserResult = 0;
    SpyOnRows(std::make_integer_sequence<int, PAGE_RING_SIZE>{});
    // The message page stays the module's; the direct-to row calls its handler with 0.
    pageTable.left[LEFT_MSG_POSITION] = MODULE_PAGE_TABLE.left[LEFT_MSG_POSITION];
    pageTable.left[LEFT_DIRECT_TO_POSITION].HandleEvent = MODULE_PAGE_TABLE.left[LEFT_DIRECT_TO_POSITION].HandleEvent;
    pageTable.left[LEFT_DIRECT_TO_POSITION].Accepts = DirectToAccepts;
    pageTable.directTo = DirectToSpy;
    shellToDatabase.loadDatabase = LoadSpy;
    shellToDatabase.freeDatabase = FreeSpy;
  }
  // Operation started, the pages shown, and nothing recorded yet.
  void OperatingOn(int leftKind, int rightKind) {
    PowerOnToOperating();
    pageManager.leftPosition = LeftPosition(leftKind);
    pageManager.rightPosition = RightPosition(rightKind);
    events.clear();
  }
  // In operation, each case from its pages straight into the dispatcher.
  void RunDispatchCases(const std::vector<DispatchCase>& cases) {
    PowerOnToOperating();
    for (const DispatchCase& c : cases) {
      pageManager.leftPosition = LeftPosition(c.leftKind);
      pageManager.rightPosition = RightPosition(c.rightKind);
      events.clear();
      Dispatch(c.event);
      EXPECT_EQ(events, c.expected) << c.what;
    }
  }
};

// ACT last: it starts with nothing shown.
TEST_F(PageEvents, PowerOnInitialisesThePagesInOrder) {
  Press(KEY_POWER);
  EXPECT_EQ(events, (Events{"NAV -10", "NDB -10", "VOR -10", "INT -10", "SUP -10", "SET -10", "MOD -10", "D/T -10",
                            "ACT -10"}));
}

TEST_F(PageEvents, TheLoadTellsFplAndAptOnceTheRecordsExist) {
  PowerOnToOperating();
  ASSERT_GE(events.size(), 5u);
  // After the power-on's own events: the load, FPL and APT, then the tick's refresh.
  Events fromLoad(events.end() - 5, events.end());
  EXPECT_EQ(fromLoad, (Events{"load", "FPL -10", "APT -10", "NAV -9", "APT -9"}));
}

// ACT among them: its shown waypoint is a copy of a slot with a record.
TEST_F(PageEvents, PowerOffFreesTheDatabaseThenResetsThePagesHoldingRecords) {
  PowerOnToOperating();
  events.clear();
  Press(KEY_POWER);
  EXPECT_EQ(events, (Events{"free", "NDB -7", "VOR -7", "APT -7", "INT -7", "SUP -7", "FPL -7", "NAV -7", "ACT -7",
                            "DIR -7 0"}));
  EXPECT_EQ(deviceState.load(), DEVICE_OFF);
}

TEST_F(PageEvents, TheOperatingTickRunsInItsOrder) {
  shellToDatabase.updateNearestLists = NearestSpy;
  shellToEngine.updateNavigation = NavigationSpy;
  shellToEngine.updateFpl0Distances = Fpl0Spy;
  shellToEngine.updateFlightTimer = TimerSpy;
  shellToEngine.vnavUpdate = VnavSpy;
  shellToEngine.applyPendingImport = ImportSpy;
  shellToEngine.activeWaypointListRefresh = ActiveListRefreshSpy;
  shellToPages.navFullScreenMap = StatusRedrawSpy;
  OperatingOn(LEFT_CAL, RIGHT_VOR);
  Press(KEY_LEFT_CRSR);  // taken by no page: only a layout update, then the tick
  EXPECT_EQ(events, (Events{"CAL -9", "VOR -9", "import", "status", "nearest", "navigation", "fpl0 distances",
                            "timer 0", "active list", "vnav"}));
  // Outside operation the tick runs none of it.
  Press(KEY_POWER);
  Press(KEY_POWER);
  events.clear();
  Press(KEY_CLR);
  EXPECT_EQ(events, Events{});
}

TEST_F(PageEvents, OuterKnobStepsSendPageEnterWhereTheyArrive) {
  const std::vector<DispatchCase> cases = {
      {"APT to VOR", LEFT_NAV, RIGHT_APT, KEY_RIGHT_OUTER_NEXT, {"VOR -4"}},
      {"VOR to NDB", LEFT_NAV, RIGHT_VOR, KEY_RIGHT_OUTER_NEXT, {"NDB -4"}},
      {"NDB to INT", LEFT_NAV, RIGHT_NDB, KEY_RIGHT_OUTER_NEXT, {"INT -4"}},
      {"INT to SUP", LEFT_NAV, RIGHT_INT, KEY_RIGHT_OUTER_NEXT, {"SUP -4"}},
      {"SUP to ACT", LEFT_NAV, RIGHT_SUP, KEY_RIGHT_OUTER_NEXT, {"ACT -4"}},
      {"ACT to D/T", LEFT_NAV, RIGHT_ACT, KEY_RIGHT_OUTER_NEXT, {}},
      {"D/T to NAV", LEFT_NAV, RIGHT_DT, KEY_RIGHT_OUTER_NEXT, {}},
      {"NAV to APT", LEFT_NAV, RIGHT_NAV, KEY_RIGHT_OUTER_NEXT, {"APT -4"}},
      {"ACT back to SUP", LEFT_NAV, RIGHT_ACT, KEY_RIGHT_OUTER_PREV, {"SUP -4"}},
      {"APT back to NAV", LEFT_NAV, RIGHT_APT, KEY_RIGHT_OUTER_PREV, {}},
      {"right inner: no step", LEFT_NAV, RIGHT_VOR, KEY_RIGHT_INNER_NEXT, {}},
      {"SET to OTH", LEFT_SET, RIGHT_APT, KEY_LEFT_OUTER_NEXT, {"OTH -4"}},
      {"MOD back to OTH", LEFT_MOD, RIGHT_APT, KEY_LEFT_OUTER_PREV, {"OTH -4"}},
      {"OTH to MOD", LEFT_OTH, RIGHT_APT, KEY_LEFT_OUTER_NEXT, {}},
      {"NAV to CAL", LEFT_NAV, RIGHT_APT, KEY_LEFT_OUTER_NEXT, {}},
      {"left inner: no step", LEFT_OTH, RIGHT_APT, KEY_LEFT_INNER_NEXT, {}},
  };
  RunDispatchCases(cases);
}

TEST_F(PageEvents, RightPullReachesTheFiveWaypointPagesInOrderWhicheverIsShown) {
  const Events pulled = {"NDB 16384", "VOR 16384", "APT 16384", "SUP 16384", "INT 16384"};
  const std::vector<DispatchCase> cases = {
      {"NAV shown", LEFT_NAV, RIGHT_NAV, KEY_RIGHT_PULL, pulled},
      {"ACT shown", LEFT_FPL, RIGHT_ACT, KEY_RIGHT_PULL, pulled},
      {"INT shown", LEFT_NAV, RIGHT_INT, KEY_RIGHT_PULL, pulled},
  };
  RunDispatchCases(cases);
}

TEST_F(PageEvents, OnlyTheFplAndDirectToPagesKeepEntAndClrFromTheRightPage) {
  rightSpies[RightPosition(RIGHT_APT)].accepts = 1;
  for (int kind : {LEFT_FPL, LEFT_CAL, LEFT_SET}) leftSpies[LeftPosition(kind)].accepts = 1;
  directToSpy.accepts = 1;
  struct Case {
    int leftKind;
    int result;  // the left page's answer
    int key;
    Events expected;
  };
  const Case cases[] = {
      {LEFT_FPL, -1, KEY_ENT, {"FPL 128"}},
      {LEFT_FPL, 0, KEY_ENT, {"FPL 128", "APT 128"}},
      {LEFT_FPL, -1, KEY_CLR, {"FPL 32768"}},
      {LEFT_FPL, 1, KEY_CLR, {"FPL 32768", "APT 32768"}},
      {LEFT_DIRECT_TO, -1, KEY_ENT, {"DIR 128 0"}},
      {LEFT_DIRECT_TO, 0, KEY_CLR, {"DIR 32768 0", "APT 32768"}},
      {LEFT_CAL, -1, KEY_ENT, {"CAL 128", "APT 128"}},
      {LEFT_SET, -1, KEY_CLR, {"SET 32768", "APT 32768"}},
  };
  PowerOnToOperating();
  for (const Case& c : cases) {
    pageManager.leftPosition = LeftPosition(c.leftKind);
    pageManager.rightPosition = RightPosition(RIGHT_APT);
    if (c.leftKind == LEFT_DIRECT_TO) directToSpy.result = c.result;
    else leftSpies[LeftPosition(c.leftKind)].result = c.result;
    events.clear();
    Dispatch(c.key);
    EXPECT_EQ(events, c.expected) << "left " << c.leftKind << " answering " << c.result << " to " << c.key;
  }
}

TEST_F(PageEvents, SetRightPageSendsPageLeaveToTheWaypointPageItReplaces) {
  const Events none;
  struct Case {
    int rightKind;
    Events expected;
  };
  const Case cases[] = {
      {RIGHT_NDB, {"NDB -5"}}, {RIGHT_VOR, {"VOR -5"}}, {RIGHT_APT, {"APT -5"}}, {RIGHT_INT, {"INT -5"}},
      {RIGHT_SUP, {"SUP -5"}}, {RIGHT_NAV, none},       {RIGHT_DT, none},         {RIGHT_ACT, none},
  };
  PowerOnToOperating();
  for (const Case& c : cases) {
    pageManager.rightPosition = RightPosition(c.rightKind);
    events.clear();
    PageManager::SetRightPage(RIGHT_NAV, 2);
    EXPECT_EQ(events, c.expected) << "from " << c.rightKind;
    EXPECT_EQ(PageManager::RightKind(), RIGHT_NAV);
  }
  // ENT on the message page shows APT through SetRightPage: the VOR page is left first.
  pageManager.rightPosition = RightPosition(RIGHT_VOR);
  Dispatch(KEY_MSG);
  events.clear();
  Dispatch(KEY_ENT);
  EXPECT_EQ(events, (Events{"VOR -5"}));
  EXPECT_EQ(PageManager::RightKind(), RIGHT_APT);
}

TEST_F(PageEvents, TheChooserHoldsEveryEventUntilItIsDone) {
  shellToPages.chooser = ChooserSpy;
  OperatingOn(LEFT_FPL, RIGHT_VOR);
  PageManager::OpenChooser(LEFT_FPL);
  for (int event : std::initializer_list<int>{KEY_LEFT_OUTER_NEXT, KEY_RIGHT_OUTER_NEXT, KEY_ENT, KEY_MSG, KEY_DIRECT_TO, KEY_RIGHT_PULL,
                                             PAGE_REFRESH})
    Dispatch(event);
  EXPECT_EQ(events, (Events{"chooser 8192", "chooser 8", "chooser 128", "chooser 131072", "chooser 1024",
                            "chooser 16384", "chooser -9"}));
  EXPECT_EQ(PageManager::LeftKind(), LEFT_FPL);
  EXPECT_EQ(PageManager::RightKind(), RIGHT_VOR);
  EXPECT_EQ(PageManager::IsRightKnobPulled(), 0);
  // Answering 1 lets go; the next event reaches the pages again.
  chooserResult = 1;
  events.clear();
  Dispatch(KEY_CLR);
  Dispatch(KEY_RIGHT_OUTER_NEXT);
  EXPECT_EQ(events, (Events{"chooser 32768", "NDB -4"}));
}

TEST_F(PageEvents, LeavingModSwitchesItsEntPromptOff) {
  struct Case {
    int leftKind;
    int key;
    const char* annunciator;  // row 6 columns 14-16 after the key
    int promptOn;
  };
  const Case cases[] = {
      {LEFT_MOD, KEY_LEFT_OUTER_NEXT, "   ", 0},
      {LEFT_MOD, KEY_LEFT_OUTER_PREV, "   ", 0},
      {LEFT_MOD, KEY_LEFT_INNER_NEXT, "ENT", 1},  // no step: MOD stays
      {LEFT_CAL, KEY_LEFT_OUTER_NEXT, "ENT", 1},
      {LEFT_FPL, KEY_LEFT_OUTER_PREV, "ENT", 1},  // arriving at MOD
  };
  PowerOnToOperating();
  for (const Case& c : cases) {
    pageManager.leftPosition = LeftPosition(c.leftKind);
    StatusLine::Command(STATUS_ENT_ON, nullptr);
    ASSERT_EQ(Row(6).substr(14, 3), "ENT");
    Press(c.key);
    EXPECT_EQ(Row(6).substr(14, 3), c.annunciator) << "from " << c.leftKind << " key " << c.key;
    EXPECT_EQ(statusLine.entPromptA, c.promptOn) << "from " << c.leftKind << " key " << c.key;
    StatusLine::Command(STATUS_ENT_OFF, nullptr);
  }
}

}  // namespace
