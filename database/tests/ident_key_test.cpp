// Identifier keys both ways: hand-computed base-38 values.
#include "database/ident_key.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct KeyCase {
  const char* ident;
  IdentKey key;
  const char* decoded;   // what the key decodes to
};

// key = digits base 38 ('.' 0, '/' 1, '0'-'9' 2-11, 'A'-'Z' 12-37) shifted left by 5.
const KeyCase KEY_CASES[] = {
    {"", 0u, "0"},
    {".", 0u, "0"},                    // digit 0 alone packs like the empty text
    {"/", 32u, "/"},
    {"0", 64u, "0"},
    {"A", 384u, "A"},
    {"12", 3776u, "12"},               // 3 * 38 + 4 = 118
    {"ABC", 570752u, "ABC"},           // 0x8B580
    {"KSEA", 40035968u, "KSEA"},       // ((22*38+30)*38+16)*38+12 = 1251124
    {"ZZZZZ", 2535525344u, "ZZZZZ"},   // 38^5 - 1 = 79235167
    {"a", 1408u, "/4"},                // 'a' enters as 44 = 1*38 + 6
    {"-", 4294967264u, "0"},           // digit -1 wraps: 0xFFFFFFFF << 5, too long to decode
    {"AAAAAA", 1183865984u, "FQ6C."},  // six characters wrap in 32 bits
};

TEST(IdentKey, KeysOfIdentifiers) {
  for (const KeyCase& c : KEY_CASES) EXPECT_EQ(KeyFromIdent(c.ident), c.key) << c.ident;
}

TEST(IdentKey, IdentifiersOfKeys) {
  for (const KeyCase& c : KEY_CASES) {
    char out[8];
    std::memset(out, 'x', sizeof out);
    IdentFromKey(c.key, out, sizeof out);
    EXPECT_STREQ(out, c.decoded) << c.ident;
  }
}

TEST(IdentKey, FiveCharacterIdentifiersComeBack) {
  const char* idents[] = {"A1B2C", "KJFK", "Z", "9", "EDDF", "00000", "ABCDE", "ZZZZZ"};
  for (const char* ident : idents) {
    char out[6];
    EXPECT_TRUE(IdentFromKey(KeyFromIdent(ident), out, sizeof out)) << ident;
    EXPECT_STREQ(out, ident);
  }
}

TEST(IdentKey, KeysBeyondFiveCharactersAreNoIdentifier) {
  // 38^5 << 5 decodes to six characters; the largest key too.
  const IdentKey keys[] = {2535525376u, 0xFFFFFFFFu, 0xFFFFFFE0u};
  for (IdentKey key : keys) {
    char out[6] = "XXXXX";
    EXPECT_FALSE(IdentFromKey(key, out, sizeof out)) << key;
    EXPECT_STREQ(out, "0");
  }
}

TEST(IdentKey, SmallOutputIsNeverOverrun) {
  char out[4] = {'a', 'b', 'c', 'd'};
  EXPECT_FALSE(IdentFromKey(KeyFromIdent("ABCDE"), out, 3));
  EXPECT_STREQ(out, "0");
  EXPECT_EQ(out[3], 'd');
  EXPECT_TRUE(IdentFromKey(KeyFromIdent("AB"), out, 3));
  EXPECT_STREQ(out, "AB");
  EXPECT_TRUE(IdentFromKey(0x1Fu, out, 3));   // low bits only: no characters
  EXPECT_STREQ(out, "0");
}

}  // namespace
