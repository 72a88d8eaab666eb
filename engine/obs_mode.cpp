// OBS mode, its course and the CDI scale.
#include "engine/obs_mode.h"

#include <cmath>

#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/great_circle.h"
#include "engine/sim_vars.h"
#include "shell/message_queue.h"
#include "shell/text_screen.h"
#include "shell/status_line.h"

ObsState obsState;

namespace {

const char OBS_MESSAGE[] = {'O', 'B', 'S', ' ', 'W', 'P', 'T', ' ', static_cast<char>(GLYPH_ARROW),
                            ' ', '2', '0', '0', 'N', 'M', '\0'};

// Above 360 less 360, below 0 plus 360, for any distance outside; 360 stays.
double FoldCourse(double deg) {
  if (deg > 360.0) deg = std::fmod(deg, 360.0);
  if (deg < 0.0) deg = std::fmod(deg, 360.0) + 360.0;
  return deg;
}

void PushMessageBeyond200(const ActiveLeg* leg) {
  if (leg && leg->distanceNm > OBS_MESSAGE_NM) MessageQueue::Push(OBS_MESSAGE);
}

}  // namespace

int IsObsMode() { return obsState.obsMode; }

int ObsCourse() {
  double c = obsState.obsCourseDeg;
  return std::isfinite(c) && c >= 0.0 && c <= 360.0 ? static_cast<int>(c) : 0;
}

int ObsCourseRounded() { return RoundBearing(ObsCourse()); }

double CdiScaleNm() {
  int i = obsState.cdiScaleIndex;
  return CDI_SCALE_TABLE[i >= 0 && i < CDI_SCALE_COUNT ? i : 0];
}

void SetObsMode(int mode) {
  if (mode == 1) {
    const ActiveLeg* leg = GetActiveLeg();
    if (!leg) {
      StatusLine::Command(STATUS_SHOW_TEXT, "NO ACTV WPT");
      return;
    }
    obsState.obsCourseDeg = FoldCourse(leg->desiredTrack);
    obsState.obsMode = 1;
    PushMessageBeyond200(leg);
    ActivateDirectTo(leg->toSlot);
  } else if (mode == 0) {
    obsState.obsMode = 0;
    if (!activeLeg.legActive) return;
    double lat = 0.0, lon = 0.0;
    PresentPosition(&lat, &lon);
    activeLeg.leg.fromLat = lat;
    activeLeg.leg.fromLon = lon;
    activeLeg.leg.courseMode = COURSE_HELD;
  }
}

void SetObsCourse(double courseDeg) {
  if (!std::isfinite(courseDeg)) return;
  obsState.obsCourseDeg = FoldCourse(courseDeg);
  PushMessageBeyond200(GetActiveLeg());
}

void ObsIncrement() { obsState.obsCourseDeg = FoldCourse(obsState.obsCourseDeg + 1.0); }

void ObsDecrement() { obsState.obsCourseDeg = FoldCourse(obsState.obsCourseDeg - 1.0); }

void StepCdiScale(int step) {
  obsState.cdiScaleIndex = (obsState.cdiScaleIndex + step + CDI_SCALE_COUNT) % CDI_SCALE_COUNT;
}

void ResetObsMode() {
  obsState.cdiScaleIndex = 0;
  obsState.obsMode = 0;
}
