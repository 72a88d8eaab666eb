// The flight timer: flight time while the aircraft moves at 30 knots or more,
// and the departure time at which it started.
#pragma once

#include <cstdint>

#include "engine/sim_clock.h"

constexpr int FLIGHT_TIMER_MIN_SPEED_KT = 30;
constexpr int32_t FLIGHT_TIME_MAX_HOURS = 99;
// A clock step between two samples beyond this is the simulator's clock set
// or jumped, not time flown (a tick is half a second, at most 128 simulator
// seconds a second under time acceleration).
constexpr int64_t FLIGHT_TIMER_MAX_STEP_SEC = 900;

enum FlightTimerResult : int { TIMER_FLIGHT_TIME = 0, TIMER_DEPARTURE_TIME = 1 };

// Navigator thread.
struct FlightTimerState {
  int32_t timerRunning = 0;          // 1 from the first tick at 30 kt to the first below it
  DateTimeFields flightTime = {};    // hour 0..99, minute, second; the date fields stay 0
  DateTimeFields departureTime = {}; // simulator time when the timer started
  DateTimeFields lastSample = {};    // simulator time of the last accumulation
};
extern FlightTimerState flightTimer;

// Advances the timer; departureTime when which is TIMER_DEPARTURE_TIME, else
// flightTime; null below 30 knots.
const DateTimeFields* UpdateFlightTimer(int which);
