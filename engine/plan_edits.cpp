// The edits of the flight plans: slots inserted and removed, a stored plan
// loaded into FPL 0, the procedure blocks and a deleted user waypoint taken
// out, with the active leg and sequencing kept on the edited FPL 0.
#include "engine/plan_edits.h"

#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/leg_sequencing.h"
#include "engine/navigation.h"
#include "engine/obs_mode.h"
#include "shell/status_line.h"

namespace {

// Addresses are compared, so only FPL 0 itself gets the direct-to index and sequencing
// adjustments, not a copy of it.
bool IsFpl0(const FlightPlan& plan) { return &plan == &flightPlans.plans[0]; }

void DeleteSlotAndSave(int position) {
  RemovePlanSlot(Fpl0(), position);
  CompactPlan(Fpl0());
  SaveFlightPlan(Fpl0(), 0);
}

}  // namespace

bool InsertPlanSlot(FlightPlan& plan, const WaypointRef* ref, int position) {
  const int n = plan.count;
  // n equal to PLAN_MAX_SLOTS means the plan is full. A position equal to n appends after the last
  // slot.
  if (n < 0 || n >= PLAN_MAX_SLOTS || position < 0 || position > n) return false;
  // An in-plan direct-to target at or after the insertion point moves down one place, so
  // directToIndex keeps naming the same waypoint. For example, target 3 with an insert at 2
  // becomes 4.
  if (IsFpl0(plan) && ActiveLegKind() == LEG_DIRECT_TO_IN_PLAN &&
      position <= flightPlans.directToIndex)
    ++flightPlans.directToIndex;
  // The shift runs from the end backwards, so each slot is copied before it is overwritten.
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
    // Removing the target itself retargets to slot 0. Any removal at or before the target lowers
    // the index by one, for example target 4 with slot 1 removed becomes 3. The > 0 test keeps the
    // index from going below 0.
    if (position == target) SetTargetInPlan(0);
    if (position <= target && flightPlans.directToIndex > 0) --flightPlans.directToIndex;
  }
  for (int i = position; i + 1 < n; ++i) plan.slots[i] = plan.slots[i + 1];
  // The vacated last slot is reset, so no stale record stays past count.
  plan.slots[n - 1] = PlanSlot{};
  plan.count = n - 1;
  // A plan whose last slot was removed goes through EmptyPlan instead of being left with count 0.
  if (plan.count == 0) EmptyPlan(plan);
}

void CompactPlan(FlightPlan& plan) {
  // A trailing slot without a record is dropped, but never the only slot. Then at most one
  // recordless non-header slot is removed per call, because the loop returns after the first
  // removal.
  if (plan.count > 1 && !SlotHasRecord(plan, plan.count - 1)) --plan.count;
  for (int i = 0; i < PlanSlotsInUse(plan); ++i) {
    if (!plan.slots[i].record && !IsHeaderSlot(plan.slots[i])) {
      RemovePlanSlot(plan, i);
      return;
    }
  }
}

void LoadPlanIntoFpl0(const FlightPlan& plan, bool inverted) {
  // The plan is built in a local copy, so inverting never touches the stored plan and FPL 0 is
  // replaced in one assignment.
  FlightPlan loaded = {};
  CopyPlan(loaded, plan);
  // The swaps move toward the middle: with 4 slots it swaps 0 with 3 and 1 with 2. A plan whose
  // first slot has no record loads uninverted.
  if (inverted && loaded.slots[0].record) {
    for (int i = 0, k = loaded.count - 1; i < k; ++i, --k) {
      const PlanSlot slot = loaded.slots[i];
      loaded.slots[i] = loaded.slots[k];
      loaded.slots[k] = slot;
    }
  }
  Fpl0() = loaded;
  // Sequencing restarts before the save and the leg derivation, because the old FROM index belongs
  // to the replaced plan.
  RestartSequencing();
  StatusLine::Command(STATUS_ENT_OFF, nullptr);
  SaveFlightPlan(Fpl0(), 0);
  // In OBS mode the active leg is left as it is. Otherwise it is cleared and derived again from
  // the new FPL 0.
  if (IsObsMode()) return;
  ActivateLeg(nullptr, nullptr, LEG_DIRECT_TO);
  RecomputeActiveLeg();
}

namespace {

// From FPL 0's first header of the kind on, each such header and procedure
// point deleted (FPL 0 saved after each), up to a slot of stopType.
void RemoveBlock(int headerType, int stopType) {
  FlightPlan& plan = Fpl0();
  int at = 0;
  while (at < PlanSlotsInUse(plan) && plan.slots[at].slotType != headerType) ++at;
  // After a deletion `at` is not advanced, because the next slot slides into it. Other slots are
  // stepped over, and the scan ends at stopType or at the plan's end.
  while (at < PlanSlotsInUse(plan)) {
    const int type = plan.slots[at].slotType;
    if (type == stopType) return;
    if (type == headerType || type == SLOT_PROCEDURE_POINT) DeleteSlotAndSave(at);
    else ++at;
  }
}

constexpr int NO_STOP = -2;   // no slot type stops a STAR block's removal

}  // namespace

void RemoveSidBlock() { RemoveBlock(SLOT_SID_HEADER, SLOT_STAR_HEADER); }

void RemoveStarBlock() { RemoveBlock(SLOT_STAR_HEADER, NO_STOP); }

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
      // The FROM index drops by one for a removed slot at or before it, so it stays on the same
      // waypoint and never goes below 0. i is not advanced, because the next slot moves into it.
      if (number == 0 && i <= sequencing.fromIndex && sequencing.fromIndex > 0) --sequencing.fromIndex;
      RemovePlanSlot(plan, i);
      changed = true;
    }
    if (!changed) continue;
    SaveFlightPlan(plan, number);
    if (number == 0) fpl0Changed = true;
  }
  // The active leg is derived again only once, after all plans are done, and only when FPL 0
  // changed.
  if (fpl0Changed) RecomputeActiveLeg();
}

void DropUserWaypointFromPlans(const WaypointRecord* record) {
  // Plan slots are matched against the address of the record's head.
  if (record) DropRecordFromPlans(&record->head);
}
