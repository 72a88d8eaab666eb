// Settings values: the absent text and the leading decimal integer.
#include "shell/settings_text.h"

#include <climits>
#include <cstring>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; }

// The magnitude is held at the limit after each digit, so it never overflows. "-2147483648" gives
// INT_MIN, and "99999999999" gives INT_MAX.
int LeadingInteger(const char* text) {
  while (IsBlank(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  long long magnitude = 0;
  // A negative number may reach one beyond INT_MAX.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (; *text >= '0' && *text <= '9'; ++text) {
    magnitude = magnitude * 10 + (*text - '0');
    if (magnitude > limit) magnitude = limit;
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace

bool ParseSettingValue(const char* text, int* value) {
  // Null text is treated like the absent text.
  if (!text || strcmp(text, SETTING_ABSENT_TEXT) == 0) return false;
  if (value) *value = LeadingInteger(text);
  return true;
}
