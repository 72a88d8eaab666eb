// The small aircraft model that the stand-in simulator and the closed-loop
// engine tests fly, and the token values it gives the module.
#include "testing/aircraft_model.h"

#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double DEG = PI / 180.0;
constexpr double FT_TO_M = 0.3048;
// 360 degrees of latitude span 40007000 units: 47 degrees is about 5223136 units.
constexpr double LATITUDE_UNITS_PER_DEG = 40007000.0 / 360.0;
// 180 degrees is 2^47 units.
constexpr double LONGITUDE_UNITS_PER_DEG = 281474976710656.0 / 360.0;  // 2^48 / 360

double Fold360(double deg) {
  // fmod keeps the dividend's sign: -30 stays -30 here and becomes 330 below.
  deg = std::fmod(deg, 360.0);
  return deg < 0 ? deg + 360.0 : deg;
}

// 190 folds to -170; exactly 180 stays 180.
double Fold180(double deg) {
  deg = Fold360(deg);
  return deg > 180.0 ? deg - 360.0 : deg;
}

bool IsLeap(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Counts days from 1970-01-01 using 400-year eras and years that start in March, so the leap day
// falls last. For 1970-01-01: y=1969, era 4, yoe 369, doy 306, doe 135080, and
// 584388+135080-719468 gives 0.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct UtcFields {
  int64_t year;
  int dayOfYear;  // 1-based
  int hour, minute, second;
};

// Splits into days and seconds of the day, then walks forward year by year from 1970 subtracting
// each year's length; the remaining days plus 1 is the day of the year.
UtcFields FieldsOf(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  if (rest < 0) { rest += 86400; --days; }
  int64_t year = 1970;
  for (;;) {
    int64_t length = IsLeap(year) ? 366 : 365;
    if (days < length) break;
    days -= length;
    ++year;
  }
  return UtcFields{year, static_cast<int>(days) + 1, static_cast<int>(rest / 3600),
                   static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

void TurnTowardBug(AircraftState& state, double dtModelS) {
  // The bug is magnetic; true equals magnetic plus east variation. Bug 90 with variation 10 gives
  // a true target of 100.
  double targetTrue = Fold360(state.headingBugDeg + state.magVarDeg);
  // Fold180 picks the shorter way round: true 350 toward target 10 gives +20, a right turn.
  double error = Fold180(targetTrue - state.trueHeadingDeg);
  double rate = state.turnRateDegPerS > 0.0 ? state.turnRateDegPerS : STANDARD_TURN_DEG_PER_S;
  double step = rate * dtModelS;
  // A target within one step is taken exactly, so the heading never overshoots and swings back.
  if (std::fabs(error) <= step) state.trueHeadingDeg = targetTrue;
  else state.trueHeadingDeg = Fold360(state.trueHeadingDeg + (error > 0 ? step : -step));
}

}  // namespace

int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

void SetUtcNow(AircraftState& state, int64_t utcSeconds) {
  // Chosen so that clockStartS plus the whole model seconds run reads utcSeconds now; the
  // fractional part of modelTimeS is dropped.
  state.clockStartS = utcSeconds - static_cast<int64_t>(state.modelTimeS);
}

void MoveClock(AircraftState& state, int64_t seconds) { state.clockStartS += seconds; }

AircraftState DefaultAircraft() {
  AircraftState state{};
  state.latDeg = 47.0;
  state.lonDeg = -122.0;
  state.altitudeFt = 3000.0;
  state.trueHeadingDeg = 90.0;
  state.trueAirspeedKt = 120.0;
  state.kohlsmanInHg = 29.92;
  state.clockStartS = UtcSeconds(2015, 1, 23, 8, 10, 0);
  state.timeScale = 1.0;
  return state;
}

void GroundVelocityKt(const AircraftState& state, double* northKt, double* eastKt) {
  if (state.held) {
    *northKt = state.heldGroundSpeedKt * std::cos(state.heldTrackDeg * DEG);
    *eastKt = state.heldGroundSpeedKt * std::sin(state.heldTrackDeg * DEG);
    return;
  }
  double airN = state.trueAirspeedKt * std::cos(state.trueHeadingDeg * DEG);
  double airE = state.trueAirspeedKt * std::sin(state.trueHeadingDeg * DEG);
  // The wind is given as the direction it blows from; it pushes toward the opposite direction.
  double toward = (state.windFromDeg + 180.0) * DEG;
  *northKt = airN + state.windKt * std::cos(toward);
  *eastKt = airE + state.windKt * std::sin(toward);
}

void StepAircraft(AircraftState& state, double dtRealS) {
  double dt = dtRealS * state.timeScale;
  state.modelTimeS += dt;
  // The heading turns even on the ground or while held; only the position stays put.
  if (state.headingHold) TurnTowardBug(state, dt);
  if (state.onGround || state.held) return;
  double northKt = 0, eastKt = 0;
  GroundVelocityKt(state, &northKt, &eastKt);
  double hours = dt / 3600.0;
  // Uses 60 nm per degree: 120 kt north for one hour adds 2 degrees.
  state.latDeg += northKt * hours / 60.0;
  double cosLat = std::cos(state.latDeg * DEG);
  // Uses the already moved latitude; near a pole, where the cosine is almost 0, east motion is
  // dropped instead of dividing by it.
  if (std::fabs(cosLat) > 1e-6) state.lonDeg += eastKt * hours / (60.0 * cosLat);
  // A single wrap is enough because one step moves the position far less than 360 degrees.
  if (state.lonDeg > 180.0) state.lonDeg -= 360.0;
  if (state.lonDeg < -180.0) state.lonDeg += 360.0;
}

double TokenValue(const AircraftState& state, int32_t token, bool* known) {
  *known = true;
  double northKt = 0, eastKt = 0;
  GroundVelocityKt(state, &northKt, &eastKt);
  // On the ground the velocity tokens read 0 even when an airspeed is set.
  if (state.onGround) northKt = eastKt = 0;
  UtcFields utc = FieldsOf(state.clockStartS + static_cast<int64_t>(state.modelTimeS));
  switch (token) {
    case 554: return northKt * KT_TO_FTPS;
    case 555: return eastKt * KT_TO_FTPS;
    case 86: return state.trueHeadingDeg;
    // Magnetic equals true minus variation, folded: true 5 with variation 10 reads 355.
    case 81: return Fold360(state.trueHeadingDeg - state.magVarDeg);
    case 82: return state.magVarDeg;
    case 72: return state.lonDeg * LONGITUDE_UNITS_PER_DEG;
    case 71: return state.latDeg * LATITUDE_UNITS_PER_DEG;
    case 6: return utc.hour;
    case 7: return utc.minute;
    case 8: return utc.dayOfYear;
    case 9: return static_cast<double>(utc.year);
    case 5: return utc.second;
    case 60: return state.onGround;
    case 829: return state.altitudeFt * FT_TO_M;
    case 848: return state.apFlag848;
    case 106: return state.apFlag106;
    case 103: return state.apFlag103;
    case 74: return state.altitudeFt;
    case 76: return state.kohlsmanInHg;
    case 344: return state.windFromDeg;
    case 343: return state.windKt;
  }
  *known = false;
  return 0.0;
}
