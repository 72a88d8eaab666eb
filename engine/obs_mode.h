// OBS mode: leg or OBS mode, the selected course and the CDI scale, with the
// steps that change them (engine/obs_leg.h switches the mode on the active
// leg). Navigator thread (the drawing reads the scale).
#pragma once

#include <cstdint>

constexpr int CDI_SCALE_COUNT = 3;
constexpr double OBS_MESSAGE_NM = 200.0;       // a farther waypoint queues the OBS message

// The full scale of the CDI, nautical miles; the last is single precision.
constexpr double CDI_SCALE_TABLE[CDI_SCALE_COUNT] = {5.0, 1.0, static_cast<double>(0.3f)};

// OBS mode; navigator thread (the scale index is also read by the drawing).
struct ObsState {
  int32_t obsMode = 0;           // 1 OBS mode, 0 leg mode
  double obsCourseDeg = 0.0;     // selected course, 0..360, may carry a fraction
  int32_t cdiScaleIndex = 0;     // into CDI_SCALE_TABLE
};
extern ObsState obsState;

// Above 360 less 360, below 0 plus 360, for any distance outside; 360 stays.
double FoldObsCourse(double deg);
int IsObsMode();          // 1 OBS mode, 0 leg mode
int ObsCourse();          // whole degrees, truncated; 0 for a course outside 0..360
int ObsCourseRounded();   // the course rounded as bearings are
double CdiScaleNm();      // the CDI's full scale, nm; the first for an index outside the table
// The selected course one degree up or down, folded by FoldObsCourse.
void ObsIncrement();
void ObsDecrement();
// The next (+1) or previous (-1) CDI scale, round the table.
void StepCdiScale(int step);
// Leg mode at the first scale (the course is kept).
void ResetObsMode();
