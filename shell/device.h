// The device's life cycle: power, colours and brightness, the start-up and
// self-test screens and the periodic tick.
#pragma once

#include <atomic>
#include <cstdint>

#include "shell/device_colours.h"
#include "shell/settings.h"

constexpr uint32_t STARTUP_SCREEN_MS = 5000;         // the start-up screen's time before the self test
constexpr double STANDARD_BAROMETER_INHG = 29.92;  // the altimeter setting shown without KOHLSMAN

// Navigator thread; the flags the drawing reads are atomic.
// The simulator's folder the database status page found is kept with the
// folder texts (GetSimRootFolder).
struct DeviceRecord {
  int powered = 0;                                      // 1 between power-on and power-off
  int startupStampTaken = 0;                            // the start-up stamp has been taken
  uint32_t startupStampMs = 0;                          // tick count of the first tick after power-on
  std::atomic<int> selfTestCdi{0};                      // the drawing shows the self test's deviation row
  DisplayColours colours = DEFAULT_COLOURS;             // text and background colours
  int kohlsman = 1;                                     // setting KOHLSMAN; 1 before it is read
  int obsOut = 0;                                       // setting OBSOUT; read by leg sequencing
  std::atomic<int> font{0};                             // setting FONT: read at power-on and by every update service; the drawing reads it
  int altitudeShownFt = 0;                              // last altitude drawn on the self-test page
  double barometerInHg = STANDARD_BAROMETER_INHG;       // the simulator's altimeter setting
  double barometerShownInHg = STANDARD_BAROMETER_INHG;  // last barometer drawn on the self-test page
};
extern DeviceRecord device;  // the module's one device

// Navigator thread.
namespace Device {
// Off: the start-up screen, then PowerOnInit. On: the screen cleared, the
// database freed, the legs and pages reset. Nothing before the simulator's
// panel services (version 0x900 or later) exist.
void TogglePower();
// The pages' PAGE_INIT, the status line, the active leg and waypoint list
// reset, then ReadDisplaySettings.
void PowerOnInit();
// KOHLSMAN, OBSOUT, FONT, TC and TB from the settings file (each absent one
// keeps its value, the colours their defaults), then the palette set.
void ReadDisplaySettings();
// One brightness step while the device is on (BRIGHTNESS_UP or
// BRIGHTNESS_DOWN): the palette set, TC and TB written, the screen presented.
void AdjustBrightness(int direction);
// The periodic step of the device state: the start-up's time, the self test's
// altitude and barometer, or the operating pages' and engine's refresh.
void Tick();
}  // namespace Device

// Self-test figures from the simulator, made safe to show: the altitude
// truncated and held within the five digits of its field (not a number: 0);
// the barometer held within 0..99.99 (not a number: the standard 29.92).
int ShownAltitudeFt(double altitudeFt);              // ft, -9999..99999
double ShownBarometerInHg(double barometerInHg);     // inHg, 0..99.99
