// The small aircraft model (the stand-in simulator flies it, and so do the
// engine's closed-loop tests): position, speeds, heading, wind, clock
// and autopilot, integrated every frame, and the token values it gives.
#pragma once

#include <cstdint>

struct AircraftState {
  double latDeg;           // north positive
  double lonDeg;           // east positive
  double altitudeFt;
  double trueHeadingDeg;   // 0..360
  double trueAirspeedKt;
  double windFromDeg;      // direction the wind blows from, true
  double windKt;
  double magVarDeg;        // east positive: magnetic = true - variation
  int onGround;            // 1 on the ground
  double kohlsmanInHg;     // altimeter setting
  int64_t clockStartS;     // UTC seconds since 1970 at model time 0
  double modelTimeS;       // model seconds run
  double timeScale;        // model seconds per real second
  int apFlag103;           // the three autopilot conditions
  int apFlag848;
  int apFlag106;
  int headingHold;         // 1: turn toward the heading bug
  double headingBugDeg;    // magnetic, set by key event 66042
  double turnRateDegPerS;  // heading hold's turn rate; 0 is the standard rate
  int held;                // 1: the position stays while the ground velocity below is reported
  double heldGroundSpeedKt;
  double heldTrackDeg;     // true
};

constexpr double STANDARD_TURN_DEG_PER_S = 3.0;
constexpr double KT_TO_FTPS = 1.6878098571;

// Level at 3000 ft over 47N 122W, true heading 090 at 120 kt, altimeter 29.92,
// calm, its clock at 2015-01-23 08:10:00 UTC running at real time.
AircraftState DefaultAircraft();

// Advances the model by dt real seconds.
void StepAircraft(AircraftState& state, double dtRealS);

// Ground velocity in knots, north and east components (the held one while held).
void GroundVelocityKt(const AircraftState& state, double* northKt, double* eastKt);

// The value of a simulator token as the module reads it; known false for
// tokens the model does not keep (the value is then 0).
double TokenValue(const AircraftState& state, int32_t token, bool* known);

// Whole seconds since 1970 for a UTC date and time.
int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second);

// The model's clock reads this UTC time now and runs on from it.
void SetUtcNow(AircraftState& state, int64_t utcSeconds);
// The clock moved by a number of seconds (negative: set back).
void MoveClock(AircraftState& state, int64_t seconds);
