// The display lock: guards the display buffer and the spare buffer between the
// navigator thread and the drawing. A Windows critical section in the module,
// a standard mutex in the native build.
#pragma once

namespace DisplayLock {
void Create();  // module initialisation, before the navigator thread starts
void Delete();  // module de-initialisation, after the navigator thread ended
void Enter();
void Leave();
}  // namespace DisplayLock
