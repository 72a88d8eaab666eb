// The direct-to target, its cancelling and the end of an in-plan direct-to.
#include "engine/direct_to_target.h"

#include "engine/active_leg.h"

DirectToTargetState directTo;

// Always returns the address of the stored slot and never null; callers test its record to see
// whether a target exists.
const PlanSlot* DirectToTarget() { return &directTo.target; }

// Any flag other than 0 or 1 changes neither the state nor the leg kind.
void SetTargetInPlan(int flag) {
  if (flag == 0) {
    directTo.targetInPlan = 0;
    SwitchDirectToKind(LEG_DIRECT_TO);
  } else if (flag == 1) {
    directTo.targetInPlan = 1;
    SwitchDirectToKind(LEG_DIRECT_TO_IN_PLAN);
  }
}

void CancelDirectTo() {
  directTo.target = PlanSlot{};
  // The leg kind that ends follows targetInPlan, which is left as it was here.
  SetActiveLeg(nullptr, nullptr, directTo.targetInPlan ? LEG_DIRECT_TO_IN_PLAN : LEG_DIRECT_TO);
}

void EndInPlanDirectTo() {
  // Does nothing unless an in-plan direct-to to a set target is the active leg, so a second call
  // changes nothing.
  if (directTo.targetInPlan != 1 || !directTo.target.record || ActiveLegKind() != LEG_DIRECT_TO_IN_PLAN) return;
  directTo.targetInPlan = 0;
  directTo.target.record = nullptr;
  SetActiveLeg(nullptr, nullptr, LEG_DIRECT_TO_IN_PLAN);
}

void ForgetDirectToRecord(const PointRecord* record) {
  if (!record || directTo.target.record != record) return;
  const ActiveLeg* leg = GetActiveLeg();
  const int kind = ActiveLegKind();
  // The leg is dropped only when it flies to this record; the target is cleared either way.
  if (leg && leg->toIdent == record && (kind == LEG_DIRECT_TO || kind == LEG_DIRECT_TO_IN_PLAN))
    SetActiveLeg(nullptr, nullptr, LEG_DIRECT_TO);
  directTo.target = PlanSlot{};
  directTo.targetInPlan = 0;
}

void ResetDirectToTarget() {
  directTo.target = PlanSlot{};
  directTo.targetInPlan = 0;
}
