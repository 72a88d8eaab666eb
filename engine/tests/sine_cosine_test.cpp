// Sine and Cosine against the runtime's long double sinl and cosl (64-bit
// mantissas), values known in closed form, and the arguments left to the
// runtime.
#include "engine/sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Distance in ulps of got from the exact value, as a long double.
long double UlpsFrom(double got, long double exact) {
  const double nearest = static_cast<double>(exact);
  const double ulp = std::nextafter(std::fabs(nearest), std::numeric_limits<double>::infinity()) -
                     std::fabs(nearest);
  return std::fabs(static_cast<long double>(got) - exact) / ulp;
}

// Every quadrant over several turns both ways, on a step that does not
// divide pi. x87 references (the Windows runtime's) lose accuracy near a
// zero of the function far from the origin, so values below 1/64 are judged
// by the closed forms of the next test instead.
TEST(SineCosine, WithinAnUlpOverSeveralTurns) {
  long double worstSine = 0, worstCosine = 0;
  int checked = 0;
  for (double x = -40.0; x <= 40.0; x += 0.000731) {
    const long double s = sinl(static_cast<long double>(x));
    const long double c = cosl(static_cast<long double>(x));
    if (std::fabs(static_cast<double>(s)) >= 1.0 / 64) {
      worstSine = std::fmax(worstSine, UlpsFrom(Sine(x), s));
      ++checked;
    }
    if (std::fabs(static_cast<double>(c)) >= 1.0 / 64)
      worstCosine = std::fmax(worstCosine, UlpsFrom(Cosine(x), c));
  }
  EXPECT_GT(checked, 100000);
  EXPECT_LE(worstSine, 1.0L);
  EXPECT_LE(worstCosine, 1.0L);
}

TEST(SineCosine, ClosedFormsAndEdges) {
  // sin(pi - d) = sin(d) for the gap d between pi and its double, and so on.
  const double PI_DOUBLE = 3.141592653589793;
  const double GAP = 1.2246467991473531772e-16;   // pi - PI_DOUBLE
  EXPECT_NEAR(Sine(PI_DOUBLE), GAP, GAP * 1e-9);
  EXPECT_NEAR(Cosine(PI_DOUBLE / 2), GAP / 2, GAP * 1e-9);
  EXPECT_NEAR(Sine(-2 * PI_DOUBLE), 2 * GAP, GAP * 1e-9);
  EXPECT_DOUBLE_EQ(Cosine(PI_DOUBLE), -1.0);
  EXPECT_DOUBLE_EQ(Sine(PI_DOUBLE / 6), 0.5);
  EXPECT_DOUBLE_EQ(Cosine(PI_DOUBLE / 3), 0.5);
  EXPECT_DOUBLE_EQ(Sine(PI_DOUBLE / 4), std::sqrt(0.5));
  EXPECT_DOUBLE_EQ(Cosine(-PI_DOUBLE / 4), std::sqrt(0.5));

  EXPECT_EQ(Sine(0.0), 0.0);
  EXPECT_TRUE(std::signbit(Sine(-0.0)));
  EXPECT_EQ(Cosine(0.0), 1.0);
  EXPECT_EQ(Sine(1e-300), 1e-300);
  // An odd and an even function, exactly.
  for (double x : {0.3, 1.0, 2.5, 4.0, 100.0, 12345.678}) {
    EXPECT_EQ(Sine(-x), -Sine(x)) << x;
    EXPECT_EQ(Cosine(-x), Cosine(x)) << x;
  }

  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(std::isnan(Sine(std::nan(""))));
  EXPECT_TRUE(std::isnan(Cosine(inf)));
  EXPECT_TRUE(std::isnan(Sine(-inf)));
  // Read at run time, so that the compiler's own sine does not stand in.
  volatile double big = 3.0e7;
  EXPECT_EQ(Sine(big), std::sin(big));
  EXPECT_EQ(Cosine(-big), std::cos(-big));
}

}  // namespace
