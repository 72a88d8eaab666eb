// OBS mode with its course and the CDI scale, and the MOD pages of the left
// side: MOD 1 (leg mode) and MOD 2 (OBS mode), the scale and the course
// changed in cursor mode, and ENT switching between the two modes.
#pragma once

#include <cstdint>

constexpr int32_t MOD_IDLE_MASK = 0x18380;     // ENT, both left inner, CLR, CRSR
constexpr int32_t MOD_CURSOR_MASK = 0x1B380;   // and both left outer
constexpr int MOD_FIRST_PAGE = 1;
constexpr int MOD_LAST_PAGE = 2;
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

// The MOD pages; navigator thread.
struct ModPageState {
  int32_t modPage = MOD_FIRST_PAGE;   // 1 or 2
  int32_t cursorOn = 0;
  int32_t obsFieldSelected = 0;       // the inner knob steps the course
  int32_t cdiFieldSelected = 0;       // the inner knob steps the scale
  int32_t modKeyMask = MOD_IDLE_MASK;
};
extern ModPageState modPage;

int IsObsMode();
int ObsCourse();          // whole degrees, truncated
int ObsCourseRounded();   // the course rounded as bearings are
double CdiScaleNm();
// 1 enters OBS mode on the active leg, 0 leaves it; other values do nothing.
void SetObsMode(int mode);
// The course (folded into 0..360) and the message for a TO beyond 200 NM.
void SetObsCourse(double courseDeg);
void ObsIncrement();
void ObsDecrement();

namespace ModPage {

int HandleEvent(int event);
int Accepts(int key);
void RenderLeg();
void RenderObs();

}  // namespace ModPage
