// Sequencing of FPL 0 from waypoint to waypoint with the course message, and
// FPL 0 around the active leg: its TO slot, the current and the next plan leg.
#include "engine/leg_sequencing.h"

#include <cstdio>
#include <cstring>

#include "engine/active_leg.h"
#include "engine/flight_plans.h"
#include "engine/great_circle.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"
#include "shell/device.h"
#include "shell/message_queue.h"

SequencingState sequencing;

namespace {

constexpr double NM_IN_36_S_PER_KT = 1.0 / 100.0;   // threshold: whole knots x this
constexpr int DEGREE_SIGN = 176;
constexpr size_t MESSAGE_BYTES = 32;

}  // namespace

double DistanceToSlotNm(const PlanSlot& slot) {
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  return DistanceKm(lat, lon, slot.record->lat, slot.record->lon) / NM_KM_SINGLE;
}

namespace {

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

constexpr int ROW_MARK_TO = 6;
constexpr int ROW_MARK_AFTER = 4;
constexpr int ROW_MARK_BEFORE = 1;

void FillLegPositions(ActiveLeg* leg, const PointRecord& from, const PointRecord& to) {
  *leg = ActiveLeg{};
  leg->fromLat = from.lat;
  leg->fromLon = from.lon;
  leg->toLat = to.lat;
  leg->toLon = to.lon;
  leg->legCourseTrue = Bearing(from.lat, from.lon, to.lat, to.lon, 0.0);
  leg->courseMode = IsObsMode();
}

// The TO index of the active leg before any step over an empty slot; false
// for a leg kind without one.
bool RawToIndex(bool sequenced, int* index) {
  const int kind = ActiveLegKind();
  if (kind == LEG_PLAN) {
    *index = sequenced ? SequenceActiveLeg() : flightPlans.planToIndex;
    return true;
  }
  if (kind == LEG_DIRECT_TO_IN_PLAN) {
    *index = flightPlans.directToIndex;
    return true;
  }
  return false;
}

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

PlanSlot* ActiveToSlot(int* outIndex) {
  int i = 0;
  if (!RawToIndex(false, &i) || i < 0 || i >= PlanSlotsInUse(Fpl0())) return nullptr;
  if (outIndex) *outIndex = i;
  return &Fpl0().slots[i];
}

int ActiveToIndex() {
  int i = 0;
  if (!RawToIndex(true, &i)) return -1;
  if (i >= 0 && i < PlanSlotsInUse(Fpl0()) && !Fpl0().slots[i].record) ++i;
  return i;
}

PlanSlot* SlotAfterActive(int* outIndex) {
  int i = 0;
  if (!RawToIndex(false, &i) || i < 0 || i + 1 >= PlanSlotsInUse(Fpl0())) return nullptr;
  if (outIndex) *outIndex = i + 1;
  return &Fpl0().slots[i + 1];
}

int WaypointAfterActive(double* outLat, double* outLon) {
  int i = 0;
  if (!RawToIndex(false, &i) || i <= 0 || !SlotHasRecord(Fpl0(), i + 1)) return 0;
  const PointRecord& next = *Fpl0().slots[i + 1].record;
  if (outLat) *outLat = next.lat;
  if (outLon) *outLon = next.lon;
  return 1;
}

int CurrentPlanLeg(ActiveLeg* leg) {
  FlightPlan& plan = Fpl0();
  if (plan.count < 2 || PlanRecordCount(plan) < 2) return 0;
  int to = SequenceActiveLeg();
  flightPlans.planToIndex = to;
  if (to == 0) return 0;
  const int from = RecordSlotBefore(plan, to);
  if (from < 0) return 0;
  if (!SlotHasRecord(plan, to)) ++to;
  if (!SlotHasRecord(plan, to)) return 0;
  if (leg) FillLegPositions(leg, *plan.slots[from].record, *plan.slots[to].record);
  return 1;
}

double NextPlanLeg(double* outXtkNm, double* outLengthNm, ActiveLeg* leg) {
  int i = 0;
  if (!RawToIndex(true, &i) || i < 0) return NO_VALUE;
  FlightPlan& plan = Fpl0();
  if (i < PlanSlotsInUse(plan) && !plan.slots[i].record) ++i;
  if (!SlotHasRecord(plan, i) || !SlotHasRecord(plan, i + 1)) return NO_VALUE;
  const PointRecord& from = *plan.slots[i].record;
  const PointRecord& to = *plan.slots[i + 1].record;
  if (outXtkNm) {
    double lat = 0.0, lon = 0.0;
    PresentPosition(&lat, &lon);
    *outXtkNm = CrossTrack(from.lat, from.lon, to.lat, to.lon, lat, lon, nullptr, nullptr) /
                NM_KM_SINGLE;
  }
  if (outLengthNm) *outLengthNm = DistanceKm(from.lat, from.lon, to.lat, to.lon) / NM_KM_SINGLE;
  if (leg) FillLegPositions(leg, from, to);
  return Bearing(from.lat, from.lon, to.lat, to.lon, 0.0);
}

int RowMarkerKind(int slot) {
  const int to = ActiveToIndex();
  if (to < 0) return 0;
  if (slot == to) return ROW_MARK_TO;
  return slot > to ? ROW_MARK_AFTER : ROW_MARK_BEFORE;
}
