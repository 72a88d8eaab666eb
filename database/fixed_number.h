// Decimal numbers written with a fixed point character and fixed rules,
// whatever locale the host process has set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/byte_scan.h"

constexpr size_t FIXED_NUMBER_BYTES = 40;   // room for any number FormatFixed writes
constexpr int FIXED_MAX_DECIMALS = 9;       // more decimals are written as nine

// value with `decimals` digits after a '.', rounded half away from zero; a
// value that is not finite or beyond 1e15 writes "0" with those decimals.
void FormatFixed(double value, int decimals, char* out, size_t outBytes);

// The decimal digits of value, least significant first, at least atLeast of
// them (leading zeros), into out (room for 20 and atLeast); answers how many.
int ReversedDigits(uint64_t value, int atLeast, char* out);

// The readers of a decimal number, each a fast path of the one before it that
// answers as it does or false: ParseDecimal (any form), ParsePlainDecimal
// (sign, digits, point), ParseWrittenDecimal (the writer's form); each tries
// the next first.

// The decimal number that is all of text[0..length) (an optional sign, digits,
// point, exponent), read by fixed rules, as from_chars rounds it; false, *out
// 0, for anything else, for none, or for a number beyond a double's range.
bool ParseDecimal(const char* text, size_t length, double* out);
// The same reading of the plain form only ("-12.345": a sign, digits and a
// point) while its digits and decimals are few enough to be read exactly;
// false, without a value, for any other text.
bool ParsePlainDecimal(const char* text, size_t length, double* out);

// The plain reading of "<one to seven digits>.<one to eight digits>" after an
// optional '-', of eight characters or more after the sign (the writer's
// positions and lengths): the digits as one integer over an exact power of
// ten, as ParsePlainDecimal reads them (it tries this first); false, without
// a value, for any other text.
[[gnu::always_inline]] inline bool ParseWrittenDecimal(const char* text, size_t length, double* out) {
  static constexpr double SCALES[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  static constexpr uint64_t TENS[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  const bool negative = length > 0 && *text == '-';
  const char* p = text + (negative ? 1 : 0);
  const size_t n = length - (negative ? 1 : 0);
  if (n < 8) return false;
  const uint64_t head = byte_scan::Load8(p);
  const uint64_t points = byte_scan::Matches(head, '.');
  if (!points) return false;
  const unsigned whole = static_cast<unsigned>(__builtin_ctzll(points)) / 8;   // digits before the point
  const size_t decimals = n - whole - 1;
  if (whole == 0 || decimals == 0 || decimals > 8) return false;
  // The whole digits moved to the top of a word of zeros, the fraction from
  // the text's last eight bytes with zeros before it.
  const unsigned wholeShift = 8 * (8 - whole);
  const uint64_t wholeWord = (head << wholeShift) | (byte_scan::ASCII_ZEROS >> (64 - wholeShift));
  const uint64_t kept = ~uint64_t{0} << (8 * (8 - decimals));
  const uint64_t fractionWord = (byte_scan::Load8(text + length - 8) & kept) | (byte_scan::ASCII_ZEROS & ~kept);
  if (!byte_scan::AllDigits(wholeWord) || !byte_scan::AllDigits(fractionWord)) return false;
  // At most fifteen digits: below 2^53, every one an exact double.
  const uint64_t digits = uint64_t{byte_scan::EightDigits(wholeWord)} * TENS[decimals] +
                          byte_scan::EightDigits(fractionWord);
  const double v = static_cast<double>(digits) / SCALES[decimals];
  *out = negative ? -v : v;
  return true;
}
