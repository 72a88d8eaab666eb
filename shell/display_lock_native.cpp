// The display lock of the native build: one standard mutex, alive for the
// whole program, so creating and deleting it have nothing to do.
#include <mutex>

#include "shell/display_lock.h"

namespace {
std::mutex displayLock;
}  // namespace

namespace DisplayLock {
void Create() {}
void Delete() {}
void Enter() { displayLock.lock(); }
void Leave() { displayLock.unlock(); }
}  // namespace DisplayLock
