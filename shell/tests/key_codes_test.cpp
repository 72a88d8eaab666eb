// Knob halves choose their key from the mouse flags; the key table's handling.
#include <gtest/gtest.h>

#include "shell/gauge_abi.h"
#include "shell/key_codes.h"

// The cases pin down how a knob half picks its key. A left click picks the inner ring and a right
// click the outer ring, and the half picks NEXT or PREV. The wheel picks inner NEXT when scrolled
// up and inner PREV when scrolled down, whichever half it is on. When several flags are set, the
// right click wins over the left, the left over wheel down, and wheel down over wheel up. Flags
// with no known bit give NO_KEY.
TEST(KeyCodes, KnobHalvesByMouseFlags) {
  // The half is held by pointer so that each case names one of the header's KnobHalf objects
  // rather than holding a copy.
  struct Case { const KnobHalf* half; uint32_t flags; int key; } cases[] = {
      {&RIGHT_KNOB_RIGHT_HALF, MOUSE_LEFT_SINGLE, KEY_RIGHT_INNER_NEXT},
      {&RIGHT_KNOB_RIGHT_HALF, MOUSE_RIGHT_SINGLE, KEY_RIGHT_OUTER_NEXT},
      {&RIGHT_KNOB_LEFT_HALF, MOUSE_LEFT_SINGLE, KEY_RIGHT_INNER_PREV},
      {&RIGHT_KNOB_LEFT_HALF, MOUSE_RIGHT_SINGLE, KEY_RIGHT_OUTER_PREV},
      {&RIGHT_KNOB_LEFT_HALF, MOUSE_WHEEL_UP, KEY_RIGHT_INNER_NEXT},
      {&RIGHT_KNOB_RIGHT_HALF, MOUSE_WHEEL_DOWN, KEY_RIGHT_INNER_PREV},
      {&LEFT_KNOB_LEFT_HALF, MOUSE_WHEEL_UP, KEY_LEFT_INNER_NEXT},
      {&LEFT_KNOB_RIGHT_HALF, MOUSE_WHEEL_UP, KEY_LEFT_INNER_NEXT},
      {&LEFT_KNOB_RIGHT_HALF, MOUSE_WHEEL_DOWN, KEY_LEFT_INNER_PREV},
      {&LEFT_KNOB_LEFT_HALF, MOUSE_RIGHT_SINGLE, KEY_LEFT_OUTER_PREV},
      {&LEFT_KNOB_RIGHT_HALF, MOUSE_RIGHT_SINGLE, KEY_LEFT_OUTER_NEXT},
      {&LEFT_KNOB_LEFT_HALF, MOUSE_LEFT_SINGLE, KEY_LEFT_INNER_PREV},
      // Several events at once: right click, then left, then wheel down, then wheel up.
      {&RIGHT_KNOB_RIGHT_HALF, MOUSE_RIGHT_SINGLE | MOUSE_LEFT_SINGLE, KEY_RIGHT_OUTER_NEXT},
      {&RIGHT_KNOB_RIGHT_HALF, MOUSE_LEFT_SINGLE | MOUSE_WHEEL_DOWN, KEY_RIGHT_INNER_NEXT},
      {&RIGHT_KNOB_RIGHT_HALF, MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN, KEY_RIGHT_INNER_PREV},
      // No event the knob knows.
      {&RIGHT_KNOB_RIGHT_HALF, 0, NO_KEY},
      {&LEFT_KNOB_LEFT_HALF, 0x00010000u, NO_KEY},
  };
  // On failure the flags are printed in hex, so a combined mask such as right plus left click can
  // be read bit by bit.
  for (const Case& c : cases)
    EXPECT_EQ(KnobHalfKey(*c.half, c.flags), c.key) << std::hex << "flags 0x" << c.flags;
}

// The control keys (power, brightness, AP toggle, close panel) are KEY_OWN_NO_TICK, and of these
// only power has a sound. Knob keys get the outer or inner knob sound by ring, and button keys get
// the button sound; all of these are KEY_BY_DEVICE. A code not in the table gets KEY_UNKNOWN with
// no sound, and so does an OR of two valid codes, so the lookup matches the whole code, not single
// bits.
TEST(KeyCodes, SoundsAndHandling) {
  struct Case { int code; const char* sound; KeyHandling handling; } cases[] = {
      {KEY_POWER, "button.wav", KEY_OWN_NO_TICK},
      {KEY_BRIGHTER, nullptr, KEY_OWN_NO_TICK},
      {KEY_DIMMER, nullptr, KEY_OWN_NO_TICK},
      {KEY_AP_TOGGLE, nullptr, KEY_OWN_NO_TICK},
      {KEY_CLOSE_PANEL, nullptr, KEY_OWN_NO_TICK},
      {KEY_RIGHT_OUTER_NEXT, "outerknob.wav", KEY_BY_DEVICE},
      {KEY_LEFT_OUTER_PREV, "outerknob.wav", KEY_BY_DEVICE},
      {KEY_RIGHT_INNER_PREV, "innerknob.wav", KEY_BY_DEVICE},
      {KEY_LEFT_INNER_NEXT, "innerknob.wav", KEY_BY_DEVICE},
      {KEY_ENT, "button.wav", KEY_BY_DEVICE},
      {KEY_RIGHT_PULL, "button.wav", KEY_BY_DEVICE},
      {KEY_MSG, "button.wav", KEY_BY_DEVICE},
      {0x1, nullptr, KEY_UNKNOWN},
      {0x100000, nullptr, KEY_UNKNOWN},
      {KEY_ENT | KEY_CLR, nullptr, KEY_UNKNOWN},
  };
  for (const Case& c : cases) {
    // The row is looked up once and both its fields are checked.
    KeyRow row = KeyRowOf(c.code);
    EXPECT_EQ(row.handling, c.handling) << std::hex << c.code;
    // Where a sound is expected the text is compared, not the pointer. Where none is expected the
    // row's pointer must be null.
    if (c.sound)
      EXPECT_STREQ(row.sound, c.sound) << std::hex << c.code;
    else
      EXPECT_EQ(row.sound, nullptr) << std::hex << c.code;
  }
}
