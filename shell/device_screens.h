// The screens the device draws itself: start-up and self test.
#pragma once

#include "shell/tick_clock.h"

namespace DeviceScreens {
void DrawStartup();
void DrawSelfTest(int altitudeFt, double barometerInHg, int kohlsman);
void PrintAltitude(int altitudeFt);
void PrintBarometer(double barometerInHg);
// A date as "DD MON YY" into a buffer of at least 10.
char* DateText(const LocalDate& date, char* buffer);
// The local date so.
char* LocalDateText(char* buffer);
}  // namespace DeviceScreens
