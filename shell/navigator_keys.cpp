// The handling of one key and one menu command on the navigator thread.
#include "shell/navigator_keys.h"

#include "shell/ap_coupling.h"
#include "shell/key_codes.h"
#include "shell/panel_services.h"

namespace {

// No-op defaults, so every route can be called before WireModule fills it.
void Nothing() {}
void NoBrightness(int) {}
void NoSound(const char*) {}
int NoMenuEvent() { return 0; }

}  // namespace

void NoPageForKey(int) {}

// The initialisers follow the field order of NavigatorRoutes, with one page route per device
// state.
constexpr NavigatorRoutes DEFAULT_NAVIGATOR_ROUTES = {
    {NoPageForKey, NoPageForKey, NoPageForKey, NoPageForKey, NoPageForKey},  // pageOfState
    Nothing,                                                                 // tick
    Nothing,                                                                 // togglePower
    NoBrightness,                                                            // adjustBrightness
    NoSound,                                                                 // playSound
    Nothing,                                                                 // importSimPlan
    NoMenuEvent,                                                             // nextMenuEvent
};
static_assert(DEVICE_STATE_COUNT == 5, "one page route per device state");
// WireModule overwrites these routes; until then a key reaches no page and plays no sound.
NavigatorRoutes navigatorRoutes = DEFAULT_NAVIGATOR_ROUTES;

namespace {

void PlayKeySound(const char* sound) {
  if (sound) navigatorRoutes.playSound(sound);
}

// Own keys skip the device state's page and the tick. Only power plays its sound, after the
// toggle. Codes outside the switch are ignored.
void HandleOwnKey(int code, const char* sound) {
  switch (code) {
    case KEY_POWER:
      navigatorRoutes.togglePower();
      PlayKeySound(sound);
      break;
    case KEY_BRIGHTER:
      navigatorRoutes.adjustBrightness(+1);
      break;
    case KEY_DIMMER:
      navigatorRoutes.adjustBrightness(-1);
      break;
    case KEY_AP_TOGGLE:
      ApCoupling::Toggle();
      break;
    case KEY_CLOSE_PANEL:
      TriggerKeyEvent(KEY_EVENT_PANEL_CLOSE, PANEL_WINDOW_ID);
      break;
  }
}

}  // namespace

void RunTick() { navigatorRoutes.tick(); }

// An event id of 0 means no menu command is waiting.
void PollMenu() {
  int eventId = navigatorRoutes.nextMenuEvent();
  if (eventId != 0) HandleMenuEvent(eventId);
}

// Toggles only a device that is on, so an off device stays off.
void PowerOffIfOn() {
  if (deviceState.load() != DEVICE_OFF) navigatorRoutes.togglePower();
}

// KEY_ENT, for example, plays button.wav, goes to the page of the current device state, then runs
// one tick. An unknown code is dropped with no sound and no tick. An out-of-range state skips the
// page but still ticks.
void HandleNavigatorKey(int code) {
  KeyRow row = KeyRowOf(code);
  if (row.handling == KEY_OWN_NO_TICK) {
    HandleOwnKey(code, row.sound);
    return;
  }
  if (row.handling != KEY_BY_DEVICE) return;
  PlayKeySound(row.sound);
  int state = deviceState.load();
  if (state >= 0 && state < DEVICE_STATE_COUNT) navigatorRoutes.pageOfState[state](code);
  RunTick();
}

// Unknown ids are ignored. The AP toggle command does the same as KEY_AP_TOGGLE.
void HandleMenuEvent(int eventId) {
  switch (eventId) {
    case MENU_EVENT_HIDE_SHOW:
      PanelWindowToggle(PANEL_WINDOW_ID);
      break;
    case MENU_EVENT_IMPORT_PLAN:
      navigatorRoutes.importSimPlan();
      break;
    case MENU_EVENT_AP_TOGGLE:
      ApCoupling::Toggle();
      break;
  }
}
