// The radix sort of 64-bit values by their bits from a given one up, held
// against the library's stable sort by the same bits.
#include "database/radix_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

uint64_t Next(uint64_t* state) {
  *state = *state * 6364136223846793005u + 1442695040888963407u;
  return *state ^ (*state >> 29);
}

}  // namespace

// Values whose low bits rise along the array (their places), above them bits
// of several spreads: every bit, the few of a small key, keys of one value,
// keys with zero bits at the bottom or the top.
TEST(RadixSort, OrdersAsAStableSortByTheBitsFromTheLowOne) {
  const struct {
    const char* what;
    int lowBit;
    uint64_t keyMask;   // the bits of a key above lowBit, before the shift
    size_t count;
  } cases[] = {
      {"every bit above 24", 24, ~uint64_t{0} >> 24, 5000},
      {"keys shifted up by 5 above 32", 32, uint64_t{0x7FFFFFF} << 5, 5000},
      {"a few keys of 3 bits", 32, 0x7, 3000},
      {"one key", 24, 0, 1000},
      {"only the top bit", 63, 1, 500},
      {"every bit", 0, ~uint64_t{0}, 4000},
      {"two values", 16, 0xFFFF, 2},
      {"keys of 11 bits, one more than a pass", 40, 0x7FF, 3000},
  };
  uint64_t state = 7;
  for (const auto& c : cases) {
    std::vector<uint64_t> values;
    for (size_t i = 0; i < c.count; ++i) {
      const uint64_t key = c.lowBit > 0 ? (Next(&state) & c.keyMask) << c.lowBit : Next(&state) & c.keyMask;
      const uint64_t place = c.lowBit > 0 ? (i & ((uint64_t{1} << c.lowBit) - 1)) : 0;
      values.push_back(key | place);
    }
    std::vector<uint64_t> want = values;
    std::stable_sort(want.begin(), want.end(),
                     [&](uint64_t x, uint64_t y) { return (x >> c.lowBit) < (y >> c.lowBit); });
    SortByBitsFrom(&values, c.lowBit);
    EXPECT_TRUE(values == want) << c.what;
  }
}
