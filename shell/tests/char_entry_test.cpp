// The entry cycle, the character classes and identifier cutting.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/char_entry.h"

// Space and '-' lie outside the cycle: the next is 'A', the previous '9'. The cycle wraps from Z
// to 0 and from 9 back to A.
TEST(CharEntry, NextAndPrevFollowTheCycle) {
  struct Case { char in, next, prev; } cases[] = {
      {' ', 'A', '9'}, {'-', 'A', '9'}, {'A', 'B', '9'}, {'M', 'N', 'L'},
      {'Z', '0', 'Y'}, {'0', '1', 'Z'}, {'5', '6', '4'}, {'9', 'A', '8'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextEntryChar(c.in), c.next) << "after '" << c.in << "'";
    EXPECT_EQ(PrevEntryChar(c.in), c.prev) << "before '" << c.in << "'";
  }
}

// Thirty-six steps from a space visit A to Z and then 0 to 9; the thirty-seventh returns to 'A'.
TEST(CharEntry, FullCycleVisitsLettersThenDigits) {
  const char* expected = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  char ch = ' ';
  for (int i = 0; i < 36; ++i) {
    ch = NextEntryChar(ch);
    EXPECT_EQ(ch, expected[i]);
  }
  EXPECT_EQ(NextEntryChar(ch), 'A');
}

// Capitals and digits give 0, a space 32, and anything else, lower case and NUL included, -1.
TEST(CharEntry, Classes) {
  struct Case { char ch; int cls; } cases[] = {
      {'A', 0}, {'Z', 0}, {'0', 0}, {'9', 0}, {' ', 32}, {'a', -1}, {'-', -1}, {'\0', -1}, {'@', -1},
  };
  for (const Case& c : cases) EXPECT_EQ(EntryCharClass(c.ch), c.cls) << "'" << c.ch << "'";
}

// The identifier ends at its first character that is neither a capital nor a digit, so a leading
// space or '-' leaves it empty.
TEST(CharEntry, CutIdent) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"AB-X Y", "AB"}, {"KLAX", "KLAX"}, {"KS ", "KS"}, {" X", ""}, {"", ""}, {"-", ""},
  };
  for (const Case& c : cases) {
    // Each input is copied into a writable 16-byte buffer before the call.
    char text[16];
    strcpy(text, c.in);
    EXPECT_STREQ(CutIdent(text), c.out) << c.in;
  }
}
