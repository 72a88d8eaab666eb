// The reading of one settings value from its text.
#pragma once

// The text a private-profile read gives for an absent key.
constexpr const char* SETTING_ABSENT_TEXT = "NULL";
constexpr int SETTING_TEXT_CAPACITY = 261;  // 260 characters and the NUL

// Pure; any thread. False for the absent text "NULL" (value untouched). Otherwise true, with the
// text's leading decimal integer in value: blanks and a sign allowed, no digits
// give 0, and a number beyond the int range is held at its nearest end.
bool ParseSettingValue(const char* text, int* value);
