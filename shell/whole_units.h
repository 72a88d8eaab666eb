// Rounding to whole units as the displays show them (hundredths truncated,
// then up by one when the magnitude's hundredths are 50 or more), the same for
// bearings, and a truncation that stays inside int32. Plain values, any thread.
#pragma once

#include <cstdint>

// The hundredths of value (x 100 truncated toward zero; NaN gives 0, beyond
// +-9e15 saturated) / 100 truncated, plus 1 when |hundredths| mod 100 >= 50.
int64_t RoundWholeUnits(double value);

// value truncated toward zero into int32; NaN gives 0, values beyond the range saturate.
int32_t TruncatedInt32(double value);

// Whole degrees 0..360 (360 kept): hundredths truncated, up by one when the
// magnitude's hundredths are 50 or more, then folded once (-10.7 gives 351).
int RoundBearing(double x);
