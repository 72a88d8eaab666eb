// The flight plans in memory: slots, leg values, copies, counts and searches.
#include "engine/flight_plans.h"

#include <cmath>

#include "database/mag_var.h"
#include "database/spatial_index.h"
#include "engine/great_circle.h"

FlightPlanState flightPlans = {};

int PlanSlotsInUse(const FlightPlan& plan) {
  // A negative count is treated as empty, and one above PLAN_SLOT_ROOM is clamped, so loops over
  // the slots stay inside the array.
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
  // Scanning starts at i - 1, with i clamped to the slots in use; i of 0 or less gives -1.
  for (int k = (i > PlanSlotsInUse(plan) ? PlanSlotsInUse(plan) : i) - 1; k >= 0; --k)
    if (plan.slots[k].record) return k;
  return -1;
}

int RecordSlotAfter(const FlightPlan& plan, int i) {
  // A negative i starts the scan at slot 0, so RecordSlotAfter(plan, -1) finds the first record
  // slot.
  for (int k = i < 0 ? 0 : i + 1; k < PlanSlotsInUse(plan); ++k)
    if (plan.slots[k].record) return k;
  return -1;
}

bool IsHeaderSlot(const PlanSlot& slot) {
  return slot.slotType == SLOT_SID_HEADER || slot.slotType == SLOT_STAR_HEADER;
}

void EmptyPlan(FlightPlan& plan) {
  // An empty plan keeps one SLOT_NEW slot, so its count is 1; ResetFlightPlans sets 0 instead.
  plan.count = 1;
  plan.slots[0] = PlanSlot{};
  plan.slots[0].slotType = SLOT_NEW;
}

void ResetFlightPlans() {
  // Only the counts are zeroed: slot contents stay, but PlanSlotsInUse then reports none, and
  // directToIndex is left alone.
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
    // Each leg runs from the nearest earlier record slot: with records in slots 0, 2 and 3 and a
    // header in slot 1, slot 2's leg starts at slot 0.
    const int p = slot.record ? RecordSlotBefore(plan, i) : -1;
    if (p < 0) continue;
    const PointRecord& a = *plan.slots[p].record;
    const PointRecord& b = *slot.record;
    // Kilometres divided by NM_KM_SINGLE give nautical miles; the magnetic track uses the
    // variation at the leg's start point a.
    slot.legNm = DistanceKm(a.lat, a.lon, b.lat, b.lon) / NM_KM_SINGLE;
    sumNm += slot.legNm;
    slot.cumulativeNm = sumNm;
    slot.desiredTrack = Bearing(a.lat, a.lon, b.lat, b.lon, MagVarAt(a.lon, a.lat));
  }
}

void CopyPlan(FlightPlan& destination, const FlightPlan& source) {
  // Built in a local first, so destination may be source itself; only type and record are copied,
  // and leg values stay zero until ComputePlanLegs runs.
  FlightPlan copy = {};
  int n = 0;
  for (int i = 0; i < PlanSlotsInUse(source) && n < PLAN_MAX_SLOTS; ++i) {
    const PlanSlot& slot = source.slots[i];
    // Headers (null record) and procedure points are dropped, so a plan with SIDs or STARs copies
    // as its plain waypoints.
    if (!slot.record || slot.slotType == SLOT_PROCEDURE_POINT) continue;
    copy.slots[n].slotType = slot.slotType;
    copy.slots[n].record = slot.record;
    ++n;
  }
  copy.count = n;
  if (n == 0) EmptyPlan(copy);
  destination = copy;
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

int PlanLegEndingAt(const FlightPlan& plan, PlanLegText* leg, int n) {
  // n runs from 1 to slots in use minus 1; n = 1 ends at the second record.
  if (n < 1 || n > PlanSlotsInUse(plan) - 1) return 0;
  // Leg n ends at the waypoint n places after the first, every slot without
  // a record (a procedure's header) stepped over.
  int to = -1;
  for (int k = 0, waypoints = 0; k < PlanSlotsInUse(plan); ++k) {
    if (!plan.slots[k].record) continue;
    // The record with 0-based record index n is taken, counting only slots with a record.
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

int IsPositionInFpl0(const PointRecord* record) {
  if (!record) return 0;
  const FlightPlan& plan = Fpl0();
  // Truncation puts 47.38 and 47.31 both in cell 473, so points within the same tenth of a degree
  // match.
  const int lat10 = static_cast<int>(record->lat * 10.0);
  const int lon10 = static_cast<int>(record->lon * 10.0);
  // The i + 1 bound stops before the last slot in use, so that slot is never compared.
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
  // A single record gives 0 legs, not -1.
  return n > 1 ? n - 1 : 0;
}

bool PlanHasLeg(const FlightPlan& plan) { return plan.count >= 2 && PlanRecordCount(plan) > 1; }

int EmptySlotCount(int number, int n) {
  if (number < 0 || number >= PLAN_COUNT) return 0;
  const FlightPlan& plan = flightPlans.plans[number];
  int empty = 0;
  // Counts raw slots up to n, not only those in use, so slots past count are included.
  for (int i = 0; i < n && i < PLAN_SLOT_ROOM; ++i)
    if (!plan.slots[i].record) ++empty;
  return empty;
}

int NumberedSlotCount(const FlightPlan& plan, int first, int n) {
  int numbered = 0;
  // Covers first to first + n - 1, starting at 0 at the earliest and stopping at PLAN_SLOT_ROOM;
  // empty slots count as numbered.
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
  // The index of the first decoder that accepts the id becomes the ref's type.
  bool (*const decoders[WAYPOINT_TYPE_COUNT])(DatabaseId, int*) = {
      NdbIndexOf, VorIndexOf, AirportIndexOf, IntIndexOf, SupIndexOf};
  WaypointRef ref = {-1, nullptr};
  for (int type = 0; type < WAYPOINT_TYPE_COUNT; ++type) {
    if (!decoders[type](id, nullptr)) continue;
    ref = WaypointRef{type, RecordOfId(id)};
    break;
  }
  // With no match, an empty identifier is still written.
  if (outIdent && outIdentBytes > 0) CopyText(outIdent, outIdentBytes, ref.record ? ref.record->ident : "");
  return ref;
}

