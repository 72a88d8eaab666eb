// One settings value: the leading decimal integer of any text, beside a
// reading of the same text digit by digit that saturates at the int range.
#include <cctype>
#include <climits>
#include <string>

#include "fuzz/fuzz_support.h"
#include "shell/settings_text.h"

namespace {

int Reference(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::string digits;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') digits += s[i++];
  const size_t nonZero = digits.find_first_not_of('0');
  digits = nonZero == std::string::npos ? "" : digits.substr(nonZero);
  const std::string limit = negative ? "2147483648" : "2147483647";
  if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
    return negative ? INT_MIN : INT_MAX;
  const long long v = digits.empty() ? 0 : std::stoll(digits);
  return static_cast<int>(negative ? -v : v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = TextOf(data, size, SETTING_TEXT_CAPACITY);
  const std::string terminated = text.c_str();   // as the store hands it: cut at a NUL
  int value = 12345;
  const bool present = ParseSettingValue(terminated.c_str(), &value);
  FUZZ_ASSERT(present == (terminated != SETTING_ABSENT_TEXT));
  if (present) FUZZ_ASSERT(value == Reference(terminated));
  else FUZZ_ASSERT(value == 12345);
  return 0;
}
