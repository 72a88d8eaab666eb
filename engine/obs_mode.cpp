// OBS mode, its course and the CDI scale.
#include "engine/obs_mode.h"

#include <cmath>

#include "engine/great_circle.h"

ObsState obsState;

double FoldObsCourse(double deg) {
  // fmod keeps the sign of deg, so a negative course also needs 360 added. For example, -30 gives
  // 330 and 725 gives 5, while exactly 360 stays 360.
  if (deg > 360.0) deg = std::fmod(deg, 360.0);
  if (deg < 0.0) deg = std::fmod(deg, 360.0) + 360.0;
  return deg;
}

int IsObsMode() { return obsState.obsMode; }

int ObsCourse() {
  double c = obsState.obsCourseDeg;
  // The course is truncated, so 359.7 reads as 359. NaN or a value outside the range reads as 0.
  return std::isfinite(c) && c >= 0.0 && c <= 360.0 ? static_cast<int>(c) : 0;
}

int ObsCourseRounded() { return RoundBearing(ObsCourse()); }

double CdiScaleNm() {
  int i = obsState.cdiScaleIndex;
  return CDI_SCALE_TABLE[i >= 0 && i < CDI_SCALE_COUNT ? i : 0];
}

void ObsIncrement() { obsState.obsCourseDeg = FoldObsCourse(obsState.obsCourseDeg + 1.0); }

void ObsDecrement() { obsState.obsCourseDeg = FoldObsCourse(obsState.obsCourseDeg - 1.0); }

void StepCdiScale(int step) {
  // Adding CDI_SCALE_COUNT before the modulo keeps a -1 step from index 0 in range: (0 - 1 + 3) %
  // 3 = 2.
  obsState.cdiScaleIndex = (obsState.cdiScaleIndex + step + CDI_SCALE_COUNT) % CDI_SCALE_COUNT;
}

void ResetObsMode() {
  obsState.cdiScaleIndex = 0;
  obsState.obsMode = 0;
}
