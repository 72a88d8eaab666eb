// Power on and off, the display settings and brightness keys, and the device tick.
#include "shell/device.h"

#include <cmath>
#include <initializer_list>

#include "shell/database_events.h"
#include "shell/device_screens.h"
#include "shell/device_state.h"
#include "shell/page_manager.h"
#include "shell/page_table.h"
#include "shell/panel_services.h"
#include "shell/shell_links.h"
#include "shell/sim_variables.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"
#include "shell/tick_clock.h"

DeviceRecord device;

namespace {

// Five characters either way: -9999 needs its sign, and 99999 uses all five digits.
constexpr int ALTITUDE_FIELD_MIN_FT = -9999;
constexpr int ALTITUDE_FIELD_MAX_FT = 99999;
constexpr double BAROMETER_FIELD_MAX_INHG = 99.99;

// Clearing the stamp makes the next StartupTick take a fresh start time.
void ForgetStartup() {
  device.startupStampTaken = 0;
  device.startupStampMs = 0;
  device.selfTestCdi = 0;
}

// The start-up screen is presented before the state changes. DEVICE_STARTUP is set before
// PowerOnInit, so the next Tick begins the start-up timing.
void PowerOn() {
  DeviceScreens::DrawStartup();
  TextScreen::Present();
  device.powered = 1;
  ForgetStartup();
  deviceState = DEVICE_STARTUP;
  Device::PowerOnInit();
}

// The screen is cleared and presented first. The database is then freed and the pages reset, the
// legs cleared and direct-to reset.
void PowerOff() {
  TextScreen::Clear();
  TextScreen::Present();
  device.powered = 0;
  ForgetStartup();
  deviceState = DEVICE_OFF;
  screenLayout = LAYOUT_BLANK;
  FreeDatabaseThenResetPages();
  shellToEngine.clearBothLegs();
  SendDirectTo(PAGE_RESET, 0);
}

void EnterSelfTest() {
  ForgetStartup();
  device.selfTestCdi = 1;
  deviceState = DEVICE_SELF_TEST;
  device.altitudeShownFt = ShownAltitudeFt(SimAltitudeFeet());
  // Without KOHLSMAN the barometer stays at the standard 29.92, and SelfTestTick never changes it.
  device.barometerInHg = device.kohlsman ? ShownBarometerInHg(SimKohlsmanInHg()) : STANDARD_BAROMETER_INHG;
  // Stored shown values equal to the drawn ones let SelfTestTick redraw only on a later change.
  device.barometerShownInHg = device.barometerInHg;
  DeviceScreens::DrawSelfTest(device.altitudeShownFt, device.barometerShownInHg, device.kohlsman);
  shellToPages.selfTest(PAGE_INIT);
  screenLayout = LAYOUT_TWO_PAGES;
  TextScreen::Present();
}

// The stamp is taken on the first tick after power-on, not at power-on itself. With 5000 ms, the
// self test starts on the first tick at least 5 s after that stamp.
void StartupTick() {
  uint32_t now = TickCountMs();
  if (!device.startupStampTaken) {
    device.startupStampTaken = 1;
    device.startupStampMs = now;
    return;
  }
  if (ElapsedMs(device.startupStampMs, now) >= STARTUP_SCREEN_MS) EnterSelfTest();
}

void SelfTestTick() {
  int altitudeFt = ShownAltitudeFt(SimAltitudeFeet());
  if (altitudeFt != device.altitudeShownFt) {
    device.altitudeShownFt = altitudeFt;
    DeviceScreens::PrintAltitude(altitudeFt);
    TextScreen::Present();
  }
  if (!device.kohlsman) return;
  device.barometerInHg = ShownBarometerInHg(SimKohlsmanInHg());
  // This is an exact double comparison, so any change in the simulator's setting that survives
  // ShownBarometerInHg causes a redraw.
  if (device.barometerInHg != device.barometerShownInHg) {
    device.barometerShownInHg = device.barometerInHg;
    DeviceScreens::PrintBarometer(device.barometerInHg);
    TextScreen::Present();
  }
}

void OperatingTick() {
  // The engine updates run after the page refresh, so pages draw with the figures from the
  // previous tick's update.
  PageManager::Dispatch(PAGE_REFRESH);
  StatusLine::Command(STATUS_TICK, nullptr);
  shellToDatabase.updateNearestLists();
  shellToEngine.updateNavigation();
  shellToEngine.updateFpl0Distances();
  shellToEngine.updateFlightTimer(0);
  shellToEngine.activeWaypointListRefresh();
  shellToEngine.vnavUpdate();
}

// An absent setting gives the default; the setter masks off bits above the colour either way.
void ReadColourSetting(const char* key, void (*set)(DisplayColours&, uint32_t), uint32_t absent) {
  int value = 0;
  set(device.colours, ReadSetting("ZELTAR", key, &value) ? static_cast<uint32_t>(value) : absent);
}

}  // namespace

// 12345.9 gives 12345 and -10.5 gives -10 (truncated toward zero); 150000 gives 99999; NaN gives
// 0.
int ShownAltitudeFt(double altitudeFt) {
  if (!std::isfinite(altitudeFt)) return 0;
  if (altitudeFt < ALTITUDE_FIELD_MIN_FT) return ALTITUDE_FIELD_MIN_FT;
  if (altitudeFt > ALTITUDE_FIELD_MAX_FT) return ALTITUDE_FIELD_MAX_FT;
  return static_cast<int>(altitudeFt);
}

// Negative values give 0; 120.0 gives 99.99.
double ShownBarometerInHg(double barometerInHg) {
  if (!std::isfinite(barometerInHg)) return STANDARD_BAROMETER_INHG;
  if (barometerInHg < 0) return 0;
  if (barometerInHg > BAROMETER_FIELD_MAX_INHG) return BAROMETER_FIELD_MAX_INHG;
  return barometerInHg;
}

namespace Device {

void TogglePower() {
  // Power cannot switch either way until the panel services are recent enough.
  if (PanelServicesVersion() < PANEL_SERVICES_MIN_VERSION) return;
  if (deviceState.load() == DEVICE_OFF) PowerOn();
  else PowerOff();
}

void PowerOnInit() {
  SendLeftPage(LEFT_NAV, PAGE_INIT);
  // APT and FPL get no PAGE_INIT here; LoadDatabaseThenInitPages sends it to them once the records
  // exist.
  for (int kind : {RIGHT_NDB, RIGHT_VOR, RIGHT_INT, RIGHT_SUP}) SendRightPage(kind, PAGE_INIT);
  StatusLine::Command(STATUS_INIT, nullptr);
  shellToEngine.activeWaypointListClear();
  SendLeftPage(LEFT_SET, PAGE_INIT);
  SendLeftPage(LEFT_MOD, PAGE_INIT);
  SendRightPage(RIGHT_DT, PAGE_INIT);
  SendRightPage(RIGHT_ACT, PAGE_INIT);
  shellToEngine.resetActiveLeg();
  ReadDisplaySettings();
}

void ReadDisplaySettings() {
  ReadSetting("INTERFACE", "KOHLSMAN", &device.kohlsman);
  ReadSetting("INTERFACE", "OBSOUT", &device.obsOut);
  // FONT is read into a local copy, so the atomic keeps its value when the setting is absent.
  int font = device.font.load();
  if (ReadSetting("ZELTAR", "FONT", &font)) device.font = font;
  ReadColourSetting("TC", SetTextColour, DEFAULT_COLOURS.packedText);
  ReadColourSetting("TB", SetBackgroundColour, DEFAULT_COLOURS.packedBackground);
  TextScreen::SetPalette(device.colours.packedText, device.colours.packedBackground);
}

void AdjustBrightness(int direction) {
  if (deviceState.load() == DEVICE_OFF) return;
  StepBrightness(device.colours, direction);
  TextScreen::SetPalette(device.colours.packedText, device.colours.packedBackground);
  static const char* const KEYS[] = {"TC", "TB"};
  const uint32_t values[] = {device.colours.packedText, device.colours.packedBackground};
  // Every step writes both colours to the settings file, so the brightness survives the next
  // ReadDisplaySettings.
  WriteSettings("ZELTAR", KEYS, values, 2);
  TextScreen::Present();
}

// DEVICE_OFF and any other state do nothing on a tick.
void Tick() {
  switch (deviceState.load()) {
    case DEVICE_STARTUP: StartupTick(); break;
    case DEVICE_SELF_TEST: SelfTestTick(); break;
    case DEVICE_OPERATING: OperatingTick(); break;
    default: break;
  }
}

}  // namespace Device
