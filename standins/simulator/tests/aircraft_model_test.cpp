// The stand-in simulator's aircraft model: token values in the units the
// module converts from, the heading hold's turn and the position's motion.
#include <gtest/gtest.h>

#include <cmath>

#include "testing/aircraft_model.h"

namespace {

// This reads a token and fails the test, naming the token, when the model does not know it.
double Token(const AircraftState& state, int32_t token) {
  bool known = false;
  double value = TokenValue(state, token, &known);
  EXPECT_TRUE(known) << token;
  return value;
}

TEST(AircraftModel, TokensInTheModulesUnits) {
  AircraftState a = DefaultAircraft();
  a.latDeg = 47.0;
  a.lonDeg = -122.0;
  a.altitudeFt = 1000.0;
  a.magVarDeg = -10.0;
  a.trueAirspeedKt = 100.0;
  a.windFromDeg = 270.0;  // from the west: pushes east
  a.windKt = 20.0;
  a.trueHeadingDeg = 0.0;
  // With the model time added, the clock reads 08:11:05.5 on 23 January 2015. Tokens 6, 7, 5, 8
  // and 9 expect it as 8, 11, 5 (truncated), day of year 23 and 2015.
  a.clockStartS = UtcSeconds(2015, 1, 23, 8, 10, 0);
  a.modelTimeS = 65.5;
  struct Row { int32_t token; double expected; double tolerance; };
  // Latitude is expected as degrees times 40007000/360, and longitude as a fraction of a turn
  // times 2^48. Tokens 554 and 555 are north and east ground velocity in knots times 1.6878098571:
  // heading north at 100 kt with 20 kt from the west gives 100 north and 20 east. 829 expects the
  // 1000 ft altitude as 304.8.
  const Row rows[] = {
      {71, 47.0 * 40007000.0 / 360.0, 1e-6},
      {72, -122.0 / 360.0 * 281474976710656.0, 1.0},
      {554, 100.0 * 1.6878098571, 1e-6},
      {555, 20.0 * 1.6878098571, 1e-6},
      {86, 0.0, 1e-9},
      {81, 10.0, 1e-9},   // magnetic = true - variation
      {82, -10.0, 1e-9},
      {829, 304.8, 1e-9},
      {74, 1000.0, 1e-9},
      {76, 29.92, 1e-9},
      {6, 8, 0}, {7, 11, 0}, {5, 5, 0}, {8, 23, 0}, {9, 2015, 0},
      {344, 270.0, 0}, {343, 20.0, 0}, {60, 0, 0},
  };
  for (const Row& row : rows) EXPECT_NEAR(Token(a, row.token), row.expected, row.tolerance) << row.token;
  bool known = true;
  // An unknown token answers 0 and clears known.
  EXPECT_EQ(TokenValue(a, 9999, &known), 0.0);
  EXPECT_FALSE(known);
}

TEST(AircraftModel, ClockDayOfYearAcrossALeapYear) {
  AircraftState a = DefaultAircraft();
  // 2024 is a leap year, so 31 December is day 366; one second later the clock reads day 1 of
  // 2025, hour 0.
  a.clockStartS = UtcSeconds(2024, 12, 31, 23, 59, 59);
  a.modelTimeS = 0;
  EXPECT_EQ(Token(a, 8), 366);
  a.modelTimeS = 1;
  EXPECT_EQ(Token(a, 8), 1);
  EXPECT_EQ(Token(a, 9), 2025);
  EXPECT_EQ(Token(a, 6), 0);
}

TEST(AircraftModel, ClockMovedBackAcrossTheYear) {
  AircraftState a = DefaultAircraft();
  a.modelTimeS = 1234.7;
  // SetUtcNow sets the clock apart from the model time already run. Moving back an hour from
  // 00:00:10 on 1 January 2017 gives 23:00:10 on day 366 of 2016.
  SetUtcNow(a, UtcSeconds(2017, 1, 1, 0, 0, 10));
  MoveClock(a, -3600);
  EXPECT_EQ(Token(a, 9), 2016);
  EXPECT_EQ(Token(a, 8), 366);   // 31 December of a leap year
  EXPECT_EQ(Token(a, 6), 23);
  EXPECT_EQ(Token(a, 7), 0);
  EXPECT_EQ(Token(a, 5), 10);
  MoveClock(a, 3600);
  EXPECT_EQ(Token(a, 9), 2017);
  EXPECT_EQ(Token(a, 8), 1);
}

TEST(AircraftModel, HeadingHoldTurnsAtStandardRateTheShorterWay) {
  struct Row { double headingDeg, bugDeg, varDeg, seconds, expectedDeg; };
  // The rate is 3 degrees a second. From 90 to 0 takes 30 s, so 40 s ends on the bug. From 10 to
  // 350 the turn goes left 6 degrees in 2 s, to 4.
  const Row rows[] = {
      {90, 0, 0, 1, 87},      // left, 3 deg in a second
      {90, 0, 0, 40, 0},      // reaches the bug and stays on it
      {350, 10, 0, 1, 353},   // right across north
      {10, 350, 0, 2, 4},     // left across north
      {90, 0, 16, 100, 16},   // bug magnetic: true target = bug + variation
  };
  for (const Row& row : rows) {
    AircraftState a = DefaultAircraft();
    a.trueHeadingDeg = row.headingDeg;
    a.headingBugDeg = row.bugDeg;
    a.magVarDeg = row.varDeg;
    a.headingHold = 1;
    StepAircraft(a, row.seconds);
    EXPECT_NEAR(a.trueHeadingDeg, row.expectedDeg, 1e-9) << row.headingDeg << " to " << row.bugDeg;
  }
}

TEST(AircraftModel, PositionFollowsTheGroundVector) {
  AircraftState a = DefaultAircraft();
  a.latDeg = 0.0;
  a.lonDeg = 10.0;
  a.trueHeadingDeg = 0.0;
  a.trueAirspeedKt = 60.0;
  // 60 kt for an hour covers 60 NM north.
  StepAircraft(a, 3600.0);
  EXPECT_NEAR(a.latDeg, 1.0, 1e-9);  // 60 NM north is one degree
  EXPECT_NEAR(a.lonDeg, 10.0, 1e-9);
  // At latitude 60 a degree of longitude is half as long (cos 60 = 0.5), so 30 NM east covers one
  // degree.
  a.latDeg = 60.0;
  a.trueHeadingDeg = 90.0;
  StepAircraft(a, 1800.0);  // 30 NM east at latitude 60: one degree of longitude
  EXPECT_NEAR(a.lonDeg, 11.0, 1e-6);
  // On the ground the position stays put and the north velocity token reads 0.
  a.onGround = 1;
  StepAircraft(a, 3600.0);
  EXPECT_NEAR(a.lonDeg, 11.0, 1e-6);
  EXPECT_EQ(Token(a, 554), 0.0);
}

TEST(AircraftModel, HeldStillWithAGroundSpeedAndTrack) {
  AircraftState a = DefaultAircraft();
  a.latDeg = 0.0;
  a.lonDeg = 10.5;
  a.trueHeadingDeg = 90.0;
  // While held, the position does not move, yet the velocity tokens come from the held ground
  // speed and track, split as its cosine and sine.
  a.held = 1;
  a.heldGroundSpeedKt = 120.0;
  a.heldTrackDeg = 100.0;
  StepAircraft(a, 600.0);
  EXPECT_EQ(a.latDeg, 0.0);
  EXPECT_EQ(a.lonDeg, 10.5);
  EXPECT_NEAR(Token(a, 554), 120.0 * std::cos(100.0 * 3.14159265358979 / 180.0) * 1.6878098571, 1e-9);
  EXPECT_NEAR(Token(a, 555), 120.0 * std::sin(100.0 * 3.14159265358979 / 180.0) * 1.6878098571, 1e-9);
  EXPECT_EQ(Token(a, 86), 90.0);   // the heading stays apart from the track
}

TEST(AircraftModel, TheClockSetToAUtcTimeRunsOn) {
  AircraftState a = DefaultAircraft();
  StepAircraft(a, 100.0);
  // The 100 s already run do not shift the set time. 29 February 2016 is day 60 (31 + 29), and 31
  // s past 23:59:30 is 00:00:01 on day 61.
  SetUtcNow(a, UtcSeconds(2016, 2, 29, 23, 59, 30));
  EXPECT_EQ(Token(a, 8), 60);   // 29 February
  EXPECT_EQ(Token(a, 7), 59);
  EXPECT_EQ(Token(a, 5), 30);
  StepAircraft(a, 31.0);
  EXPECT_EQ(Token(a, 8), 61);
  EXPECT_EQ(Token(a, 6), 0);
  EXPECT_EQ(Token(a, 5), 1);
}

}  // namespace
