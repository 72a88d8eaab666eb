// The screens the device draws itself: start-up and self test.
#pragma once

#include "shell/tick_clock.h"

// Navigator thread: each draws into the composing screen and presents nothing.
namespace DeviceScreens {
// The whole start-up screen.
void DrawStartup();
// The whole self-test screen with the altitude, the barometer (inHg) and,
// with KOHLSMAN set, its APPROVE? prompt; else the barometer's "29" inverse.
void DrawSelfTest(int altitudeFt, double barometerInHg, int kohlsman);
// The self test's altitude field alone, "%5dFT" at row 3 column 16.
void PrintAltitude(int altitudeFt);
// The self test's barometer field alone, "%05.2f\"" at row 4 column 17.
void PrintBarometer(double barometerInHg);
// A date as "DD MON YY" into a buffer of at least 10; returns the buffer. A
// month outside 1..12 is shown as JAN; day and year are taken modulo 100.
char* DateText(const LocalDate& date, char* buffer);
// Today's date from the date source, as DateText.
char* LocalDateText(char* buffer);
}  // namespace DeviceScreens
