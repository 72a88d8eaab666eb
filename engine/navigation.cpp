// The navigation: a leg activated with its first update, the update of every
// tick with turn anticipation onto the next plan leg, the plan leg re-derived
// from sequencing, the distances along the route and the direct-to flown from
// the present position.
#include "engine/navigation.h"

#include <cmath>

#include "database/mag_var.h"
#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/great_circle.h"
#include "engine/leg_sequencing.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"

namespace {

// Turn anticipation.
constexpr double ANTICIPATION_MAX_TURN_DEG = 110.0;
// Arming is refused unless the cross-track is under 1 nm.
constexpr double ANTICIPATION_MAX_XTK_NM = 1.0;
// v squared over this constant gives a turn radius in metres for v in km/h, so 200 km/h gives
// 888.7 m.
constexpr double TURN_RADIUS_DIVISOR = static_cast<double>(45.00671f);   // v^2 / this: metres, v km/h
constexpr double KMH_PER_MPS = static_cast<double>(3.6f);
constexpr double TURN_DELAY_S = static_cast<double>(3.51f);
constexpr double M_PER_NM = 1852.0;
// An in-plan direct-to with no next leg ends once the TO flag drops within 10 nm of the target.
constexpr double DIRECT_TO_PASSED_NM = 10.0;
// This slot type marks the FROM slot that ActivateDirectTo builds at the present position.
constexpr int PRESENT_POSITION_TYPE = -1;

void ClearPlanLeg() { SetActiveLeg(nullptr, nullptr, LEG_PLAN); }

void ArmingTest(double nextCourse, ActiveLeg& next) {
  ActiveLeg& leg = activeLeg.leg;
  // The turn is capped at 110 degrees, so sharper turns arm with the 110-degree lead.
  double turnDeg = std::fabs(FoldDifferenceDeg(nextCourse - leg.legCourseTrue));
  if (turnDeg > ANTICIPATION_MAX_TURN_DEG) turnDeg = ANTICIPATION_MAX_TURN_DEG;
  const double kmh = GroundSpeedKmh();
  if (!(std::fabs(leg.crossTrackNm) < ANTICIPATION_MAX_XTK_NM &&
        std::fabs(AngleSum180(MagneticTrack(), -leg.bearingMag)) <= TO_FLAG_MAX_DEG))
    return;
  // The lead is tan(turn/2) times the radius, plus the ground covered in 3.51 s, in nm. At 200
  // km/h with a 90-degree turn this is 888.7 m + 195.0 m, which is 0.585 nm.
  const double leadNm = (std::tan(turnDeg / STEER_RAD_TO_DEG * 0.5) * kmh * kmh / TURN_RADIUS_DIVISOR +
                         kmh / KMH_PER_MPS * TURN_DELAY_S) /
                        M_PER_NM;
  // A lead not yet reaching the remaining distance, or a NaN, leaves the leg unarmed.
  if (!(leadNm >= leg.distanceNm)) return;
  // The length is set before the copy into nextLeg so the copy carries it. activeAtArming keeps
  // the leg as armed, for SteerArmed to compare.
  next.legLengthKm = DistanceKm(next.fromLat, next.fromLon, next.toLat, next.toLon);
  TurnAnticipation& turn = activeLeg.anticipation;
  turn.armed = 1;
  turn.leadNm = leadNm;
  turn.nextLeg = next;
  turn.activeAtArming = leg;
  FillLegDistance(turn.nextLeg);
  UpdateLegSteering(turn.nextLeg);
}

// Arming onto the next plan leg, for a leg of two waypoints or an in-plan
// direct-to from the aircraft.
void Anticipate() {
  const ActiveLeg& leg = activeLeg.leg;
  if (activeLeg.anticipation.armed || !leg.toIdent) return;
  ActiveLeg next = {};
  // A leg with a FROM waypoint is a plan leg; one without is an in-plan direct-to flown from the
  // aircraft.
  if (leg.fromIdent) {
    const double course = NextPlanLeg(nullptr, nullptr, &next);
    if (course == NO_VALUE || leg.legCourseTrue == NO_VALUE) return;
    ArmingTest(course, next);
    return;
  }
  if (!activeLeg.inPlanOn || leg.courseMode == COURSE_OBS) return;
  if (leg.courseMode == COURSE_HELD && leg.toFlag == 0) {
    EndInPlanDirectTo();
    return;
  }
  const double course = NextPlanLeg(nullptr, nullptr, &next);
  if (course == NO_VALUE) {
    if (leg.toFlag == 0 && leg.distanceNm <= DIRECT_TO_PASSED_NM) EndInPlanDirectTo();
    return;
  }
  ArmingTest(course, next);
}

// The armed tick: false when the update stops here.
bool SteerArmed() {
  TurnAnticipation& turn = activeLeg.anticipation;
  if (ActiveLegKind() == LEG_DIRECT_TO || IsObsMode() != 0) {
    turn.armed = 0;
    UpdateLegSteering(activeLeg.leg);
    return true;
  }
  ActiveLeg next = {};
  const double course = NextPlanLeg(nullptr, nullptr, &next);
  // If the next leg or the active leg no longer matches what was armed, anticipation is dropped,
  // and this tick does no further steering.
  if (course == NO_VALUE || !SameLegEndpoints(turn.nextLeg, next) ||
      !SameLegEndpoints(turn.activeAtArming, activeLeg.leg)) {
    turn.armed = 0;
    return false;
  }
  FillLegDistance(turn.nextLeg);
  UpdateLegSteering(turn.nextLeg);
  // A plan leg keeps steering on the armed next leg; only an in-plan direct-to goes on to check
  // whether the plan has caught up.
  if (ActiveLegKind() != LEG_DIRECT_TO_IN_PLAN) return false;
  ActiveLeg current = {};
  if (!CurrentPlanLeg(&current)) {
    turn.armed = 0;
    UpdateLegSteering(activeLeg.leg);
    return true;
  }
  if (SameLegEndpoints(turn.nextLeg, current)) {
    // The plan has moved past the direct-to waypoint; the plan leg takes over.
    turn.armed = 0;
    // inPlanOn is cleared before the recompute, which then works from the plan leg.
    activeLeg.inPlanOn = 0;
    UpdateFpl0Distances();
  }
  return false;
}

void NavigationTick() {
  if (!activeLeg.legActive) {
    activeLeg.anticipation.armed = 0;
    return;
  }
  ActiveLeg& leg = activeLeg.leg;
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  leg.distanceNm = DistanceKm(lat, lon, leg.toLat, leg.toLon) / NM_KM_SINGLE;
  // Non-great-circle modes take the variation at the TO waypoint (MagVarAt takes the longitude
  // first); great-circle mode takes the simulator's.
  const double variation = leg.courseMode != COURSE_GREAT_CIRCLE ? MagVarAt(leg.toLon, leg.toLat) : SimMagVar();
  leg.bearingMag = Bearing(lat, lon, leg.toLat, leg.toLon, variation);
  leg.toFlag = std::fabs(FoldDifferenceDeg(MagneticTrack() - leg.bearingMag)) <= TO_FLAG_MAX_DEG ? 1 : 0;
  const int knots = GroundSpeedRounded(NM_KM_SINGLE);
  // For example, 30 nm at 120 kt gives 0.25 h; ground speed rounding to 0 gives infinity.
  leg.eteHours = knots > 0 ? leg.distanceNm / knots : INFINITY;
  CrossTrackByMode(leg);
  ShareLegCdi();
  if (activeLeg.anticipation.armed) {
    if (!SteerArmed()) return;
  } else {
    UpdateLegSteering(leg);
  }
  Anticipate();
}

}  // namespace

// The valid flag is published even when no leg is active and the tick returned early.
void UpdateNavigation() {
  NavigationTick();
  PublishLegValid();
}


void ActivateLeg(const PlanSlot* from, const PlanSlot* to, int kind) {
  // Navigation is updated only when SetActiveLeg accepts the new leg.
  if (SetActiveLeg(from, to, kind)) UpdateNavigation();
}

void ActivateDirectTo(const PlanSlot* slot) {
  if (!slot) return;
  // The FROM point is a record owned by directTo itself, so the leg's FROM pointer stays valid as
  // long as directTo does.
  if (slot != &directTo.target) directTo.target = *slot;   // a direct-to's own target needs no copy
  directTo.fromPoint = PointRecord{};
  PresentPosition(&directTo.fromPoint.lat, &directTo.fromPoint.lon);
  directTo.fromSlot = PlanSlot{};
  directTo.fromSlot.slotType = PRESENT_POSITION_TYPE;
  directTo.fromSlot.record = &directTo.fromPoint;
  ActivateLeg(&directTo.fromSlot, &directTo.target, LEG_DIRECT_TO);
}

void RecomputeActiveLeg() {
  FlightPlan& plan = Fpl0();
  if (ActiveLegKind() == LEG_DIRECT_TO) {
    const PointRecord* target = DirectToTarget()->record;
    // A plain direct-to whose target record sits in FPL 0 becomes in-plan at the first slot
    // holding it.
    for (int i = 0; target && i < PlanSlotsInUse(plan); ++i) {
      if (plan.slots[i].record != target) continue;
      flightPlans.directToIndex = i;
      SetTargetInPlan(1);
      return;
    }
  }
  if (plan.count < 2 || PlanRecordCount(plan) < 2) return ClearPlanLeg();
  int to = SequenceActiveLeg();
  flightPlans.planToIndex = to;
  if (to <= 0) return ClearPlanLeg();
  // FROM is the slot before TO when it has a record, otherwise the slot before that. For example,
  // TO 3 with slot 2 empty gives FROM 1.
  int from = SlotHasRecord(plan, to - 1) ? to - 1 : to - 2;
  if (from < 0) return ClearPlanLeg();
  if (!SlotHasRecord(plan, to)) ++to;
  if (!SlotHasRecord(plan, to)) return ClearPlanLeg();
  if (IsHeaderSlot(plan.slots[from])) --from;
  if (!SlotHasRecord(plan, from)) return ClearPlanLeg();
  ActivateLeg(&plan.slots[from], &plan.slots[to], LEG_PLAN);
}

void UpdateFpl0Distances() {
  RecomputeActiveLeg();
  const int kind = ActiveLegKind();
  if (!GetActiveLeg() || (kind != LEG_PLAN && kind != LEG_DIRECT_TO_IN_PLAN)) return;
  FlightPlan& plan = Fpl0();
  if (plan.count < 2 || PlanRecordCount(plan) < 2) return;
  int i = kind == LEG_PLAN ? SequenceActiveLeg() : flightPlans.directToIndex;
  if (i >= 0 && i < PlanSlotsInUse(plan) && !plan.slots[i].record) ++i;
  if (!SlotHasRecord(plan, i)) return;
  // Distances add up from the aircraft: TO at 12 nm with later legs of 20 and 15 gives 32 and 47.
  // Slots without a record are skipped and left unwritten, and the TO slot's own value is not
  // written.
  double nm = DistanceToSlotNm(plan.slots[i]);
  for (int k = i + 1; k < PlanSlotsInUse(plan); ++k) {
    PlanSlot& slot = plan.slots[k];
    if (!slot.record) continue;
    nm += slot.legNm;
    slot.fromPresentNm = nm;
  }
}
