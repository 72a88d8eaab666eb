// The steering outputs back to nothing steered (every value 0, no leg), as a
// test fixture leaves them for the next test.
#pragma once

#include "shell/sim_variables.h"

inline void ClearSteeringOutputs() {
  steeringOutputs.crossTrackM = 0;
  steeringOutputs.crossTrackRateKt = 0;
  steeringOutputs.trackAngleErrorDeg = 0;
  steeringOutputs.apHeadingDeg = 0;
  steeringOutputs.legValid = 0;
}
