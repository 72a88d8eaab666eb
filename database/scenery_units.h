// Scenery file units to real units: packed positions, elevations, variation
// signs and channel frequencies, one line each.
#pragma once

#include <cmath>
#include <cstdint>

// Sectioned format: longitude v * 360 / (3 * 2^28) - 180 degrees.
inline double SceneryLonDeg(uint32_t v) { return v * (360.0 / (3.0 * 268435456.0)) - 180.0; }

// Sectioned format: latitude 90 - v * 180 / 2^29 degrees.
inline double SceneryLatDeg(uint32_t v) { return 90.0 - v * (180.0 / 536870912.0); }

// Elevations are signed millimetres, answered in metres: the upper half of the
// field lies below sea level.
inline double AirportElevationM(uint32_t mm) { return static_cast<int32_t>(mm) / 1000.0; }
inline float NavaidElevationM(uint32_t mm) { return static_cast<float>(static_cast<int32_t>(mm)) / 1000.0f; }

// Stored variation is degrees west-positive over 0..360; the files take east positive.
// A value that is no angle (not finite, beyond a turn) counts as no variation.
inline double MagVarDeg(float v) {
  if (!std::isfinite(v) || v < -360.0f || v > 360.0f) return 0.0;
  return v >= 180.0f ? -(v - 360.0f) : -v;
}

// Older navaid format: 24-bit fields; the latitude in two's complement (south
// negative), v * 2 / 111130.55 degrees in single precision.
constexpr uint32_t LEGACY_FIELD_MASK = 0xFFFFFF;
inline float LegacyLatDeg(uint32_t v) {
  v &= LEGACY_FIELD_MASK;
  const int32_t s = v >= 0x800000 ? static_cast<int32_t>(v) - 0x1000000 : static_cast<int32_t>(v);
  return static_cast<float>(s) * 2.0f / 111130.5546875f;
}

// Older navaid format: longitude v * 360 / 2^24 east, folded into -180..180.
inline double LegacyLonDeg(uint32_t v) {
  const float east = static_cast<float>(v & LEGACY_FIELD_MASK) * 360.0f / 16777216.0f;
  return east > 180.0f ? static_cast<double>(east) - 360.0 : static_cast<double>(east);
}

// Channel c is 108.00 MHz + c * 50 kHz, in Hz.
inline uint32_t LegacyChannelHz(uint32_t channel) { return 108000000u + channel * 50000u; }
