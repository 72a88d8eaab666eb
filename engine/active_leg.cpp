// The active leg: its setting by kind, the steering outputs with the
// autopilot heading, and the values the CDI drawing and the pages read.
#include "engine/active_leg.h"

#include <cmath>

#include "database/mag_var.h"
#include "engine/great_circle.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"
#include "shell/device_state.h"
#include "shell/text_screen.h"

ActiveLegState activeLeg;
ActiveLegShared activeLegShared;

namespace {

// Autopilot heading.
constexpr double INTERCEPT_MIN_DIST_NM = 11.0;
constexpr double INTERCEPT_MAX_ERROR_DEG = 90.0;
constexpr double INTERCEPT_SMALL_DEG = 5.0;
constexpr double INTERCEPT_FULL_DEG = 25.0;
constexpr double INTERCEPT_GAIN = 3.0;
// Waypoint alert.
constexpr int ALERT_MIN_KT = 30;
constexpr double ALERT_PLAN_S = 20.0;
constexpr double ALERT_OTHER_S = 36.0;
// The self-test figure of the CDI.
constexpr double SELF_TEST_XTK_NM = -2.5;
constexpr double SELF_TEST_SCALE_NM = 5.0;

}  // namespace

// A cleared leg shows at once; an active one only once its steering is
// stored (PublishLegValid), so the simulator never reads the flag with the
// last leg's steering.
void ShareLegCdi() {
  activeLegShared.crossTrackNm.store(activeLeg.leg.crossTrackNm, std::memory_order_relaxed);
  activeLegShared.toFlag.store(activeLeg.leg.toFlag, std::memory_order_relaxed);
  activeLegShared.legActive.store(activeLeg.legActive, std::memory_order_relaxed);
  if (!activeLeg.legActive) steeringOutputs.legValid.store(0, std::memory_order_release);
}

void PublishLegValid() { steeringOutputs.legValid.store(activeLeg.legActive, std::memory_order_release); }

void FillLegDistance(ActiveLeg& leg) {
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  leg.distanceNm = DistanceKm(lat, lon, leg.toLat, leg.toLon) / NM_KM_SINGLE;
}

void CrossTrackByMode(ActiveLeg& leg) {
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  const int obs = IsObsMode();
  if (obs == 0 && leg.courseMode == COURSE_GREAT_CIRCLE) {
    double angle = 0.0, dist = 0.0;
    leg.crossTrackNm =
        CrossTrack(leg.fromLat, leg.fromLon, leg.toLat, leg.toLon, lat, lon, &angle, &dist) / NM_KM_SINGLE;
    const LegGeometry geometry = {leg.fromLat, leg.fromLon,        leg.toLat,
                                  leg.toLon,   leg.legCourseTrue, leg.legLengthKm};
    leg.desiredTrack = DesiredTrackAtAbeam(geometry, angle, dist);
  } else if (obs == 1 || leg.courseMode == COURSE_HELD) {
    if (leg.courseMode != COURSE_HELD) leg.desiredTrack = ObsCourse();
    leg.crossTrackNm = CrossTrackFromCourse(leg.toLat, leg.toLon, lat, lon, leg.desiredTrack) / NM_KM_SINGLE;
  }
}

const ActiveLeg* GetActiveLeg() { return activeLeg.legActive ? &activeLeg.leg : nullptr; }

int ActiveLegKind() {
  if (activeLeg.directToOn) return LEG_DIRECT_TO;
  if (activeLeg.inPlanOn) return LEG_DIRECT_TO_IN_PLAN;
  if (activeLeg.planOn) return LEG_PLAN;
  return LEG_NONE;
}

int LastActivationCode() { return activeLeg.lastActivationCode; }

void ResetActiveLeg() {
  activeLeg.directToOn = 0;
  activeLeg.planOn = 0;
  activeLeg.inPlanOn = 0;
  activeLeg.legActive = 0;
  activeLeg.anticipation.armed = 0;
  ShareLegCdi();
}

void SwitchDirectToKind(int kind) {
  if (!activeLeg.directToOn && !activeLeg.inPlanOn) return;
  if (kind == LEG_DIRECT_TO) {
    activeLeg.directToOn = 1;
    activeLeg.inPlanOn = 0;
  } else if (kind == LEG_DIRECT_TO_IN_PLAN) {
    activeLeg.directToOn = 0;
    activeLeg.inPlanOn = 1;
  }
}

namespace {

// The leg of that kind cleared (a plan leg only while no direct-to is on).
void ClearLegOfKind(int kind) {
  if (kind == LEG_DIRECT_TO) {
    activeLeg.legActive = activeLeg.directToOn = activeLeg.inPlanOn = 0;
  } else if (kind == LEG_PLAN) {
    if (activeLeg.directToOn || activeLeg.inPlanOn) return;
    activeLeg.legActive = activeLeg.planOn = 0;
  } else if (kind == LEG_DIRECT_TO_IN_PLAN) {
    activeLeg.legActive = activeLeg.inPlanOn = activeLeg.directToOn = 0;
  } else {
    return;
  }
  activeLeg.anticipation.armed = 0;
  ShareLegCdi();
}

// The flags of the kind turned on and its activation code kept (an in-plan
// direct-to also notes its FPL 0 slot); false, nothing changed, for a plan leg
// while a direct-to is on (unless that leg holds its course and reads FROM)
// or for another kind.
bool TakeLegKind(const PlanSlot* to, int kind) {
  if (kind == LEG_PLAN) {
    if (activeLeg.directToOn || activeLeg.inPlanOn) {
      const ActiveLeg& now = activeLeg.leg;
      if (!(now.courseMode == COURSE_HELD && now.toFlag == 0)) return false;
      activeLeg.directToOn = activeLeg.inPlanOn = 0;
    }
    activeLeg.planOn = 1;
    activeLeg.lastActivationCode = ACTIVATED_PLAN;
  } else if (kind == LEG_DIRECT_TO) {
    activeLeg.planOn = 0;
    activeLeg.directToOn = 1;
    activeLeg.inPlanOn = 0;
    activeLeg.lastActivationCode = ACTIVATED_DIRECT_TO;
  } else if (kind == LEG_DIRECT_TO_IN_PLAN) {
    activeLeg.planOn = 0;
    activeLeg.inPlanOn = 1;
    activeLeg.directToOn = 0;
    const FlightPlan& plan = Fpl0();
    if (to >= plan.slots && to < plan.slots + PlanSlotsInUse(plan))
      flightPlans.directToIndex = static_cast<int32_t>(to - plan.slots);
    activeLeg.lastActivationCode = ACTIVATED_IN_PLAN;
  } else {
    return false;
  }
  return true;
}

// The leg between the two slots' records, its course mode the OBS mode of now.
void SetLegEndpoints(const PlanSlot& from, const PlanSlot& to) {
  ActiveLeg& leg = activeLeg.leg;
  const PointRecord& a = *from.record;
  const PointRecord& b = *to.record;
  leg.fromLon = a.lon;
  leg.fromLat = a.lat;
  leg.fromIdent = a.ident[0] != '\0' ? &a : nullptr;
  leg.toIdent = &b;
  leg.toLon = b.lon;
  leg.toLat = b.lat;
  leg.legCourseTrue = Bearing(a.lat, a.lon, b.lat, b.lon, 0.0);
  leg.legLengthKm = DistanceKm(a.lat, a.lon, b.lat, b.lon);
  leg.toSlot = &to;
  leg.courseMode = IsObsMode();
}

}  // namespace

bool SetActiveLeg(const PlanSlot* from, const PlanSlot* to, int kind) {
  if (!from && !to) {
    ClearLegOfKind(kind);
    return false;
  }
  if (!from || !to || !from->record || !to->record) return false;
  if (!TakeLegKind(to, kind)) return false;
  SetLegEndpoints(*from, *to);
  activeLeg.legActive = 1;
  ShareLegCdi();
  return true;
}

void ClearBothLegs() {
  SetActiveLeg(nullptr, nullptr, LEG_PLAN);
  SetActiveLeg(nullptr, nullptr, LEG_DIRECT_TO);
}

void UpdateLegSteering(ActiveLeg& leg) {
  CrossTrackByMode(leg);
  const double errorDeg = FoldDifferenceDeg(MagneticTrack() - leg.desiredTrack);
  steeringOutputs.trackAngleErrorDeg.store(errorDeg, std::memory_order_relaxed);
  steeringOutputs.crossTrackM.store(leg.crossTrackNm * NM_KM_SINGLE * 1000.0, std::memory_order_relaxed);
  steeringOutputs.crossTrackRateKt.store(std::sin(errorDeg / STEER_RAD_TO_DEG) * GroundSpeedRounded(NM_KM_SINGLE),
                                         std::memory_order_relaxed);
  ComputeApHeading(leg.distanceNm, leg.desiredTrack, leg.toLat, leg.toLon);
}

int ComputeApHeading(double distNm, double desiredTrack, double toLat, double toLon) {
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  double course = 0.0;
  GreatCircleNm(&course, toLat, toLon, lat, lon);
  double h = FoldBearingDeg(course - SimMagVar());
  // The intercept: the error folded, so that both sides of a leg get it.
  double error = FoldDifferenceDeg(h - desiredTrack);
  if (std::fabs(error) < INTERCEPT_MAX_ERROR_DEG && distNm > INTERCEPT_MIN_DIST_NM) {
    if (std::fabs(error) > INTERCEPT_SMALL_DEG) error = error > 0 ? INTERCEPT_FULL_DEG : -INTERCEPT_FULL_DEG;
    else error *= INTERCEPT_GAIN;
    h = FoldBearingDeg(h + error);
  }
  // The wind: no correction without ground speed; a crosswind beyond it
  // gives the largest correction instead of no number.
  const int knots = GroundSpeedRounded(NM_KM_SINGLE);
  const double windSin = std::sin((SimVarValue(SIMVAR_WIND_DIRECTION) - h) / KERNEL_R3) *
                         SimVarValue(SIMVAR_WIND_SPEED) / (knots > 0 ? knots : 1);
  if (knots > 0 && std::isfinite(windSin))
    h = FoldBearingDeg(h + std::asin(windSin > 1.0 ? 1.0 : (windSin < -1.0 ? -1.0 : windSin)) * KERNEL_R3);
  if (!std::isfinite(h) || h < 0.0 || h > 360.0) return static_cast<int>(steeringOutputs.apHeadingDeg.load());
  const int result = static_cast<int>(h + 0.5);
  steeringOutputs.apHeadingDeg.store(result, std::memory_order_relaxed);
  return result;
}

int SameLegEndpoints(const ActiveLeg& a, const ActiveLeg& b) {
  return a.fromLat == b.fromLat && a.fromLon == b.fromLon && a.toLat == b.toLat && a.toLon == b.toLon;
}

int CdiDeviation(double* outXtkNm, double* outScaleNm) {
  if (deviceState.load() == DEVICE_SELF_TEST) {
    if (outXtkNm) *outXtkNm = SELF_TEST_XTK_NM;
    if (outScaleNm) *outScaleNm = SELF_TEST_SCALE_NM;
    return 1;
  }
  if (!activeLegShared.legActive.load(std::memory_order_relaxed)) return 0;
  if (outXtkNm) *outXtkNm = activeLegShared.crossTrackNm.load(std::memory_order_relaxed);
  if (outScaleNm) *outScaleNm = CdiScaleNm();
  return 1;
}

int ToFromFlag() {
  if (!activeLegShared.legActive.load(std::memory_order_relaxed)) return 0;
  return activeLegShared.toFlag.load(std::memory_order_relaxed);
}

uint32_t WaypointAlertAttr() {
  if (!activeLeg.legActive || GroundSpeedRounded(NM_KM_DOUBLE) < ALERT_MIN_KT || SimOnGround() != 0) return 0;
  const double seconds = std::fabs(activeLeg.leg.eteHours * 60.0 * 60.0);
  if (!std::isfinite(seconds)) return 0;
  const double limit = ActiveLegKind() == LEG_PLAN ? ALERT_PLAN_S : ALERT_OTHER_S;
  return seconds <= limit ? static_cast<uint32_t>(ATTR_FLASH) : 0u;
}
