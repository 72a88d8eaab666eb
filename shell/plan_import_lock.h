// The lock around the pending imported flight plan. A Windows critical section
// in the module (made by module initialisation; until then entering and
// leaving do nothing), a standard mutex in the native build.
#pragma once

// Any thread; not re-entered: each Enter is followed by one Leave on the same thread.
void EnterPlanImportLock();  // waits for the lock, then counts it held
void LeavePlanImportLock();  // counts it left, then releases it
// Entered and not yet left, on the thread that holds it (0 outside).
int PlanImportLockDepth();

// Module initialisation, before any thread enters: makes the lock.
void CreatePlanImportLock();
// Module de-initialisation, after every thread left: deletes it.
void DeletePlanImportLock();

// The platform's lock under the calls above (plan_import_lock_win.cpp,
// plan_import_lock_native.cpp); outside the module's life both do nothing on Windows.
void LockPlanImportSection();    // takes the platform's lock
void UnlockPlanImportSection();  // releases it
