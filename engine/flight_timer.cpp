// The flight timer, advanced from the simulator's clock at every device tick.
#include "engine/flight_timer.h"

#include "engine/great_circle.h"
#include "engine/sim_vars.h"

FlightTimerState flightTimer;

namespace {

constexpr int32_t UNITS_PER_NEXT = 60;   // seconds per minute, minutes per hour

// Adds a step with carries: 59 s plus 2 s gives 1 s and carries a minute; past 99 hours the time
// holds at 99:59:59.
void Accumulate(const DateTimeFields& step) {
  DateTimeFields& t = flightTimer.flightTime;
  int32_t carry = 0;
  t.second += step.second;
  if (t.second > UNITS_PER_NEXT - 1) {
    t.second -= UNITS_PER_NEXT;
    carry = 1;
  }
  t.minute += carry + step.minute;
  carry = 0;
  if (t.minute > UNITS_PER_NEXT - 1) {
    t.minute -= UNITS_PER_NEXT;
    carry = 1;
  }
  t.hour += carry + step.hour;
  if (t.hour > FLIGHT_TIME_MAX_HOURS) {
    t.hour = FLIGHT_TIME_MAX_HOURS;
    t.minute = UNITS_PER_NEXT - 1;
    t.second = UNITS_PER_NEXT - 1;
  }
}

bool SameTimeOfDay(const DateTimeFields& a, const DateTimeFields& b) {
  return a.hour == b.hour && a.minute == b.minute && a.second == b.second;
}

}  // namespace

const DateTimeFields* UpdateFlightTimer(int which) {
  // Below 30 kt the timer stops and flight time returns to zero, while departureTime keeps its
  // last value.
  if (GroundSpeedRounded(NM_KM_DOUBLE) < FLIGHT_TIMER_MIN_SPEED_KT) {
    flightTimer.timerRunning = 0;
    flightTimer.flightTime.hour = flightTimer.flightTime.minute = flightTimer.flightTime.second = 0;
    return nullptr;
  }
  // The first tick at speed starts from zero and marks departure at the current simulator time.
  if (!flightTimer.timerRunning) {
    flightTimer.timerRunning = 1;
    flightTimer.flightTime = DateTimeFields{};
    ReadSimDateTime(&flightTimer.lastSample);
    flightTimer.departureTime = flightTimer.lastSample;
  } else {
    DateTimeFields now = {};
    ReadSimDateTime(&now);
    // A tick within the same simulator second adds nothing and leaves lastSample unchanged.
    if (!SameTimeOfDay(now, flightTimer.lastSample)) {
      const DateTimeFields step = *ElapsedTime(now, flightTimer.lastSample);
      // A step larger than the limit is not counted, but lastSample still moves, so the next step
      // is measured from the new time.
      if (SecondsOfDay(step) <= FLIGHT_TIMER_MAX_STEP_SEC) Accumulate(step);
      flightTimer.lastSample = now;
    }
  }
  return which == TIMER_DEPARTURE_TIME ? &flightTimer.departureTime : &flightTimer.flightTime;
}
