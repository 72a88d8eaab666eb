// Fixed-point formatting without the C library's locale.
#include "database/fixed_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
constexpr double FIXED_LIMIT = 1e15;
}

void FormatFixed(double value, int decimals, char* out, size_t outBytes) {
  if (!out || outBytes == 0) return;
  if (decimals < 0) decimals = 0;
  if (decimals > FIXED_MAX_DECIMALS) decimals = FIXED_MAX_DECIMALS;
  if (!std::isfinite(value) || std::fabs(value) >= FIXED_LIMIT) value = 0.0;
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const bool negative = value < 0.0;
  // Whole part and fraction apart: below the limit the whole part fits in 64
  // bits at any number of decimals, the value times the scale may not.
  const long double magnitude = std::fabs(static_cast<long double>(value));
  uint64_t whole = static_cast<uint64_t>(magnitude);
  uint64_t fraction = static_cast<uint64_t>((magnitude - static_cast<long double>(whole)) * scale + 0.5L);
  if (fraction >= scale) {
    fraction -= scale;
    ++whole;
  }
  const uint64_t units = whole | fraction;   // zero only when both are
  char digits[FIXED_NUMBER_BYTES];
  int n = 0;
  uint64_t f = fraction;
  for (int i = 0; i < decimals; ++i, f /= 10) digits[n++] = static_cast<char>('0' + f % 10);
  if (decimals > 0) digits[n++] = '.';
  uint64_t w = whole;
  do {
    digits[n++] = static_cast<char>('0' + w % 10);
    w /= 10;
  } while (w != 0);
  if (negative && units != 0) digits[n++] = '-';
  size_t at = 0;
  while (n > 0 && at + 1 < outBytes) out[at++] = digits[--n];
  out[at] = '\0';
}

bool ParseDecimal(const char* text, size_t length, double* out) {
  *out = 0.0;
  if (!text || length == 0) return false;
  size_t start = 0;
  if (text[0] == '+') {
    start = 1;
    if (length == 1 || text[1] == '-') return false;
  }
  double v = 0.0;
  const auto result = std::from_chars(text + start, text + length, v);
  if (result.ec != std::errc() || result.ptr != text + length || !std::isfinite(v)) return false;
  *out = v;
  return true;
}
