// The NDB, VOR and INT pages through the dispatcher: their rows and number
// formats, identifier entry with completion and duplicates, the pulled scan
// into the nearest list, and what a hidden or emptied page may and may not do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/active_leg.h"
#include "engine/great_circle.h"
#include "engine/navigation.h"
#include "engine/sim_vars.h"
#include "pages/tests/waypoint_page_fixture.h"
#include "pages/waypoint_lookup.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

namespace wpt_test {
namespace {

using page_test::Step;

// Around the aircraft at 47N 122W: AAX first in identifier order, ABC the
// nearest, DUP twice (the nearer on 415.5 kHz) and again as a VOR, ZZZ beyond
// the nearest lists' reach.
PageDatabase FamilyDatabase() {
  PageDatabase db;
  db.ndbs = {Ndb("AAX", 46.5, -121.5, 200000), Ndb("ABC", 47.125, -122.0, 350000),
             Ndb("DUP", 47.25, -122.125, 415500), Ndb("DUP", 47.625, -122.5, 260000),
             Ndb("EFG", 46.75, -121.75, 280000), Ndb("ZZZ", 52.0, -122.0, 300000)};
  const char* names[] = {"ALPHA X", "ALPHA BRAVO CHARLIE ND", "DUPLICATE NEAR", "DUPLICATE FAR", "ECHO FOXTROT", "ZULU"};
  for (size_t i = 0; i < db.ndbs.size(); ++i) CopyText(db.ndbs[i].name, sizeof db.ndbs[i].name, names[i]);
  db.vors = {Vor("DUP", 47.375, -121.875, 112050000), Vor("VOA", 47.125, -122.25, 117300000)};
  db.vors[0].vorClass = 2;
  db.vors[0].magVar = 15.0;
  CopyText(db.vors[0].name, sizeof db.vors[0].name, "DUP VOR");
  db.vors[1].vorClass = 3;
  db.vors[1].hasDme = 1;
  db.vors[1].magVar = -5.2;
  CopyText(db.vors[1].name, sizeof db.vors[1].name, "VICTOR ALPHA VORTAC");
  db.intersections = {Fix("INTAA", 47.125, -122.125), Fix("INTBB", 47.25, -122.25)};
  return db;
}

// The renderers' number formats, composed without the dispatcher.
TEST_F(WaypointPageTest, NumberFormatsOfTheNdbAndVorRows) {
  struct Case {
    const char* what;
    void (*draw)();
    int row;
    std::string expected;
  };
  static NdbRecord ndb350 = Ndb("ABC", 47.0, -122.0, 350000);
  static NdbRecord ndb415 = Ndb("DUP", 47.0, -122.0, 415500);
  static VorRecord vor = Vor("VOA", 47.5, -122.0, 117300000);
  static VorRecord vor112 = Vor("DUP", 47.5, -122.0, 112050000);
  vor.magVar = -5.2;
  vor.vorClass = 3;
  vor.hasDme = 1;
  CopyText(vor.name, sizeof vor.name, "VICTOR ALPHA VORTAC");
  vor112.magVar = 15.0;
  const Case cases[] = {
      {"NDB 350 kHz page", [] { NdbPage::Render(&ndb350, "NDB  "); }, 3, "FREQ    350"},
      {"NDB 350 kHz nearest", [] { NdbPage::RenderNearest(&ndb350, 0, "NDB  "); }, 3, "FREQ    350"},
      {"NDB 415.5 kHz page", [] { NdbPage::Render(&ndb415, "NDB  "); }, 3, "FREQ  415.5"},
      {"NDB 415.5 kHz nearest", [] { NdbPage::RenderNearest(&ndb415, 0, "NDB  "); }, 3, "FREQ    415"},
      {"VOR 117.30 5 W", [] { VorPage::Render(&vor, "VOR  "); }, 3, Deg("117.30  5", "W")},
      {"VOR DME mark", [] { VorPage::Render(&vor, "VOR  "); }, 0, " VOA D     "},
      {"VOR class over the name", [] { VorPage::Render(&vor, "VOR  "); }, 2, "A VORTAC  H"},
      {"VOR 112.05 15 E", [] { VorPage::Render(&vor112, "VOR  "); }, 3, Deg("112.05 15", "E")},
      {"VOR without DME", [] { VorPage::Render(&vor112, "VOR  "); }, 0, " DUP       "},
      {"VOR class 0", [] { VorPage::Render(&vor112, "VOR  "); }, 2, "          U"},
      {"VOR 112.05 nearest", [] { VorPage::RenderNearest(&vor112, 0, "VOR  "); }, 3, Deg("112.05  0", "E")},
  };
  for (const Case& c : cases) {
    c.draw();
    EXPECT_EQ(page_test::ComposedRow(c.row).substr(12), c.expected) << c.what;
  }
}

TEST_F(WaypointPageTest, CoordinatesOfTheEquatorHalvesAndAWholeDegreeInSinglePrecision) {
  struct Case {
    double lat, lon;
    std::string row4, row5;
  };
  const Case cases[] = {
      {0.0, 0.0, Deg("N 00", "00.00'"), Deg("E000", "00.00'")},
      {-0.5, -0.25, Deg("S 00", "30.00'"), Deg("W000", "15.00'")},
      {47.5, -122.125, Deg("N 47", "30.00'"), Deg("W122", "07.50'")},
      // The fraction rounds to a whole degree in single precision: 48, not 47 and 60 minutes.
      {47.99999999, -122.99999999, Deg("N 48", "00.00'"), Deg("W123", "00.00'")},
  };
  for (const Case& c : cases) {
    DrawLatitudeLongitudeRows(c.lat, c.lon);
    EXPECT_EQ(page_test::ComposedRow(4).substr(12), c.row4) << c.lat;
    EXPECT_EQ(page_test::ComposedRow(5).substr(12), c.row5) << c.lon;
  }
  const DegreesMinutes split = SplitDegrees(47.5);
  EXPECT_EQ(split.degrees, 47);
  EXPECT_EQ(split.minutes, 30);
  EXPECT_EQ(split.hundredths, 0);
}

TEST_F(WaypointPageTest, NdbPageShowsTheFirstBeaconAndEntryCompletesOrPromptsToCreate) {
  PageDatabase db = FamilyDatabase();
  StartWith(db);
  ShowRight(RIGHT_NDB);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{" AAX       ", "ALPHA X    ", "           ", "FREQ    200",
                                                   Deg("N 46", "30.00'"), Deg("W121", "30.00'")}));
  EXPECT_EQ(RightName(), "NDB  ");
  const std::vector<Step> steps = {
      // The cursor on the ident's first cell; CRSR inverse in the page name.
      {KEY_RIGHT_CRSR, 0, 12, " AAX       ", ".I........."},
      {page_test::LOOK, 6, 18, "CRSR ", "IIII."},
      // "9" matches nothing; "A" completes to AAX, "AB" to ABC.
      {KEY_RIGHT_INNER_PREV, 0, 12, " 9         ", ".I........."},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " AAX       ", ".I........."},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " AAX       ", "..I........"},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " ABC       ", "..I........"},
      {page_test::LOOK, 1, 12, "ALPHA BRAVO", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " AC        ", "..I........"},
      {KEY_RIGHT_INNER_PREV, 0, 12, " ABC       ", "..I........"},
      {KEY_RIGHT_INNER_PREV, 1, 12, "ALPHA X    ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 1, 12, "ALPHA BRAVO", nullptr},
      // "AC" matches nothing: the create prompt with the typed text.
      {KEY_RIGHT_INNER_NEXT, 0, 12, " AC        ", "..I........"},
      {page_test::LOOK, 2, 12, "CREATE NEW ", nullptr},
      {page_test::LOOK, 5, 12, "PRES POS?  ", nullptr},
      {page_test::LOOK, 6, 18, "CRSR ", "IIII."},
      // The outer knob stops at the blank after the typed text.
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " AC        ", "...I......."},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " AC        ", "...I......."},
      // Cursor off: the last record found is shown again.
      {KEY_RIGHT_CRSR, 0, 12, " ABC       ", "..........."},
      {page_test::LOOK, 6, 18, "NDB  ", "....."},
      {page_test::LOOK, 3, 12, "FREQ    350", nullptr},
  };
  page_test::RunSteps(page_test::Press, steps);
}

TEST_F(WaypointPageTest, TwoBeaconsOfOneIdentShowTheNearerAndCycleWhenPulled) {
  PageDatabase db = FamilyDatabase();
  StartWith(db);
  ShowRight(RIGHT_NDB);
  const std::vector<Step> steps = {
      {KEY_RIGHT_CRSR, 0, 12, " AAX       ", ".I........."},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " B         ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " C         ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUP       ", ".I........."},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " DUP       ", "..I........"},
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " DUP       ", "...I......."},
      // The whole ident typed again: both beacons, the VOR of that ident left out.
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUQ       ", nullptr},
      {KEY_RIGHT_INNER_PREV, 6, 6, " DUP IDENT  CRSR ", "IIIIIIIIIII.IIII."},
      {page_test::LOOK, 1, 12, "DUPLICATE N", nullptr},
      {page_test::LOOK, 3, 12, "FREQ  415.5", nullptr},
      // Pulled: the ident highlighted, the inner knob alternates and wraps both ways.
      {KEY_RIGHT_PULL, 0, 12, " DUP       ", ".III......."},
      {KEY_RIGHT_INNER_NEXT, 1, 12, "DUPLICATE F", nullptr},
      {KEY_RIGHT_INNER_NEXT, 1, 12, "DUPLICATE N", nullptr},
      {KEY_RIGHT_INNER_PREV, 1, 12, "DUPLICATE F", nullptr},
      {KEY_RIGHT_INNER_PREV, 1, 12, "DUPLICATE N", nullptr},
      {KEY_RIGHT_INNER_PREV, 3, 12, "FREQ    260", nullptr},
      {KEY_RIGHT_INNER_PREV, 0, 12, " DUP       ", ".III......."},
      // Pushed: entry again on the cursor cell; CRSR off keeps the beacon chosen.
      {KEY_RIGHT_PULL, 0, 12, " DUP       ", "...I......."},
      {KEY_RIGHT_CRSR, 1, 12, "DUPLICATE N", nullptr},
      {page_test::LOOK, 6, 18, "NDB  ", "....."},
  };
  page_test::RunSteps(page_test::Press, steps);
}

// CRSR on the farther of two beacons of one ident: DUP IDENT, the beacon
// stays, and the pulled knob cycles on from its place (nearest first, wrapping).
TEST_F(WaypointPageTest, CrsrOnARecordWithDuplicatesKeepsItAndCyclesFromIt) {
  PageDatabase db = FamilyDatabase();
  StartWith(db);
  ShowRight(RIGHT_NDB);
  Press(KEY_RIGHT_PULL);
  for (int i = 0; i < 8 && Right(1) != "DUPLICATE F"; ++i) Press(KEY_RIGHT_INNER_NEXT);
  ASSERT_EQ(Right(1), "DUPLICATE F");
  Press(KEY_RIGHT_PULL);
  page_test::RunSteps(page_test::Press, {
      {KEY_RIGHT_CRSR, 6, 6, " DUP IDENT  CRSR ", "IIIIIIIIIII.IIII."},
      {page_test::LOOK, 1, 12, "DUPLICATE F", nullptr},
      {page_test::LOOK, 0, 12, " DUP       ", ".I........."},
      {KEY_RIGHT_PULL, 0, 12, " DUP       ", ".III......."},
      {KEY_RIGHT_INNER_NEXT, 1, 12, "DUPLICATE N", nullptr},   // past the last: the nearest
      {KEY_RIGHT_INNER_NEXT, 1, 12, "DUPLICATE F", nullptr},
      {KEY_RIGHT_INNER_PREV, 1, 12, "DUPLICATE N", nullptr},
  });
}

TEST_F(WaypointPageTest, PulledScanChainsTheNearestListBeforeTheFirstRecord) {
  PageDatabase db = FamilyDatabase();
  StartWith(db);
  ShowRight(RIGHT_NDB);
  const std::vector<Step> steps = {
      {KEY_RIGHT_PULL, 0, 12, " AAX       ", nullptr},
      {KEY_RIGHT_INNER_PREV, 0, 12, " ABC   NR 1", ".......FFFF"},
      {page_test::LOOK, 4, 12, DegText("     000", "TO"), nullptr},
      {page_test::LOOK, 5, 12, "    007.5NM", nullptr},
      {KEY_RIGHT_INNER_PREV, 0, 12, " ABC   NR 1", nullptr},   // NR 1 is the chain's end
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUP   NR 2", nullptr},
      {page_test::LOOK, 3, 12, "FREQ    415", nullptr},
      {page_test::LOOK, 4, 12, DegText("     341", "TO"), nullptr},
      {page_test::LOOK, 5, 12, "    015.8NM", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " EFG   NR 3", nullptr},
      {page_test::LOOK, 4, 12, DegText("     145", "FR"), nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " AAX   NR 4", nullptr},
      {page_test::LOOK, 5, 12, "    036.3NM", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUP   NR 5", nullptr},
      {page_test::LOOK, 5, 12, "    042.6NM", nullptr},
      // ZZZ is out of reach: past NR 5 back to the first record.
      {KEY_RIGHT_INNER_NEXT, 0, 12, " AAX       ", "..........."},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " ABC       ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUP       ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUP       ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " EFG       ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " ZZZ       ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " ZZZ       ", nullptr},   // the last record stays
      // CRSR while pulled outside the nearest list changes nothing.
      {KEY_RIGHT_CRSR, 6, 18, "NDB  ", "....."},
  };
  page_test::RunSteps(page_test::Press, steps);
  EXPECT_EQ(ndbPageState.cursorOn, 0);
}

TEST_F(WaypointPageTest, NearestCursorHoldsThePositionAndShowsDashesPastTheList) {
  PageDatabase db = FamilyDatabase();
  StartWith(db);
  ShowRight(RIGHT_NDB);
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_INNER_PREV);
  const std::vector<Step> steps = {
      {KEY_RIGHT_CRSR, 0, 12, " ABC   NR 1", ".......IIII"},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUP   NR 2", ".......IIII"},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " EFG   NR 3", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " AAX   NR 4", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUP   NR 5", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, "       NR 6", ".......IIII"},
      {page_test::LOOK, 1, 12, "           ", nullptr},
      {page_test::LOOK, 3, 12, "FREQ ----.-", nullptr},
      {page_test::LOOK, 4, 12, DegText("     ---", "FR"), nullptr},
      {page_test::LOOK, 5, 12, "    ---.-NM", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, "       NR 7", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, "       NR 8", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, "       NR 9", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, "       NR 9", nullptr},   // NR 9 is the last position
  };
  page_test::RunSteps(page_test::Press, steps);
  EXPECT_EQ(ndbPageState.index, -1);
  EXPECT_EQ(ndbPageState.record, nullptr);
  // Pushing the knob leaves the nearest list; the page starts again at the first record.
  Press(KEY_RIGHT_PULL);
  EXPECT_EQ(Right(0), " AAX       ");
  EXPECT_EQ(ndbPageState.keyMask, WPT_IDLE_MASK);
}

// The nine nearest after the 3000 ms update at a new position, against every
// record's distance from the kernel.
TEST_F(WaypointPageTest, NearestNdbsAfterTheUpdateMatchABruteForceList) {
  PageDatabase db;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0;
  };
  for (int i = 0; i < 60; ++i) {
    char ident[6];
    std::snprintf(ident, sizeof ident, "N%02d", i);
    db.ndbs.push_back(Ndb(ident, 44.0 + 6.0 * next(), -126.0 + 8.0 * next(), 200000 + 1000 * i));
  }
  StartWith(db);
  ShowRight(RIGHT_NDB);
  const double lat = 46.6, lon = -121.9;
  PlaceAircraft(lat, lon, 90.0);
  page_test::SetClockMs(6000 + NEAREST_PERIOD_MS);
  Press(KEY_CLR);   // its tick updates the lists
  std::vector<std::pair<double, std::string>> expected;
  for (const NdbRecord& n : db.ndbs) {
    const double km = DistanceKm(lat, lon, n.head.lat, n.head.lon);
    if (km < NEAREST_RADIUS_KM) expected.push_back({km, n.head.ident});
  }
  std::sort(expected.begin(), expected.end());
  if (expected.size() > 9) expected.resize(9);
  ASSERT_EQ(expected.size(), 9u);
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_INNER_PREV);
  for (size_t p = 0; p < expected.size(); ++p) {
    char row0[16], row5[16];
    std::snprintf(row0, sizeof row0, " %-3s   NR %d", expected[p].second.c_str(), static_cast<int>(p + 1));
    const double nm = expected[p].first / 1.8519999980926514;
    std::snprintf(row5, sizeof row5, "    %03d.%dNM", static_cast<int>(nm), static_cast<int>(nm * 10) % 10);
    EXPECT_EQ(Right(0), row0) << p;
    EXPECT_EQ(Right(5), row5) << p;
    Press(KEY_RIGHT_INNER_NEXT);
  }
  EXPECT_EQ(ndbPageState.nearestMode, 0);   // past NR 9 the first record
  EXPECT_EQ(Right(0), " N00       ");
}

TEST_F(WaypointPageTest, WithNoNearbyStationPrevAtTheFirstRecordDoesNothing) {
  PageDatabase db = FamilyDatabase();
  PlaceAircraft(-30.0, 60.0);
  StartWith(db);
  ShowRight(RIGHT_NDB);
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_INNER_PREV);
  EXPECT_EQ(Right(0), " AAX       ");
  EXPECT_EQ(ndbPageState.nearestMode, 0);
}

TEST_F(WaypointPageTest, VorPageShowsItsOwnVariationAndTheNearestEntryTheTables) {
  PageDatabase db = FamilyDatabase();
  for (auto& column : navDatabase.magVarTable)
    for (float& v : column) v = 12.0f;
  StartWith(db);
  ShowRight(RIGHT_VOR);
  EXPECT_EQ(Right(0), " DUP       ");
  EXPECT_EQ(Right(2), "          L");
  EXPECT_EQ(Right(3), Deg("112.05 15", "E"));
  const std::vector<Step> steps = {
      {KEY_RIGHT_PULL, 0, 12, " DUP       ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " VOA D     ", nullptr},
      {page_test::LOOK, 1, 12, "VICTOR ALPH", nullptr},
      {page_test::LOOK, 2, 12, "A VORTAC  H", nullptr},
      {page_test::LOOK, 3, 12, DegText("117.30  5", "W"), nullptr},
      {KEY_RIGHT_INNER_PREV, 0, 12, " DUP       ", nullptr},
      {KEY_RIGHT_INNER_PREV, 0, 12, " VOA D NR 1", ".......FFFF"},
      {page_test::LOOK, 3, 12, DegText("117.30 12", "E"), nullptr},
      {page_test::LOOK, 4, 12, DegText("     306", "TO"), nullptr},
      {page_test::LOOK, 5, 12, "    012.6NM", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " DUP   NR 2", nullptr},
      {page_test::LOOK, 3, 12, DegText("112.05 12", "E"), nullptr},
  };
  page_test::RunSteps(page_test::Press, steps);
}

TEST_F(WaypointPageTest, IntPageShowsPlaceholdersAndItsScanStopsAtBothEnds) {
  PageDatabase db = FamilyDatabase();
  db.ndbs.clear();
  StartWith(db);
  ShowRight(RIGHT_INT);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{" INTAA     ", "REF:  -----", Deg("RAD: ---.-", ""), "DIS:---.-NM",
                                                   Deg("N 47", "07.50'"), Deg("W122", "07.50'")}));
  const std::vector<Step> steps = {
      {KEY_RIGHT_PULL, 0, 12, " INTAA     ", nullptr},
      {KEY_RIGHT_INNER_PREV, 0, 12, " INTAA     ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " INTBB     ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " INTBB     ", nullptr},
      {page_test::LOOK, 1, 12, "REF:  -----", nullptr},
      // CRSR while pulled does nothing and leaves the outer knob to the ring.
      {KEY_RIGHT_CRSR, 6, 18, "INT  ", "....."},
      {KEY_RIGHT_OUTER_NEXT, 6, 18, "SUP  ", nullptr},
  };
  page_test::RunSteps(page_test::Press, steps);
}

TEST_F(WaypointPageTest, ATypeWithoutRecordsSaysSoAndPromptsOnlyWhileShown) {
  PageDatabase db = FamilyDatabase();
  db.vors.clear();
  db.intersections.clear();
  StartWith(db);
  ShowRight(RIGHT_VOR);
  EXPECT_EQ(page_test::Row(6).substr(6, 11), "NO VOR WPTS");
  EXPECT_EQ(RightRows(), (std::vector<std::string>{"           ", "           ", "CREATE NEW ", "WPT AT:    ",
                                                   "USER POS?  ", "PRES POS?  "}));
  EXPECT_EQ(RightName(), "VOR  ");
  ShowRight(RIGHT_INT);
  EXPECT_EQ(page_test::Row(6).substr(6, 11), "NO INT WPTS");
  EXPECT_EQ(RightName(), "INT  ");
  // On the NAV page the pull reaches the hidden empty pages: they keep to
  // their state and draw nothing into the screen NAV composes.
  PageManager::SetRightPage(RIGHT_NAV, 0);
  Press(KEY_CLR);
  const std::string before = page_test::Screen();
  std::vector<std::string> composed;
  for (int row = 0; row < SCREEN_ROWS; ++row) composed.push_back(page_test::ComposedRow(row));
  PageManager::Dispatch(KEY_RIGHT_PULL);
  for (int row = 0; row < SCREEN_ROWS; ++row) EXPECT_EQ(page_test::ComposedRow(row), composed[row]) << row;
  for (int event : {PAGE_LEAVE, PAGE_RESET}) {
    VorPage::HandleEvent(event);
    IntPage::HandleEvent(event);
  }
  for (int row = 0; row < SCREEN_ROWS; ++row) EXPECT_EQ(page_test::ComposedRow(row), composed[row]) << row;
  EXPECT_EQ(page_test::Screen(), before);
}

TEST_F(WaypointPageTest, PullWhileHiddenSetsTheMaskAndResetThenRefreshShowsTheFirstRecord) {
  PageDatabase db = FamilyDatabase();
  StartWith(db);
  ShowRight(RIGHT_NDB);
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_INNER_NEXT);
  EXPECT_EQ(Right(0), " ABC       ");
  PageManager::SetRightPage(RIGHT_NAV, 0);
  Press(KEY_RIGHT_PULL);
  EXPECT_EQ(ndbPageState.keyMask, WPT_IDLE_MASK);
  Press(KEY_RIGHT_PULL);
  EXPECT_EQ(ndbPageState.keyMask, WPT_PULLED_MASK);
  NdbPage::HandleEvent(PAGE_RESET);
  EXPECT_EQ(ndbPageState.record, nullptr);
  ShowRight(RIGHT_NDB);
  EXPECT_EQ(Right(0), " AAX       ");
}

// CRSR before the first refresh (right after a reset) takes the first record
// instead of looking up the identifier of no record.
TEST_F(WaypointPageTest, CursorOnAPageWithoutARecordYetTakesTheFirstRecord) {
  PageDatabase db = FamilyDatabase();
  StartWith(db);
  PageManager::SetRightPage(RIGHT_NDB, 0);   // no PAGE_ENTER, no refresh yet
  NdbPage::HandleEvent(PAGE_RESET);
  ASSERT_EQ(ndbPageState.record, nullptr);
  NdbPage::HandleEvent(KEY_RIGHT_CRSR);
  EXPECT_EQ(ndbPageState.cursorOn, 1);
  EXPECT_EQ(NdbPage::CurrentNdb(), &navDatabase.ndbs[0]);
  EXPECT_EQ(Right(0), " AAX       ");
  EXPECT_EQ(RightLooks(0), ".I.........");
}

// A power cycle in DUP cycling, then a database with a single beacon: the old
// match list must not be walked into the new, smaller array.
TEST_F(WaypointPageTest, APowerCycleDropsTheDuplicatesOfTheDatabaseBefore) {
  PageDatabase db = FamilyDatabase();
  StartWith(db);
  ShowRight(RIGHT_NDB);
  Press(KEY_RIGHT_CRSR);
  for (int key : {KEY_RIGHT_INNER_NEXT, KEY_RIGHT_INNER_NEXT, KEY_RIGHT_INNER_NEXT}) Press(key);
  Press(KEY_RIGHT_OUTER_NEXT);
  Press(KEY_RIGHT_OUTER_NEXT);
  Press(KEY_RIGHT_INNER_NEXT);
  Press(KEY_RIGHT_INNER_PREV);
  Press(KEY_RIGHT_PULL);
  ASSERT_EQ(ndbPageState.dupMode, 1);
  ASSERT_EQ(ndbPageState.matchCount, 2);
  Press(KEY_POWER);   // the free resets the page, whatever is left of the database
  EXPECT_EQ(ndbPageState.dupMode, 0);
  EXPECT_EQ(ndbPageState.cursorOn, 0);
  EXPECT_EQ(ndbPageState.matches, nullptr);
  EXPECT_EQ(ndbPageState.record, nullptr);
  PageDatabase small;
  small.ndbs = {Ndb("ONE", 47.1, -122.0, 300000)};
  CurrentDatabase() = &small;
  PowerOnToOperating();
  ShowRight(RIGHT_NDB);
  Press(KEY_RIGHT_PULL);   // the knob stayed pulled over the power cycle: in and out again
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_INNER_NEXT);
  EXPECT_EQ(NdbPage::CurrentNdb(), &navDatabase.ndbs[0]);
  EXPECT_EQ(Right(0), " ONE       ");
}

TEST_F(WaypointPageTest, ALookUpKeepsAtMostTheMatchListsRoom) {
  PageDatabase db;
  for (int i = 0; i < MATCH_LIST_ROOM + 100; ++i)
    db.ndbs.push_back(Ndb("MANY", -60.0 + 0.1 * (i / 100), -170.0 + 0.3 * (i % 100), 300000 + i));
  db.Install();
  BuildIndexes();
  int count = 0;
  const int* list = FindNdbsByIdent("MANY", &count);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(count, MATCH_LIST_ROOM);
  EXPECT_EQ(FindNdbsByIdent("MANX", &count), nullptr);
  EXPECT_EQ(count, MATCH_LIST_ROOM);   // not written without a result
}

// Distances a fraction of a kilometre apart keep their order, and the order is
// a consistent one: the same list in reverse sorts the same.
TEST_F(WaypointPageTest, DuplicatesLessThanAKilometreApartSortByDistance) {
  PageDatabase db;
  const double latSteps[] = {0.0225, 0.0045, 0.018, 0.009, 0.0135, 0.027, 0.0};
  for (double d : latSteps) db.ndbs.push_back(Ndb("CLS", 47.1 + d, -122.0, 300000 + static_cast<int>(d * 1e5)));
  db.Install();
  BuildIndexes();
  int count = 0;
  int* list = FindNdbsByIdent("CLS", &count);
  ASSERT_EQ(count, 7);
  SortMatches(list, count, NDB_MEMBER.recordAt);
  for (int i = 1; i < count; ++i)
    EXPECT_LT(db.ndbs[list[i - 1]].head.lat, db.ndbs[list[i]].head.lat) << i;
  std::vector<int> reversed(list, list + count);
  std::reverse(reversed.begin(), reversed.end());
  SortMatches(reversed.data(), count, NDB_MEMBER.recordAt);
  EXPECT_EQ(reversed, std::vector<int>(list, list + count));
}

TEST_F(WaypointPageTest, BadNumbersFromAFileShowBoundedTexts) {
  static VorRecord vor = Vor("BAD", 47.0, -122.0, 117300000);
  struct Case {
    double magVar;
    std::string row3;
  };
  const Case cases[] = {{std::nan(""), Deg("117.30  0", "E")},
                        {200.0, Deg("117.30180", "E")},
                        {-1e12, Deg("117.30180", "W")},
                        {-0.4, Deg("117.30  0", "W")}};
  for (const Case& c : cases) {
    vor.magVar = c.magVar;
    VorPage::Render(&vor, "VOR  ");
    EXPECT_EQ(page_test::ComposedRow(3).substr(12), c.row3) << c.magVar;
  }
  static NdbRecord ndb = Ndb("BAD", 47.0, -122.0, -5);
  NdbPage::Render(&ndb, "NDB  ");
  EXPECT_EQ(page_test::ComposedRow(3).substr(12), "FREQ      0");
  ndb.freqHz = 2147483647;
  NdbPage::Render(&ndb, "NDB  ");
  EXPECT_EQ(page_test::ComposedRow(3).substr(12), "FREQ 9999.9");
  // A bearing or distance that is no number shows the empty entry's dashes.
  DrawBearingRow(std::nan(""), 0.0);
  DrawDistanceRow(std::nan(""));
  EXPECT_EQ(page_test::ComposedRow(4).substr(12), Deg("     ---", "FR"));
  EXPECT_EQ(page_test::ComposedRow(5).substr(12), "    ---.-NM");
  DrawBearingRow(90.0, std::nan(""));
  EXPECT_EQ(page_test::ComposedRow(4).substr(12), Deg("     ---", "FR"));
}

// Standing still the track is the heading: TO/FR follow the nose.
TEST_F(WaypointPageTest, StandingStillTheBearingsShowAndToFromFollowTheHeading) {
  PageDatabase db = FamilyDatabase();
  PlaceAircraft(47.0, -122.0, 180.0);
  StartWith(db);
  ShowRight(RIGHT_NDB);
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_INNER_PREV);
  EXPECT_EQ(Right(4), Deg("     000", "FR"));
  Press(KEY_RIGHT_INNER_NEXT);
  Press(KEY_RIGHT_INNER_NEXT);
  EXPECT_EQ(Right(0), " EFG   NR 3");
  EXPECT_EQ(Right(4), Deg("     145", "TO"));
}

// A direct-to leg from 47 N 122 W to the NDB ABC of the family's database.
// The leg keeps the slots, so they outlive the call.
void DirectToAbc() {
  static PointRecord here = Point("", 47.0, -122.0);
  static PlanSlot from = {};
  from.slotType = -1;
  from.record = &here;
  static PlanSlot to = {};
  to.slotType = WPT_NDB;
  to.record = &navDatabase.ndbs[1].head;   // ABC
  ActivateLeg(&from, &to, LEG_DIRECT_TO);
}

// A direct-to to ABC, 7.5 NM north, at 900 kt: 30 s to go, so the mark flashes.
TEST_F(WaypointPageTest, TheActiveToWaypointIsMarked) {
  PageDatabase db = FamilyDatabase();
  StartWith(db);
  ShowRight(RIGHT_NDB);
  simVarTable.values[SIMVAR_VEL_NORTH].store(900.0 * 1.852 / FTPS_TO_KMH);
  simVarTable.values[SIMVAR_VEL_EAST].store(0.0);
  DirectToAbc();
  ASSERT_EQ(WaypointAlertAttr(), static_cast<uint32_t>(ATTR_FLASH));
  EXPECT_EQ(Right(0), " AAX       ");
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_INNER_NEXT);
  EXPECT_EQ(Right(0), ">ABC       ");
  EXPECT_EQ(RightLooks(0), "F..........");
  Press(KEY_RIGHT_INNER_PREV);
  Press(KEY_RIGHT_INNER_PREV);
  EXPECT_EQ(Right(0), ">ABC   NR 1");
  ActivateLeg(nullptr, nullptr, LEG_DIRECT_TO);
  simVarTable.values[SIMVAR_VEL_NORTH].store(0.0);
}

TEST_F(WaypointPageTest, TheEnginesActiveLegMarksItsToWaypoint) {
  PageDatabase db = FamilyDatabase();
  StartWith(db);
  ShowRight(RIGHT_NDB);
  DirectToAbc();
  ASSERT_NE(GetActiveLeg(), nullptr);
  Press(KEY_RIGHT_PULL);
  Press(KEY_RIGHT_INNER_NEXT);
  EXPECT_EQ(Right(0), ">ABC       ");
  EXPECT_EQ(RightLooks(0), "...........");   // standing still: no alert
  Press(KEY_RIGHT_INNER_NEXT);
  EXPECT_EQ(Right(0), " DUP       ");
  ActivateLeg(nullptr, nullptr, LEG_DIRECT_TO);
  Press(KEY_RIGHT_INNER_PREV);
  EXPECT_EQ(Right(0), " ABC       ");
}

}  // namespace
}  // namespace wpt_test
