// The simulator's date from its day of the year, arrival and elapsed times,
// and the flight timer driven through the simulator's clock and speed.
#include "engine/sim_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/flight_timer.h"
#include "testing/engine_world.h"

namespace {

// The simulator's clock entries.
void SetClock(int year, int dayOfYear, int hour, int minute, int second) {
  // Every value goes in as a double, so the tests below can also feed fractions, NaN and huge
  // numbers. The day is the day of the year, counted from 1.
  SetSimVar(SIMVAR_ZULU_YEAR, year);
  SetSimVar(SIMVAR_ZULU_DAY, dayOfYear);
  SetSimVar(SIMVAR_ZULU_HOUR, hour);
  SetSimVar(SIMVAR_ZULU_MINUTE, minute);
  SetSimVar(SIMVAR_SECOND, second);
}

// A ground speed due north.
void SetSpeedKt(double kt) { HoldAircraft(47.0, -122.0, kt, 0.0); }

using SimDate = EngineWorld;
using SimClock = EngineWorld;

// The expected result of ReadSimDateTime for one clock setting, with the month counted from 0 and
// the day of the month from 1.
struct DateRow {
  int year;
  int dayOfYear;
  int month;  // 0..11
  int day;
};

// Dates by hand from the calendar of each year.
const DateRow DATE_ROWS[] = {
    {2015, 1, 0, 1},     {2015, 59, 1, 28},   {2015, 60, 2, 1},   {2015, 365, 11, 31},
    {2015, 366, 0, 1},   // no such day: 1 January, as a day past the table
    {2016, 1, 0, 1},     {2016, 59, 1, 28},   {2016, 60, 1, 29},  {2016, 61, 2, 1},
    {2016, 365, 11, 30}, {2016, 366, 11, 31},
    {2000, 60, 1, 29},   {1900, 60, 2, 1},    {2100, 366, 0, 1},  {2400, 366, 11, 31},
    {2016, 0, 0, 1},     {2016, -3, 0, 1},    {2016, 367, 0, 1},  {2015, 100000, 0, 1},
};

// The rows follow the Gregorian leap rule. Day 60 is 29 February in 2016 and 2000, but 1 March in
// 1900. Day 366 is 31 December in 2016 and 2400, but 1 January in 2100 and 2015. A day of 0, a
// negative day, day 367 or day 100000 all give 1 January.
TEST_F(SimDate, MonthAndDayFromTheDayOfTheYear) {
  for (const DateRow& row : DATE_ROWS) {
    SetClock(row.year, row.dayOfYear, 8, 10, 0);
    DateTimeFields t = {};
    ReadSimDateTime(&t);
    EXPECT_EQ(t.year, row.year) << row.year << " day " << row.dayOfYear;
    EXPECT_EQ(t.month, row.month) << row.year << " day " << row.dayOfYear;
    EXPECT_EQ(t.day, row.day) << row.year << " day " << row.dayOfYear;
  }
}

// Fractions are truncated, not rounded: 59.9 seconds read as 59 and 7.99 minutes as 7. Day 23
// becomes month 0, day 23.
TEST_F(SimDate, TimeOfDayTruncatedAndOddValuesKeptInRange) {
  SetClock(2015, 23, 8, 10, 0);
  SetSimVar(SIMVAR_SECOND, 59.9);
  SetSimVar(SIMVAR_ZULU_MINUTE, 7.99);
  DateTimeFields t = {};
  ReadSimDateTime(&t);
  EXPECT_EQ(t.hour, 8);
  EXPECT_EQ(t.minute, 7);
  EXPECT_EQ(t.second, 59);
  EXPECT_EQ(t.month, 0);
  EXPECT_EQ(t.day, 23);

  // A NaN day falls back to 1 January, and a year of 1e300 is clamped to INT32_MAX instead of
  // overflowing the int.
  SetSimVar(SIMVAR_ZULU_DAY, 0.0 / 0.0);
  SetSimVar(SIMVAR_ZULU_YEAR, 1e300);
  ReadSimDateTime(&t);
  EXPECT_EQ(t.month, 0);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.year, INT32_MAX);
}

// The hour and minute passed in are an offset added to the simulator's clock, wrapped to 24 hours.
// For example, 1:30 at 23:45 is 25:15, which gives 1:15. The passed seconds and date stay as they
// are, and the clock's 42 seconds play no part.
TEST_F(SimClock, ArrivalTimeFromAnOffset) {
  struct Row {
    int offsetHour, offsetMinute, nowHour, nowMinute, hour, minute;
  };
  const Row rows[] = {
      {1, 30, 23, 45, 1, 15},
      {25, 0, 10, 0, 11, 0},
      {0, 0, 0, 0, 0, 0},
      {0, 59, 0, 1, 1, 0},
      {48, 10, 23, 50, 0, 0},   // 72:00 -> (72 - 24) mod 24
  };
  for (const Row& row : rows) {
    SetClock(2015, 23, row.nowHour, row.nowMinute, 42);
    // The initializer order is year, month, day, hour, minute, second, as the checks on day 6 and
    // second 7 confirm.
    DateTimeFields t = {2015, 5, 6, row.offsetHour, row.offsetMinute, 7};
    AddTimeOffset(&t);
    EXPECT_EQ(t.hour, row.hour) << row.offsetHour << ":" << row.offsetMinute << " at " << row.nowHour;
    EXPECT_EQ(t.minute, row.minute) << row.offsetHour << ":" << row.offsetMinute << " at " << row.nowHour;
    EXPECT_EQ(t.second, 7);
    EXPECT_EQ(t.day, 6);
  }
}

// When the current time is earlier in the day than the start, the difference runs through
// midnight. From 23:59:50 to 00:00:10 is 20 s, and from 11:00 to 10:00 is 23 h.
TEST_F(SimClock, ElapsedTimeOverMidnight) {
  struct Row {
    DateTimeFields start, now;
    int hour, minute, second;
  };
  const Row rows[] = {
      {{0, 0, 0, 23, 59, 50}, {0, 0, 0, 0, 0, 10}, 0, 0, 20},
      {{0, 0, 0, 10, 0, 0}, {0, 0, 0, 12, 30, 0}, 2, 30, 0},
      {{0, 0, 0, 10, 59, 59}, {0, 0, 0, 11, 0, 0}, 0, 0, 1},
      {{0, 0, 0, 11, 0, 0}, {0, 0, 0, 10, 0, 0}, 23, 0, 0},
      {{0, 0, 0, 8, 10, 0}, {0, 0, 0, 8, 10, 0}, 0, 0, 0},
  };
  for (const Row& row : rows) {
    const DateTimeFields* e = ElapsedTime(row.now, row.start);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->hour, row.hour) << row.start.hour << ":" << row.start.minute;
    EXPECT_EQ(e->minute, row.minute) << row.start.hour << ":" << row.start.minute;
    EXPECT_EQ(e->second, row.second) << row.start.hour << ":" << row.start.minute;
  }
}

// The flight timer is global state. It is reset both before and after each test so a running timer
// cannot carry over. The clock starts at 22:00:00 on day 366 of 2016, which is 31 December.
class FlightTimer : public EngineWorld {
 protected:
  void SetUp() override {
    EngineWorld::SetUp();
    flightTimer = FlightTimerState{};
    SetClock(2016, 366, 22, 0, 0);
  }
  void TearDown() override {
    flightTimer = FlightTimerState{};
    EngineWorld::TearDown();
  }

  // The clock set to a second of the day, on the given day of the year.
  static void SetSecondOfDay(int64_t second, int dayOfYear = 366) {
    // Splits a second of the day into clock fields. For example, 22*3600 + 5*60 + 30 = 79530 gives
    // 22:05:30.
    SetClock(2016, dayOfYear, static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                         static_cast<int>(second % 60));
  }

  // The flight time comes back as a duration, with year, month and day left at 0.
  static void ExpectFlightTime(int hour, int minute, int second) {
    const DateTimeFields* t = UpdateFlightTimer(TIMER_FLIGHT_TIME);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->hour, hour);
    EXPECT_EQ(t->minute, minute);
    EXPECT_EQ(t->second, second);
    EXPECT_EQ(t->year, 0);
    EXPECT_EQ(t->month, 0);
    EXPECT_EQ(t->day, 0);
  }
};

// At 29 kt no timer runs and both queries return null. At 30 kt the timer starts, and the
// departure time is the clock of that same tick, 22:05:30 on 31 December. Later, 22:06:15 gives 45
// s flown while the departure stays at minute 5.
TEST_F(FlightTimer, StartsAtThirtyKnotsWithTheDepartureTimeOfThatTick) {
  SetSpeedKt(29.0);
  EXPECT_EQ(UpdateFlightTimer(TIMER_FLIGHT_TIME), nullptr);
  EXPECT_EQ(UpdateFlightTimer(TIMER_DEPARTURE_TIME), nullptr);
  EXPECT_EQ(flightTimer.timerRunning, 0);

  SetSecondOfDay(22 * 3600 + 5 * 60 + 30);
  SetSpeedKt(30.0);
  const DateTimeFields* departure = UpdateFlightTimer(TIMER_DEPARTURE_TIME);
  ASSERT_NE(departure, nullptr);
  EXPECT_EQ(flightTimer.timerRunning, 1);
  EXPECT_EQ(departure->year, 2016);
  EXPECT_EQ(departure->month, 11);
  EXPECT_EQ(departure->day, 31);
  EXPECT_EQ(departure->hour, 22);
  EXPECT_EQ(departure->minute, 5);
  EXPECT_EQ(departure->second, 30);
  ExpectFlightTime(0, 0, 0);

  SetSecondOfDay(22 * 3600 + 6 * 60 + 15);
  ExpectFlightTime(0, 0, 45);
  EXPECT_EQ(UpdateFlightTimer(TIMER_DEPARTURE_TIME)->minute, 5);
}

// The start is 23:30:00, and the clock advances in 64-second steps up to start + 3584, then by one
// 16-second step to 00:30:00. The day also wraps from 366 to 1, yet the total is exactly one hour.
TEST_F(FlightTimer, AnHourAtTimeAccelerationOverMidnight) {
  SetSpeedKt(120.0);
  const int64_t start = 23 * 3600 + 30 * 60;
  SetSecondOfDay(start);
  ExpectFlightTime(0, 0, 0);
  // 64 simulator seconds a tick, as at 128 times half a second, then the rest.
  for (int64_t t = start + 64; t < start + 3600; t += 64) {
    // The modulo wraps the clock past midnight, just as the simulator's seconds of the day do.
    SetSecondOfDay(t % 86400);
    ASSERT_NE(UpdateFlightTimer(0), nullptr);
  }
  SetSecondOfDay((start + 3600) % 86400, 1);
  ExpectFlightTime(1, 0, 0);
}

// Dropping below 30 kt clears the flight time. Starting again at 36900 s (10:15:00) counts from
// zero and records minute 15 as the new departure.
TEST_F(FlightTimer, BelowThirtyKnotsClearsAndTheNextStartTakesANewDeparture) {
  SetSpeedKt(90.0);
  SetSecondOfDay(36000);
  UpdateFlightTimer(0);
  SetSecondOfDay(36000 + 600);
  ExpectFlightTime(0, 10, 0);

  SetSpeedKt(29.0);
  EXPECT_EQ(UpdateFlightTimer(0), nullptr);
  EXPECT_EQ(flightTimer.flightTime.minute, 0);

  SetSecondOfDay(36000 + 900);
  SetSpeedKt(30.0);
  ExpectFlightTime(0, 0, 0);
  EXPECT_EQ(UpdateFlightTimer(TIMER_DEPARTURE_TIME)->minute, 15);
}

// A step backwards, or a forward step larger than FLIGHT_TIMER_MAX_STEP_SEC, adds nothing, and
// counting resumes from the new clock. The last step moves 0:10:05 to 0:25:05, so this test takes
// the limit as 900 s.
TEST_F(FlightTimer, ClockSetBackOrJumpedAddsNothing) {
  SetSpeedKt(120.0);
  SetSecondOfDay(36000);
  UpdateFlightTimer(0);
  SetSecondOfDay(36000 + 600);
  ExpectFlightTime(0, 10, 0);

  SetSecondOfDay(36000 + 600 - 3600);    // set back an hour
  ExpectFlightTime(0, 10, 0);
  SetSecondOfDay(36000 + 605 - 3600);
  ExpectFlightTime(0, 10, 5);

  SetSecondOfDay(36000 + 605 - 3600 - 1);  // one second back
  ExpectFlightTime(0, 10, 5);
  SetSecondOfDay(36000 + 605 + 7200);    // forward two hours
  ExpectFlightTime(0, 10, 5);
  SetSecondOfDay(36000 + 605 + 7200 + FLIGHT_TIMER_MAX_STEP_SEC);   // the largest step still flown
  ExpectFlightTime(0, 25, 5);
}

// 99:59:30 plus 20 s gives 99:59:50. Another 20 s would pass 100 hours, so the time is held at
// 99:59:59 and stays there through the 660 s that follow.
TEST_F(FlightTimer, HeldAt99Hours59Minutes59Seconds) {
  SetSpeedKt(120.0);
  SetSecondOfDay(36000);
  UpdateFlightTimer(0);
  flightTimer.flightTime.hour = 99;
  flightTimer.flightTime.minute = 59;
  flightTimer.flightTime.second = 30;
  SetSecondOfDay(36000 + 20);
  ExpectFlightTime(99, 59, 50);
  SetSecondOfDay(36000 + 40);
  ExpectFlightTime(99, 59, 59);
  SetSecondOfDay(36000 + 700);
  ExpectFlightTime(99, 59, 59);
}

}  // namespace
