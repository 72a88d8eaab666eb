// The flight plans in memory: leg values, slot operations, loading a stored
// plan into FPL 0, the procedure blocks, and FPL 0 around the active leg.
#include "engine/flight_plans.h"

#include <cmath>

#include "database/mag_var.h"
#include "database/spatial_index.h"
#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/great_circle.h"
#include "engine/leg_sequencing.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"
#include "shell/status_line.h"

FlightPlanState flightPlans = {};

namespace {

constexpr int ROW_MARK_TO = 6;
constexpr int ROW_MARK_AFTER = 4;
constexpr int ROW_MARK_BEFORE = 1;

bool IsFpl0(const FlightPlan& plan) { return &plan == &flightPlans.plans[0]; }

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

void DeleteSlotAndSave(int position) {
  RemovePlanSlot(Fpl0(), position);
  CompactPlan(Fpl0());
  SaveFlightPlan(Fpl0(), 0);
}

}  // namespace

int PlanSlotsInUse(const FlightPlan& plan) {
  if (plan.count < 0) return 0;
  return plan.count > PLAN_SLOT_ROOM ? PLAN_SLOT_ROOM : plan.count;
}

bool SlotHasRecord(const FlightPlan& plan, int i) {
  return i >= 0 && i < PlanSlotsInUse(plan) && plan.slots[i].record != nullptr;
}

int PlanRecordCount(const FlightPlan& plan) {
  int n = 0;
  for (int i = 0; i < PlanSlotsInUse(plan); ++i)
    if (plan.slots[i].record) ++n;
  return n;
}

int RecordSlotBefore(const FlightPlan& plan, int i) {
  for (int k = (i > PlanSlotsInUse(plan) ? PlanSlotsInUse(plan) : i) - 1; k >= 0; --k)
    if (plan.slots[k].record) return k;
  return -1;
}

int RecordSlotAfter(const FlightPlan& plan, int i) {
  for (int k = i < 0 ? 0 : i + 1; k < PlanSlotsInUse(plan); ++k)
    if (plan.slots[k].record) return k;
  return -1;
}

bool IsHeaderSlot(const PlanSlot& slot) {
  return slot.slotType == SLOT_SID_HEADER || slot.slotType == SLOT_STAR_HEADER;
}

void EmptyPlan(FlightPlan& plan) {
  plan.count = 1;
  plan.slots[0] = PlanSlot{};
  plan.slots[0].slotType = SLOT_NEW;
}

void ResetFlightPlans() {
  for (FlightPlan& plan : flightPlans.plans) plan.count = 0;
  flightPlans.planToIndex = 0;
}

void ComputePlanLegs(FlightPlan& plan) {
  const int n = PlanSlotsInUse(plan);
  if (n < 1) return;
  plan.slots[0].legNm = 0.0;
  plan.slots[0].cumulativeNm = 0.0;
  double sumNm = 0.0;
  for (int i = 1; i < n; ++i) {
    PlanSlot& slot = plan.slots[i];
    const int p = slot.record ? RecordSlotBefore(plan, i) : -1;
    if (p < 0) continue;
    const PointRecord& a = *plan.slots[p].record;
    const PointRecord& b = *slot.record;
    slot.legNm = DistanceKm(a.lat, a.lon, b.lat, b.lon) / NM_KM_SINGLE;
    sumNm += slot.legNm;
    slot.cumulativeNm = sumNm;
    slot.desiredTrack = Bearing(a.lat, a.lon, b.lat, b.lon, MagVarAt(a.lon, a.lat));
  }
}

bool InsertPlanSlot(FlightPlan& plan, const WaypointRef* ref, int position) {
  const int n = plan.count;
  if (n < 0 || n >= PLAN_MAX_SLOTS || position < 0 || position > n) return false;
  if (IsFpl0(plan) && ActiveLegKind() == LEG_DIRECT_TO_IN_PLAN &&
      position <= flightPlans.directToIndex)
    ++flightPlans.directToIndex;
  for (int i = n; i > position; --i) plan.slots[i] = plan.slots[i - 1];
  plan.count = n + 1;
  plan.slots[position].slotType = ref ? ref->type : SLOT_NEW;
  plan.slots[position].record = ref ? ref->record : nullptr;
  return true;
}

void RemovePlanSlot(FlightPlan& plan, int position) {
  const int n = PlanSlotsInUse(plan);
  if (position < 0 || position >= n) return;
  if (IsFpl0(plan) && ActiveLegKind() == LEG_DIRECT_TO_IN_PLAN) {
    const int target = flightPlans.directToIndex;
    if (position == target) SetTargetInPlan(0);
    if (position <= target && flightPlans.directToIndex > 0) --flightPlans.directToIndex;
  }
  for (int i = position; i + 1 < n; ++i) plan.slots[i] = plan.slots[i + 1];
  plan.slots[n - 1] = PlanSlot{};
  plan.count = n - 1;
  if (plan.count == 0) EmptyPlan(plan);
}

void CompactPlan(FlightPlan& plan) {
  if (plan.count > 1 && !SlotHasRecord(plan, plan.count - 1)) --plan.count;
  for (int i = 0; i < PlanSlotsInUse(plan); ++i) {
    if (!plan.slots[i].record && !IsHeaderSlot(plan.slots[i])) {
      RemovePlanSlot(plan, i);
      return;
    }
  }
}

void CopyPlan(FlightPlan& destination, const FlightPlan& source) {
  FlightPlan copy = {};
  int n = 0;
  for (int i = 0; i < PlanSlotsInUse(source) && n < PLAN_MAX_SLOTS; ++i) {
    const PlanSlot& slot = source.slots[i];
    if (!slot.record || slot.slotType == SLOT_PROCEDURE_POINT) continue;
    copy.slots[n].slotType = slot.slotType;
    copy.slots[n].record = slot.record;
    ++n;
  }
  copy.count = n;
  if (n == 0) EmptyPlan(copy);
  destination = copy;
}

void LoadPlanIntoFpl0(const FlightPlan& plan, bool inverted) {
  FlightPlan loaded = {};
  CopyPlan(loaded, plan);
  if (inverted && loaded.slots[0].record) {
    for (int i = 0, k = loaded.count - 1; i < k; ++i, --k) {
      const PlanSlot slot = loaded.slots[i];
      loaded.slots[i] = loaded.slots[k];
      loaded.slots[k] = slot;
    }
  }
  Fpl0() = loaded;
  RestartSequencing();
  StatusLine::Command(STATUS_ENT_OFF, nullptr);
  SaveFlightPlan(Fpl0(), 0);
  if (IsObsMode()) return;
  ActivateLeg(nullptr, nullptr, LEG_DIRECT_TO);
  RecomputeActiveLeg();
}

void RemoveSidBlock() {
  FlightPlan& plan = Fpl0();
  int at = 0;
  while (at < PlanSlotsInUse(plan) && plan.slots[at].slotType != SLOT_SID_HEADER) ++at;
  while (at < PlanSlotsInUse(plan)) {
    const int type = plan.slots[at].slotType;
    if (type == SLOT_STAR_HEADER) return;
    if (type == SLOT_SID_HEADER || type == SLOT_PROCEDURE_POINT) DeleteSlotAndSave(at);
    else ++at;
  }
}

void RemoveStarBlock() {
  FlightPlan& plan = Fpl0();
  int at = 0;
  while (at < PlanSlotsInUse(plan) && plan.slots[at].slotType != SLOT_STAR_HEADER) ++at;
  while (at < PlanSlotsInUse(plan)) {
    const int type = plan.slots[at].slotType;
    if (type == SLOT_STAR_HEADER || type == SLOT_PROCEDURE_POINT) DeleteSlotAndSave(at);
    else ++at;
  }
}

void DropRecordFromPlans(const PointRecord* record) {
  if (!record) return;
  bool fpl0Changed = false;
  for (int number = 0; number < PLAN_COUNT; ++number) {
    FlightPlan& plan = flightPlans.plans[number];
    bool changed = false;
    for (int i = 0; i < PlanSlotsInUse(plan);) {
      if (plan.slots[i].record != record) {
        ++i;
        continue;
      }
      if (number == 0 && i <= sequencing.fromIndex && sequencing.fromIndex > 0) --sequencing.fromIndex;
      RemovePlanSlot(plan, i);
      changed = true;
    }
    if (!changed) continue;
    SaveFlightPlan(plan, number);
    if (number == 0) fpl0Changed = true;
  }
  if (fpl0Changed) RecomputeActiveLeg();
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

PlanSlot* LastPlanSlot(int* outIndex) {
  FlightPlan& plan = Fpl0();
  for (int i = PlanSlotsInUse(plan) - 1; i >= 0; --i) {
    if (!plan.slots[i].record) continue;
    if (outIndex) *outIndex = i;
    return &plan.slots[i];
  }
  return nullptr;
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

int PlanLegEndingAt(const FlightPlan& plan, PlanLegText* leg, int n) {
  if (n < 1 || n > PlanSlotsInUse(plan) - 1) return 0;
  // Leg n ends at the waypoint n places after the first, every slot without
  // a record (a procedure's header) stepped over.
  int to = -1;
  for (int k = 0, waypoints = 0; k < PlanSlotsInUse(plan); ++k) {
    if (!plan.slots[k].record) continue;
    if (waypoints++ == n) {
      to = k;
      break;
    }
  }
  if (to < 0) return 0;
  const int from = RecordSlotBefore(plan, to);
  if (from < 0) return 0;
  if (leg) {
    const PointRecord& a = *plan.slots[from].record;
    const PointRecord& b = *plan.slots[to].record;
    leg->fromLat = a.lat;
    leg->fromLon = a.lon;
    leg->toLat = b.lat;
    leg->toLon = b.lon;
    CopyText(leg->fromIdent, sizeof leg->fromIdent, a.ident);
    CopyText(leg->toIdent, sizeof leg->toIdent, b.ident);
  }
  return 1;
}

int RowMarkerKind(int slot) {
  const int to = ActiveToIndex();
  if (to < 0) return 0;
  if (slot == to) return ROW_MARK_TO;
  return slot > to ? ROW_MARK_AFTER : ROW_MARK_BEFORE;
}

int IsPositionInFpl0(const PointRecord* record) {
  if (!record) return 0;
  const FlightPlan& plan = Fpl0();
  const int lat10 = static_cast<int>(record->lat * 10.0);
  const int lon10 = static_cast<int>(record->lon * 10.0);
  for (int i = 0; i + 1 < PlanSlotsInUse(plan); ++i) {
    const PointRecord* r = plan.slots[i].record;
    if (r && static_cast<int>(r->lat * 10.0) == lat10 && static_cast<int>(r->lon * 10.0) == lon10)
      return 1;
  }
  return 0;
}

int PlanWaypointCount(int number) {
  if (number < 0 || number >= PLAN_COUNT) return 0;
  return PlanRecordCount(flightPlans.plans[number]);
}

int PlanLegCount(const FlightPlan& plan) {
  const int n = PlanRecordCount(plan);
  return n > 1 ? n - 1 : 0;
}

bool PlanHasLeg(const FlightPlan& plan) { return plan.count >= 2 && PlanRecordCount(plan) > 1; }

int EmptySlotCount(int number, int n) {
  if (number < 0 || number >= PLAN_COUNT) return 0;
  const FlightPlan& plan = flightPlans.plans[number];
  int empty = 0;
  for (int i = 0; i < n && i < PLAN_SLOT_ROOM; ++i)
    if (!plan.slots[i].record) ++empty;
  return empty;
}

int NumberedSlotCount(const FlightPlan& plan, int first, int n) {
  int numbered = 0;
  for (int i = first < 0 ? 0 : first; i < first + n && i < PLAN_SLOT_ROOM; ++i)
    if (!IsHeaderSlot(plan.slots[i])) ++numbered;
  return numbered;
}

int PlanContainingRecord(const PointRecord* record) {
  if (!record) return -1;
  for (int number = 0; number < PLAN_COUNT; ++number) {
    const FlightPlan& plan = flightPlans.plans[number];
    for (int i = 0; i < PlanSlotsInUse(plan); ++i)
      if (plan.slots[i].record == record) return number;
  }
  return -1;
}

WaypointRef RefFromDatabaseId(DatabaseId id, char* outIdent, size_t outIdentBytes) {
  bool (*const decoders[WAYPOINT_TYPE_COUNT])(DatabaseId, int*) = {
      NdbIndexOf, VorIndexOf, AirportIndexOf, IntIndexOf, SupIndexOf};
  WaypointRef ref = {-1, nullptr};
  for (int type = 0; type < WAYPOINT_TYPE_COUNT; ++type) {
    if (!decoders[type](id, nullptr)) continue;
    ref = WaypointRef{type, RecordOfId(id)};
    break;
  }
  if (outIdent && outIdentBytes > 0) CopyText(outIdent, outIdentBytes, ref.record ? ref.record->ident : "");
  return ref;
}

const PointRecord* RecordOfDatabaseId(DatabaseId id) {
  return RefFromDatabaseId(id, nullptr, 0).record;
}

void DropUserWaypointFromPlans(const WaypointRecord* record) {
  if (record) DropRecordFromPlans(&record->head);
}
