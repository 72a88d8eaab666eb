// The lock around the pending imported flight plan. Module initialisation
// makes it a critical section; until then, and in the native build, entering
// and leaving do nothing.
#pragma once

struct PlanImportLockCalls {
  void (*enter)();   // null: no lock made
  void (*leave)();
};
extern PlanImportLockCalls planImportLock;

void EnterPlanImportLock();
void LeavePlanImportLock();

// Windows only: the critical section, made by module initialisation and
// deleted by de-initialisation.
void CreatePlanImportLock();
void DeletePlanImportLock();
