// Sequencing of FPL 0 from waypoint to waypoint, the course message, the
// plan leg re-derived from it, and the distances along the route.
#include "engine/leg_sequencing.h"

#include <cstdio>
#include <cstring>

#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/flight_plans.h"
#include "engine/great_circle.h"
#include "engine/sim_vars.h"
#include "shell/device.h"
#include "shell/message_queue.h"

SequencingState sequencing;

namespace {

constexpr double NM_IN_36_S_PER_KT = 1.0 / 100.0;   // threshold: whole knots x this
constexpr int DEGREE_SIGN = 176;
constexpr size_t MESSAGE_BYTES = 32;

double DistanceToSlotNm(const PlanSlot& slot) {
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  return DistanceKm(lat, lon, slot.record->lat, slot.record->lon) / NM_KM_SINGLE;
}

// The pass of waypoint j: the course message once per waypoint.
void PassWaypoint(const FlightPlan& plan, int j) {
  const PlanSlot& passed = plan.slots[j];
  if (std::strncmp(passed.record->ident, sequencing.lastPassedIdent, PASSED_IDENT_BYTES) == 0) return;
  const int next = RecordSlotAfter(plan, j);
  // Slot 0 ends no plan leg: the course flown into it is the direct-to's.
  const ActiveLeg* leg = GetActiveLeg();
  const double inbound = j == 0 ? (leg ? leg->desiredTrack : passed.desiredTrack) : passed.desiredTrack;
  if (next >= 0 && device.obsOut == 0) {
    const double outbound = plan.slots[next].desiredTrack;
    if (HeadingDifference(static_cast<int>(inbound), static_cast<int>(outbound)) > COURSE_MESSAGE_MIN_DEG) {
      char text[MESSAGE_BYTES];
      std::snprintf(text, sizeof text, "ADJ NAV IND CRS TO %03d%c", RoundBearing(outbound),
                    static_cast<char>(DEGREE_SIGN));
      MessageQueue::Push(text);
    }
  }
  CopyText(sequencing.lastPassedIdent, sizeof sequencing.lastPassedIdent, passed.record->ident);
}

// A waypoint the anticipation has turned for with a lead beyond the pass
// threshold: the aircraft may never come within the threshold of it, so it is
// passed within that lead.
bool AnticipatedPass(const PlanSlot& slot, double distanceNm, double thresholdNm) {
  const TurnAnticipation& turn = activeLeg.anticipation;
  return turn.armed && turn.leadNm > thresholdNm && distanceNm <= turn.leadNm &&
         turn.activeAtArming.toLat == slot.record->lat && turn.activeAtArming.toLon == slot.record->lon;
}

void ClearPlanLeg() { ActivateLeg(nullptr, nullptr, LEG_PLAN); }

}  // namespace

void RestartSequencing() { sequencing.fromIndex = 0; }

int SequenceActiveLeg() {
  const FlightPlan& plan = Fpl0();
  const int n = PlanSlotsInUse(plan);
  if (n < 2 || PlanRecordCount(plan) < 2) return 0;
  // While a direct-to is in force the sequence is anchored on the slot before
  // its waypoint: the in-plan target's own slot, else the first slot holding
  // the target's record. Before slot 0 there is none.
  bool beforeFirst = false;
  const ActiveLeg* leg = GetActiveLeg();
  const int code = LastActivationCode();
  if ((code == ACTIVATED_DIRECT_TO || code == ACTIVATED_IN_PLAN) && leg && leg->toIdent) {
    sequencing.fromIndex = 0;
    int target = -1;
    if (ActiveLegKind() == LEG_DIRECT_TO_IN_PLAN && SlotHasRecord(plan, flightPlans.directToIndex) &&
        plan.slots[flightPlans.directToIndex].record == leg->toIdent)
      target = flightPlans.directToIndex;
    for (int i = 0; target < 0 && i < n; ++i)
      if (plan.slots[i].record == leg->toIdent) target = i;
    if (target == 0) beforeFirst = true;
    else if (target > 0) sequencing.fromIndex = target - 1;
  }
  int b = sequencing.fromIndex;
  if (b < 0) b = 0;
  if (b >= n) b = n - 1;
  int j = 0;
  if (!beforeFirst) {
    if (!plan.slots[b].record) return 0;
    j = RecordSlotAfter(plan, b);
    if (j < 0) return b + 1 < n ? b + 1 : b;
  }
  const double thresholdNm = GroundSpeedRounded(NM_KM_DOUBLE) * NM_IN_36_S_PER_KT;
  const double distanceNm = DistanceToSlotNm(plan.slots[j]);
  if (distanceNm > thresholdNm && !AnticipatedPass(plan.slots[j], distanceNm, thresholdNm)) {
    if (beforeFirst) return 0;
    return b + 1 < n ? b + 1 : b;
  }
  sequencing.fromIndex = j;
  PassWaypoint(plan, j);
  return j + 1 < n ? j + 1 : j;
}

void RecomputeActiveLeg() {
  FlightPlan& plan = Fpl0();
  if (ActiveLegKind() == LEG_DIRECT_TO) {
    const PointRecord* target = DirectToTarget()->record;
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
  double nm = DistanceToSlotNm(plan.slots[i]);
  for (int k = i + 1; k < PlanSlotsInUse(plan); ++k) {
    PlanSlot& slot = plan.slots[k];
    if (!slot.record) continue;
    nm += slot.legNm;
    slot.fromPresentNm = nm;
  }
}
