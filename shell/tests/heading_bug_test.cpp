// The rule of the heading-bug key event: APHDG, coupling and the three autopilot tokens.
#include <gtest/gtest.h>

#include "shell/heading_bug.h"

namespace {

struct BugCase {
  int apHdg, coupling, flag103, flag848, flag106;
  bool sent;
};

TEST(HeadingBug, SentByApHdgCouplingAndTheThreeTokens) {
  const BugCase cases[] = {
      {0, 1, 1, 1, 1, false},  // APHDG 0: never, even with coupling on
      {0, 0, 1, 1, 1, false},
      {1, 1, 0, 0, 0, true},   // coupling on: whatever the tokens
      {1, 0, 1, 1, 1, true},   // coupling off: all three tokens non-zero
      {1, 0, 0, 1, 1, false},
      {1, 0, 1, 0, 1, false},
      {1, 0, 1, 1, 0, false},
      {1, 0, 0, 0, 0, false},
      {5, 0, -1, 2, 7, true},  // any non-zero value counts
  };
  for (const BugCase& c : cases)
    EXPECT_EQ(HeadingBugWanted(c.apHdg, c.coupling, c.flag103, c.flag848, c.flag106), c.sent)
        << c.apHdg << " " << c.coupling << " " << c.flag103 << c.flag848 << c.flag106;
}

}  // namespace
