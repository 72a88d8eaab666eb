// Showing any waypoint's page for the other pages without touching the
// waypoint pages, the waypoint the right side offers, and the small texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/tests/waypoint_page_fixture.h"
#include "pages/waypoint_show.h"
#include "shell/text_screen.h"

namespace wpt_test {
namespace {

// One record of each kind the show calls handle: an NDB, a VOR, two named airports (runways and an
// ATIS COM on KAAA, runways only on KCCC), an intersection and a user waypoint. parts is sized to
// the two airports so that Attach, run by the load, gives each airport its runways and COMs;
// KCCC's empty COM vector leaves its coms pointer null.
PageDatabase ShowDatabase() {
  PageDatabase db;
  db.ndbs = {Ndb("ABC", 47.125, -122.0, 350000)};
  db.vors = {Vor("VOA", 47.125, -122.25, 117300000)};
  db.airports = {Airport("KAAA", 47.0625, -122.0625), Airport("KCCC", 46.875, -122.25)};
  CopyText(db.airports[0].name, sizeof db.airports[0].name, "ALPHA INTERNATIONAL");
  CopyText(db.airports[1].name, sizeof db.airports[1].name, "CHARLIE STRIP");
  db.parts.resize(2);
  db.parts[0].runways = {Runway("09", "27", 1524.0f, "HRD")};
  db.parts[0].coms = {{118050000, COM_ATIS}};
  db.parts[1].runways = {Runway("18", "36", 900.0f, "SFT")};
  db.intersections = {Fix("INTAA", 47.125, -122.125)};
  // A user waypoint of NDB type in slot 3.
  db.users[3] = Fix("USR01", 47.25, -121.75, WPT_NDB);
  return db;
}

// Every screen row, the status row included, from column 12 on, so that comparing two calls
// catches any drawing on the right half.
std::vector<std::string> ComposedRight() {
  std::vector<std::string> rows;
  for (int row = 0; row < SCREEN_ROWS; ++row) rows.push_back(page_test::ComposedRow(row).substr(12));
  return rows;
}

// The APT page shows KAAA on its page 4. Showing KCCC then draws KCCC's page 1, with its name cut
// to 11 cells. The page's own page number and airport stay as they were, and the next CLR brings
// back KAAA's page 4 with the ATIS row.
TEST_F(WaypointPageTest, ShowingAnotherAirportLeavesTheAptPageOnItsOwn) {
  PageDatabase db = ShowDatabase();
  StartWith(db);
  page_test::Press(KEY_CLR);
  ASSERT_EQ(Right(0), " KAAA      ");
  ASSERT_EQ(RightName(), "APT 4");
  const WaypointRef kccc = {WPT_APT, &navDatabase.airports[1].head};
  ShowWaypointPage(&kccc, 0);
  EXPECT_EQ(Right(0), " KCCC      ");   // the APT renderer presents
  EXPECT_EQ(Right(1), "CHARLIE STR");
  EXPECT_EQ(RightName(), "APT 1");
  EXPECT_EQ(aptPage.page, 4);
  EXPECT_EQ(AptPage::CurrentAirport(), &navDatabase.airports[0]);
  page_test::Press(KEY_CLR);
  EXPECT_EQ(Right(0), " KAAA      ");
  EXPECT_EQ(Right(1), "ATIS 118.05");
  EXPECT_EQ(RightName(), "APT 4");
}

TEST_F(WaypointPageTest, ShowingByTypeDrawsEachPageAndAnUnknownTypeNothing) {
  PageDatabase db = ShowDatabase();
  StartWith(db);
  page_test::Press(KEY_CLR);
  struct Case {
    WaypointRef ref;
    const char* row0;
    const char* name;
  };
  // The user waypoint in slot 3 is stored with type WPT_NDB, yet a WPT_SUP reference to it draws a
  // SUP page.
  const Case cases[] = {
      {{WPT_NDB, &navDatabase.ndbs[0].head}, " ABC       ", "NDB  "},
      {{WPT_VOR, &navDatabase.vors[0].head}, " VOA       ", "VOR  "},
      {{WPT_INT, &navDatabase.intersections[0].head}, " INTAA     ", "INT  "},
      {{WPT_SUP, &navDatabase.userWaypoints[3].head}, " USR01     ", "SUP  "},
  };
  for (const Case& c : cases) {
    ShowWaypointPage(&c.ref, 0);
    EXPECT_EQ(page_test::ComposedRow(0).substr(12), c.row0) << c.name;
    EXPECT_EQ(page_test::ComposedRow(6).substr(18), c.name);
  }
  const std::vector<std::string> before = ComposedRight();
  const std::string shown = page_test::Screen();
  // Type 9 is outside every case above. The spare buffer is emptied first, so the restore below
  // can only give back the shown screen if the call with 1 saved it, even though it drew nothing.
  const WaypointRef odd = {9, &navDatabase.ndbs[0].head};
  textScreen.spare = ScreenBuffer{};
  ShowWaypointPage(&odd, 1);
  EXPECT_EQ(ComposedRight(), before);
  // Saving takes the presented screen.
  TextScreen::SaveOrRestore(SCREEN_RESTORE);
  EXPECT_EQ(page_test::Screen(), shown);
}

TEST_F(WaypointPageTest, ShowingByIdDrawsUserWaypointsAsSupPagesAndRefusesAnIdOfNoBlock) {
  PageDatabase db = ShowDatabase();
  StartWith(db);
  page_test::Press(KEY_CLR);
  const DatabaseId userId = UserBlockStart() + 3;
  const WaypointRef* ref = ShowWaypointPageById(userId);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->type, WPT_SUP);
  EXPECT_EQ(ref->record, &navDatabase.userWaypoints[3].head);
  EXPECT_EQ(Right(0), " USR01     ");
  EXPECT_EQ(Right(1), "REF:  -----");
  EXPECT_EQ(RightName(), "SUP  ");
  const WaypointRef copy = *ref;
  // Ids run through the NDBs first, so with one NDB the id equal to ndbCount is the first VOR.
  const WaypointRef* vor = ShowWaypointPageById(navDatabase.ndbCount);
  ASSERT_NE(vor, nullptr);
  EXPECT_EQ(vor->type, WPT_VOR);
  EXPECT_EQ(copy.type, WPT_SUP);   // the caller's copy, not the reference the next call overwrote
  EXPECT_EQ(Right(0), " VOA       ");
  const std::string shown = page_test::Screen();
  // One past the last user slot and a negative id both give null and leave the screen untouched.
  EXPECT_EQ(ShowWaypointPageById(UserBlockStart() + USER_SLOT_COUNT), nullptr);
  EXPECT_EQ(ShowWaypointPageById(-1), nullptr);
  EXPECT_EQ(page_test::Screen(), shown);
}

TEST_F(WaypointPageTest, TheRightSideOffersTheWaypointItShows) {
  PageDatabase db = ShowDatabase();
  StartWith(db);
  page_test::Press(KEY_CLR);
  // The reference is preset to a VOR with no record, so that the APT values read back must have
  // come from the call.
  WaypointRef ref = {WPT_VOR, nullptr};
  EXPECT_EQ(CurrentWaypointRef(&ref), 1);
  EXPECT_EQ(ref.type, WPT_APT);
  EXPECT_EQ(ref.record, &navDatabase.airports[0].head);
  ShowRight(RIGHT_NDB);
  EXPECT_EQ(CurrentWaypointRef(&ref), 1);
  EXPECT_EQ(ref.type, WPT_NDB);
  EXPECT_EQ(ref.record, &navDatabase.ndbs[0].head);
  // The NAV, DT and SUP right pages offer nothing: the call answers 0 and sets the record to null,
  // which the VOR preset makes visible.
  for (int kind : {RIGHT_NAV, RIGHT_DT, RIGHT_SUP}) {
    PageManager::SetRightPage(kind, 0);
    ref = WaypointRef{WPT_VOR, &navDatabase.vors[0].head};
    EXPECT_EQ(CurrentWaypointRef(&ref), 0) << kind;
    EXPECT_EQ(ref.record, nullptr) << kind;
  }
}

TEST_F(WaypointPageTest, SmallTextsOfBearingsTypesAndTheNearestOfAList) {
  struct Bearing {
    double in;
    int out;
  };
  // 359.7 and 360.0 both give 360 and only 0.0 gives 0, so north never wraps to 0.
  const Bearing bearings[] = {{123.55, 123}, {123.6, 124}, {359.7, 360}, {360.0, 360}, {0.0, 0}, {0.65, 1}, {45.59, 45}};
  for (const Bearing& b : bearings) EXPECT_EQ(RoundBearingTenths(b.in), b.out) << b.in;
  const char* letters[] = {"N", "V", "A", "I", "S"};
  // Types 0 to 4 give one letter each; a type on either side of that range gives an empty string.
  for (int type = 0; type < 5; ++type) EXPECT_STREQ(WaypointTypeLetter(type), letters[type]);
  EXPECT_STREQ(WaypointTypeLetter(5), "");
  EXPECT_STREQ(WaypointTypeLetter(-1), "");

  // The aircraft is left where SetUp placed it, at 47, -122. EEE and WWW are each 0.5 degrees of
  // longitude away at its latitude, so their distances are equal. NNN is 0.1 degrees north and ZZZ
  // is 2 degrees north.
  PageDatabase db;
  // Two at the same distance east and west of the aircraft, a nearer one, a farther one.
  db.ndbs = {Ndb("EEE", 47.0, -121.5, 300000), Ndb("NNN", 47.1, -122.0, 300000), Ndb("WWW", 47.0, -122.5, 300000),
             Ndb("ZZZ", 49.0, -122.0, 300000)};
  db.Install();
  const DatabaseId sameDistance[] = {0, 2};
  // With a tie the earlier position, 0, wins.
  EXPECT_EQ(NearestOfList(sameDistance, 2), 0);
  const DatabaseId mixed[] = {3, 0, 1, 2};
  // The answer is a position in the list, not an id: NNN, id 1, is nearest and sits at position 2
  // of {3, 0, 1, 2}.
  EXPECT_EQ(NearestOfList(mixed, 4), 2);
  // An empty count and a null list both answer -1.
  EXPECT_EQ(NearestOfList(mixed, 0), -1);
  EXPECT_EQ(NearestOfList(nullptr, 3), -1);
}

}  // namespace
}  // namespace wpt_test
