// The stand-in simulator's watchdog: a thread of its own that stops the
// process when the simulator thread has run no frame for too long (a module
// call that never returns), and rewrites "watchdog.txt" every few seconds so
// that whoever runs the simulator can tell a process frozen as a whole: the
// file stops changing too.
#pragma once

#include <atomic>
#include <cstdint>

struct Watchdog {
  std::atomic<uint32_t> progress;  // frames run and module loads and unloads; the simulator thread counts
  uint32_t stallMs;                // no progress this long stops the process
};
extern Watchdog watchdog;

// Exit status of a process the watchdog stopped.
constexpr int EXIT_STALLED = 101;

// Starts the watchdog's thread: no progress for stallMs (the script's timeout
// scale stretches it) stops the process with EXIT_STALLED. NoteProgress, from
// any thread, counts one step of progress.
void StartWatchdog(uint32_t stallMs);
inline void NoteProgress() { watchdog.progress.fetch_add(1, std::memory_order_relaxed); }
