// The variation file: any bytes read into the table, and the look-up between
// its nodes inside the range of the stored values.
#include <cmath>
#include <cstring>

#include "database/mag_var.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MagVarTable table;
  std::memset(table, 0, sizeof table);
  const size_t set = ConvertMagVarBytes(data, size, table);
  FUZZ_ASSERT(set <= MAGVAR_LON_CELLS * MAGVAR_LAT_CELLS);
  static const double POINTS[][2] = {{0.0, 0.0},      {-179.99, -59.9}, {179.99, 73.9},
                                     {12.345, 45.67}, {-180.0, 74.0},   {180.0, -60.0},
                                     {-0.0, -0.0}};
  for (const auto& p : POINTS) {
    const double v = MagVarIn(table, p[0], p[1]);
    FUZZ_ASSERT(std::isfinite(v) && std::fabs(v) <= 180.0);
  }
  return 0;
}
