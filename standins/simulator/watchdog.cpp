// The stand-in simulator's watchdog thread.
#include "standins/simulator/watchdog.h"

#include <windows.h>

#include <cstdio>

#include "standins/simulator/host_log.h"

// Progress starts at 0, and stallMs is 0 until StartWatchdog sets it.
Watchdog watchdog{{0}, 0};

namespace {

constexpr DWORD WATCH_STEP_MS = 1000;
constexpr DWORD HEARTBEAT_MS = 5000;
constexpr const char* HEARTBEAT_FILE = "watchdog.txt";

// Only the stack and one open handle: a module thread that holds the heap's
// lock cannot stop the heartbeat.
void WriteHeartbeat(HANDLE file, uint32_t progress, DWORD now) {
  char text[64];
  // Both fields are padded to 10 digits, so every beat has the same length and rewriting from
  // offset 0 covers the previous text completely.
  int length = snprintf(text, sizeof text, "progress %10u at %10lu ms\r\n", progress, static_cast<unsigned long>(now));
  DWORD written = 0;
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  WriteFile(file, text, static_cast<DWORD>(length), &written, nullptr);
}

DWORD WINAPI WatchdogMain(LPVOID) {
  HANDLE file = CreateFileA(HEARTBEAT_FILE, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  uint32_t seen = watchdog.progress.load();
  DWORD seenAt = GetTickCount();
  // Backdated by one heartbeat period so the first pass of the loop writes a beat at once.
  DWORD beatAt = seenAt - HEARTBEAT_MS;
  for (;;) {
    Sleep(WATCH_STEP_MS);
    const DWORD now = GetTickCount();
    const uint32_t progress = watchdog.progress.load();
    // Any change, not only an increase, restarts the stall clock, so the check still works after
    // the counter wraps.
    if (progress != seen) {
      seen = progress;
      seenAt = now;
    } else if (now - seenAt >= watchdog.stallMs) {
      Log("watchdog: the simulator thread has made no progress for %lu s; the process is stopped",
          static_cast<unsigned long>((now - seenAt) / 1000));
      // The log is closed first because TerminateProcess runs no cleanup that would flush it.
      CloseHostLog();
      TerminateProcess(GetCurrentProcess(), EXIT_STALLED);
    }
    // If the file could not be created there is no heartbeat, but the stall watch still runs.
    if (file != INVALID_HANDLE_VALUE && now - beatAt >= HEARTBEAT_MS) {
      WriteHeartbeat(file, progress, now);
      beatAt = now;
    }
  }
}

}  // namespace

void StartWatchdog(uint32_t stallMs) {
  watchdog.stallMs = stallMs;
  HANDLE thread = CreateThread(nullptr, 0, WatchdogMain, nullptr, 0, nullptr);
  // Closing the handle leaves the thread running; if creation fails, the run goes on unwatched.
  if (thread) CloseHandle(thread);
  else Log("no watchdog: error %lu", GetLastError());
}
