// Settings values read from their text.
#include <gtest/gtest.h>

#include <climits>

#include "shell/settings_text.h"

namespace {

// Runs each case on a fresh target and checks both the returned presence and the value left
// behind.
TEST(SettingsText, ValuesFromTheirText) {
  struct Case {
    const char* text;
    bool present;
    int value;  // the target's value afterwards; it starts at 77
  };
  // Only the exact text "NULL" reads as absent and leaves the target alone; lowercase "null" and
  // "NULL " count as present. Text with no digits gives 0. Leading spaces are skipped and parsing
  // stops at the first non-digit. Values out of range stick at INT_MAX or INT_MIN.
  const Case cases[] = {
      {"NULL", false, 77},
      {"null", true, 0},
      {"NULL ", true, 0},
      {"abc", true, 0},
      {"", true, 0},
      {"1", true, 1},
      {"723723", true, 723723},
      {"  42", true, 42},
      {"12abc", true, 12},
      {"-5", true, -5},
      {"+8", true, 8},
      {"2147483647", true, INT_MAX},
      {"2147483648", true, INT_MAX},
      {"99999999999999999999999", true, INT_MAX},
      {"-99999999999999999999999", true, INT_MIN},
      {"4294967295", true, INT_MAX},
  };
  for (const Case& c : cases) {
    // Reset to 77 each time, so a target the parser leaves alone is easy to see.
    int value = 77;
    EXPECT_EQ(ParseSettingValue(c.text, &value), c.present) << "'" << c.text << "'";
    EXPECT_EQ(value, c.value) << "'" << c.text << "'";
  }
}

// A null target still gets its presence answer, and a null text reads as absent.
TEST(SettingsText, NoTargetStillAnswersPresence) {
  EXPECT_TRUE(ParseSettingValue("5", nullptr));
  EXPECT_FALSE(ParseSettingValue("NULL", nullptr));
  EXPECT_FALSE(ParseSettingValue(nullptr, nullptr));
}

}  // namespace
