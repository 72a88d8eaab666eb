// The month abbreviations, indexed by month 0..11.
#pragma once

inline constexpr const char* MONTH_NAMES[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The name of month 0..11; "---" for a month outside the table.
inline const char* MonthName(int month) {
  return month >= 0 && month < 12 ? MONTH_NAMES[month] : "---";
}
