// The eight-byte searches against a byte-at-a-time reading of the same bytes.
#include "database/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Bytes that share all but one bit with '\n' or NUL, or carry the high bit:
// the places a word-wide test can go wrong.
const std::string NEAR_MISSES = std::string("\x0b\x08\x8a\x80\xff\x01\x7f\x09\x0e", 9);

size_t PlainCount(const std::string& s, char c) {
  size_t n = 0;
  for (char x : s) n += x == c;
  return n;
}

TEST(ByteScan, CountsAndFindsLikeAPlainLoopAtEveryOffset) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += NEAR_MISSES[static_cast<size_t>(i) % NEAR_MISSES.size()];
  for (char c : {'\n', '\0', '\xff'}) {
    for (size_t at = 0; at < text.size(); ++at) {
      std::string s = text;
      s[at] = c;
      if (at + 9 < s.size()) s[at + 9] = c;   // a second one in the next word
      for (size_t start = 0; start < 9; ++start) {
        const std::string part = s.substr(start);
        SCOPED_TRACE(testing::Message() << "char " << int(c) << " at " << at << " from " << start);
        EXPECT_EQ(CountByte(part.data(), part.size(), c), PlainCount(part, c));
        const size_t plain = part.find(c);
        const char* found = FindByte(part.data(), part.data() + part.size(), c);
        if (plain == std::string::npos)
          EXPECT_EQ(found, nullptr);
        else
          EXPECT_EQ(found, part.data() + plain);
        // With a second byte that lies earlier in one place of every word.
        std::string two = part;
        for (size_t k = 5; k < two.size(); k += 16) two[k] = '\x7e';
        const size_t either = two.find_first_of(std::string(1, c) + '\x7e');
        const char* foundEither = FindEitherByte(two.data(), two.data() + two.size(), c, '\x7e');
        EXPECT_EQ(foundEither, either == std::string::npos ? nullptr : two.data() + either);
      }
    }
  }
}

TEST(ByteScan, EmptyAndAllMatchingRanges) {
  const std::string none;
  EXPECT_EQ(CountByte(none.data(), 0, '\n'), 0u);
  EXPECT_EQ(FindByte(none.data(), none.data(), '\n'), nullptr);
  const std::string all(23, '\n');
  EXPECT_EQ(CountByte(all.data(), all.size(), '\n'), 23u);
  EXPECT_EQ(FindByte(all.data(), all.data() + all.size(), '\n'), all.data());
}

}  // namespace
