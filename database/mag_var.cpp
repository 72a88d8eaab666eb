// Reading "magdec.bgl" and looking up the variation between its nodes.
#include "database/mag_var.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr double TENTHS_EPSILON = 1e-6;   // keeps 10.3 from truncating to 10.2

// A value past the last column wraps to 0 and a negative one to the last column. So ceil(359.5) =
// 360 makes column 0 the high node east of column 359.
int WrapLonIndex(double index) {
  if (index > MAGVAR_LON_CELLS - 1) return 0;
  if (index < 0) return MAGVAR_LON_CELLS - 1;
  return static_cast<int>(index);
}

int WrapLatIndex(double index) {
  if (index > MAGVAR_LAT_CELLS - 1) return 0;
  if (index < 0) return MAGVAR_LAT_CELLS - 1;
  return static_cast<int>(index);
}

// Whole tenths of a degree past the cell's low corner, as a fraction 0..0.9.
double TenthsPast(double position, double low) {
  // Quantises to tenths: 10.37 past 10 gives floor(3.7) = 3, so 0.3.
  double tenths = std::floor((position - low) * 10.0 + TENTHS_EPSILON);
  if (tenths < 0) tenths = 0;
  if (tenths > 9) tenths = 9;
  return tenths / 10.0;
}

}  // namespace

// Values follow the header as little-endian 16-bit words in longitude-major order, so k / 181 is
// the column and k % 181 the row (k = 182 gives column 1, row 1). A trailing odd byte is dropped
// by the halving.
size_t ConvertMagVarBytes(const unsigned char* bytes, size_t size, MagVarTable& table) {
  if (!bytes || size <= MAGDEC_HEADER_BYTES) return 0;
  const size_t available = (size - MAGDEC_HEADER_BYTES) / 2;
  const size_t total = static_cast<size_t>(MAGVAR_LON_CELLS) * MAGVAR_LAT_CELLS;
  const size_t count = available < total ? available : total;
  const unsigned char* p = bytes + MAGDEC_HEADER_BYTES;
  for (size_t k = 0; k < count; ++k) {
    const uint16_t raw = static_cast<uint16_t>(p[2 * k] | (p[2 * k + 1] << 8));
    table[k / MAGVAR_LAT_CELLS][k % MAGVAR_LAT_CELLS] = MagVarDegreesOf(static_cast<int16_t>(raw));
  }
  return count;
}

size_t LoadMagVarTable(const char* path) {
  if (!path) return 0;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return 0;
  // Reads at most MAGDEC_READ_BYTES. A shorter file converts only the whole values it holds.
  std::vector<unsigned char> bytes(MAGDEC_READ_BYTES);
  const size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return ConvertMagVarBytes(bytes.data(), size, navDatabase.magVarTable);
}

double MagVarAt(double lon, double lat) {
  return MagVarIn(navDatabase.magVarTable, lon, lat);
}

double MagVarIn(const MagVarTable& table, double lon, double lat) {
  if (!std::isfinite(lon) || !std::isfinite(lat)) return 0.0;
  if (lat > MAGVAR_LAT_MAX_DEG || lat < MAGVAR_LAT_MIN_DEG) return 0.0;
  // Longitude is shifted to 0..360 and latitude to 0..180, matching the column and row numbering.
  // Longitude -0.5 becomes 359.5.
  const double l = lon < 0 ? lon + 360.0 : lon;
  const double a = lat + 90.0;
  const double lonLowF = std::floor(l);
  const double latLowF = std::floor(a);
  const int lonLow = WrapLonIndex(lonLowF);
  const int lonHigh = WrapLonIndex(std::ceil(l));
  const int latLow = WrapLatIndex(latLowF);
  const int latHigh = WrapLatIndex(std::ceil(a));
  const double fx = TenthsPast(l, lonLowF);
  const double fy = TenthsPast(a, latLowF);
  const double v00 = table[lonLow][latLow];
  // Both fractions are 0 within the first tenth past a node, for example 10.05. The neighbours are
  // then not read.
  if (fx == 0.0 && fy == 0.0) return v00;
  const double v10 = table[lonHigh][latLow];
  const double v01 = table[lonLow][latHigh];
  const double v11 = table[lonHigh][latHigh];
  // Bilinear weights by tenths. With fx = 0.3 and fy = 0 the result is 0.7 × v00 + 0.3 × v10.
  return (1 - fx) * (1 - fy) * v00 + fx * (1 - fy) * v10 + (1 - fx) * fy * v01 + fx * fy * v11;
}
