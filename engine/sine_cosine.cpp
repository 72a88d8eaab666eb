// The argument is brought within pi/4 of a multiple of pi/2 and the sine or
// cosine of the remainder taken from its Taylor series, which at pi/4 has
// converged to well under an ulp by the terms kept here.
#include "engine/sine_cosine.h"

#include <cmath>

namespace {

constexpr double QUARTER_PI = 0.78539816339744830962;
constexpr double TWO_OVER_PI = 0.63661977236758134308;
constexpr double LARGEST_REDUCED = 1.0e6;
// Below 2^-27 the sine's x^3/6 is under half an ulp of x.
constexpr double TINY = 7.450580596923828e-9;
// pi/2 in two parts: the first has 33 bits, so its product with any quadrant
// count below 2^20 is exact.
constexpr double HALF_PI_HIGH = 1.57079632673412561417e+00;
constexpr double HALF_PI_LOW = 6.07710050650619224932e-11;
// Adding and subtracting 1.5 x 2^52 rounds a double below 2^51 to a whole number.
constexpr double ROUNDING_SHIFT = 6755399441055744.0;

// 1/n! with alternating signs, from the x^3 term of the sine and the x^4 term
// of the cosine up; the first term left out is below 1e-19 at pi/4.
constexpr double S3 = -1.0 / 6.0;
constexpr double S5 = 1.0 / 120.0;
constexpr double S7 = -1.0 / 5040.0;
constexpr double S9 = 1.0 / 362880.0;
constexpr double S11 = -1.0 / 39916800.0;
constexpr double S13 = 1.0 / 6227020800.0;
constexpr double S15 = -1.0 / 1307674368000.0;
constexpr double S17 = 1.0 / 355687428096000.0;
constexpr double C4 = 1.0 / 24.0;
constexpr double C6 = -1.0 / 720.0;
constexpr double C8 = 1.0 / 40320.0;
constexpr double C10 = -1.0 / 3628800.0;
constexpr double C12 = 1.0 / 479001600.0;
constexpr double C14 = -1.0 / 87178291200.0;
constexpr double C16 = 1.0 / 20922789888000.0;

// sin(x + y) and cos(x + y) for |x| <= pi/4 (a little more after a
// reduction) and y below half an ulp of x: the tail a reduction leaves.
double SineNear(double x, double y) {
  const double z = x * x;
  const double p =
      S5 + z * (S7 + z * (S9 + z * (S11 + z * (S13 + z * (S15 + z * S17)))));
  return x + (x * z * (S3 + z * p) + (y - 0.5 * z * y));
}

double CosineNear(double x, double y) {
  const double z = x * x;
  const double tail =
      z * z * (C4 + z * (C6 + z * (C8 + z * (C10 + z * (C12 + z * (C14 + z * C16))))));
  // 1 - z/2 rounds; what the subtraction lost is added back with the tail.
  const double half = 0.5 * z;
  const double head = 1.0 - half;
  return head + (((1.0 - head) - half) + (tail - x * y));
}

// The remainder of x after the nearest multiple of pi/2, as a double and the
// tail it rounded off, and that multiple's count modulo 4.
double Reduced(double x, double* tail, int* quadrant) {
  const double n = (x * TWO_OVER_PI + ROUNDING_SHIFT) - ROUNDING_SHIFT;
  *quadrant = static_cast<int>(static_cast<long long>(n) & 3);
  const double high = x - n * HALF_PI_HIGH;   // exact
  const double low = n * HALF_PI_LOW;
  const double r = high - low;
  *tail = (high - r) - low;
  return r;
}

// sin(r + y) after a reduction by quadrant multiples of pi/2: the sine of
// the argument itself. The cosine is the sine one quadrant on.
double SineOfReduced(double r, double y, int quadrant) {
  switch (quadrant & 3) {
    case 0: return SineNear(r, y);
    case 1: return CosineNear(r, y);
    case 2: return -SineNear(r, y);
    default: return -CosineNear(r, y);
  }
}

}  // namespace

double Sine(double radians) {
  const double magnitude = std::fabs(radians);
  if (magnitude < TINY) return radians;   // also keeps the sign of -0
  if (magnitude <= QUARTER_PI) return SineNear(radians, 0.0);
  if (!(magnitude < LARGEST_REDUCED)) return std::sin(radians);
  double y = 0.0;
  int quadrant = 0;
  const double r = Reduced(radians, &y, &quadrant);
  return SineOfReduced(r, y, quadrant);
}

double Cosine(double radians) {
  const double magnitude = std::fabs(radians);
  if (magnitude <= QUARTER_PI) return CosineNear(radians, 0.0);
  if (!(magnitude < LARGEST_REDUCED)) return std::cos(radians);
  double y = 0.0;
  int quadrant = 0;
  const double r = Reduced(radians, &y, &quadrant);
  return SineOfReduced(r, y, quadrant + 1);
}
