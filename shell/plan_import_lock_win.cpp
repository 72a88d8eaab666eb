// The plan-import lock as a critical section.
#include <windows.h>

#include "shell/plan_import_lock.h"

namespace {

CRITICAL_SECTION planImportSection;  // guards the pending imported plan; made by module initialisation

void EnterSection() { EnterCriticalSection(&planImportSection); }
void LeaveSection() { LeaveCriticalSection(&planImportSection); }

}  // namespace

void CreatePlanImportLock() {
  InitializeCriticalSection(&planImportSection);
  planImportLock = PlanImportLockCalls{EnterSection, LeaveSection};
}

void DeletePlanImportLock() {
  planImportLock = PlanImportLockCalls{nullptr, nullptr};
  DeleteCriticalSection(&planImportSection);
}
