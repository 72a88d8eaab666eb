// The navigator thread: it polls the simulator menu, takes keys from the key
// queue, plays their sounds, hands them on by device state and runs the tick.
#pragma once

#include <windows.h>

#include <atomic>

#include "shell/device_state.h"

using KeyHandlerFn = void (*)(int key);

// Where the navigator thread sends its work. The module fills it with its own
// entry points at load; a test may put its own handlers in before the thread starts.
struct NavigatorRoutes {
  KeyHandlerFn pageOfState[DEVICE_STATE_COUNT];  // by DeviceState; null: sound only
  void (*tick)();                                // Device::Tick
  void (*togglePower)();                         // Device::TogglePower
  void (*adjustBrightness)(int step);            // Device::AdjustBrightness, +1 brighter, -1 dimmer
  void (*playSound)(const char* file);           // PlaySoundFile with an empty argument and 0
  void (*importSimPlan)();                       // ImportSimFlightPlan
  int (*nextMenuEvent)();                        // client event id of one menu message, or 0
};
extern NavigatorRoutes navigatorRoutes;

// The module's own routes.
NavigatorRoutes DefaultNavigatorRoutes();

// Client event ids of the simulator menu.
enum MenuEvent { MENU_EVENT_HIDE_SHOW = 1, MENU_EVENT_IMPORT_PLAN = 2, MENU_EVENT_AP_TOGGLE = 3 };

struct NavigatorThreadState {
  std::atomic<int> quit;  // set by module de-initialisation to end the thread
  HANDLE thread;          // from StartNavigatorThread to StopNavigatorThread
};
extern NavigatorThreadState navigatorThread;

constexpr DWORD NAVIGATOR_WAIT_MS = 500;

DWORD WINAPI NavigatorThreadMain(LPVOID unused);

// Starts the thread after the key queue and the locks exist.
bool StartNavigatorThread();
// Sets the quit flag and waits for the thread without a time limit.
void StopNavigatorThread();

// One key as the loop handles it after taking it from the queue.
void HandleNavigatorKey(int code);
// One client event id as the loop handles it after polling the menu.
void HandleMenuEvent(int eventId);
