// CAL 4: the descent-angle calculator from a ground speed and a vertical speed.
#pragma once

#include <cstdint>

constexpr int CAL_DIGIT_CELLS = 7;   // three ground-speed digits, four vertical-speed digits

// Navigator thread only; nothing resets it, so entries survive power cycles.
struct CalPageState {
  int32_t calGroundSpeedKt = 160;      // entered ground speed, 0..999 kt
  int32_t calVerticalSpeedFpm = 800;   // entered vertical speed, 0..9999 ft/min
  int32_t calCursor = 0;               // cursor on
  int32_t calCursorRow = 0;            // cell of the cursor
  int32_t calCursorCol = 0;
  int32_t calAcceptMask = 0x10000;     // KeyCode bits the page takes now
};
extern CalPageState calPage;

namespace CalPage {
// The page table's pair, navigator thread: HandleEvent takes a PageEvent or a
// KeyCode; Accepts is non-zero when the page takes the key now.
int HandleEvent(int event);
int Accepts(int key);
// The inner knob's step of the digit under the cursor; the outer knob's move.
void StepDigit(int key);
void MoveCursor(int key);
// The flight-path angle in degrees of a ground speed and a vertical speed.
double AngleDeg(int32_t groundSpeedKt, int32_t verticalSpeedFpm);
}  // namespace CalPage
