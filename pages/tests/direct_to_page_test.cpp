// The direct-to page through the dispatcher: the default candidate, typing
// with completion, the chooser, the candidate's page and the leg from the
// present position, the cancel, the page it returns to, OBS mode's course,
// the create form's answer, the in-plan direct-to and its end, and a target
// let go when its waypoint goes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/user_waypoints.h"
#include "engine/direct_to_target.h"
#include "engine/navigation.h"
#include "engine/obs_mode.h"
#include "pages/nav_pages.h"
#include "pages/tests/plan_page_fixture.h"
#include "shell/key_codes.h"
#include "shell/page_manager.h"
#include "shell/page_table.h"
#include "shell/status_line.h"

namespace plan_test {
namespace {

using page_test::Row;

// Around the aircraft at 47N 122W: "ABC" as a VOR 12 km north and an NDB
// 40 km north, VOA 60 NM east, a user waypoint USR, the plan's W01-W04.
PageDatabase DirectDatabase() {
  PageDatabase db = AbcStations();
  db.intersections = {Fix("W01", 47.1, -122.0), Fix("W02", 47.2, -122.0), Fix("W03", 47.3, -122.0),
                      Fix("W04", 47.4, -122.0)};
  db.users[2] = Fix("USR", 47.05, -121.9, WPT_SUP);
  return db;
}

// The ENT prompt a page asked for (the status line may show a text over it).
int EntAsked() { return statusLine.entPromptA; }

class DirectTo : public PlanPageTest {
 protected:
  PageDatabase db = DirectDatabase();
  const VorRecord* abcVor() const { return &navDatabase.vors[0]; }
  const VorRecord* voa() const { return &navDatabase.vors[1]; }
  void Start() {
    StartWith(db);
    ShowRight(RIGHT_NAV);
  }
  // D->, then VOA typed and taken with ENT, ENT.
  void DirectToVoa() {
    Press(KEY_DIRECT_TO);
    TypeIdent(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, "VOA");
    Press(KEY_ENT);
    Press(KEY_ENT);
  }
};

TEST_F(DirectTo, TheRightPagesVorIsProposedShownThenFlownFromThePresentPosition) {
  StartWith(db);
  ShowRight(RIGHT_VOR);
  ShowLeft(LEFT_FPL);
  Press(KEY_DIRECT_TO);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_DIRECT_TO);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"DIRECT TO: ", "           ", "  ABC      ", "           ",
                                                  "           ", "           "}));
  EXPECT_EQ(LeftLooks(2), "..XXXXX....");
  EXPECT_EQ(LeftName(), " CRSR");
  EXPECT_EQ(page_test::Looks(6).substr(0, 5), ".IIII");
  EXPECT_EQ(EntAsked(), 1);
  // ENT: its page on the right, the page takes every key until the next ENT.
  Press(KEY_ENT);
  EXPECT_EQ(wpt_test::Right(0).substr(0, 4), " ABC");
  EXPECT_EQ(wpt_test::RightName(), "VOR  ");
  EXPECT_EQ(PageManager::IsExclusive(), 1);
  EXPECT_EQ(GetActiveLeg(), nullptr);
  Press(KEY_RIGHT_OUTER_NEXT);   // kept from the right page
  EXPECT_EQ(PageManager::RightKind(), RIGHT_VOR);
  // ENT again: direct from the aircraft, NAV 1 on the right, back to the FPL page.
  Press(KEY_ENT);
  const ActiveLeg* leg = GetActiveLeg();
  ASSERT_NE(leg, nullptr);
  EXPECT_EQ(ActiveLegKind(), LEG_DIRECT_TO);
  EXPECT_EQ(leg->toIdent, &abcVor()->head);
  EXPECT_EQ(leg->fromIdent, nullptr);
  EXPECT_DOUBLE_EQ(leg->fromLat, 47.0);
  EXPECT_DOUBLE_EQ(leg->fromLon, -122.0);
  EXPECT_EQ(DirectToTarget()->record, &abcVor()->head);
  EXPECT_EQ(DirectToTarget()->slotType, WPT_VOR);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_FPL);
  EXPECT_EQ(PageManager::RightKind(), RIGHT_NAV);
  EXPECT_EQ(PageManager::IsExclusive(), 0);
  EXPECT_EQ(LeftName(), "FPL 0");
  EXPECT_EQ(EntAsked(), 0);
}

TEST_F(DirectTo, NothingToProposeShowsDashesAndEntClosesWithoutALeg) {
  Start();
  const std::string before = ScreenWithLooks();
  Press(KEY_DIRECT_TO);
  EXPECT_EQ(Left(2), "  -----    ");
  EXPECT_EQ(LeftLooks(2), "..XXXXX....");
  EXPECT_EQ(EntAsked(), 0);
  Press(KEY_ENT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_NAV);
  EXPECT_EQ(GetActiveLeg(), nullptr);
  EXPECT_EQ(ScreenWithLooks(), before);
}

// Typed letter by letter: each step completes to the first identifier that
// begins with the text; one match is shown on ENT and flown on the next.
TEST_F(DirectTo, ATypedIdentifierCompletesAndOneMatchIsShownThenFlown) {
  Start();
  Press(KEY_DIRECT_TO);
  Press(KEY_LEFT_INNER_NEXT);   // '-' steps to 'A': the VOR and NDB "ABC"
  EXPECT_EQ(Left(2), "  ABC      ");
  EXPECT_EQ(LeftLooks(2), "..XIIII....");
  EXPECT_EQ(EntAsked(), 1);
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(LeftLooks(2), "..IXIII....");
  Press(KEY_LEFT_OUTER_PREV);
  Press(KEY_LEFT_INNER_PREV);   // 'A' back to '9': nothing begins with it
  EXPECT_EQ(Left(2), "  9        ");
  TypeIdent(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, "VOA");
  EXPECT_EQ(Left(2), "  VOA      ");
  EXPECT_EQ(directToPage.typingColumn, 4);
  Press(KEY_ENT);
  EXPECT_EQ(wpt_test::RightName(), "VOR  ");
  EXPECT_EQ(wpt_test::Right(0).substr(0, 4), " VOA");
  EXPECT_EQ(LeftLooks(2), "..XXXXX....");
  // The knob no longer edits the text while the candidate waits.
  Press(KEY_LEFT_INNER_NEXT);
  EXPECT_EQ(Left(2), "  VOA      ");
  Press(KEY_ENT);
  ASSERT_NE(GetActiveLeg(), nullptr);
  EXPECT_EQ(GetActiveLeg()->toIdent, &voa()->head);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_NAV);
}

// "ABC" is a VOR and an NDB: the chooser lists both; CLR there gives the
// screen back as it was before D->; ENT on the second line flies to the NDB.
TEST_F(DirectTo, ASharedIdentifierGoesThroughTheChooser) {
  Start();
  const std::string before = ScreenWithLooks();
  Press(KEY_DIRECT_TO);
  TypeIdent(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, "ABC");
  Press(KEY_ENT);
  ASSERT_EQ(pageManager.chooserOpen, 1);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{" ABC      2", "  TYPE AREA", " 1 VOR  K7?", " 2 NDB  K1?",
                                                  "           ", "           "}));
  Press(KEY_CLR);
  EXPECT_EQ(pageManager.chooserOpen, 0);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_NAV);
  EXPECT_EQ(GetActiveLeg(), nullptr);
  EXPECT_EQ(ScreenWithLooks(), before);

  Press(KEY_DIRECT_TO);
  TypeIdent(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, "ABC");
  Press(KEY_ENT);
  Press(KEY_LEFT_OUTER_NEXT);
  Press(KEY_ENT);
  EXPECT_EQ(wpt_test::RightName(), "NDB  ");
  Press(KEY_ENT);
  ASSERT_NE(GetActiveLeg(), nullptr);
  EXPECT_EQ(GetActiveLeg()->toIdent, &navDatabase.ndbs[0].head);
  EXPECT_EQ(DirectToTarget()->slotType, WPT_NDB);
}

TEST_F(DirectTo, ClrThenEntEndsTheDirectTo) {
  Start();
  ShowLeft(LEFT_CAL);
  DirectToVoa();
  ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO);
  ASSERT_EQ(PageManager::LeftKind(), LEFT_CAL);
  Press(KEY_DIRECT_TO);
  EXPECT_EQ(Left(2), "  VOA      ");   // the active TO waypoint
  Press(KEY_CLR);
  EXPECT_EQ(Left(2), "  -----    ");
  EXPECT_EQ(EntAsked(), 1);
  Press(KEY_ENT);
  EXPECT_EQ(GetActiveLeg(), nullptr);
  EXPECT_EQ(DirectToTarget()->record, nullptr);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL);
  // CLR with nothing proposed closes the page and changes nothing.
  Press(KEY_DIRECT_TO);
  Press(KEY_CLR);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL);
  EXPECT_EQ(EntAsked(), 0);
}

// Executed from NAV with both sides on NAV 5 the map stays on the right;
// from another page, or with another NAV page, the right side shows NAV 1.
TEST_F(DirectTo, TheRightSideShowsNav1OrKeepsTheMapOfNav5) {
  Start();
  struct Case {
    int leftKind;
    int leftNav;
    int rightNav;
    int rightAfter;
  };
  const Case cases[] = {{LEFT_NAV, 5, 5, 5}, {LEFT_NAV, 2, 5, 1}, {LEFT_CAL, 5, 5, 1}};
  for (const Case& c : cases) {
    PageManager::SetLeftPage(c.leftKind, c.leftNav);
    NavPages::SetPageOfSide(SIDE_LEFT, c.leftNav);
    PageManager::SetRightPage(RIGHT_NAV, c.rightNav);
    DirectToVoa();
    EXPECT_EQ(PageManager::RightKind(), RIGHT_NAV);
    EXPECT_EQ(NavPages::PageOfSide(SIDE_RIGHT), c.rightAfter) << c.leftKind << " " << c.leftNav;
    EXPECT_EQ(PageManager::LeftKind(), c.leftKind);
  }
}

// OBS mode: a second D-> asks "ACTIVATE:" and keeps the selected course;
// otherwise the course becomes the new leg's, magnetic, in 0..360, and the
// status line shows it.
TEST_F(DirectTo, ObsModeGetsTheLegsCourseFoldedIntoACircleOrKeepsItsOwn) {
  constexpr double NOT_SET_DEG = 400.0;   // outside any course the page may set
  Start();
  obsState.obsMode = 1;
  obsState.obsCourseDeg = 123.4;
  Press(KEY_DIRECT_TO);
  Press(KEY_DIRECT_TO);
  EXPECT_EQ(Left(0), "ACTIVATE:  ");
  Press(KEY_DIRECT_TO);
  EXPECT_EQ(Left(0), "DIRECT TO: ");
  Press(KEY_DIRECT_TO);
  TypeIdent(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, "VOA");
  Press(KEY_ENT);
  Press(KEY_ENT);
  EXPECT_EQ(obsState.obsCourseDeg, 123.0);   // the selected course, whole degrees
  // VOA lies 89.46 degrees true from the aircraft (worked apart); variation
  // 100 east gives -10.54 and 280 west 369.46: both come back into 0..360.
  struct Case {
    double magVarDeg;
    double courseDeg;
    const char* text;
  };
  const Case cases[] = {{100.0, 349.46, "> CRS 349 "}, {-280.0, 9.46, "> CRS 009 "}, {0.0, 89.46, "> CRS 089 "}};
  for (const Case& c : cases) {
    simVarTable.values[SIMVAR_MAG_VAR] = c.magVarDeg;
    obsState.obsCourseDeg = NOT_SET_DEG;
    DirectToVoa();
    EXPECT_NEAR(obsState.obsCourseDeg, c.courseDeg, 0.05) << c.magVarDeg;
    EXPECT_GE(obsState.obsCourseDeg, 0.0);
    EXPECT_LT(obsState.obsCourseDeg, 360.0);
    EXPECT_EQ(std::string(statusLine.text), std::string(1, static_cast<char>(GLYPH_DBAR)) + c.text) << c.magVarDeg;
  }
  obsState = ObsState{};
}

// The SUP page's form answers with the waypoint it made (flown to at once,
// back on the page the direct-to was opened from) or with none (as CLR).
TEST_F(DirectTo, AnUnknownIdentifierGoesToTheCreateFormWhoseAnswerIsFlownOrCancels) {
  InstallCreateFormSpy();
  Start();
  ShowLeft(LEFT_CAL);
  WaypointRecord& qq = navDatabase.userWaypoints[2];   // the form's waypoint, named as asked
  CopyText(qq.head.ident, sizeof qq.head.ident, "QQ");
  for (const bool made : {true, false}) {
    createFormSpy.askedFor.clear();
    createFormSpy.rightEnts = 0;
    createFormSpy.made = made ? &qq : nullptr;
    Press(KEY_DIRECT_TO);
    TypeIdent(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, "QQ");
    EXPECT_EQ(Left(2), "  QQ       ");
    Press(KEY_ENT);
    EXPECT_EQ(createFormSpy.askedFor, "QQ");
    EXPECT_EQ(PageManager::RightKind(), RIGHT_SUP);
    EXPECT_EQ(createFormSpy.rightEnts, 0);   // the key went no further than the left page
    SendLeftPage(LEFT_DIRECT_TO, PAGE_WAYPOINT_CREATED);
    EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL) << made;
    if (made) {
      ASSERT_NE(GetActiveLeg(), nullptr);
      EXPECT_EQ(GetActiveLeg()->toIdent, &navDatabase.userWaypoints[2].head);
      EXPECT_EQ(DirectToTarget()->slotType, WPT_SUP);
    } else {
      EXPECT_EQ(GetActiveLeg(), nullptr);
    }
    ActivateLeg(nullptr, nullptr, LEG_DIRECT_TO);
    ShowRight(RIGHT_NAV);
  }
}

// From the FPL page with its cursor on slot 3 of FPL 0: the target is that
// waypoint of the plan; the engine's pass of it hands back to the plan.
TEST_F(DirectTo, TheFplCursorsWaypointBecomesAnInPlanDirectToThatEndsWhenPassed) {
  SavePlanBefore(0, {{WPT_INT, &db.intersections[0].head}, {WPT_INT, &db.intersections[1].head},
                     {WPT_INT, &db.intersections[2].head}, {WPT_INT, &db.intersections[3].head}});
  Start();
  ASSERT_EQ(ActiveLegKind(), LEG_PLAN);
  ShowLeft(LEFT_FPL);
  Press(KEY_LEFT_CRSR);
  PressTimes(KEY_LEFT_OUTER_NEXT, 3);
  ASSERT_EQ(fplPage.cursorIndex, 3);
  Press(KEY_DIRECT_TO);
  EXPECT_EQ(Left(2), "  W04      ");
  EXPECT_EQ(directTo.targetInPlan, 1);
  Press(KEY_ENT);
  Press(KEY_ENT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_FPL);
  EXPECT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);   // the tick found it in FPL 0
  EXPECT_EQ(flightPlans.directToIndex, 3);
  EXPECT_EQ(GetActiveLeg()->toIdent, &navDatabase.intersections[3].head);
  Tick();
  EXPECT_EQ(Left(fplPage.cursorRow).substr(0, 1), ">");
  SendDirectTo(PAGE_LEG_PASSED, 0);
  EXPECT_EQ(directTo.targetInPlan, 0);
  EXPECT_EQ(DirectToTarget()->record, nullptr);
  Press(KEY_CLR);   // a tick: the plan's leg is derived again
  EXPECT_EQ(ActiveLegKind(), LEG_PLAN);
}

// A deleted user waypoint and a freed database take the target, the
// candidate, the in-plan flag and a direct-to leg to it with them.
TEST_F(DirectTo, TheTargetGoesWithItsUserWaypointAndWithTheDatabase) {
  userStore.writeSlot = [](int, const char*) { return true; };
  Start();
  Press(KEY_DIRECT_TO);
  TypeIdent(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, "USR");
  Press(KEY_ENT);
  Press(KEY_ENT);
  ASSERT_EQ(DirectToTarget()->record, &navDatabase.userWaypoints[2].head);
  ASSERT_NE(GetActiveLeg(), nullptr);
  ASSERT_TRUE(DeleteUserWaypoint(2));
  EXPECT_EQ(DirectToTarget()->record, nullptr);
  EXPECT_EQ(directToPage.candidate.record, nullptr);
  EXPECT_EQ(GetActiveLeg(), nullptr);
  EXPECT_EQ(directTo.targetInPlan, 0);

  DirectToVoa();
  ASSERT_EQ(DirectToTarget()->record, &voa()->head);
  directTo.targetInPlan = 1;
  Press(KEY_POWER);
  EXPECT_EQ(DirectToTarget()->record, nullptr);
  EXPECT_EQ(directToPage.candidate.record, nullptr);
  EXPECT_EQ(directTo.targetInPlan, 0);
  EXPECT_EQ(GetActiveLeg(), nullptr);
}

}  // namespace
}  // namespace plan_test
