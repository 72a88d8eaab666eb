// The active waypoint list with the ACT and D/T pages through the dispatcher:
// FPL 0 of W1-W4 flown on the leg W2 -> W3, an off-plan direct-to first, the
// pulled-knob walk with its wraps, D/T 1 to 4 with distances, times, arrival
// times in UTC and courses, beside the FPL page one line per row, and the
// lists' limits (an empty plan, a waypoint twice, a full plan and a target).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flight_timer.h"
#include "pages/act_dt_pages.h"
#include "pages/tests/plan_page_fixture.h"
#include "pages/waypoint_show.h"
#include "shell/key_codes.h"
#include "shell/page_manager.h"

namespace plan_test {
namespace {

using page_test::Step;
using wpt_test::DegText;
using wpt_test::Right;
using wpt_test::RightRows;

constexpr int INEXT = KEY_RIGHT_INNER_NEXT;
constexpr int IPREV = KEY_RIGHT_INNER_PREV;

// W1-W4 along the equator every half degree (30.016 NM), VOA north of the
// aircraft, FAR1 999.50 NM east of W1 and FAR2 1.00 NM beyond it.
PageDatabase ListDatabase() {
  PageDatabase db;
  db.vors = {Vor("VOA", 0.3, 0.59, 116800000)};
  db.intersections = {Fix("W1", 0.0, 0.0), Fix("W2", 0.0, 0.5), Fix("W3", 0.0, 1.0), Fix("W4", 0.0, 1.5),
                      Fix("FAR1", 0.0, 16.649343), Fix("FAR2", 0.0, 16.666001)};
  return db;
}

class ActiveList : public PlanPageTest {
 protected:
  void SetUp() override {
    PlanPageTest::SetUp();
    activeWaypointList = ActiveWaypointListState{};
    actPage = ActPageState{};
    dtPage = DtPageState{};
    flightTimer = FlightTimerState{};
    SetSimVar(SIMVAR_ZULU_YEAR, 2026);
    SetSimVar(SIMVAR_ZULU_DAY, 350);
    SetSimVar(SIMVAR_ZULU_HOUR, 23);
    SetSimVar(SIMVAR_ZULU_MINUTE, 50);
    HoldAircraft(0.0, 0.59, 120.0, 90.0);
  }
  void TearDown() override {
    activeWaypointList = ActiveWaypointListState{};
    actPage = ActPageState{};
    dtPage = DtPageState{};
    flightTimer = FlightTimerState{};
    PlanPageTest::TearDown();
  }
  PageDatabase db = ListDatabase();
  const PointRecord* W(int n) const { return &navDatabase.intersections[n - 1].head; }
  // FPL 0 W1-W4 loaded with the aircraft before W2, then past it: the leg W2 -> W3.
  void StartOnW2W3(double groundSpeedKt = 120.0) {
    SavePlanBefore(0, {{WPT_INT, &db.intersections[0].head}, {WPT_INT, &db.intersections[1].head},
                       {WPT_INT, &db.intersections[2].head}, {WPT_INT, &db.intersections[3].head}});
    HoldAircraft(0.0, 0.45, groundSpeedKt, 90.0);
    StartWith(db);
    ASSERT_EQ(ActiveLegKind(), LEG_PLAN);
    HoldAircraft(0.0, 0.499, groundSpeedKt, 90.0);   // W2 passed within the threshold of 1.2 NM
    Tick();
    HoldAircraft(0.0, 0.59, groundSpeedKt, 90.0);
    ASSERT_EQ(GetActiveLeg()->toIdent, W(3));
    Tick();
  }
};

TEST_F(ActiveList, ThePlanIsTheListWithThePositionOnTheTo) {
  StartOnW2W3();
  ASSERT_EQ(activeWaypointList.count, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(activeWaypointList.entries[i].record, W(i + 1));
  // Built while W2 was the TO, kept (same records) when W3 became it; a rebuild puts it on W3.
  EXPECT_EQ(activeWaypointList.position, 1);
  ActiveWaypointList::Rebuild();
  EXPECT_EQ(activeWaypointList.position, 2);
  ActiveWaypointList::Next();
  ActiveWaypointList::Next();
  EXPECT_EQ(activeWaypointList.position, 0);   // past the last
  ActiveWaypointList::Prev();
  EXPECT_EQ(activeWaypointList.position, 3);   // before the first
  EXPECT_FALSE(ActiveWaypointList::IsStale());
  Fpl0().slots[1].record = W(4);
  EXPECT_TRUE(ActiveWaypointList::IsStale());
}

// ACT on the TO with its mark and number; pulled, the knob walks the list and wraps.
TEST_F(ActiveList, ActShowsEachEntrysPageWithItsMarkAndNumber) {
  StartOnW2W3();
  ShowRight(RIGHT_ACT);
  EXPECT_EQ(Right(0), "> 3 W3    I");
  EXPECT_EQ(wpt_test::RightName(), "ACT  ");
  Press(INEXT);   // not pulled: an intersection has no views to step
  EXPECT_EQ(Right(0), "> 3 W3    I");
  Press(KEY_RIGHT_PULL);
  page_test::RunSteps(Press, {
      {INEXT, 0, 12, "  4 W4    I", nullptr},
      {INEXT, 0, 12, "  1 W1    I", nullptr},
      {IPREV, 0, 12, "  4 W4    I", nullptr},
      {IPREV, 0, 12, "> 3 W3    I", nullptr},
      {IPREV, 0, 12, "  2 W2    I", nullptr},
  }, 11);
  WaypointRef ref = {};
  ASSERT_EQ(CurrentWaypointRef(&ref), 1);
  EXPECT_EQ(ref.record, W(2));
  EXPECT_EQ(ref.type, WPT_INT);
}

// An airport and a VOR with DME after the TO: pushed, the knob steps the
// airport through APT 1 to 4 and back; the VOR's page carries its "D".
TEST_F(ActiveList, AnAirportStepsItsAptViewsAndAVorWithDmeIsMarked) {
  db.vors[0].hasDme = 1;
  db.airports = {Airport("KEQU", 0.0, 2.0)};
  CopyText(db.airports[0].name, sizeof db.airports[0].name, "EQUATOR FIELD");
  CopyText(db.airports[0].city, sizeof db.airports[0].city, "EQUATORIA");
  db.airports[0].elevationM = 10.0;   // 32.81 ft
  db.parts.resize(1);
  db.parts[0].runways = {wpt_test::Runway("09", "27", 1524.0f, "HRD", 0, 1)};   // 4996 ft by 0.305
  db.parts[0].coms = {{118050000, COM_ATIS}, {119900000, COM_TWR}};
  SavePlanBefore(0, {{WPT_INT, &db.intersections[0].head}, {WPT_INT, &db.intersections[1].head},
                     {WPT_INT, &db.intersections[2].head}, {WPT_APT, &db.airports[0].head},
                     {WPT_VOR, &db.vors[0].head}});
  HoldAircraft(0.0, 0.45, 120.0, 90.0);
  StartWith(db);
  HoldAircraft(0.0, 0.499, 120.0, 90.0);   // W2 passed: the leg W2 -> W3
  Tick();
  HoldAircraft(0.0, 0.59, 120.0, 90.0);
  Tick();
  ASSERT_EQ(GetActiveLeg()->toIdent, W(3));
  ShowRight(RIGHT_ACT);
  ASSERT_EQ(Right(0), "> 3 W3    I");
  Press(KEY_RIGHT_PULL);
  Press(INEXT);
  Press(KEY_RIGHT_PULL);   // pushed again on KEQU
  page_test::RunSteps(Press, {
      {page_test::LOOK, 0, 12, "  4 KEQU  A", nullptr},
      {page_test::LOOK, 1, 12, "EQUATOR FIE", nullptr},   // APT 1
      {page_test::LOOK, 2, 12, "LD         ", nullptr},
      {INEXT, 1, 12, "EQUATORIA  ", nullptr},           // APT 2
      {page_test::LOOK, 3, 12, "ELV    32FT", nullptr},
      {INEXT, 2, 12, "09 /27  L  ", nullptr},           // APT 3, its runway
      {page_test::LOOK, 3, 12, "  4996' HRD", nullptr},
      {page_test::LOOK, 0, 12, "  4 KEQU  A", nullptr},
      {INEXT, 1, 12, "ATIS 118.05", nullptr},           // APT 4
      {page_test::LOOK, 2, 12, "TWR  119.90", nullptr},
      {INEXT, 1, 12, "EQUATOR FIE", nullptr},           // past APT 4: APT 1
      {IPREV, 1, 12, "ATIS 118.05", nullptr},           // and back
      {IPREV, 2, 12, "09 /27  L  ", nullptr},
      {IPREV, 1, 12, "EQUATORIA  ", nullptr},           // the diagram skipped
      {IPREV, 1, 12, "EQUATOR FIE", nullptr},
  }, 11);
  Press(KEY_RIGHT_PULL);
  page_test::RunSteps(Press, {
      {INEXT, 0, 12, "  5 VOA D V", nullptr},
      {INEXT, 0, 12, "  1 W1    I", nullptr},   // an intersection: no "D"
  }, 11);
}

// An off-plan direct-to to VOA: entry 0 without a number, the plan numbered from 1;
// the D/T pages show only their heading row.
TEST_F(ActiveList, AnOffPlanTargetComesFirstWithoutANumber) {
  StartOnW2W3();
  Press(KEY_DIRECT_TO);
  TypeIdent(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, "VOA");
  Press(KEY_ENT);
  Press(KEY_ENT);
  ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO);
  ASSERT_EQ(activeWaypointList.count, 5);
  EXPECT_EQ(activeWaypointList.entries[0].record, &navDatabase.vors[0].head);
  ShowRight(RIGHT_ACT);
  EXPECT_EQ(Right(0).substr(0, 10), ">   VOA   ");
  EXPECT_EQ(Right(0)[10], 'V');
  Press(KEY_RIGHT_PULL);
  Press(INEXT);
  EXPECT_EQ(Right(0), "  1 W1    I");
  Press(IPREV);
  Press(IPREV);
  EXPECT_EQ(Right(0), "  4 W4    I");
  Press(KEY_RIGHT_PULL);
  ShowRight(RIGHT_DT);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{"DIS     ETE", "           ", "           ", "           ",
                                                   "           ", "           "}));
  EXPECT_EQ(wpt_test::RightName(), "D/T 1");
}

// 24 NM to W3 and 54 NM to W4 at 120 kt: 0:12 and 0:27, at 23:50 UTC due at
// 00:02 and 00:17; the courses due east, which the kernel's short radian
// constant makes 89.9999992 (pi/2 x 57.295779), truncated 089; D/T 4 the
// destination, departure and clock.
TEST_F(ActiveList, DtPagesShowTheLegAndTheDestination) {
  StartOnW2W3();
  ShowRight(RIGHT_DT);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{" > 3 W3    ", "DIS    24NM", "ETE    0:12", "   4 W4    ",
                                                   "DIS    54NM", "ETE    0:27"}));
  EXPECT_EQ(wpt_test::RightName(), "D/T 1");
  Press(INEXT);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{" > 3 W3    ", "DIS    24NM", "   00:02UTC", "   4 W4    ",
                                                   "DIS    54NM", "   00:17UTC"}));
  Press(INEXT);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{" > 3 W3    ", "DIS    24NM", DegText("DTK    089", ""),
                                                   "   4 W4    ", "DIS    54NM", DegText("DTK    089", "")}));
  Press(INEXT);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{"  W4    UTC", "DEP   23:50", "TIME  23:50", "ETA   00:17",
                                                   "FLT    0:00", "ETE    0:27"}));
  EXPECT_EQ(wpt_test::RightName(), "D/T 4");
  Press(INEXT);
  EXPECT_EQ(wpt_test::RightName(), "D/T 1");
  Press(IPREV);
  EXPECT_EQ(wpt_test::RightName(), "D/T 4");
}

// Times need 31 kt: at 30 they are dashed while the flight timer runs; below
// 30 DEP and FLT are dashed too.
TEST_F(ActiveList, TimesAppearFrom31Knots) {
  StartOnW2W3(30.0);
  ShowRight(RIGHT_DT);
  EXPECT_EQ(Right(2), "ETE   --:--");
  EXPECT_EQ(Right(5), "ETE   --:--");
  Press(INEXT);
  EXPECT_EQ(Right(2), "   --:--UTC");
  EXPECT_EQ(Right(5), "   --:--UTC");
  Press(INEXT);
  Press(INEXT);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{"  W4    UTC", "DEP   23:50", "TIME  23:50", "ETA   --:--",
                                                   "FLT    0:00", "ETE   --:--"}));
  HoldAircraft(0.0, 0.59, 29.0, 90.0);
  Tick();
  EXPECT_EQ(Right(1), "DEP   --:--");
  EXPECT_EQ(Right(4), "FLT   --:--");
  // 31 kt: 24 / 31 h is 0:46, 54 / 31 h is 1:44.
  HoldAircraft(0.0, 0.59, 31.0, 90.0);
  Press(IPREV);
  Press(IPREV);
  Press(IPREV);
  EXPECT_EQ(Right(2), "ETE    0:46");
  EXPECT_EQ(Right(5), "ETE    1:44");
}

// Beside FPL 0 each row's line: nothing before the TO, the TO's distance, then along the route.
TEST_F(ActiveList, BesideTheFplPageEachRowHasItsLine) {
  StartOnW2W3();
  ShowLeft(LEFT_FPL);
  ShowRight(RIGHT_DT);
  int w3Row = -1, w4Row = -1;
  for (int row = 1; row <= 5; ++row) {
    if (Left(row).find("W3") != std::string::npos) w3Row = row;
    if (Left(row).find("W4") != std::string::npos) w4Row = row;
  }
  ASSERT_GT(w3Row, 0);
  ASSERT_GT(w4Row, 0);
  EXPECT_EQ(Right(0), "DIS     ETE");
  EXPECT_EQ(Right(w3Row), " 24    0:12");
  EXPECT_EQ(Right(w4Row), " 54    0:27");
  for (int row = 1; row <= 5; ++row) {
    if (row != w3Row && row != w4Row) {
      EXPECT_EQ(Right(row), "           ") << row;
    }
  }
  Press(INEXT);
  EXPECT_EQ(Right(0), "DIS     UTC");
  EXPECT_EQ(Right(w3Row), " 24    0:02");   // the ETE's format, with the arrival time
  Press(INEXT);
  EXPECT_EQ(Right(0), "DIS     DTK");
  EXPECT_EQ(Right(w4Row), DegText(" 54    089", ""));
}

// A stored plan: the first row blank, then cumulative distances without times,
// 999 in three digits and 1000 in four.
TEST_F(ActiveList, BesideAStoredPlanTheCumulativeDistancesShow) {
  SavePlanBefore(1, {{WPT_INT, &db.intersections[0].head}, {WPT_INT, &db.intersections[4].head},
                     {WPT_INT, &db.intersections[5].head}});
  StartWith(db);
  ShowLeft(LEFT_FPL);
  page_test::Press(KEY_LEFT_INNER_NEXT);
  ASSERT_EQ(LeftName(), "FPL 1");
  ShowRight(RIGHT_DT);
  EXPECT_EQ(Right(0), "DIS     ETE");
  EXPECT_EQ(Right(1), "           ");
  EXPECT_EQ(Right(2), "999        ");
  EXPECT_EQ(Right(3), "1000       ");
}

// An empty plan 0 and no leg: an empty list, ACT shows nothing, pulled steps too.
TEST_F(ActiveList, AnEmptyPlanGivesAnEmptyListAndAnEmptyAct) {
  StartWith(db);
  EXPECT_EQ(activeWaypointList.count, 0);
  ShowRight(RIGHT_ACT);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{"           ", "           ", "           ", "           ",
                                                   "           ", "           "}));
  EXPECT_EQ(wpt_test::RightName(), "ACT  ");
  Press(KEY_RIGHT_PULL);
  Press(INEXT);
  EXPECT_EQ(wpt_test::RightName(), "ACT  ");
  EXPECT_EQ(actPage.shown.record, nullptr);
  ShowRight(RIGHT_DT);
  EXPECT_EQ(Right(0), "DIS     ETE");
  Press(IPREV);
  EXPECT_EQ(Right(0), "           ");
}

// W2 twice: both in the list; ACT finds the first, the pulled walk goes on from it.
TEST_F(ActiveList, AWaypointTwiceInThePlanIsListedTwice) {
  SavePlanBefore(0, {{WPT_INT, &db.intersections[0].head}, {WPT_INT, &db.intersections[1].head},
                     {WPT_INT, &db.intersections[2].head}, {WPT_INT, &db.intersections[1].head}});
  StartWith(db);
  ASSERT_EQ(activeWaypointList.count, 4);
  EXPECT_EQ(activeWaypointList.entries[3].record, W(2));
  ShowRight(RIGHT_ACT);
  Press(KEY_RIGHT_PULL);
  for (int i = 0; i < 4 && actPage.shown.record != W(2); ++i) Press(INEXT);
  EXPECT_EQ(Right(0).substr(1, 5), " 2 W2");
  Press(INEXT);
  EXPECT_EQ(Right(0).substr(1, 5), " 3 W3");
}

// 30 plan waypoints and an off-plan target: 31 entries, the last numbered 30.
TEST_F(ActiveList, AFullPlanAndAnOffPlanTargetFillTheList) {
  std::vector<std::pair<int, const PointRecord*>> points;
  for (int i = 0; i < PLAN_MAX_SLOTS; ++i) points.push_back({WPT_INT, &db.intersections[i % 4].head});
  SavePlanBefore(0, points);
  StartWith(db);
  ASSERT_EQ(PlanWaypointCount(0), PLAN_MAX_SLOTS);
  Press(KEY_DIRECT_TO);
  TypeIdent(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, "VOA");
  Press(KEY_ENT);
  Press(KEY_ENT);
  ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO);
  EXPECT_EQ(activeWaypointList.count, ACTIVE_LIST_CAPACITY);
  ShowRight(RIGHT_ACT);
  Press(KEY_RIGHT_PULL);
  Press(IPREV);   // before the target: the last entry, the plan's W2 of slot 29
  EXPECT_EQ(actPage.shown.record, W(2));
  EXPECT_EQ(activeWaypointList.entries[ACTIVE_LIST_CAPACITY - 1].record, W(2));
  EXPECT_EQ(Right(0).substr(0, 6), "  2 W2");   // numbered as the first entry with its record
  // A plan counted apart from its records cannot make the list read past what it copied.
  Fpl0().count = PLAN_SLOT_ROOM + 5;
  ActiveWaypointList::Rebuild();
  EXPECT_LE(activeWaypointList.count, ACTIVE_LIST_CAPACITY);
  Fpl0().count = PLAN_MAX_SLOTS;
}

// Power-off lets go of the shown waypoint's record; power-on starts empty.
TEST_F(ActiveList, PowerOffForgetsTheShownWaypoint) {
  StartOnW2W3();
  ShowRight(RIGHT_ACT);
  ASSERT_EQ(actPage.shown.record, W(3));
  Press(KEY_POWER);
  EXPECT_EQ(actPage.shown.record, nullptr);
  WaypointRef ref = {};
  EXPECT_EQ(CurrentWaypointRef(&ref), 0);
}

}  // namespace
}  // namespace plan_test
