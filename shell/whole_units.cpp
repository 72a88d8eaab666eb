// Whole-unit rounding of bearings, speeds and tracks.
#include "shell/whole_units.h"

#include <cmath>

namespace {

// Values beyond ±9e13 units reach this limit, so the cast below cannot overflow int64.
constexpr double HUNDREDTHS_LIMIT = 9.0e15;   // well inside int64, exact in double

int64_t HundredthsOf(double value) {
  const double h = value * 100.0;
  // NaN falls through every comparison, so it is caught first and gives 0.
  if (std::isnan(h)) return 0;
  if (h >= HUNDREDTHS_LIMIT) return static_cast<int64_t>(HUNDREDTHS_LIMIT);
  if (h <= -HUNDREDTHS_LIMIT) return -static_cast<int64_t>(HUNDREDTHS_LIMIT);
  return static_cast<int64_t>(h);
}

}  // namespace

int64_t RoundWholeUnits(double value) {
  const int64_t r = HundredthsOf(value);
  int64_t q = r / 100;
  const int64_t magnitude = r < 0 ? -r : r;
  // For 123.456, r is 12345 and q is 123; 45 is below 50, so the result is 123. For -2.5, r is
  // -250 and q is -2; 50 adds one, giving -1.
  if (magnitude % 100 >= 50) q += 1;
  return q;
}

int32_t TruncatedInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int RoundBearing(double x) {
  int64_t q = RoundWholeUnits(x);
  if (q < 0) q += 360;
  else if (q > 360) q -= 360;
  if (q > 2147483647LL) q = 2147483647LL;
  if (q < -2147483647LL) q = -2147483647LL;
  return static_cast<int>(q);
}
