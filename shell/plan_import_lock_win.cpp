// The plan-import lock as a critical section.
#include <windows.h>

#include "shell/plan_import_lock.h"

namespace {

CRITICAL_SECTION planImportSection;  // guards the pending imported plan; made by module initialisation
bool sectionMade = false;            // between CreatePlanImportLock and DeletePlanImportLock

}  // namespace

void CreatePlanImportLock() {
  InitializeCriticalSection(&planImportSection);
  sectionMade = true;
}

void DeletePlanImportLock() {
  sectionMade = false;
  DeleteCriticalSection(&planImportSection);
}

void LockPlanImportSection() {
  if (sectionMade) EnterCriticalSection(&planImportSection);
}

void UnlockPlanImportSection() {
  if (sectionMade) LeaveCriticalSection(&planImportSection);
}
