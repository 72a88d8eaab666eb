// The lock around the pending imported flight plan. A Windows critical section
// in the module (made by module initialisation; until then entering and
// leaving do nothing), a standard mutex in the native build.
#pragma once

void EnterPlanImportLock();
void LeavePlanImportLock();
// Entered and not yet left, on the thread that holds it (0 outside).
int PlanImportLockDepth();

// Module initialisation and de-initialisation; nothing to do natively.
void CreatePlanImportLock();
void DeletePlanImportLock();

// The platform's lock under the calls above (plan_import_lock_win.cpp,
// plan_import_lock_native.cpp).
void LockPlanImportSection();
void UnlockPlanImportSection();
