// A stable radix sort of 64-bit values by their bits from a given one up,
// ten bits a pass through a second array: values whose lower bits rise along
// the array come out as they would sorted whole.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Sorts values by their bits lowBit..63 (0..63; 64 or more sorts nothing),
// stably; takes a second array as large as values.
inline void SortByBitsFrom(std::vector<uint64_t>* values, int lowBit) {
  constexpr int DIGIT_BITS = 10;
  constexpr size_t DIGITS = size_t{1} << DIGIT_BITS;
  std::vector<uint64_t>& a = *values;
  const size_t n = a.size();
  if (n < 2 || lowBit >= 64) return;
  const int passes = (64 - lowBit + DIGIT_BITS - 1) / DIGIT_BITS;
  auto digit = [lowBit](uint64_t v, int pass) {
    return static_cast<size_t>((v >> (lowBit + DIGIT_BITS * pass)) & (DIGITS - 1));
  };
  std::vector<uint64_t> b(n);
  std::vector<size_t> starts(DIGITS);
  uint64_t* from = a.data();
  uint64_t* to = b.data();
  for (int pass = 0; pass < passes; ++pass) {
    std::fill(starts.begin(), starts.end(), size_t{0});
    for (size_t i = 0; i < n; ++i) ++starts[digit(from[i], pass)];
    if (starts[digit(from[0], pass)] == n) continue;   // one digit throughout: nothing moves
    size_t at = 0;
    for (size_t& start : starts) {
      const size_t count = start;
      start = at;
      at += count;
    }
    for (size_t i = 0; i < n; ++i) to[starts[digit(from[i], pass)]++] = from[i];
    std::swap(from, to);
  }
  if (from != a.data()) a.swap(b);
}
