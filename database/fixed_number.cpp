// Fixed-point formatting without the C library's locale.
#include "database/fixed_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr double FIXED_LIMIT = 1e15;

// A 128-bit unsigned number in two halves.
struct Wide {
  uint64_t hi;
  uint64_t lo;
};

// a times b, b below 2^32, exactly.
Wide MultiplySmall(uint64_t a, uint64_t b) {
  const uint64_t low = (a & 0xFFFFFFFFu) * b;
  const uint64_t middle = (a >> 32) * b;
  Wide w;
  w.lo = low + (middle << 32);
  w.hi = (middle >> 32) + (w.lo < low ? 1 : 0);
  return w;
}

void AddBit(Wide* w, int bit) {
  if (bit >= 64) {
    w->hi += uint64_t{1} << (bit - 64);
    return;
  }
  const uint64_t before = w->lo;
  w->lo += uint64_t{1} << bit;
  if (w->lo < before) ++w->hi;
}

// w shifted right by 1 to 127 bits.
uint64_t ShiftedRight(const Wide& w, int shift) {
  if (shift >= 64) return w.hi >> (shift - 64);
  return (w.hi << (64 - shift)) | (w.lo >> shift);
}

// The whole part of a finite magnitude below the limit and its fraction in
// units of 1/scale, rounded half up from the exact binary value: integers
// only, so that every width gives the same digits.
void SplitMagnitude(double magnitude, uint64_t scale, uint64_t* whole, uint64_t* fraction) {
  uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (field ? uint64_t{1} << 52 : 0);
  const int exponent = (field ? field : 1) - 1075;   // magnitude = mantissa * 2^exponent
  *whole = 0;
  *fraction = 0;
  if (mantissa == 0) return;
  if (exponent >= 0) {
    *whole = mantissa << exponent;   // below 1e15: no bit lost
    return;
  }
  const int shift = -exponent;
  uint64_t bitsBelow = mantissa;
  if (shift < 64) {
    *whole = mantissa >> shift;
    bitsBelow = mantissa & ((uint64_t{1} << shift) - 1);
  }
  if (shift >= 128) return;   // below 2^-75: no digit at nine decimals
  Wide scaled = MultiplySmall(bitsBelow, scale);
  AddBit(&scaled, shift - 1);
  *fraction = ShiftedRight(scaled, shift);
}

}  // namespace

void FormatFixed(double value, int decimals, char* out, size_t outBytes) {
  if (!out || outBytes == 0) return;
  if (decimals < 0) decimals = 0;
  if (decimals > FIXED_MAX_DECIMALS) decimals = FIXED_MAX_DECIMALS;
  if (!std::isfinite(value) || std::fabs(value) >= FIXED_LIMIT) value = 0.0;
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const bool negative = value < 0.0;
  uint64_t whole = 0, fraction = 0;
  SplitMagnitude(std::fabs(value), scale, &whole, &fraction);
  if (fraction >= scale) {
    fraction -= scale;
    ++whole;
  }
  const uint64_t units = whole | fraction;   // zero only when both are
  char digits[FIXED_NUMBER_BYTES];
  int n = decimals > 0 ? ReversedDigits(fraction, decimals, digits) : 0;
  if (decimals > 0) digits[n++] = '.';
  n += ReversedDigits(whole, 1, digits + n);
  if (negative && units != 0) digits[n++] = '-';
  size_t at = 0;
  while (n > 0 && at + 1 < outBytes) out[at++] = digits[--n];
  out[at] = '\0';
}

int ReversedDigits(uint64_t value, int atLeast, char* out) {
  int n = 0;
  // 64-bit division is a library call in 32-bit code: the digits above 32
  // bits first, in 64 bits, then the rest in 32.
  while (value > 0xFFFFFFFFu) {
    out[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  uint32_t low = static_cast<uint32_t>(value);
  do {
    out[n++] = static_cast<char>('0' + low % 10);
    low /= 10;
  } while (low != 0 || n < atLeast);
  return n;
}

namespace {

// The powers of ten a double holds exactly.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int EXACT_POWERS = sizeof EXACT_POWERS_OF_TEN / sizeof EXACT_POWERS_OF_TEN[0];
constexpr uint64_t EXACT_DIGITS_LIMIT = uint64_t{1} << 53;   // every integer up to it is a double

}  // namespace

// The digits, read as an integer, and the power of ten are both exact
// doubles: their quotient is one correctly rounded division, the value the
// full reading gives.
bool ParsePlainDecimal(const char* text, size_t length, double* out) {
  if (ParseWrittenDecimal(text, length, out)) return true;
  const char* p = text;
  const char* const end = text + length;
  const bool negative = length > 0 && text[0] == '-';
  if (negative) ++p;
  // The digits before and after the point; beyond 18 of them the integer may
  // have wrapped and is not used.
  uint64_t digits = 0;
  const char* const whole = p;
  while (p < end && *p >= '0' && *p <= '9') digits = digits * 10 + static_cast<uint64_t>(*p++ - '0');
  const size_t wholeDigits = static_cast<size_t>(p - whole);
  size_t decimals = 0;
  if (p < end && *p == '.') {
    const char* const fraction = ++p;
    while (p < end && *p >= '0' && *p <= '9') digits = digits * 10 + static_cast<uint64_t>(*p++ - '0');
    decimals = static_cast<size_t>(p - fraction);
  }
  const size_t count = wholeDigits + decimals;
  if (p != end || count == 0 || count > 18) return false;
  if (digits > EXACT_DIGITS_LIMIT || decimals >= static_cast<size_t>(EXACT_POWERS)) return false;
  const double v = decimals > 0 ? static_cast<double>(digits) / EXACT_POWERS_OF_TEN[decimals]
                                : static_cast<double>(digits);
  *out = negative ? -v : v;
  return true;
}

bool ParseDecimal(const char* text, size_t length, double* out) {
  *out = 0.0;
  if (!text || length == 0) return false;
  size_t start = 0;
  if (text[0] == '+') {
    start = 1;
    if (length == 1 || text[1] == '-') return false;
  }
  if (ParsePlainDecimal(text + start, length - start, out)) return true;
  double v = 0.0;
  const auto result = std::from_chars(text + start, text + length, v);
  if (result.ec != std::errc() || result.ptr != text + length || !std::isfinite(v)) return false;
  *out = v;
  return true;
}
