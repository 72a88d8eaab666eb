// The display lock of the module: one Windows critical section.
#include <windows.h>

#include "shell/display_lock.h"

namespace {
CRITICAL_SECTION displayLock;  // made by module initialisation, deleted by de-initialisation
}  // namespace

namespace DisplayLock {
void Create() { InitializeCriticalSection(&displayLock); }
void Delete() { DeleteCriticalSection(&displayLock); }
void Enter() { EnterCriticalSection(&displayLock); }
void Leave() { LeaveCriticalSection(&displayLock); }
}  // namespace DisplayLock
