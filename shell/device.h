// The device's life cycle: power, colours and brightness, the start-up and
// self-test screens and the periodic tick.
#pragma once

#include <atomic>
#include <cstdint>

#include "shell/device_colours.h"
#include "shell/settings.h"

constexpr uint32_t STARTUP_SCREEN_MS = 5000;
constexpr double STANDARD_BAROMETER_INHG = 29.92;

// Navigator thread; the flags the drawing reads are atomic.
struct DeviceRecord {
  int powered;                            // 1 between power-on and power-off
  int startupStampTaken;                  // the start-up stamp has been taken
  uint32_t startupStampMs;                // tick count of the first tick after power-on
  std::atomic<int> selfTestCdi;           // the drawing shows the self test's deviation row
  DisplayColours colours;                 // text and background colours
  int kohlsman;                           // setting KOHLSMAN; 1 before it is read
  int obsOut;                             // setting OBSOUT; read by leg sequencing
  std::atomic<int> font;                  // setting FONT; read by the drawing
  int altitudeShownFt;                    // last altitude drawn on the self-test page
  double barometerInHg;                   // the simulator's altimeter setting
  double barometerShownInHg;              // last barometer drawn on the self-test page
  char databasePath[FOLDER_TEXT_CAPACITY];  // the simulator's folder, found by the database status page
};
extern DeviceRecord device;

namespace Device {
void TogglePower();
void PowerOnInit();
void ReadDisplaySettings();
void AdjustBrightness(int direction);  // BRIGHTNESS_UP or BRIGHTNESS_DOWN
void Tick();
}  // namespace Device

// Self-test figures from the simulator, made safe to show: the altitude
// truncated and held within the five digits of its field (not a number: 0);
// the barometer held within 0..99.99 (not a number: the standard 29.92).
int ShownAltitudeFt(double altitudeFt);
double ShownBarometerInHg(double barometerInHg);
