// The key table and the choice of a knob half's key from the mouse flags.
#include "shell/key_codes.h"

#include "shell/gauge_abi.h"

namespace {

// Sound files shared by several rows; a row whose sound is null plays nothing when its key is
// handled.
constexpr const char* BUTTON_WAV = "button.wav";
constexpr const char* INNER_WAV = "innerknob.wav";
constexpr const char* OUTER_WAV = "outerknob.wav";

// One row per KeyCode. KeyRowOf takes the first row whose code matches, so a code listed twice
// would hide its later row. The five KEY_OWN_NO_TICK rows are handled by the navigator thread
// itself and never reach a page or the tick.
constexpr KeyRow KEY_TABLE[] = {
    {KEY_POWER, BUTTON_WAV, KEY_OWN_NO_TICK},
    {KEY_BRIGHTER, nullptr, KEY_OWN_NO_TICK},
    {KEY_DIMMER, nullptr, KEY_OWN_NO_TICK},
    {KEY_RIGHT_OUTER_NEXT, OUTER_WAV, KEY_BY_DEVICE},
    {KEY_RIGHT_OUTER_PREV, OUTER_WAV, KEY_BY_DEVICE},
    {KEY_RIGHT_INNER_NEXT, INNER_WAV, KEY_BY_DEVICE},
    {KEY_RIGHT_INNER_PREV, INNER_WAV, KEY_BY_DEVICE},
    {KEY_ENT, BUTTON_WAV, KEY_BY_DEVICE},
    {KEY_LEFT_INNER_NEXT, INNER_WAV, KEY_BY_DEVICE},
    {KEY_LEFT_INNER_PREV, INNER_WAV, KEY_BY_DEVICE},
    {KEY_DIRECT_TO, BUTTON_WAV, KEY_BY_DEVICE},
    {KEY_RIGHT_CRSR, BUTTON_WAV, KEY_BY_DEVICE},
    {KEY_LEFT_OUTER_PREV, OUTER_WAV, KEY_BY_DEVICE},
    {KEY_LEFT_OUTER_NEXT, OUTER_WAV, KEY_BY_DEVICE},
    {KEY_RIGHT_PULL, BUTTON_WAV, KEY_BY_DEVICE},
    {KEY_CLR, BUTTON_WAV, KEY_BY_DEVICE},
    {KEY_LEFT_CRSR, BUTTON_WAV, KEY_BY_DEVICE},
    {KEY_MSG, BUTTON_WAV, KEY_BY_DEVICE},
    {KEY_AP_TOGGLE, nullptr, KEY_OWN_NO_TICK},
    {KEY_CLOSE_PANEL, nullptr, KEY_OWN_NO_TICK},
};
// Ties the table to the twenty KeyCode values, so adding or removing a row without doing the same
// to the enum fails to compile.
static_assert(sizeof KEY_TABLE / sizeof KEY_TABLE[0] == 20, "one row per control code");

}  // namespace

// Linear scan of the twenty rows. An unlisted code, such as NO_KEY (-1), comes back as its own
// code with no sound and KEY_UNKNOWN, which HandleNavigatorKey drops.
KeyRow KeyRowOf(int code) {
  for (const KeyRow& row : KEY_TABLE)
    if (row.code == code) return row;
  return KeyRow{code, nullptr, KEY_UNKNOWN};
}

// The tests run in a fixed order, so flags with several bits set give the first match: right click
// plus wheel up gives outerCode. For example, RIGHT_KNOB_LEFT_HALF with a left click gives
// KEY_RIGHT_INNER_PREV.
int KnobHalfKey(const KnobHalf& half, uint32_t mouseFlags) {
  if (mouseFlags & MOUSE_RIGHT_SINGLE) return half.outerCode;
  if (mouseFlags & MOUSE_LEFT_SINGLE) return half.innerCode;
  if (mouseFlags & MOUSE_WHEEL_DOWN) return half.innerPrevCode;
  if (mouseFlags & MOUSE_WHEEL_UP) return half.innerNextCode;
  return NO_KEY;
}
