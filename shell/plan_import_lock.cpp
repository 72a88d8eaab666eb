// Entering and leaving the plan-import lock, with the depth it is held to.
#include "shell/plan_import_lock.h"

namespace {
int heldDepth = 0;   // changed only inside the lock
}  // namespace

void EnterPlanImportLock() {
  LockPlanImportSection();
  ++heldDepth;
}

void LeavePlanImportLock() {
  --heldDepth;
  UnlockPlanImportSection();
}

int PlanImportLockDepth() { return heldDepth; }
