// The display lock: guards the display buffer and the spare buffer between the
// navigator thread and the drawing. A Windows critical section in the module,
// a standard mutex in the native build.
#pragma once

namespace DisplayLock {
void Create();  // module initialisation, before the navigator thread starts
void Delete();  // module de-initialisation, after the navigator thread ended
// Either thread, between Create and Delete; not re-entered by the thread that holds it.
void Enter();   // waits for the lock
void Leave();   // releases the lock the thread holds
}  // namespace DisplayLock
