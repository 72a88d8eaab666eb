// The plan-import lock of the native build: one standard mutex, alive for the
// whole program, so creating and deleting it have nothing to do.
#include <mutex>

#include "shell/plan_import_lock.h"

namespace {
std::mutex planImportMutex;
}  // namespace

void CreatePlanImportLock() {}
void DeletePlanImportLock() {}
void LockPlanImportSection() { planImportMutex.lock(); }
void UnlockPlanImportSection() { planImportMutex.unlock(); }
