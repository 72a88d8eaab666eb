// The screens the device draws itself: start-up and self test.
#pragma once

namespace DeviceScreens {
void DrawStartup();
void DrawSelfTest(int altitudeFt, double barometerInHg, int kohlsman);
void PrintAltitude(int altitudeFt);
void PrintBarometer(double barometerInHg);
// The local date as "DD MON YY" into a buffer of at least 10.
char* LocalDateText(char* buffer);
}  // namespace DeviceScreens
