// OBS mode and the MOD pages through the dispatcher: both pages' texts and
// the ENT prompt in leg and OBS mode, entering OBS on a direct-to and on a
// plan leg, the 200 NM message, the scale and the course steps, leaving OBS
// with the course held, the prompt ended by other left pages, a power cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cdi_figure.h"
#include "engine/direct_to_target.h"
#include "engine/obs_leg.h"
#include "pages/mod_pages.h"
#include "pages/nav_pages.h"
#include "pages/tests/plan_page_fixture.h"
#include "shell/key_codes.h"
#include "shell/message_queue.h"
#include "shell/page_manager.h"
#include "shell/status_line.h"

namespace plan_test {
namespace {

using page_test::Step;
using wpt_test::DegText;

constexpr int INEXT = KEY_LEFT_INNER_NEXT;
constexpr int IPREV = KEY_LEFT_INNER_PREV;
constexpr int ONEXT = KEY_LEFT_OUTER_NEXT;
const char* const PM = "\xB1";   // the plus-minus sign

std::string Cdi(const char* scale) { return std::string("CDI:") + PM + scale + "NM"; }

// The aircraft at 0N 0E; VOA 0.2 degrees away on a bearing of 123.7,
// 199.9 NM (GAA) and 200.2 NM (HBB) north, the plan's W1-W4 along the equator.
PageDatabase ObsDatabase() {
  PageDatabase db;
  db.vors = {Vor("VOA", -0.11096888548959989, 0.1663908244260965, 116800000),
             Vor("GAA", 3.3298686779881366, 0.0, 112000000), Vor("HBB", 3.334865979655952, 0.0, 113000000)};
  db.intersections = {Fix("W1", 0.0, 0.0), Fix("W2", 0.0, 0.5), Fix("W3", 0.0, 1.0), Fix("W4", 0.0, 1.5)};
  return db;
}

class ObsMode : public PlanPageTest {
 protected:
  void SetUp() override {
    PlanPageTest::SetUp();
    obsState = ObsState{};
    modPage = ModPageState{};
    messageQueue = MessageQueueState{};
    HoldAircraft(0.0, 0.0, 0.0, 90.0);
  }
  void TearDown() override {
    obsState = ObsState{};
    modPage = ModPageState{};
    messageQueue = MessageQueueState{};
    PlanPageTest::TearDown();
  }
  PageDatabase db = ObsDatabase();
  // D-> to a VOR typed by its identifier, taken and flown.
  void DirectTo(const char* ident) {
    Press(KEY_DIRECT_TO);
    TypeIdent(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, ident);
    Press(KEY_ENT);
    Press(KEY_ENT);
    ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO);
  }
  static int EntAsked() { return statusLine.entPromptA; }
};

// Both pages over leg and OBS mode, with the ENT prompt the page asks for.
TEST_F(ObsMode, BothPagesShowTheModeAndTheEntPromptOfTheOtherMode) {
  StartWith(db);
  DirectTo("VOA");
  ShowLeft(LEFT_MOD);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"ACTIVE MODE", "           ", "           ", "LEG        ",
                                                  "           ", Cdi("5.00")}));
  EXPECT_EQ(LeftName(), "MOD 1");
  EXPECT_EQ(EntAsked(), 0);
  Press(INEXT);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"PRESS ENT  ", "TO ACTIVATE", "           ",
                                                  DegText("OBS:---", "   "), "           ", Cdi("5.00")}));
  EXPECT_EQ(LeftName(), "MOD 2");
  EXPECT_EQ(EntAsked(), 1);
  Press(KEY_ENT);
  EXPECT_EQ(IsObsMode(), 1);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"ACTIVE MODE", "           ", "           ",
                                                  DegText("OBS:123", "   "), "           ", Cdi("5.00")}));
  EXPECT_EQ(EntAsked(), 0);
  Press(KEY_ENT);   // ENT on MOD 2 in OBS mode changes nothing
  EXPECT_EQ(IsObsMode(), 1);
  Press(IPREV);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"PRESS ENT  ", "TO ACTIVATE", "           ", "LEG        ",
                                                  "           ", Cdi("5.00")}));
  EXPECT_EQ(LeftName(), "MOD 1");
  EXPECT_EQ(EntAsked(), 1);
}

// The direct-to's course 123.7 becomes the OBS course 123: on MOD 2, on NAV 3,
// as the leg's desired track; the target stays itself.
TEST_F(ObsMode, OnADirectToTheCourseIsTheLegsWholeDegreesEverywhere) {
  StartWith(db);
  DirectTo("VOA");
  ASSERT_NEAR(GetActiveLeg()->desiredTrack, 123.7, 0.01);
  ShowLeft(LEFT_MOD);
  Press(INEXT);
  Press(KEY_ENT);
  EXPECT_EQ(ObsCourse(), 123);
  EXPECT_EQ(Left(3), DegText("OBS:123", "   "));
  EXPECT_EQ(ActiveLegKind(), LEG_DIRECT_TO);
  EXPECT_EQ(DirectToTarget()->record, &navDatabase.vors[0].head);
  EXPECT_EQ(DirectToTarget()->slotType, WPT_VOR);
  EXPECT_EQ(GetActiveLeg()->courseMode, COURSE_OBS);
  EXPECT_DOUBLE_EQ(GetActiveLeg()->desiredTrack, 123.0);
  page_test::SetClockMs(100000);   // past the status row's temporary text
  Tick();
  EXPECT_NE(page_test::Row(6).find("ENR:123"), std::string::npos) << page_test::Row(6);
  ShowRight(RIGHT_NAV);
  NavPages::SetPageOfSide(SIDE_RIGHT, 3);
  Tick();
  EXPECT_EQ(wpt_test::Right(1), DegText("OBS:   123", ""));
}

TEST_F(ObsMode, WithoutALegEntShowsNoActiveWaypointAndStaysInLegMode) {
  StartWith(db);
  ShowLeft(LEFT_MOD);
  Press(INEXT);
  Press(KEY_ENT);
  EXPECT_EQ(IsObsMode(), 0);
  EXPECT_NE(page_test::Row(6).find("NO ACTV WPT"), std::string::npos) << page_test::Row(6);
  EXPECT_EQ(Left(0), "PRESS ENT  ");
}

// 199.9 NM queues nothing, 200.2 NM the message; OBS mode is entered either way.
TEST_F(ObsMode, AWaypointBeyond200NmQueuesTheObsMessage) {
  const char expected[] = {'O', 'B', 'S', ' ', 'W', 'P', 'T', ' ', 7, ' ', '2', '0', '0', 'N', 'M', 0};
  StartWith(db);
  for (const char* ident : {"GAA", "HBB"}) {
    SetObsMode(0);
    messageQueue = MessageQueueState{};
    DirectTo(ident);
    SetObsMode(1);
    EXPECT_EQ(IsObsMode(), 1) << ident;
    if (std::string(ident) == "GAA") {
      EXPECT_NEAR(GetActiveLeg()->distanceNm, 199.9, 0.01);
      EXPECT_TRUE(messageQueue.texts.empty());
    } else {
      EXPECT_NEAR(GetActiveLeg()->distanceNm, 200.2, 0.01);
      ASSERT_EQ(messageQueue.texts.size(), 1u);
      EXPECT_EQ(messageQueue.texts.front(), expected);
    }
  }
}

// Cursor mode: the scale 5.00, 1.00, 0.30 both ways, the course 359, 360, 001
// up and 001, 000, 359 down, the outer knob moving between the two fields.
TEST_F(ObsMode, TheCursorStepsTheScaleAndTheCourseWithTheirWraps) {
  StartWith(db);
  DirectTo("VOA");
  ShowLeft(LEFT_MOD);
  const char* inverseScale = ".....IIII..";
  page_test::RunSteps(Press, {
      {KEY_LEFT_CRSR, 5, 0, Cdi("5.00").c_str(), inverseScale},
      {KEY_LEFT_CRSR, 5, 0, Cdi("5.00").c_str(), "..........."},
      {KEY_LEFT_CRSR, 5, 0, Cdi("5.00").c_str(), inverseScale},
      {ONEXT, 5, 0, Cdi("5.00").c_str(), inverseScale},   // the page keeps the outer knob
      {INEXT, 5, 0, Cdi("1.00").c_str(), inverseScale},
      {INEXT, 5, 0, Cdi("0.30").c_str(), inverseScale},
      {INEXT, 5, 0, Cdi("5.00").c_str(), inverseScale},
      {IPREV, 5, 0, Cdi("0.30").c_str(), inverseScale},
      {IPREV, 5, 0, Cdi("1.00").c_str(), inverseScale},
  }, 11);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_MOD);
  EXPECT_EQ(LeftName(), " CRSR");
  EXPECT_EQ(LeftLooks(6).substr(0, 5), ".IIII");
  EXPECT_DOUBLE_EQ(CdiScaleNm(), 1.0);
  // The deviation row's figure takes the scale (the drawing pins the bar beyond it).
  CdiFigure cdi;
  ComposeCdiFigure(&cdi);
  EXPECT_EQ(cdi.valid, 1);
  EXPECT_DOUBLE_EQ(cdi.scaleNm, 1.0);
  Press(KEY_LEFT_CRSR);
  Press(INEXT);   // MOD 2
  Press(KEY_ENT);
  SetObsCourse(359.0);
  const char* inverseCourse = "....IIII...";
  page_test::RunSteps(Press, {
      {KEY_LEFT_CRSR, 3, 0, DegText("OBS:359", "   "), inverseCourse},
      {INEXT, 3, 0, DegText("OBS:360", "   "), inverseCourse},
      {INEXT, 3, 0, DegText("OBS:001", "   "), inverseCourse},
      {IPREV, 3, 0, DegText("OBS:000", "   "), inverseCourse},
      {IPREV, 3, 0, DegText("OBS:359", "   "), inverseCourse},
      {ONEXT, 5, 0, Cdi("1.00").c_str(), inverseScale},
      {INEXT, 5, 0, Cdi("0.30").c_str(), inverseScale},
      {KEY_ENT, 3, 0, DegText("OBS:359", "   "), "..........."},
  }, 11);
  EXPECT_EQ(IsObsMode(), 1);
  // A course with a fraction passes 359.7 and 0.7 upward.
  SetObsCourse(358.7);
  ObsIncrement();
  EXPECT_EQ(ObsCourse(), 359);
  ObsIncrement();
  EXPECT_EQ(ObsCourse(), 0);
  EXPECT_NEAR(obsState.obsCourseDeg, 0.7, 1e-9);
}

// A course from outside 0..360 is folded into it; one that is no number is refused.
TEST_F(ObsMode, ACourseGivenOutsideTheCircleIsFoldedIntoIt) {
  const struct {
    double given;
    int shown;
  } cases[] = {{725.5, 5}, {-10.0, 350}, {360.0, 360}, {-360.0, 360}, {0.0, 0}, {1080.25, 0}};
  for (const auto& c : cases) {
    SetObsCourse(c.given);
    EXPECT_EQ(ObsCourse(), c.shown) << c.given;
    EXPECT_GE(obsState.obsCourseDeg, 0.0) << c.given;
    EXPECT_LE(obsState.obsCourseDeg, 360.0) << c.given;
  }
  SetObsCourse(42.0);
  SetObsCourse(std::nan(""));
  EXPECT_EQ(ObsCourse(), 42);
}

// A plan leg W2 -> W3 in OBS mode becomes a direct-to of W3 in the plan at the
// next tick; ENT on MOD 1 leaves it with FROM at the aircraft and the course held.
TEST_F(ObsMode, APlanLegTurnsIntoAnObsCourseAndBackToAHeldCourse) {
  SavePlanBefore(0, {{WPT_INT, &db.intersections[0].head}, {WPT_INT, &db.intersections[1].head},
                     {WPT_INT, &db.intersections[2].head}, {WPT_INT, &db.intersections[3].head}});
  HoldAircraft(0.0, 0.45, 120.0, 90.0);
  StartWith(db);
  ASSERT_EQ(ActiveLegKind(), LEG_PLAN);
  HoldAircraft(0.0, 0.499, 120.0, 90.0);   // W2 passed
  Tick();
  HoldAircraft(0.0, 0.59, 120.0, 90.0);
  Tick();
  ASSERT_EQ(GetActiveLeg()->toIdent, &navDatabase.intersections[2].head);
  ShowLeft(LEFT_MOD);
  Press(INEXT);
  // Due east: 89.9999992 with the kernel's short radian constant, truncated 89.
  const double legTrack = GetActiveLeg()->desiredTrack;
  ASSERT_NEAR(legTrack, 90.0, 0.001);
  Press(KEY_ENT);
  EXPECT_EQ(IsObsMode(), 1);
  EXPECT_EQ(ObsCourse(), static_cast<int>(legTrack));
  Tick();
  EXPECT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);
  EXPECT_EQ(GetActiveLeg()->toIdent, &navDatabase.intersections[2].head);
  SetObsCourse(100.0);
  Tick();
  EXPECT_DOUBLE_EQ(GetActiveLeg()->desiredTrack, 100.0);
  Press(IPREV);
  EXPECT_EQ(Left(0), "PRESS ENT  ");
  HoldAircraft(0.0, 0.6, 120.0, 90.0);
  Press(KEY_ENT);
  EXPECT_EQ(IsObsMode(), 0);
  EXPECT_EQ(Left(0), "ACTIVE MODE");
  const ActiveLeg* leg = GetActiveLeg();
  ASSERT_NE(leg, nullptr);
  EXPECT_EQ(leg->courseMode, COURSE_HELD);
  EXPECT_NEAR(leg->fromLon, 0.6, 1e-9);
  EXPECT_NEAR(leg->fromLat, 0.0, 1e-9);
  Tick();
  EXPECT_DOUBLE_EQ(GetActiveLeg()->desiredTrack, 100.0);
  EXPECT_EQ(page_test::Row(6).find("ENR:"), std::string::npos) << page_test::Row(6);
}

// The ENT prompt of MOD 2 ends when the message page or D-> takes the left side.
TEST_F(ObsMode, TheEntPromptEndsWhenAnotherPageReplacesMod) {
  StartWith(db);
  ShowLeft(LEFT_MOD);
  Press(INEXT);
  ASSERT_EQ(EntAsked(), 1);
  Press(KEY_MSG);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_MSG);
  EXPECT_EQ(EntAsked(), 0);
  Press(KEY_MSG);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_MOD);
  EXPECT_EQ(EntAsked(), 1);
  Press(ONEXT);
  EXPECT_EQ(EntAsked(), 0);
}

// Power off in cursor mode on MOD 2 with scale 0.30: back at MOD 1, leg mode,
// 5.00, and the outer knob leaves the page.
TEST_F(ObsMode, APowerCycleInCursorModeStartsAtMod1InLegMode) {
  StartWith(db);
  DirectTo("VOA");
  ShowLeft(LEFT_MOD);
  Press(INEXT);
  Press(KEY_ENT);
  Press(KEY_LEFT_CRSR);
  Press(ONEXT);
  Press(IPREV);
  ASSERT_DOUBLE_EQ(CdiScaleNm(), CDI_SCALE_TABLE[2]);
  EXPECT_EQ(Left(5), Cdi("0.30"));
  RestartWith(db);
  EXPECT_EQ(IsObsMode(), 0);
  EXPECT_EQ(modPage.modPage, 1);
  EXPECT_EQ(modPage.cursorOn, 0);
  EXPECT_DOUBLE_EQ(CdiScaleNm(), 5.0);
  ShowLeft(LEFT_MOD);
  EXPECT_EQ(LeftName(), "MOD 1");
  Press(ONEXT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_FPL);
}

}  // namespace
}  // namespace plan_test
