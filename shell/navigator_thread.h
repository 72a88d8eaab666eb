// The navigator thread: it polls the simulator menu, takes keys from the key
// queue and hands each to the key handling, with a tick after every wait.
#pragma once

#include <windows.h>

#include <atomic>

#include "shell/navigator_keys.h"

// The thread's handle and stop flag; module initialisation and de-initialisation use them.
struct NavigatorThreadState {
  std::atomic<int> quit{0};  // set by module de-initialisation to end the thread
  HANDLE thread = nullptr;   // from StartNavigatorThread to StopNavigatorThread
};
extern NavigatorThreadState navigatorThread;  // the module's one navigator thread

constexpr DWORD NAVIGATOR_WAIT_MS = 500;  // the wait for a key before a tick without one

// The thread's body (the argument is not read): pulls the displayed screen,
// then polls the menu, waits for a key and handles it or ticks, until the quit
// flag is set or the wait fails; at the end powers the device off. Returns 0.
DWORD WINAPI NavigatorThreadMain(LPVOID unused);

// Module initialisation, after the key queue and the locks exist: clears the
// quit flag and starts the thread; false when it could not be made.
bool StartNavigatorThread();
// Module de-initialisation: sets the quit flag, wakes the thread from its wait
// and waits for it without a time limit; with no thread, sets the flag only.
void StopNavigatorThread();
