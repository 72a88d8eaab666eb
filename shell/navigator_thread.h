// The navigator thread: it polls the simulator menu, takes keys from the key
// queue and hands each to the key handling, with a tick after every wait.
#pragma once

#include <windows.h>

#include <atomic>

#include "shell/navigator_keys.h"

struct NavigatorThreadState {
  std::atomic<int> quit{0};  // set by module de-initialisation to end the thread
  HANDLE thread = nullptr;   // from StartNavigatorThread to StopNavigatorThread
};
extern NavigatorThreadState navigatorThread;

constexpr DWORD NAVIGATOR_WAIT_MS = 500;

DWORD WINAPI NavigatorThreadMain(LPVOID unused);

// Starts the thread after the key queue and the locks exist.
bool StartNavigatorThread();
// Sets the quit flag, wakes the thread from its wait and waits for it without
// a time limit.
void StopNavigatorThread();
