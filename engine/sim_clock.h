// The simulator's UTC date and time, arrival times from an offset and the
// difference of two times of day.
#pragma once

#include <cstdint>

struct DateTimeFields {
  int32_t year;
  int32_t month;    // 0..11
  int32_t day;      // day of the month, from 1
  int32_t hour;
  int32_t minute;
  int32_t second;
};

constexpr int MONTH_COUNT = 12;
constexpr int32_t MONTH_DAYS[MONTH_COUNT] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t LEAP_FEBRUARY_DAYS = 29;

// Gregorian: every fourth year, but of the centuries only every fourth.
bool IsLeapYear(int32_t year);

// Month (0..11) and day of the month of a 1-based day of the year. A day
// below 1 or past the year's last day gives 1 January.
void MonthAndDayOf(int32_t year, int32_t dayOfYear, int32_t* month, int32_t* day);

// The simulator's UTC date and time.
void ReadSimDateTime(DateTimeFields* out);

// Adds the simulator's time of day to the offset in t's hour and minute,
// giving an arrival time of day; t's other fields stay.
void AddTimeOffset(DateTimeFields* t);

// now - start in hours, minutes and seconds, over midnight when now is earlier.
// The result is ElapsedTime's own record, overwritten by the next call.
const DateTimeFields* ElapsedTime(const DateTimeFields& now, const DateTimeFields& start);

// Seconds of a time of day (hour, minute, second).
int64_t SecondsOfDay(const DateTimeFields& t);
