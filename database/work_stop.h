// A request to end the database's long work early: a build from the scenery or
// a load of the files. The module's unloading sets it; the work looks at it
// between files and between records and ends there.
#pragma once

#include <atomic>

struct DatabaseStopState {
  std::atomic<int> requested{0};  // set at module de-initialisation, cleared at initialisation
};
extern DatabaseStopState databaseStop;   // the one request, for every thread

// Whether the work should end now; any thread may ask.
inline bool DatabaseStopRequested() { return databaseStop.requested.load(std::memory_order_relaxed) != 0; }
// Sets (stop non-zero) or clears the request; any thread may call it.
inline void RequestDatabaseStop(int stop) { databaseStop.requested.store(stop ? 1 : 0); }
