// Simulator variable values written straight into the table the accessors
// read, for tests of the code that reads them.
#pragma once

#include "engine/sim_vars.h"

namespace sim_values {

inline void Set(SimVarIndex index, double value) { simVarTable.values[index].store(value); }

inline void Clear() {
  for (int i = 0; i < SIMVAR_COUNT; ++i) Set(static_cast<SimVarIndex>(i), 0.0);
}

// Degrees into the simulator's units.
inline void SetPositionDeg(double latDeg, double lonDeg) {
  Set(SIMVAR_LATITUDE, latDeg * 40007000.0 / 360.0);
  Set(SIMVAR_LONGITUDE, lonDeg / 360.0 * 281474976710656.0);   // 2^48
}

// A ground speed due north, knots of 1.852 km.
inline void SetNorthSpeedKt(double kt) {
  Set(SIMVAR_VEL_NORTH, kt * 1.852 / 1.09728);
  Set(SIMVAR_VEL_EAST, 0.0);
}

inline void SetAltitudeFt(double feet) { Set(SIMVAR_ALTITUDE_M, feet * 0.3048); }

inline void SetClock(int year, int dayOfYear, int hour, int minute, int second) {
  Set(SIMVAR_ZULU_YEAR, year);
  Set(SIMVAR_ZULU_DAY, dayOfYear);
  Set(SIMVAR_ZULU_HOUR, hour);
  Set(SIMVAR_ZULU_MINUTE, minute);
  Set(SIMVAR_SECOND, second);
}

}  // namespace sim_values
