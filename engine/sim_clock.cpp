// The simulator's clock read into date and time fields, with the arithmetic
// of arrival and elapsed times.
#include "engine/sim_clock.h"

#include "engine/sim_vars.h"
#include "shell/whole_units.h"

namespace {

constexpr int32_t MINUTES_PER_HOUR = 60;
constexpr int32_t SECONDS_PER_MINUTE = 60;
constexpr int32_t HOURS_PER_DAY = 24;

// ElapsedTime's result.
struct ClockState {
  DateTimeFields elapsed = {};   // hour, minute, second of the last difference
};
ClockState clockState;

int32_t MonthDays(int32_t year, int month) {
  // month is 0-based, so 1 is February: 29 days in a leap year, otherwise the table's value.
  return month == 1 && IsLeapYear(year) ? LEAP_FEBRUARY_DAYS : MONTH_DAYS[month];
}

int32_t Int32Of(int64_t value) {
  // Out-of-range values are clamped to the int32 limits rather than wrapped.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

bool IsLeapYear(int32_t year) {
  // For example, 1900 is not a leap year, 2000 is, and 2024 is.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void MonthAndDayOf(int32_t year, int32_t dayOfYear, int32_t* month, int32_t* day) {
  int32_t d = dayOfYear;
  // The loop subtracts each month's length in turn. Day 60 of a leap year leaves 29 after January,
  // which fits February, giving month 1 day 29. Day 0, a negative day or a day past the year's end
  // falls through to 1 January.
  for (int m = 0; m < MONTH_COUNT && d >= 1; ++m) {
    if (d <= MonthDays(year, m)) {
      *month = m;
      *day = d;
      return;
    }
    d -= MonthDays(year, m);
  }
  *month = 0;
  *day = 1;
}

void ReadSimDateTime(DateTimeFields* out) {
  out->hour = TruncatedInt32(SimVarValue(SIMVAR_ZULU_HOUR));
  out->minute = TruncatedInt32(SimVarValue(SIMVAR_ZULU_MINUTE));
  out->second = TruncatedInt32(SimVarValue(SIMVAR_SECOND));
  out->year = TruncatedInt32(SimVarValue(SIMVAR_ZULU_YEAR));
  // The simulator gives the day of the year, which is turned into a month and a day of the month.
  MonthAndDayOf(out->year, TruncatedInt32(SimVarValue(SIMVAR_ZULU_DAY)), &out->month, &out->day);
}

void AddTimeOffset(DateTimeFields* t) {
  DateTimeFields now = {};
  ReadSimDateTime(&now);
  int64_t minute = static_cast<int64_t>(t->minute) + now.minute;
  int64_t hour = static_cast<int64_t>(t->hour) + now.hour;
  // At most one hour carries from the minutes. A 45-minute offset at 10:30 gives 75 minutes, which
  // becomes 15 with hour 11.
  if (minute > MINUTES_PER_HOUR - 1) {
    minute -= MINUTES_PER_HOUR;
    hour += 1;
  }
  // Past 23 the hour wraps into the next day, for example 22 + 3 = 25 gives 1. The date is not
  // advanced.
  if (hour > HOURS_PER_DAY - 1) hour = (hour - HOURS_PER_DAY) % HOURS_PER_DAY;
  t->minute = Int32Of(minute);
  t->hour = Int32Of(hour);
}

const DateTimeFields* ElapsedTime(const DateTimeFields& now, const DateTimeFields& start) {
  // The subtraction borrows column by column. For 10:05:10 minus 09:59:50, seconds -40 become 20
  // with a borrow, minutes 5-1-59 become 5 with a borrow, and hours 10-1-9 give 0, so the result
  // is 0:05:20.
  int64_t s = static_cast<int64_t>(now.second) - start.second;
  int64_t borrow = 0;
  if (now.second < start.second) {
    s += SECONDS_PER_MINUTE;
    borrow = 1;
  }
  int64_t m = now.minute - borrow - start.minute;
  if (now.minute - borrow < start.minute) {
    m += MINUTES_PER_HOUR;
    borrow = 1;
  } else {
    borrow = 0;
  }
  int64_t h = now.hour - borrow - start.hour;
  // A negative hour means the start was before midnight. For 00:10:00 minus 23:50:00, the minutes
  // give 20 with a borrow and the hours 0-1-23 = -24 become 0, so the result is 0:20:00.
  if (h < 0) h += HOURS_PER_DAY;
  // Year, month and day are left 0 in the result.
  clockState.elapsed = DateTimeFields{0, 0, 0, Int32Of(h), Int32Of(m), Int32Of(s)};
  return &clockState.elapsed;
}

int64_t SecondsOfDay(const DateTimeFields& t) {
  // The hour is widened to 64 bits before multiplying, so 23:59:59 gives 86399.
  return (static_cast<int64_t>(t.hour) * MINUTES_PER_HOUR + t.minute) * SECONDS_PER_MINUTE + t.second;
}
