// The SUP page through the dispatcher: the database's SUP records then the
// SUP user waypoints, a scan without wrap, identifier entry with duplicates,
// the prompt rows the outer knob walks, and the opening of the prompt for
// the FPL and direct-to pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/tests/user_waypoint_fixture.h"
#include "database/user_waypoints.h"
#include "pages/waypoint_show.h"
#include "shell/status_line.h"

namespace wpt_test {
namespace {

using page_test::Step;

// Database SUP records in identifier order (DUPE twice, the nearer first in
// distance, not in the array), two SUP user waypoints and a user NDB.
PageDatabase SupDatabase() {
  PageDatabase db;
  db.sups = {Fix("ALPHA", 47.25, -122.0), Fix("DUPE", 47.75, -122.5), Fix("DUPE", 47.125, -122.0),
             Fix("ZULU", 48.0, -123.0)};
  return db;
}

void PutSupUsers() {
  Files().users[0] = "Lat=[46.500000] Lon=[-121.500000] ICAO_ID=[MYWPT] USRTYPE=[4]";
  Files().users[1] = "Lat=[46.000000] Lon=[-121.000000] ICAO_ID=[BASE] USRTYPE=[4]";
  Files().users[2] = "Lat=[46.250000] Lon=[-121.250000] ICAO_ID=[UNDB] USRTYPE=[0]";
}

TEST_F(UserWaypointTest, SupPageScansDatabaseRecordsThenUserWaypointsWithoutWrap) {
  PutSupUsers();
  PageDatabase db = SupDatabase();
  StartWith(db);
  ShowRight(RIGHT_SUP);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{" ALPHA     ", "REF:  -----", Deg("RAD: ---.-", ""),
                                                   "DIS:---.-NM", Deg("N 47", "15.00'"), Deg("W122", "00.00'")}));
  EXPECT_EQ(RightName(), "SUP  ");
  const std::vector<Step> steps = {
      {KEY_RIGHT_PULL, 0, 12, " ALPHA     ", nullptr},
      {KEY_RIGHT_INNER_PREV, 0, 12, " ALPHA     ", nullptr},   // no wrap at the first
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUPE      ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 4, 12, DegText("N 47", "07.50'"), nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " ZULU      ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " BASE      ", nullptr},   // the user waypoints by identifier
      {KEY_RIGHT_INNER_NEXT, 0, 12, " MYWPT     ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " MYWPT     ", nullptr},   // no wrap at the last
      {KEY_RIGHT_INNER_PREV, 0, 12, " BASE      ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " MYWPT     ", nullptr},
      // A user waypoint found by typing: the scan goes on from its place.
      {KEY_RIGHT_PULL, 0, 12, " MYWPT     ", nullptr},
      {KEY_RIGHT_PULL, 0, 12, " MYWPT     ", nullptr},
      {KEY_RIGHT_INNER_PREV, 0, 12, " BASE      ", nullptr},
      {KEY_RIGHT_PULL, 0, 12, " BASE      ", nullptr},
      {KEY_RIGHT_CRSR, 0, 12, " BASE      ", ".I........."},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " C         ", ".I........."},   // C: no SUP waypoint
      {KEY_RIGHT_INNER_PREV, 0, 12, " BASE      ", ".I........."},
      {KEY_RIGHT_CRSR, 0, 12, " BASE      ", "..........."},
      {KEY_RIGHT_PULL, 0, 12, " BASE      ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " MYWPT     ", nullptr},
      {KEY_RIGHT_PULL, 0, 12, " MYWPT     ", nullptr},
      {KEY_RIGHT_CRSR, 0, 12, " MYWPT     ", ".I........."},
      {KEY_RIGHT_INNER_PREV, 0, 12, " L         ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " MYWPT     ", nullptr},   // found by typing: its handle
      {KEY_RIGHT_CRSR, 0, 12, " MYWPT     ", nullptr},
      {KEY_RIGHT_PULL, 0, 12, " MYWPT     ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " MYWPT     ", nullptr},   // still the last
      {KEY_RIGHT_INNER_PREV, 0, 12, " BASE      ", nullptr},   // the one before it
  };
  page_test::RunSteps(page_test::Press, steps);
}

TEST_F(UserWaypointTest, SupDuplicatesNearestFirstAndAKnownIdentKeepsTheCursorInTheField) {
  PageDatabase db = SupDatabase();
  StartWith(db);
  ShowRight(RIGHT_SUP);
  const std::vector<Step> steps = {
      {KEY_RIGHT_CRSR, 0, 12, " ALPHA     ", ".I........."},
      {KEY_CLR, 6, 18, "CRSR ", "IIII."},
      // One match: the outer knob walks the ident but cannot leave it.
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " ALPHA     ", "..I........"},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " ALPHA     ", "...I......."},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " ALPHA     ", "....I......"},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " ALPHA     ", ".....I....."},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " ALPHA     ", ".....I....."},
      {KEY_RIGHT_OUTER_PREV, 0, 12, " ALPHA     ", "....I......"},
      {KEY_RIGHT_OUTER_PREV, 0, 12, " ALPHA     ", "...I......."},
      {KEY_RIGHT_OUTER_PREV, 0, 12, " ALPHA     ", "..I........"},
      {KEY_RIGHT_OUTER_PREV, 0, 12, " ALPHA     ", ".I........."},
      {KEY_RIGHT_OUTER_PREV, 0, 12, " ALPHA     ", ".I........."},
      // D completes to DUPE; the exact DUPE gives both, the nearer first.
      {KEY_RIGHT_INNER_NEXT, 0, 12, " B         ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " C         ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUPE      ", nullptr},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " DUPE      ", "..I........"},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " DUPE      ", "...I......."},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " DUPE      ", "....I......"},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUPF      ", nullptr},
      {KEY_RIGHT_INNER_PREV, 4, 12, DegText("N 47", "07.50'"), nullptr},
      {KEY_CLR, 6, 6, " DUP IDENT  CRSR ", nullptr},
      // Pulled: the ident cells inverse and the duplicates wrap both ways.
      {KEY_RIGHT_PULL, 0, 12, " DUPE      ", ".IIIII....."},
      {KEY_RIGHT_INNER_NEXT, 4, 12, DegText("N 47", "45.00'"), nullptr},
      {KEY_RIGHT_INNER_NEXT, 4, 12, DegText("N 47", "07.50'"), nullptr},
      {KEY_RIGHT_INNER_PREV, 4, 12, DegText("N 47", "45.00'"), nullptr},
      {KEY_RIGHT_PULL, 0, 12, " DUPE      ", "....I......"},
      {KEY_RIGHT_CRSR, 6, 18, "SUP  ", "....."},
      {KEY_CLR, 4, 12, DegText("N 47", "45.00'"), nullptr},
  };
  page_test::RunSteps(page_test::Press, steps);
}

TEST_F(UserWaypointTest, SupPromptRowsWalkedByTheOuterKnobWithTheSecondEntPrompt) {
  PageDatabase db = SupDatabase();
  StartWith(db);
  ShowRight(RIGHT_SUP);
  Press(KEY_RIGHT_CRSR);
  for (int i = 0; i < 16; ++i) Press(KEY_RIGHT_INNER_NEXT);   // A -> Q: no SUP waypoint
  ASSERT_EQ(Right(0), " Q         ");
  EXPECT_EQ(RightRows()[4], "USER POS?  ");
  const std::vector<Step> steps = {
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " Q         ", "..I........"},
      {KEY_RIGHT_OUTER_NEXT, 4, 12, "USER POS?  ", "IIIIIIIIIII"},
      {KEY_CLR, 0, 12, " Q         ", "..........."},
      {KEY_RIGHT_OUTER_NEXT, 5, 12, "PRES POS?  ", "IIIIIIIIIII"},
      {KEY_CLR, 4, 12, "USER POS?  ", "..........."},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " Q         ", "..I........"},
      {KEY_RIGHT_OUTER_PREV, 0, 12, " Q         ", ".I........."},
      {KEY_RIGHT_OUTER_PREV, 5, 12, "PRES POS?  ", "IIIIIIIIIII"},
      {KEY_RIGHT_OUTER_PREV, 4, 12, "USER POS?  ", "IIIIIIIIIII"},
      // The inner knob does nothing on a prompt row.
      {KEY_RIGHT_INNER_NEXT, 4, 12, "USER POS?  ", "IIIIIIIIIII"},
  };
  page_test::RunSteps(page_test::Press, steps);
  EXPECT_EQ(statusLine.entPromptB, 1);
  EXPECT_EQ(SupPage::IsFormActive(), 1);
  EXPECT_EQ(SupPage::CurrentSup(), nullptr);   // no half-made waypoint is offered
  WaypointRef offered = {WPT_NDB, &navDatabase.supWaypoints[0].head};
  EXPECT_EQ(CurrentWaypointRef(&offered), 0);
  EXPECT_EQ(offered.record, nullptr);
  Press(KEY_RIGHT_OUTER_PREV);
  EXPECT_EQ(statusLine.entPromptB, 0);
  EXPECT_EQ(SupPage::IsFormActive(), 0);
  EXPECT_NE(SupPage::CurrentSup(), nullptr);
}

TEST_F(UserWaypointTest, SupCursorLeftOnAPromptRowScansPulledAndComesBackOnTheIdentField) {
  PutSupUsers();
  PageDatabase db = SupDatabase();
  StartWith(db);
  ShowRight(RIGHT_SUP);
  Press(KEY_RIGHT_CRSR);
  for (int i = 0; i < 16; ++i) Press(KEY_RIGHT_INNER_NEXT);   // A -> Q: M found MYWPT on the way
  Press(KEY_RIGHT_OUTER_NEXT);
  Press(KEY_RIGHT_OUTER_NEXT);
  ASSERT_EQ(supPage.page.cursorRow, SUP_USER_POS_ROW);
  const std::vector<Step> steps = {
      // CRSR on USER POS?: cursor mode ends on the record found last.
      {KEY_RIGHT_CRSR, 0, 12, " MYWPT     ", "..........."},
      {KEY_CLR, 6, 18, "SUP  ", "....."},
      // Pulled: the scan; pushed back: the cursor on the ident field.
      {KEY_RIGHT_PULL, 0, 12, " MYWPT     ", nullptr},
      {KEY_RIGHT_INNER_PREV, 0, 12, " BASE      ", nullptr},
      {KEY_RIGHT_PULL, 0, 12, " BASE      ", ".I........."},
      {KEY_CLR, 6, 18, "CRSR ", "IIII."},
  };
  page_test::RunSteps(page_test::Press, steps);
  EXPECT_EQ(supPage.page.cursorRow, 0);
  // CRSR while pulled and the cursor off leaves the scan's mask.
  Press(KEY_RIGHT_CRSR);
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_CRSR);
  EXPECT_EQ(supPage.page.cursorOn, 0);
  EXPECT_EQ(SupPage::Accepts(0xFFFFFF), SUP_PULLED_MASK);
}

// A shown record missing from its own identifier's duplicates (here a user
// waypoint renamed in memory behind the index's back): the page takes the
// list's first entry instead of reading before the list.
TEST_F(UserWaypointTest, SupRecordAbsentFromItsDuplicatesTakesTheFirstOfThem) {
  Files().users[0] = "Lat=[46.500000] Lon=[-121.500000] ICAO_ID=[QQQ] USRTYPE=[4]";
  PageDatabase db = SupDatabase();
  StartWith(db);
  ShowRight(RIGHT_SUP);
  Press(KEY_RIGHT_PULL);
  for (int i = 0; i < 4; ++i) Press(KEY_RIGHT_INNER_NEXT);
  Press(KEY_RIGHT_PULL);
  ASSERT_EQ(Right(0), " QQQ       ");
  CopyText(UserWaypointBySlot(0)->head.ident, IDENT_BYTES, "DUPE");
  Press(KEY_RIGHT_CRSR);
  EXPECT_EQ(supPage.page.dupMode, 1);
  EXPECT_EQ(supPage.page.matchPosition, 0);
  EXPECT_EQ(Right(4), Deg("N 47", "07.50'"));   // the nearer DUPE
  EXPECT_EQ(supPage.page.index, 2);
}

TEST_F(UserWaypointTest, HiddenSupPageNeverDrawsOrStartsItsCursor) {
  PageDatabase db = SupDatabase();
  db.ndbs = {Ndb("ABC", 47.125, -122.0, 350000)};
  StartWith(db);
  ShowRight(RIGHT_SUP);
  Press(KEY_RIGHT_CRSR);
  for (int i = 0; i < 16; ++i) Press(KEY_RIGHT_INNER_NEXT);
  Press(KEY_RIGHT_OUTER_NEXT);
  Press(KEY_RIGHT_OUTER_NEXT);
  Press(KEY_RIGHT_CRSR);   // off, the cursor row still USER POS?
  ASSERT_EQ(supPage.page.cursorRow, SUP_USER_POS_ROW);
  ShowRight(RIGHT_NDB);
  const std::vector<std::string> ndb = RightRows();
  ASSERT_EQ(ndb[0], " ABC       ");
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_PULL);   // pushed back while another page is shown
  EXPECT_EQ(RightRows(), ndb);
  EXPECT_EQ(RightName(), "NDB  ");
  EXPECT_EQ(supPage.page.cursorOn, 0);
  EXPECT_EQ(SupPage::Accepts(0xFFFFFF), SUP_IDLE_MASK);
}

TEST_F(UserWaypointTest, NoSupWaypointsShowTheTextAndThePrompt) {
  PageDatabase db;
  db.ndbs = {Ndb("ABC", 47.125, -122.0, 350000)};
  StartWith(db);
  ShowRight(RIGHT_SUP);
  EXPECT_EQ(page_test::Row(6).substr(6, 11), "NO SUP WPTS");
  EXPECT_EQ(RightRows(), (std::vector<std::string>{"           ", "           ", "CREATE NEW ", "WPT AT:    ",
                                                   "USER POS?  ", "PRES POS?  "}));
  EXPECT_EQ(SupPage::CurrentSup(), nullptr);
  const std::vector<Step> steps = {
      {KEY_RIGHT_CRSR, 0, 12, "           ", ".I........."},
      {KEY_CLR, 2, 12, "CREATE NEW ", nullptr},
      // A blank ident field: the outer knob goes straight to the prompt rows.
      {KEY_RIGHT_OUTER_NEXT, 4, 12, "USER POS?  ", "IIIIIIIIIII"},
      {KEY_RIGHT_OUTER_NEXT, 5, 12, "PRES POS?  ", "IIIIIIIIIII"},
  };
  page_test::RunSteps(page_test::Press, steps);
}

TEST_F(UserWaypointTest, StartCreateWaypointOpensThePromptWithTheIdentCutToFive) {
  PageDatabase db = SupDatabase();
  StartWith(db);
  ShowRight(RIGHT_SUP);
  const WaypointRecord* shown = SupPage::CurrentSup();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(SupPage::StartCreateWaypoint("TOOLONG"), 0);
  EXPECT_EQ(Right(0), " TOOLO     ");
  EXPECT_EQ(RightLooks(0), "...........");
  EXPECT_EQ(Right(4), "USER POS?  ");
  EXPECT_EQ(RightLooks(4), "IIIIIIIIIII");
  EXPECT_EQ(page_test::Row(6).substr(18), "CRSR ");
  EXPECT_EQ(statusLine.entPromptB, 1);
  EXPECT_EQ(supPage.page.cursorColumn, SUP_LAST_IDENT_COLUMN);   // within the field
  EXPECT_EQ(SupPage::CurrentSup(), nullptr);
  EXPECT_EQ(SupPage::StartCreateWaypoint("OTHER"), -2);
  EXPECT_EQ(Right(0), " TOOLO     ");
  // Back on the ident field the cursor stands on its last cell.
  Press(KEY_RIGHT_OUTER_PREV);
  EXPECT_EQ(RightLooks(0), ".....I.....");
  Press(KEY_RIGHT_CRSR);
  EXPECT_EQ(SupPage::CurrentSup(), shown);   // the record shown before is kept
  Press(KEY_RIGHT_PULL);
  EXPECT_EQ(SupPage::StartCreateWaypoint("NEW"), -1);
  EXPECT_EQ(supPage.page.cursorOn, 0);
  EXPECT_EQ(Right(0), " ALPHA     ");
}

}  // namespace
}  // namespace wpt_test
