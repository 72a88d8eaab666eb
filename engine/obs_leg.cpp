// OBS mode entered and left on the active leg, and the course selected.
#include "engine/obs_leg.h"

#include <cmath>

#include "engine/active_leg.h"
#include "engine/navigation.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"
#include "shell/message_queue.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

namespace {

const char OBS_MESSAGE[] = {'O', 'B', 'S', ' ', 'W', 'P', 'T', ' ', static_cast<char>(GLYPH_ARROW),
                            ' ', '2', '0', '0', 'N', 'M', '\0'};

// Only a leg whose distance exceeds OBS_MESSAGE_NM queues the message. A null leg queues nothing,
// so SetObsCourse can pass GetActiveLeg() without checking it.
void PushMessageBeyond200(const ActiveLeg* leg) {
  if (leg && leg->distanceNm > OBS_MESSAGE_NM) MessageQueue::Push(OBS_MESSAGE);
}

}  // namespace

void SetObsMode(int mode) {
  if (mode == 1) {
    const ActiveLeg* leg = GetActiveLeg();
    if (!leg) {
      StatusLine::Command(STATUS_SHOW_TEXT, "NO ACTV WPT");
      return;
    }
    // The OBS course starts as the leg's desired track folded into 0..360. The direct-to then
    // restarts the leg from the present position to the same TO slot.
    obsState.obsCourseDeg = FoldObsCourse(leg->desiredTrack);
    obsState.obsMode = 1;
    PushMessageBeyond200(leg);
    ActivateDirectTo(leg->toSlot);
  } else if (mode == 0) {
    obsState.obsMode = 0;
    if (!activeLeg.legActive) return;
    // When OBS mode is left, the leg's start moves to the present position and the course is held,
    // so the leg no longer runs from its old FROM point.
    double lat = 0.0, lon = 0.0;
    PresentPosition(&lat, &lon);
    activeLeg.leg.fromLat = lat;
    activeLeg.leg.fromLon = lon;
    activeLeg.leg.courseMode = COURSE_HELD;
  }
}

void SetObsCourse(double courseDeg) {
  // A NaN or infinite course is ignored, since FoldObsCourse would pass it through unchanged.
  if (!std::isfinite(courseDeg)) return;
  obsState.obsCourseDeg = FoldObsCourse(courseDeg);
  PushMessageBeyond200(GetActiveLeg());
}
