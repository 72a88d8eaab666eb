// Decimal numbers written with a fixed point character and fixed rules,
// whatever locale the host process has set.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t FIXED_NUMBER_BYTES = 40;
constexpr int FIXED_MAX_DECIMALS = 9;

// value with `decimals` digits after a '.', rounded half away from zero; a
// value that is not finite or beyond 1e15 writes "0" with those decimals.
void FormatFixed(double value, int decimals, char* out, size_t outBytes);

// The decimal digits of value, least significant first, at least atLeast of
// them (leading zeros), into out (room for 20 and atLeast); answers how many.
int ReversedDigits(uint64_t value, int atLeast, char* out);

// The decimal number that is all of text[0..length) (an optional sign, digits,
// point, exponent), read by fixed rules; false for anything else.
bool ParseDecimal(const char* text, size_t length, double* out);
// The same reading of the plain form only ("-12.345": a sign, digits and a
// point) while its digits and decimals are few enough to be read exactly;
// false, without a value, for any other text.
bool ParsePlainDecimal(const char* text, size_t length, double* out);
