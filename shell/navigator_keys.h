// What the navigator thread does with one key or one menu command: the routes
// to the device's pages, its own keys, the sound and the tick after a key.
#pragma once

#include "shell/device_state.h"

using KeyHandlerFn = void (*)(int key);  // takes one KeyCode

// Where the navigator thread sends its work. The module's wiring fills it at
// start-up; a test may put its own handlers in. Each default does nothing.
struct NavigatorRoutes {
  KeyHandlerFn pageOfState[DEVICE_STATE_COUNT];  // by DeviceState; off and start-up: no page, sound only
  void (*tick)();                                // Device::Tick
  void (*togglePower)();                         // Device::TogglePower
  void (*adjustBrightness)(int step);            // Device::AdjustBrightness, +1 brighter, -1 dimmer
  void (*playSound)(const char* file);           // PlaySoundFile with an empty argument and 0
  void (*importSimPlan)();                       // ImportSimFlightPlan
  int (*nextMenuEvent)();                        // client event id of one menu message; default 0, none
};
extern NavigatorRoutes navigatorRoutes;                 // the routes in use
extern const NavigatorRoutes DEFAULT_NAVIGATOR_ROUTES;  // every route doing nothing

// The route of a device state that has no page: the key only plays its sound.
void NoPageForKey(int key);

// Client event ids of the simulator menu's items.
enum MenuEvent { MENU_EVENT_HIDE_SHOW = 1, MENU_EVENT_IMPORT_PLAN = 2, MENU_EVENT_AP_TOGGLE = 3 };

// Navigator thread, each of the calls below.
// One key as the loop handles it after taking it from the queue: the power,
// brightness, autopilot and close keys by the thread itself without a tick;
// the others' sound, the device state's page, then a tick; a code of no key
// is dropped.
void HandleNavigatorKey(int code);
// One client event id as the loop handles it after polling the menu; an id of
// no MenuEvent is ignored.
void HandleMenuEvent(int eventId);
// Polls the simulator menu once and handles what it gave.
void PollMenu();
// The tick the loop runs after a key and after a wait with none.
void RunTick();
// At the loop's end: powers the device off when it is on.
void PowerOffIfOn();
