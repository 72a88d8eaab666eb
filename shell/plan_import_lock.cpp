// Entering and leaving the plan-import lock through the calls module initialisation put in.
#include "shell/plan_import_lock.h"

PlanImportLockCalls planImportLock = {nullptr, nullptr};

void EnterPlanImportLock() {
  if (planImportLock.enter) planImportLock.enter();
}

void LeavePlanImportLock() {
  if (planImportLock.leave) planImportLock.leave();
}
