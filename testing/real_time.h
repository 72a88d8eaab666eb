// Bounds on real time in tests, stretched by what the machine delivers: the
// test command sets ZELTAR_TIME_SCALE (1 to 20) from the machine's load and,
// for an emulated tree, the emulation's slowness.
#pragma once

#include <cstdlib>

namespace real_time {

// The stretch of every bound in this program, 1 to 20 (1 when the variable is
// unset or not a number); read once, then the same on every thread.
inline unsigned Scale() {
  static const unsigned scale = [] {
    const char* text = std::getenv("ZELTAR_TIME_SCALE");
    const int value = text ? std::atoi(text) : 1;
    return static_cast<unsigned>(value < 1 ? 1 : value > 20 ? 20 : value);
  }();
  return scale;
}

// A bound of ms milliseconds on an unloaded machine, on this one.
inline unsigned long ScaledMs(unsigned long ms) { return ms * Scale(); }

}  // namespace real_time
