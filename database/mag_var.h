// Magnetic variation: the world table read from the simulator's "magdec.bgl"
// and the look-up between its whole-degree nodes.
#pragma once

#include <cstddef>

#include "database/nav_records.h"

constexpr size_t MAGDEC_HEADER_BYTES = 136;   // bytes before the table
constexpr size_t MAGDEC_TABLE_BYTES = MAGVAR_LON_CELLS * MAGVAR_LAT_CELLS * 2;   // int16 values, longitude-major
constexpr size_t MAGDEC_READ_BYTES = 130468;   // header, table and 12 spare bytes
// The latitudes the table is used between; outside them the variation is 0.
constexpr double MAGVAR_LAT_MAX_DEG = 74.0;
constexpr double MAGVAR_LAT_MIN_DEG = -60.0;

// One stored value in degrees: v x (1/65536) x 360 in single precision.
inline float MagVarDegreesOf(int16_t v) {
  return static_cast<float>(v) * (1.0f / 65536.0f) * 360.0f;
}

// Converts the table values that the bytes hold (the start of a "magdec.bgl");
// values the bytes do not hold whole stay as they are. Answers the values set.
size_t ConvertMagVarBytes(const unsigned char* bytes, size_t size, MagVarTable& table);

// Fills navDatabase.magVarTable from a file; a file that does not open leaves
// it unchanged. Answers the values set.
size_t LoadMagVarTable(const char* path);

// Variation in degrees, east positive, between the table's whole-degree nodes
// (position in degrees); 0 outside latitude -60..74 and for values not finite.
// MagVarAt reads navDatabase.magVarTable, MagVarIn the table given.
double MagVarAt(double lon, double lat);
double MagVarIn(const MagVarTable& table, double lon, double lat);
