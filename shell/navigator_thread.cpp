// The navigator thread's loop and the handling of keys and menu commands.
#include "shell/navigator_thread.h"

#include "shell/ap_coupling.h"
#include "shell/key_codes.h"
#include "shell/key_queue.h"
#include "shell/panel_services.h"
#include "shell/text_screen.h"

NavigatorRoutes navigatorRoutes = DefaultNavigatorRoutes();
NavigatorThreadState navigatorThread;

namespace {

void RunTick() {
  if (navigatorRoutes.tick) navigatorRoutes.tick();
}

void PlayKeySound(const char* sound) {
  if (sound && navigatorRoutes.playSound) navigatorRoutes.playSound(sound);
}

void HandleOwnKey(int code, const char* sound) {
  switch (code) {
    case KEY_POWER:
      if (navigatorRoutes.togglePower) navigatorRoutes.togglePower();
      PlayKeySound(sound);
      break;
    case KEY_BRIGHTER:
      if (navigatorRoutes.adjustBrightness) navigatorRoutes.adjustBrightness(+1);
      break;
    case KEY_DIMMER:
      if (navigatorRoutes.adjustBrightness) navigatorRoutes.adjustBrightness(-1);
      break;
    case KEY_AP_TOGGLE:
      ApCoupling::Toggle();
      break;
    case KEY_CLOSE_PANEL:
      TriggerKeyEvent(KEY_EVENT_PANEL_CLOSE, PANEL_WINDOW_ID);
      break;
  }
}

void PollMenu() {
  if (!navigatorRoutes.nextMenuEvent) return;
  int eventId = navigatorRoutes.nextMenuEvent();
  if (eventId != 0) HandleMenuEvent(eventId);
}

void PowerOffIfOn() {
  if (deviceState.load() != DEVICE_OFF && navigatorRoutes.togglePower) navigatorRoutes.togglePower();
}

}  // namespace

void HandleNavigatorKey(int code) {
  KeyRow row = KeyRowOf(code);
  if (row.handling == KEY_OWN_NO_TICK) {
    HandleOwnKey(code, row.sound);
    return;
  }
  if (row.handling != KEY_BY_DEVICE) return;
  PlayKeySound(row.sound);
  int state = deviceState.load();
  if (state >= 0 && state < DEVICE_STATE_COUNT && navigatorRoutes.pageOfState[state])
    navigatorRoutes.pageOfState[state](code);
  RunTick();
}

void HandleMenuEvent(int eventId) {
  switch (eventId) {
    case MENU_EVENT_HIDE_SHOW:
      PanelWindowToggle(PANEL_WINDOW_ID);
      break;
    case MENU_EVENT_IMPORT_PLAN:
      if (navigatorRoutes.importSimPlan) navigatorRoutes.importSimPlan();
      break;
    case MENU_EVENT_AP_TOGGLE:
      ApCoupling::Toggle();
      break;
  }
}

DWORD WINAPI NavigatorThreadMain(LPVOID) {
  TextScreen::PullDisplay();
  for (;;) {
    PollMenu();
    DWORD waited = WaitForSingleObject(keyQueue.semaphore, NAVIGATOR_WAIT_MS);
    if (navigatorThread.quit.load()) break;
    if (waited == WAIT_TIMEOUT) {
      RunTick();
      continue;
    }
    if (waited != WAIT_OBJECT_0) return 0;
    HandleNavigatorKey(TakeKey());
  }
  PowerOffIfOn();
  return 0;
}

bool StartNavigatorThread() {
  navigatorThread.quit = 0;
  navigatorThread.thread = CreateThread(nullptr, 0, NavigatorThreadMain, nullptr, 0, nullptr);
  return navigatorThread.thread != nullptr;
}

void StopNavigatorThread() {
  navigatorThread.quit = 1;
  if (!navigatorThread.thread) return;
  WaitForSingleObject(navigatorThread.thread, INFINITE);
  CloseHandle(navigatorThread.thread);
  navigatorThread.thread = nullptr;
}
