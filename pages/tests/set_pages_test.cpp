// SET 0-3 through the navigator's key road: the present position and date
// texts, the nearest-airport criteria, and the database update on the ground
// with its prompt, build, failure and acknowledgement.
#include "pages/set_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "database/nearest_lists.h"
#include "engine/sim_vars.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/month_names.h"
#include "shell/page_manager.h"
#include "shell/settings.h"
#include "shell/shell_links.h"
#include "shell/status_line.h"
#include "testing/page_fixture.h"

namespace {

using namespace page_test::left_keys;
using page_test::LOOK;
using page_test::Looks;
using page_test::Press;
using page_test::Row;
using page_test::Step;

// The left page's width in columns; row cells up to column 10 belong to it.
constexpr int HALF = 11;

// The simulator's figures the SET pages read, in the simulator's units.
namespace sim_values {
// Writes into the shared atomic table that the SET pages read.
void Set(SimVarIndex index, double value) { simVarTable.values[index].store(value); }
// The table outlives each test, so every variable is zeroed again in TearDown.
void Clear() {
  for (int i = 0; i < SIMVAR_COUNT; ++i) Set(static_cast<SimVarIndex>(i), 0.0);
}
// Converts degrees into the simulator's units: latitude scales by LATITUDE_UNIT_DIVISOR per 360
// degrees, and longitude divides by LONGITUDE_UNIT_TO_DEG.
void SetPositionDeg(double latDeg, double lonDeg) {
  Set(SIMVAR_LATITUDE, latDeg * LATITUDE_UNIT_DIVISOR / 360.0);
  Set(SIMVAR_LONGITUDE, lonDeg / LONGITUDE_UNIT_TO_DEG);
}
// Knots go to km/h (× 1.852) and then to the simulator's feet per second through FTPS_TO_KMH. East
// speed is zeroed, so the ground speed equals kt: 120 kt is 222.24 km/h.
void SetNorthSpeedKt(double kt) {   // knots of 1.852 km
  Set(SIMVAR_VEL_NORTH, kt * 1.852 / FTPS_TO_KMH);
  Set(SIMVAR_VEL_EAST, 0.0);
}
// dayOfYear counts from 1, and the page derives day and month from it: 60 in a leap year gives the
// 29th of February.
void SetClock(int year, int dayOfYear, int hour, int minute, int second) {
  Set(SIMVAR_ZULU_YEAR, year);
  Set(SIMVAR_ZULU_DAY, dayOfYear);
  Set(SIMVAR_ZULU_HOUR, hour);
  Set(SIMVAR_ZULU_MINUTE, minute);
  Set(SIMVAR_SECOND, second);
}
}  // namespace sim_values

// Records each update call; answer is what the build returns, 0 meaning built.
struct BuildCalls {
  int count = 0;
  std::string root;
  int answer = 0;   // 0 built, else failed
};
BuildCalls buildCalls;
// Progress is reported before the call is counted, so a build that reaches the page always shows
// 50 first.
int FakeBuild(const char* root, BuildProgressFn progress) {
  progress(50);
  ++buildCalls.count;
  buildCalls.root = root;
  return buildCalls.answer;
}

class SetPagesTest : public page_test::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    buildCalls = BuildCalls{};
    // The update is replaced before power-on, so no test can reach a real database build.
    shellToDatabase.runDatabaseUpdate = FakeBuild;
    PowerOnToOperating();
    // At 20000 ms the APT page's message has cleared and no longer covers the left rows; two NEXT
    // presses then step past NAV and CAL to SET.
    page_test::SetClockMs(20000);   // the APT page's "NO APT WPTS" has gone
    Press(NEXT);   // NAV, CAL
    Press(NEXT);   // SET
    ASSERT_EQ(PageManager::LeftKind(), LEFT_SET);
  }
  void TearDown() override {
    sim_values::Clear();
    PageFixture::TearDown();
  }
  static std::string Left(int row) { return Row(row).substr(0, HALF); }
  // On the ground with zero speed, the only state in which the tests below see SET 0 offer the
  // update.
  static void AtRest() {
    sim_values::Set(SIMVAR_ON_GROUND, 1);
    sim_values::SetNorthSpeedKt(0.0);
  }
};

TEST_F(SetPagesTest, PositionSpeedAndHeadingOnSet1) {
  sim_values::SetPositionDeg(47.5, -122.25);
  sim_values::SetNorthSpeedKt(120.0);
  sim_values::Set(SIMVAR_MAG_HEADING, 271.6);
  Press(LOOK);
  // CLR is taken by the page and only makes it redraw with the new figures.
  Press(KEY_CLR);   // taken by the page, changes nothing
  EXPECT_EQ(Left(0), "INIT POSN  ");
  EXPECT_EQ(Left(1), "WPT:       ");
  // 47.5 degrees gives 47 degrees and 0.5 × 60 = 30.00 minutes; -122.25 gives W122 and 15.00
  // minutes.
  EXPECT_EQ(Left(2), "N 47\xB0" "30.00'");
  EXPECT_EQ(Left(3), "W122\xB0" "15.00'");
  EXPECT_EQ(Left(4), "120 KT 272\xB0");
  EXPECT_EQ(Left(5), "           ");
  EXPECT_EQ(Row(6).substr(0, 5), "SET 1");
  // South and east, and a speed beyond three digits cut to the page's cells.
  sim_values::SetPositionDeg(-33.95, 151.1825);
  sim_values::SetNorthSpeedKt(1000.0);
  sim_values::Set(SIMVAR_MAG_HEADING, 4.4);
  Press(KEY_CLR);
  EXPECT_EQ(Left(2), "S 33\xB0" "57.00'");
  // 0.1825 degrees × 60 = 10.95 minutes.
  EXPECT_EQ(Left(3), "E151\xB0" "10.95'");
  // 1000 kt takes four digits, so the text runs one column past HALF, and a heading of 4.4 rounds
  // to 004.
  EXPECT_EQ(Row(4).substr(0, HALF + 1), "1000 KT 004 ");
}

TEST_F(SetPagesTest, UtcDateAndTimeOnSet2) {
  sim_values::SetClock(2026, 349, 18, 51, 29);
  page_test::RunSteps(Press, {
      {UP, 0, 0, " DATE/TIME ", nullptr},
      {LOOK, 1, 0, "           ", nullptr},
      {LOOK, 2, 0, "  15 DEC 26", nullptr},
      {LOOK, 3, 0, "18:51:29UTC", nullptr},
      {LOOK, 4, 0, "CORD UNIV/Z", nullptr},
      {LOOK, 5, 0, "           ", nullptr},
  }, HALF);
  EXPECT_EQ(Row(6).substr(0, 5), "SET 2");
  sim_values::SetClock(2000, 60, 0, 0, 5);   // a leap year's 29 February
  Press(LOOK);
  Press(KEY_CLR);
  EXPECT_EQ(Left(2), "  29 FEB 00");
  EXPECT_EQ(Left(3), "00:00:05UTC");
}

TEST(MonthNames, InsideTheTableOnly) {
  EXPECT_STREQ(MonthName(0), "JAN");
  EXPECT_STREQ(MonthName(11), "DEC");
  // Indices outside 0-11 give "---" rather than reading past the month table.
  EXPECT_STREQ(MonthName(-1), "---");
  EXPECT_STREQ(MonthName(12), "---");
}

TEST_F(SetPagesTest, MinimumRunwayLengthStepsWithinItsBounds) {
  Press(UP);
  Press(UP);   // SET 3
  EXPECT_EQ(Left(0), "NEAREST APT");
  EXPECT_EQ(Left(1), " CRITERIA  ");
  EXPECT_EQ(Left(2), "MIN LENGTH:");
  EXPECT_EQ(Left(3), "      5000'");
  EXPECT_EQ(Left(4), "SURFACE:   ");
  EXPECT_EQ(Left(5), "        HRD");
  EXPECT_EQ(Row(6).substr(0, 5), "SET 3");
  // CRSR selects the length digits; UP at 5000 stays there, and each DOWN takes off 100 ft.
  page_test::RunSteps(Press, {
      {CRSR, 3, 0, "      5000'", "......IIII."},
      {UP, 3, 0, "      5000'", nullptr},
      {DOWN, 3, 0, "      4900'", nullptr},
      {DOWN, 3, 0, "      4800'", nullptr},
  }, HALF);
  EXPECT_EQ(Row(6).substr(0, 5), " CRSR");
  EXPECT_EQ(Looks(6).substr(0, 5), ".IIII");
  EXPECT_EQ(NearestAirportMinRunwayFt(), 4800);
  // From 4800, 38 presses already reach 1000; the other two are held at the lower bound.
  for (int i = 0; i < 40; ++i) Press(DOWN);
  EXPECT_EQ(Left(3), "      1000'");
  EXPECT_EQ(NearestAirportMinRunwayFt(), 1000);
  Press(UP);
  EXPECT_EQ(Left(3), "      1100'");
  // From 1100, 39 presses reach 5000; the rest stay at the upper bound.
  for (int i = 0; i < 45; ++i) Press(UP);
  EXPECT_EQ(Left(3), "      5000'");
  // The outer knob moves to SURFACE, which the inner knob leaves as it is.
  page_test::RunSteps(Press, {
      {PREV, 5, 0, "        HRD", "IIIIIIIIIII"},
      {LOOK, 3, 0, nullptr, "..........."},
      {DOWN, 3, 0, "      5000'", nullptr},
      {NEXT, 3, 0, nullptr, "......IIII."},
  }, HALF);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_SET);
  Press(CRSR);
  EXPECT_EQ(Row(6).substr(0, 5), "SET 3");
  Press(NEXT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_OTH);
}

// A power cycle puts the minimum runway back to 5000 and the SET pages back on SET 1, even though
// the cursor was on the criteria when power went off.
TEST_F(SetPagesTest, PowerCycleWithTheCriteriaCursorReturnsToSet1) {
  Press(DOWN);   // SET 0
  Press(DOWN);   // SET 3
  Press(CRSR);
  Press(DOWN);
  EXPECT_EQ(NearestAirportMinRunwayFt(), 4900);
  Press(KEY_POWER);
  PowerOnToOperating();
  EXPECT_EQ(NearestAirportMinRunwayFt(), 5000);
  Press(NEXT);
  Press(NEXT);
  EXPECT_EQ(Row(6).substr(0, 5), "SET 1");
  Press(NEXT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_OTH);
}

TEST_F(SetPagesTest, InnerKnobWrapsThroughSet0FullWidth) {
  page_test::RunSteps(Press, {
      {UP, 6, 0, "SET 2", nullptr},
      {UP, 6, 0, "SET 3", nullptr},
  }, 5);
  // UP from SET 3 wraps to SET 0, which takes the whole screen exclusively.
  Press(UP);
  EXPECT_TRUE(PageManager::IsExclusive());
  EXPECT_EQ(screenLayout.load(), LAYOUT_FULL_WIDTH);
  EXPECT_EQ(Row(0), "      U P D A T E      ");
  EXPECT_EQ(Row(1), "   D A T A   B A S E   ");
  EXPECT_EQ(Row(2), "                       ");
  EXPECT_EQ(Row(3), "   O N   G R O U N D   ");
  EXPECT_EQ(Row(4), "        O N L Y        ");
  EXPECT_EQ(Row(5), "                       ");
  EXPECT_EQ(Row(6), "SET 0                  ");
  // Every event is the SET pages' now: the right knob, MSG and direct-to do nothing.
  for (int key : {int{KEY_RIGHT_OUTER_NEXT}, int{KEY_RIGHT_INNER_NEXT}, int{KEY_MSG}, int{KEY_DIRECT_TO}, NEXT})
    Press(key);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_SET);
  EXPECT_EQ(PageManager::RightKind(), RIGHT_APT);
  EXPECT_EQ(Row(3), "   O N   G R O U N D   ");
  // Leaving SET 0 wraps on to SET 1 and gives back the two-page layout.
  Press(UP);
  EXPECT_FALSE(PageManager::IsExclusive());
  EXPECT_EQ(screenLayout.load(), LAYOUT_TWO_PAGES);
  EXPECT_EQ(Row(6).substr(0, 5), "SET 1");
}

TEST_F(SetPagesTest, NoUpdatePromptInTheAirOrRolling) {
  Press(DOWN);   // SET 0
  sim_values::Set(SIMVAR_ON_GROUND, 0);
  Press(CRSR);
  EXPECT_EQ(Row(3), "   O N   G R O U N D   ");
  sim_values::Set(SIMVAR_ON_GROUND, 1);
  // 0.5 kt rounds to 1 kt, which already counts as rolling and stops the prompt.
  sim_values::SetNorthSpeedKt(0.5);   // rounds to 1 kt
  Press(CRSR);
  EXPECT_EQ(Row(3), "   O N   G R O U N D   ");
  EXPECT_EQ(statusLine.entPromptA, 0);
  Press(KEY_ENT);
  EXPECT_EQ(buildCalls.count, 0);
}

TEST_F(SetPagesTest, UpdateOnTheGroundAtRest) {
  SetSimRootFolder("C:\\sim");
  Press(DOWN);   // SET 0
  AtRest();
  Press(CRSR);
  EXPECT_EQ(Row(3), "  UPDATE PUBLISHED DB  ");
  EXPECT_EQ(Looks(3), "..XXXXXXXXXXXXXXXXXXX..");
  EXPECT_EQ(Row(6), " CRSR         ENT      ");
  EXPECT_EQ(Looks(6), ".IIII.........FFF......");
  Press(CRSR);   // withdrawn
  EXPECT_EQ(Row(3), "   O N   G R O U N D   ");
  EXPECT_EQ(Row(6), "SET 0                  ");
  Press(CRSR);
  Press(KEY_ENT);
  EXPECT_EQ(buildCalls.count, 1);
  // The root is passed on with a backslash appended.
  EXPECT_EQ(buildCalls.root, "C:\\sim\\");
  EXPECT_EQ(Row(3), "  UPDATE PUBLISHED DB  ");
  EXPECT_EQ(Looks(3), ".......................");
  EXPECT_EQ(Row(4), "       COMPLETED       ");
  EXPECT_EQ(Row(5), "      ACKNOWLEDGE?     ");
  EXPECT_EQ(Looks(5), "......XXXXXXXXXXXX.....");
  EXPECT_EQ(Row(6), " CRSR         ENT      ");
  // The cursor off and on again keeps the acknowledgement; ENT still acknowledges.
  Press(CRSR);
  EXPECT_EQ(Row(3), "   O N   G R O U N D   ");
  Press(CRSR);
  EXPECT_EQ(Row(3), "   O N   G R O U N D   ");
  EXPECT_EQ(Row(6), " CRSR         ENT      ");
  Press(KEY_ENT);
  EXPECT_EQ(buildCalls.count, 1);
  EXPECT_EQ(Row(3), "   O N   G R O U N D   ");
  EXPECT_EQ(Row(6), "SET 0                  ");
  EXPECT_EQ(statusLine.entPromptA, 0);
}

// A finished build leaves the ENT annunciator on across page changes, until ENT on a later visit
// to SET 0 clears it without starting a second build.
TEST_F(SetPagesTest, AcknowledgementWaitsForALaterVisit) {
  Press(DOWN);
  AtRest();
  Press(CRSR);
  Press(KEY_ENT);
  Press(CRSR);
  Press(UP);   // SET 1, the ENT annunciator still on
  EXPECT_EQ(Row(6).substr(0, 5), "SET 1");
  EXPECT_EQ(statusLine.entPromptA, 1);
  Press(DOWN);
  Press(KEY_ENT);
  EXPECT_EQ(statusLine.entPromptA, 0);
  EXPECT_EQ(buildCalls.count, 1);
}

TEST_F(SetPagesTest, RollingBeforeEntRunsNoBuild) {
  Press(DOWN);
  AtRest();
  Press(CRSR);
  // Starting to roll after the prompt is shown makes ENT withdraw the prompt instead of building.
  // The ENT that follows, now in the air, builds nothing either.
  sim_values::SetNorthSpeedKt(3.0);
  Press(KEY_ENT);
  EXPECT_EQ(buildCalls.count, 0);
  EXPECT_EQ(Row(3), "   O N   G R O U N D   ");
  EXPECT_EQ(Row(6), "SET 0                  ");
  sim_values::Set(SIMVAR_ON_GROUND, 0);
  sim_values::SetNorthSpeedKt(0.0);
  Press(KEY_ENT);
  EXPECT_EQ(buildCalls.count, 0);
}

// When the build returns non-zero, the page shows UPDATE FAILED with a blank row where COMPLETED
// would be, and one ENT acknowledges it.
TEST_F(SetPagesTest, FailedBuildSaysSoAndNeverCompleted) {
  buildCalls.answer = 1;
  Press(DOWN);
  AtRest();
  Press(CRSR);
  Press(KEY_ENT);
  EXPECT_EQ(buildCalls.count, 1);
  EXPECT_EQ(Row(3), "     UPDATE FAILED     ");
  EXPECT_EQ(Row(4), "                       ");
  EXPECT_EQ(Row(5), "      ACKNOWLEDGE?     ");
  EXPECT_EQ(page_test::Screen().find("COMPLETED"), std::string::npos);
  Press(KEY_ENT);
  EXPECT_EQ(Row(6), "SET 0                  ");
}

}  // namespace
