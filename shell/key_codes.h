// Key codes of the panel's knobs and buttons, and what the navigator thread
// does with each.
#pragma once

#include <cstdint>

// The codes the mouse handlers queue, one bit each (KEY_POWER is 0).
enum KeyCode : int {
  KEY_POWER = 0,
  KEY_BRIGHTER = 0x2,
  KEY_DIMMER = 0x4,
  KEY_RIGHT_OUTER_NEXT = 0x8,
  KEY_RIGHT_OUTER_PREV = 0x10,
  KEY_RIGHT_INNER_NEXT = 0x20,
  KEY_RIGHT_INNER_PREV = 0x40,
  KEY_ENT = 0x80,
  KEY_LEFT_INNER_NEXT = 0x100,
  KEY_LEFT_INNER_PREV = 0x200,
  KEY_DIRECT_TO = 0x400,
  KEY_RIGHT_CRSR = 0x800,
  KEY_LEFT_OUTER_PREV = 0x1000,
  KEY_LEFT_OUTER_NEXT = 0x2000,
  KEY_RIGHT_PULL = 0x4000,
  KEY_CLR = 0x8000,
  KEY_LEFT_CRSR = 0x10000,
  KEY_MSG = 0x20000,
  KEY_AP_TOGGLE = 0x40000,
  KEY_CLOSE_PANEL = 0x80000,
};

// How the navigator thread handles a key.
enum KeyHandling {
  KEY_UNKNOWN,         // in no row of the table: dropped
  KEY_BY_DEVICE,       // sound, page of the device state, then the device tick
  KEY_OWN_NO_TICK,     // handled by the navigator thread itself, no tick
};

// One row of the key table.
struct KeyRow {
  int code;              // a KeyCode
  const char* sound;     // file in the sound folder, or null for silence
  KeyHandling handling;  // what the navigator thread does with it
};

// Pure; any thread. The row of a key code; handling KEY_UNKNOWN (and no
// sound) for a code in no row.
KeyRow KeyRowOf(int code);

// One half of a knob: the codes its mouse events give.
struct KnobHalf {
  int outerCode;      // right click
  int innerCode;      // left click
  int innerNextCode;  // wheel up
  int innerPrevCode;  // wheel down
};

constexpr KnobHalf RIGHT_KNOB_LEFT_HALF = {KEY_RIGHT_OUTER_PREV, KEY_RIGHT_INNER_PREV,
                                           KEY_RIGHT_INNER_NEXT, KEY_RIGHT_INNER_PREV};
constexpr KnobHalf RIGHT_KNOB_RIGHT_HALF = {KEY_RIGHT_OUTER_NEXT, KEY_RIGHT_INNER_NEXT,
                                            KEY_RIGHT_INNER_NEXT, KEY_RIGHT_INNER_PREV};
constexpr KnobHalf LEFT_KNOB_LEFT_HALF = {KEY_LEFT_OUTER_PREV, KEY_LEFT_INNER_PREV,
                                          KEY_LEFT_INNER_NEXT, KEY_LEFT_INNER_PREV};
constexpr KnobHalf LEFT_KNOB_RIGHT_HALF = {KEY_LEFT_OUTER_NEXT, KEY_LEFT_INNER_NEXT,
                                           KEY_LEFT_INNER_NEXT, KEY_LEFT_INNER_PREV};

constexpr int NO_KEY = -1;  // no key: empty queue, or mouse flags no knob takes

// Pure; any thread. The code a knob half gives for the mouse flags, tested right click, left
// click, wheel down, wheel up; NO_KEY when the flags hold none of them.
int KnobHalfKey(const KnobHalf& half, uint32_t mouseFlags);
