// An independent reading of the items KEY=[value] of the system's own text
// records, for the fuzz targets' oracles: plain string searches and the C
// library's strtod over a number's text picked out by its grammar, none of
// the module's own parsing.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// The text of a C string held in s: up to its first NUL.
inline std::string OracleCText(const std::string& s) { return s.substr(0, s.find('\0')); }

// The value of the first item that starts with key (at the line's start or
// after a blank or tab); false when there is none or '[' does not follow it.
inline bool OracleItem(const std::string& line, const std::string& key, std::string* value) {
  for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
    if (at != 0 && line[at - 1] != ' ' && line[at - 1] != '\t') continue;
    const size_t open = at + key.size();
    if (open >= line.size() || line[open] != '[') return false;
    const size_t close = line.find(']', open + 1);
    *value = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    return true;
  }
  return false;
}

inline bool OracleIsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number (sign, digits, point, exponent) at s[from]; 0
// without a digit before the exponent.
inline size_t OracleNumberLength(const std::string& s, size_t from) {
  size_t i = from, digits = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && OracleIsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && OracleIsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && OracleIsDigit(s[j])) {
      while (j < s.size() && OracleIsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i - from;
}

// A number's text read by strtod; a value beyond the range of a double, or
// below its smallest normal magnitude, reads 0 (out says which applied).
inline double OracleStrtod(const std::string& number, bool* tiny = nullptr) {
  errno = 0;
  const double v = std::strtod(number.c_str(), nullptr);
  const bool outside = !std::isfinite(v) || (errno == ERANGE && std::fabs(v) > 1.0);
  if (tiny) *tiny = v != 0.0 && std::fabs(v) < 2.3e-308;
  return outside ? 0.0 : v;
}

// An item's number: blanks and tabs skipped, the number at the start of the
// value, 0 without one.
inline double OracleItemNumber(const std::string& value, bool* tiny = nullptr) {
  size_t from = 0;
  while (from < value.size() && (value[from] == ' ' || value[from] == '\t')) ++from;
  const size_t n = OracleNumberLength(value, from);
  if (tiny) *tiny = false;
  return n == 0 ? 0.0 : OracleStrtod(value.substr(from, n), tiny);
}

// An item's integer: its number truncated toward zero, held inside int32's range.
inline int32_t OracleItemInt(const std::string& value) {
  const double v = OracleItemNumber(value);
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

// A text that is a decimal number and nothing else (no blank, one sign),
// within a double's normal range or zero.
inline bool OracleWholeDecimal(const std::string& text, double* out) {
  if (text.empty() || OracleNumberLength(text, 0) != text.size()) return false;
  errno = 0;
  const double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v) || errno == ERANGE) return false;
  *out = v;
  return true;
}

// Two readings of one number agree: the same double, or both too small to be normal.
inline bool OracleSameNumber(double a, double b) {
  return a == b || (std::fabs(a) < 2.3e-308 && std::fabs(b) < 2.3e-308);
}
