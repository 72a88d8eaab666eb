// The start-up and self-test screens.
#include "shell/device_screens.h"

#include <cstdio>

#include "shell/month_names.h"
#include "shell/text_screen.h"
#include "shell/tick_clock.h"

namespace {
constexpr char DEGREE = static_cast<char>(176);
constexpr const char* DEVICE_NOTICE = "ZELTAR GPS NAVIGATOR";  // at most 22 characters
}  // namespace

namespace DeviceScreens {

// The buffer must hold 10 bytes. Day and year are cut to two digits with a leading zero: day 5,
// year 2024 print as "05" and "24". A month outside 1..12 uses the first name.
char* DateText(const LocalDate& date, char* buffer) {
  int month = date.month >= 1 && date.month <= 12 ? date.month - 1 : 0;
  snprintf(buffer, 10, "%.2d %s %.2d", date.day % 100, MONTH_NAMES[month], date.year % 100);
  return buffer;
}

char* LocalDateText(char* buffer) { return DateText(LocalDateNow(), buffer); }

void DrawStartup() {
  TextScreen::Print(0, 1, ATTR_NONE, "GPS             ORS 20");
  // Printed from column 1, which leaves 22 cells of the 23-cell row.
  TextScreen::Print(1, 1, ATTR_NONE, "%s", DEVICE_NOTICE);
  // An empty text padded to 23 cells blanks the whole row.
  TextScreen::Print(2, 0, ATTR_NONE, "%23s", "");
  TextScreen::Print(3, 0, ATTR_NONE, "%23s", "");
  TextScreen::Print(4, 0, ATTR_NONE, "    S/W Rev 0.076B     ");
  TextScreen::Print(5, 0, ATTR_NONE, "      2015-01-23      ");
  TextScreen::Print(6, 1, ATTR_INVERSE, "SELF TEST IN PROGRESS");
}

// Seven cells from column 16 reach column 22, the last cell of the row; -9999 still fits the five
// digits.
void PrintAltitude(int altitudeFt) { TextScreen::Print(3, 16, ATTR_NONE, "%5dFT", altitudeFt); }

// Two whole-inch digits always, so the digit cells of the page stay in place.
void PrintBarometer(double barometerInHg) { TextScreen::Print(4, 17, ATTR_NONE, "%05.2f\"", barometerInHg); }

void DrawSelfTest(int altitudeFt, double barometerInHg, int kohlsman) {
  char date[10];
  TextScreen::Print(0, 0, ATTR_NONE, "DIS  34.5NM DATE/TIME  ");
  TextScreen::Print(1, 0, ATTR_NONE, "+++++%c+++++   %s", GLYPH_FROM, LocalDateText(date));
  // The 11 deviation cells are set small and transparent, then cell 5 is set back to plain so the
  // FROM glyph keeps its normal look.
  TextScreen::SetAttr(1, 0, 11, ATTR_SMALL_RIGHT | ATTR_TRANSPARENT);
  TextScreen::SetAttr(1, 5, 1, ATTR_NONE);
  TextScreen::Print(2, 0, ATTR_NONE, "OBS IN ---%c 08:10:00UTC", DEGREE);
  TextScreen::Print(3, 0, ATTR_NONE, "   OUT 315%c ALT ", DEGREE);
  PrintAltitude(altitudeFt);
  TextScreen::Print(4, 0, ATTR_NONE, "RMI    130%c BARO:", DEGREE);
  PrintBarometer(barometerInHg);
  TextScreen::Print(5, 0, ATTR_NONE, "ANNUN    ON   APPROVE? ");
  TextScreen::Print(6, 0, ATTR_NONE, "      ENR-LEG     CRSR ");
  // Cells 6-12 hold "ENR-LEG".
  TextScreen::SetAttr(6, 6, 7, ATTR_SMALL_RIGHT);
  if (kohlsman) {
    TextScreen::Print(5, 14, ATTR_INVERSE, "APPROVE?");
    TextScreen::Print(6, 14, ATTR_FLASH, "ENT");
  } else {
    // Without KOHLSMAN, the inverse "29" covers the two whole-inch digits PrintBarometer placed at
    // column 17.
    TextScreen::Print(4, 17, ATTR_INVERSE, "29");
  }
  TextScreen::Print(6, 18, ATTR_INVERSE, "CRSR");
}

}  // namespace DeviceScreens
