// CAL 4: entering the two speeds digit by digit and showing the angle they give.
#include "pages/cal_page.h"

#include <cmath>

#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/text_screen.h"

CalPageState calPage;

namespace {

// With the cursor off the page takes only the CRSR key; with it on it also takes both left knobs.
// Accepts ANDs a key with whichever mask ToggleCursor last stored.
constexpr int MASK_IDLE = KEY_LEFT_CRSR;
constexpr int MASK_CURSOR = KEY_LEFT_CRSR | KEY_LEFT_OUTER_NEXT | KEY_LEFT_OUTER_PREV |
                            KEY_LEFT_INNER_PREV | KEY_LEFT_INNER_NEXT;
static_assert(MASK_IDLE == 0x10000 && MASK_CURSOR == 0x13300, "the page's two key masks");

// Single-precision constants of the angle.
constexpr double FPM_TO_MPS = 0.005080000031739473;
constexpr double KT_TO_KMH = 1.8519999980926514;
constexpr double KMH_PER_MPS = 3.5999999046325684;
constexpr double DEG_PER_RAD = 57.2957763671875;
constexpr double VERTICAL_DEG = 90.0;

constexpr char DEGREE_SIGN = static_cast<char>(0xB0);

// The digit cells in cursor order, with the value and the power of ten of each.
struct DigitCell {
  int row;
  int column;
  bool groundSpeed;   // else the vertical speed
  int32_t power;      // place of the digit
};
constexpr DigitCell DIGIT_CELLS[CAL_DIGIT_CELLS] = {
    {2, 6, true, 100},   {2, 7, true, 10},    {2, 8, true, 1},    {3, 7, false, 1000},
    {3, 8, false, 100},  {3, 9, false, 10},   {3, 10, false, 1},
};

// A cursor that stands on no digit cell, such as the row 0, column 0 it starts at, counts as cell
// 0.
int CellIndex() {
  for (int i = 0; i < CAL_DIGIT_CELLS; ++i)
    if (DIGIT_CELLS[i].row == calPage.calCursorRow && DIGIT_CELLS[i].column == calPage.calCursorCol)
      return i;
  return 0;
}

void PutCursor(int index) {
  calPage.calCursorRow = DIGIT_CELLS[index].row;
  calPage.calCursorCol = DIGIT_CELLS[index].column;
}

// Each CRSR press flips the cursor. Turning it on always puts it on the first ground-speed digit
// (row 2, column 6), so entry starts from the hundreds of knots.
void ToggleCursor() {
  calPage.calCursor = !calPage.calCursor;
  calPage.calAcceptMask = calPage.calCursor ? MASK_CURSOR : MASK_IDLE;
  if (calPage.calCursor) PutCursor(0);
}

void Render() {
  TextScreen::Print(0, 0, ATTR_NONE, " VNV ANGLE ");
  TextScreen::Print(1, 0, ATTR_NONE, "%-11s", " ");
  // The zero padding keeps every digit at the column its DIGIT_CELLS entry names: GS: fills
  // columns 0-5 and the speed 6-8, FPM: fills 0-6 and the speed 7-10.
  TextScreen::Print(2, 0, ATTR_NONE, "%-6s%03dKT", "GS:", static_cast<int>(calPage.calGroundSpeedKt));
  TextScreen::Print(3, 0, ATTR_NONE, "%-7s%04d", "FPM:", static_cast<int>(calPage.calVerticalSpeedFpm));
  const double a = CalPage::AngleDeg(calPage.calGroundSpeedKt, calPage.calVerticalSpeedFpm);
  const int whole = static_cast<int>(std::floor(a));
  // The angle is truncated, not rounded: 160 kt and 800 ft/min give about 2.827 degrees, so whole
  // is 2, floor(28.27) % 10 is 8, and the page shows 2.8.
  const int tenths = static_cast<int>(std::floor(10.0 * a)) % 10;
  TextScreen::Print(4, 0, ATTR_NONE, "%-6s%2d.%d%c", "ANGLE:", whole, tenths, DEGREE_SIGN);
  TextScreen::Print(5, 0, ATTR_NONE, "%-11s", " ");
  if (!calPage.calCursor) {
    TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "CAL 4");
  } else {
    TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, " CRSR");
    TextScreen::SetAttr(STATUS_ROW, 1, 4, ATTR_INVERSE);
    TextScreen::SetAttr(calPage.calCursorRow, calPage.calCursorCol, 1, ATTR_INVERSE);
  }
  // Presented here too: while the status line shows a temporary text it presents nothing.
  TextScreen::Present();
}

}  // namespace

namespace CalPage {

// Below 1 kt the angle is reported as vertical, which also avoids dividing by zero. Ground speed
// goes kt to km/h to m/s, so 160 kt is 82.31 m/s against 800 ft/min as 4.064 m/s, and atan(0.0494)
// is about 2.83 degrees.
double AngleDeg(int32_t groundSpeedKt, int32_t verticalSpeedFpm) {
  if (groundSpeedKt < 1) return VERTICAL_DEG;
  const double verticalMps = verticalSpeedFpm * FPM_TO_MPS;
  const double groundMps = groundSpeedKt * KT_TO_KMH / KMH_PER_MPS;
  return std::atan(verticalMps / groundMps) * DEG_PER_RAD;
}

// The outer knob walks the seven cells in DIGIT_CELLS order and wraps. Next from index 6 gives 0,
// and previous from 0 gives (0 + 7 - 1) % 7 = 6.
void MoveCursor(int key) {
  if (!calPage.calCursor) return;
  const int i = CellIndex();
  if (key == KEY_LEFT_OUTER_NEXT) PutCursor((i + 1) % CAL_DIGIT_CELLS);
  if (key == KEY_LEFT_OUTER_PREV) PutCursor((i + CAL_DIGIT_CELLS - 1) % CAL_DIGIT_CELLS);
}

// Steps the stored digit; the screen shows it at the next refresh.
void StepDigit(int key) {
  if (!calPage.calCursor || (key != KEY_LEFT_INNER_NEXT && key != KEY_LEFT_INNER_PREV)) return;
  const DigitCell& cell = DIGIT_CELLS[CellIndex()];
  int32_t& value = cell.groundSpeed ? calPage.calGroundSpeedKt : calPage.calVerticalSpeedFpm;
  // Only the digit at the cell's place changes, with no carry into its neighbours. For 800 at
  // power 100 the digit is 8 and next gives 9, so the value becomes 900. Adding 9 mod 10 steps
  // back, so 800 at power 10 becomes 890, and values stay within their digit counts.
  const int32_t digit = value / cell.power % 10;
  const int32_t stepped = (digit + (key == KEY_LEFT_INNER_NEXT ? 1 : 9)) % 10;
  value += (stepped - digit) * cell.power;
}

// Always returns 0. Events other than the refresh and the five keys are ignored.
int HandleEvent(int event) {
  switch (event) {
    case PAGE_REFRESH: Render(); break;
    case KEY_LEFT_CRSR: ToggleCursor(); break;
    case KEY_LEFT_INNER_NEXT:
    case KEY_LEFT_INNER_PREV: StepDigit(event); break;
    case KEY_LEFT_OUTER_NEXT:
    case KEY_LEFT_OUTER_PREV: MoveCursor(event); break;
    default: break;
  }
  return 0;
}

int Accepts(int key) { return key & calPage.calAcceptMask; }

}  // namespace CalPage
