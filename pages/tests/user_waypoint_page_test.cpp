// OTH 3 through the dispatcher: the list by type and identifier with the plan
// and active marks, the cursor and its scrolling, the deletion question with
// the waypoint's page on the right, and what a deletion leaves in users.dat,
// the plans and fpls.dat.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/user_waypoints.h"
#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/navigation.h"
#include "pages/direct_to_page.h"
#include "pages/tests/user_waypoint_fixture.h"
#include "shell/status_line.h"

namespace wpt_test {
namespace {

using page_test::Step;

PageDatabase OthDatabase() {
  PageDatabase db;
  db.airports = {Airport("KAAA", 47.0625, -122.0625), Airport("KBBB", 47.5, -122.5)};
  db.sups = {Fix("ALPHA", 47.875, -122.0)};
  return db;
}

std::string UserValue(const char* ident, const char* lat, const char* lon, int type) {
  return std::string("Lat=[") + lat + "] Lon=[" + lon + "] ICAO_ID=[" + ident + "] USRTYPE=[" + std::to_string(type) + "]";
}

// The waypoints W1, W2, ... of type SUP in slots 0, 1, ...
void PutNumberedUsers(int n) {
  for (int i = 0; i < n; ++i) {
    char lat[16];
    std::snprintf(lat, sizeof lat, "%.6f", 47.0 + i * 0.0625);
    Files().users[i] = UserValue(("W" + std::to_string(i + 1)).c_str(), lat, "-121.750000", WPT_SUP);
  }
}

const char* KAAA_LINE = "TYPE=[2] ICAO_ID=[KAAA] Lat=[47.062500] Lon=[-122.062500]";
const char* KBBB_LINE = "TYPE=[2] ICAO_ID=[KBBB] Lat=[47.500000] Lon=[-122.500000]";

void PutPlan(int plan, const std::vector<std::string>& points) {
  auto& section = Files().plans[plan];
  for (size_t i = 0; i < points.size(); ++i) section["Point." + std::to_string(i)] = points[i];
  section["PointsCount"] = std::to_string(points.size());
}

std::string Left(int row) { return page_test::Row(row).substr(0, 11); }
std::string LeftLooks(int row) { return page_test::Looks(row).substr(0, 11); }

std::string PlanIdents(const FlightPlan& plan) {
  std::string text;
  for (int i = 0; i < plan.count && i < PLAN_SLOT_ROOM; ++i)
    if (plan.slots[i].record) text += (text.empty() ? "" : " ") + std::string(plan.slots[i].record->ident);
  return text;
}

// The steps of a table, each row compared over the length of its text only.
void RunLeftSteps(const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    page_test::Press(step.event);
    if (step.text) {
      EXPECT_EQ(page_test::Row(step.row).substr(step.column, std::strlen(step.text)), step.text) << "step " << i;
    }
    if (step.looks) {
      EXPECT_EQ(page_test::Looks(step.row).substr(step.column, std::strlen(step.looks)), step.looks) << "step " << i;
    }
  }
}

class OthPage : public UserWaypointTest {
 protected:
  void GoToOth() {
    for (int i = 0; i < 6 && PageManager::LeftKind() != LEFT_OTH; ++i) Press(KEY_LEFT_OUTER_NEXT);
    ASSERT_EQ(PageManager::LeftKind(), LEFT_OTH);
  }
};

TEST_F(OthPage, ListsByTypeThenIdentifierWithThePlanAndActiveMarks) {
  Files().users[0] = UserValue("AAA", "47.250000", "-121.750000", WPT_SUP);
  Files().users[1] = UserValue("ZZZ", "47.125000", "-121.500000", WPT_APT);
  Files().users[2] = UserValue("MMM", "46.750000", "-121.250000", WPT_VOR);
  Files().users[3] = UserValue("abc", "46.500000", "-121.000000", WPT_SUP);
  Files().users[4] = UserValue("ABD", "46.250000", "-121.000000", WPT_SUP);
  Files().users[5] = UserValue("AB", "46.000000", "-121.000000", WPT_SUP);
  // FPL 0 flies to ZZZ; FPL 2 holds MMM.
  PutPlan(0, {KAAA_LINE, "TYPE=[4] ICAO_ID=[ZZZ] Lat=[47.125000] Lon=[-121.500000]", KBBB_LINE});
  PutPlan(2, {KAAA_LINE, "TYPE=[4] ICAO_ID=[MMM] Lat=[46.750000] Lon=[-121.250000]"});
  PageDatabase db = OthDatabase();
  StartWith(db);
  GoToOth();
  const std::vector<std::string> rows = {" USER WPTS ", "ZZZ   A  > ", "MMM   V   2", "AAA   S    ",
                                         "AB    S    ", "ABD   S    "};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(Left(row), rows[row]) << row;
  EXPECT_EQ(page_test::Row(6).substr(0, 5), "OTH 3");
  EXPECT_EQ(LeftLooks(1), "...........");
  const std::vector<Step> steps = {
      {KEY_LEFT_CRSR, 1, 0, "ZZZ   A  > ", "IIIIIIIIIII"},
      {KEY_CLR, 6, 0, " CRSR", ".IIII"},   // CLR on the active TO: no question
      {KEY_LEFT_OUTER_NEXT, 2, 0, "MMM   V   2", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 3, 0, "AAA   S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 4, 0, "AB    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 5, 0, "ABD   S    ", "IIIIIIIIIII"},
      // Capitals before small letters, byte by byte.
      {KEY_LEFT_OUTER_NEXT, 5, 0, "abc   S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 1, 0, "MMM   V   2", "..........."},
  };
  RunLeftSteps(steps);
  EXPECT_EQ(statusLine.text, std::string("ACTIVE  WPT"));
  EXPECT_EQ(pageManager.exclusive.load(), 0);
}

TEST_F(OthPage, SevenEntriesScrollUnderTheCursor) {
  PutNumberedUsers(7);
  PageDatabase db = OthDatabase();
  StartWith(db);
  GoToOth();
  const std::vector<Step> steps = {
      {KEY_LEFT_CRSR, 1, 0, "W1    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 2, 0, "W2    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 3, 0, "W3    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 4, 0, "W4    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 5, 0, "W5    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 5, 0, "W6    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 5, 0, "W7    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 5, 0, "W7    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 1, 0, "W3    S    ", "..........."},
      {KEY_LEFT_OUTER_PREV, 4, 0, "W6    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_PREV, 3, 0, "W5    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_PREV, 2, 0, "W4    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_PREV, 1, 0, "W3    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_PREV, 1, 0, "W2    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_PREV, 1, 0, "W1    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_PREV, 1, 0, "W1    S    ", "IIIIIIIIIII"},
      {KEY_LEFT_OUTER_PREV, 5, 0, "W5    S    ", "..........."},
      // Cursor off: the list from its first entry, the outer knob the ring's again.
      {KEY_LEFT_CRSR, 1, 0, "W1    S    ", "..........."},
      {KEY_CLR, 6, 0, "OTH 3", "....."},
      {KEY_LEFT_OUTER_NEXT, 6, 0, "MOD 1", nullptr},
  };
  RunLeftSteps(steps);
}

TEST_F(OthPage, TheQuestionShowsTheWaypointOnTheRightAndHoldsEveryKey) {
  Files().users[0] = UserValue("W1", "47.250000", "-121.750000", WPT_SUP);
  Files().users[1] = UserValue("FIELD", "47.375000", "-121.625000", WPT_APT);
  PageDatabase db = OthDatabase();
  StartWith(db);
  GoToOth();
  const std::vector<std::string> aptRows = RightRows();
  ASSERT_EQ(aptRows[0], " KAAA      ");
  Press(KEY_LEFT_CRSR);
  // FIELD first (airports before SUP): a user waypoint of any type shows as a SUP page.
  const std::vector<Step> steps = {
      {KEY_CLR, 0, 0, "DEL FIELD ?", "XXXXXXXXXXX"},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " FIELD     ", nullptr},
      {KEY_LEFT_OUTER_NEXT, 6, 18, "SUP  ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 4, 12, DegText("N 47", "22.50'"), nullptr},
      {KEY_LEFT_OUTER_PREV, 0, 0, "DEL FIELD ?", "XXXXXXXXXXX"},
      {KEY_RIGHT_CRSR, 6, 0, " CRSR", ".IIII"},
      // CLR answers no: the right half as it was.
      {KEY_CLR, 0, 0, " USER WPTS ", "..........."},
      {KEY_RIGHT_OUTER_NEXT, 1, 0, "FIELD A    ", "IIIIIIIIIII"},
  };
  EXPECT_EQ(statusLine.entPromptA, 0);
  RunLeftSteps(steps);
  EXPECT_EQ(pageManager.exclusive.load(), 0);
  EXPECT_EQ(statusLine.entPromptA, 0);
  EXPECT_EQ(RightName(), "VOR  ");   // the right knob is the ring's again
  Press(KEY_CLR);
  EXPECT_EQ(pageManager.exclusive.load(), 1);
  EXPECT_EQ(statusLine.entPromptA, 1);
  // CRSR answers no and switches the cursor off.
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(pageManager.exclusive.load(), 0);
  EXPECT_EQ(othPage.cursor, 0);
  EXPECT_EQ(Left(0), " USER WPTS ");
  EXPECT_EQ(page_test::Row(6).substr(0, 5), "OTH 3");
  EXPECT_EQ(UserWaypointPage::Accepts(0xFFFFFF), OTH_IDLE_MASK);
  EXPECT_EQ(Files().userWrites, 0);
}

TEST_F(OthPage, DeletingAWaypointAPlanUsesTakesItOutOfEveryPlanAndFplsDat) {
  Files().users[0] = UserValue("W1", "47.250000", "-121.500000", WPT_SUP);
  Files().users[1] = UserValue("W2", "47.250000", "-121.750000", WPT_SUP);
  const std::string w2Line = "TYPE=[4] ICAO_ID=[W2] Lat=[47.250000] Lon=[-121.750000]";
  PutPlan(0, {KAAA_LINE, KBBB_LINE, w2Line});   // flying to KBBB
  PutPlan(3, {w2Line, KAAA_LINE});
  PageDatabase db = OthDatabase();
  StartWith(db);
  ASSERT_EQ(PlanIdents(Fpl0()), "KAAA KBBB W2");
  const WaypointRecord* w2 = UserWaypointBySlot(1);
  directTo.target = PlanSlot{WPT_SUP, &w2->head, 0, 0, 0, 0, ""};   // the direct-to flown last went to W2
  // The SUP page shows W2.
  ShowRight(RIGHT_SUP);
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_INNER_NEXT);
  Press(KEY_RIGHT_INNER_NEXT);
  Press(KEY_RIGHT_PULL);
  ASSERT_EQ(Right(0), " W2        ");
  GoToOth();
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_OUTER_NEXT);
  ASSERT_EQ(Left(2), "W2    S   0");
  statusLine.textOn = 0;
  Press(KEY_CLR);
  EXPECT_EQ(statusLine.text, std::string("USED IN FPL"));   // a notice; the question follows
  EXPECT_EQ(Left(0), "DEL W2    ?");
  Press(KEY_ENT);
  EXPECT_EQ(UsersLine(1), "NULL");
  EXPECT_EQ(UsersLine(0), UserValue("W1", "47.250000", "-121.500000", WPT_SUP));
  EXPECT_EQ(PlanIdents(Fpl0()), "KAAA KBBB");
  EXPECT_EQ(PlanIdents(flightPlans.plans[3]), "KAAA");
  EXPECT_EQ(PlanLine(0, "PointsCount"), "2");
  EXPECT_EQ(PlanLine(3, "PointsCount"), "1");
  EXPECT_EQ(PlanLine(3, "Point.0"), KAAA_LINE);
  EXPECT_EQ(DirectToTarget()->record, nullptr);   // the direct-to target forgotten
  // The list without it, the cursor on the entry left; the SUP page on its first record.
  EXPECT_EQ(Left(1), "W1    S    ");
  EXPECT_EQ(LeftLooks(1), "IIIIIIIIIII");
  EXPECT_EQ(Left(2), "           ");
  EXPECT_EQ(pageManager.exclusive.load(), 0);
  EXPECT_EQ(statusLine.entPromptA, 0);
  EXPECT_EQ(Right(0), " ALPHA     ");
  // The next waypoint takes the freed slot and is in no plan.
  PageManager::SetRightPage(RIGHT_SUP, 0);
  ASSERT_EQ(SupPage::StartCreateWaypoint("NEW"), 0);
  Press(KEY_RIGHT_OUTER_NEXT);
  Press(KEY_ENT);
  EXPECT_NE(UsersLine(1).find("ICAO_ID=[NEW]"), std::string::npos);
  EXPECT_EQ(PlanContainingRecord(&UserWaypointBySlot(1)->head), -1);
  EXPECT_EQ(PlanIdents(Fpl0()), "KAAA KBBB");
  // fpls.dat loads whole at the next power-on: no plan emptied by a lost point.
  RestartWith(db);
  EXPECT_EQ(PlanIdents(Fpl0()), "KAAA KBBB");
  EXPECT_EQ(PlanIdents(flightPlans.plans[3]), "KAAA");
}

TEST_F(OthPage, TheActiveToWaypointIsNotDeletedEvenWhenItBecameActiveSinceTheLastRender) {
  Files().users[0] = UserValue("W1", "47.250000", "-121.500000", WPT_SUP);
  Files().users[1] = UserValue("W3", "47.250000", "-121.750000", WPT_SUP);
  PutPlan(0, {KAAA_LINE, "TYPE=[4] ICAO_ID=[W3] Lat=[47.250000] Lon=[-121.750000]", KBBB_LINE});
  PageDatabase db = OthDatabase();
  StartWith(db);
  GoToOth();
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_OUTER_NEXT);
  ASSERT_EQ(Left(2), "W3    S  > ");
  statusLine.textOn = 0;
  Press(KEY_CLR);
  EXPECT_EQ(statusLine.text, std::string("ACTIVE  WPT"));
  EXPECT_EQ(pageManager.exclusive.load(), 0);
  EXPECT_EQ(othPage.deleting, 0);
  // A direct-to to W1 starts after the page last drew its rows: CLR looks again.
  Press(KEY_LEFT_OUTER_PREV);
  ASSERT_EQ(Left(1), "W1    S    ");
  static PointRecord here = {"", -122.0, 47.0};
  static PlanSlot from = {-1, &here, 0, 0, 0, 0, ""};
  static PlanSlot to = {WPT_SUP, nullptr, 0, 0, 0, 0, ""};
  to.record = &UserWaypointBySlot(0)->head;
  ActivateLeg(&from, &to, LEG_DIRECT_TO);
  ASSERT_NE(GetActiveLeg(), nullptr);
  statusLine.textOn = 0;
  Press(KEY_CLR);
  EXPECT_EQ(statusLine.text, std::string("ACTIVE  WPT"));
  EXPECT_EQ(othPage.deleting, 0);
  EXPECT_EQ(Files().users[0], UserValue("W1", "47.250000", "-121.500000", WPT_SUP));
}

TEST_F(OthPage, DeletingTheLastOfSixAndTheOnlyEntry) {
  PutNumberedUsers(6);
  PageDatabase db = OthDatabase();
  StartWith(db);
  GoToOth();
  Press(KEY_LEFT_CRSR);
  for (int i = 0; i < 5; ++i) Press(KEY_LEFT_OUTER_NEXT);
  ASSERT_EQ(othPage.top, 1);
  ASSERT_EQ(Left(5), "W6    S    ");
  Press(KEY_CLR);
  Press(KEY_ENT);
  EXPECT_EQ(UsersLine(5), "NULL");
  EXPECT_EQ(othPage.top, 0);
  EXPECT_EQ(othPage.row, 5);
  EXPECT_EQ(Left(5), "W5    S    ");
  EXPECT_EQ(LeftLooks(5), "IIIIIIIIIII");
  EXPECT_EQ(Left(1), "W1    S    ");

  Files() = MemoryFiles{};
  PutNumberedUsers(1);
  RestartWith(db);
  GoToOth();
  Press(KEY_LEFT_CRSR);
  Press(KEY_CLR);
  Press(KEY_ENT);
  EXPECT_EQ(othPage.cursor, 0);
  const std::vector<std::string> rows = {" USER WPTS ", "           ", "           ", "           ",
                                         "           ", "           "};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(Left(row), rows[row]) << row;
  EXPECT_EQ(page_test::Row(6).substr(0, 5), "OTH 3");
  EXPECT_EQ(LeftLooks(1), "...........");
  // CRSR on the empty list does nothing.
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(othPage.cursor, 0);
}

TEST_F(OthPage, ArrivingAgainAfterLeavingWithTheCursorOnGivesTheOuterKnobBack) {
  PutNumberedUsers(2);
  PageDatabase db = OthDatabase();
  StartWith(db);
  GoToOth();
  Press(KEY_LEFT_CRSR);
  ASSERT_EQ(othPage.cursor, 1);
  RestartWith(db);   // the cursor was on when the device went off
  GoToOth();
  EXPECT_EQ(page_test::Row(6).substr(0, 5), "OTH 3");
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_MOD);
}

}  // namespace
}  // namespace wpt_test
