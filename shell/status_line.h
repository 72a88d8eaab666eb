// Row 6's status line: the mode field, temporary texts and the MSG and ENT
// annunciators.
#pragma once

#include <cstdint>

// What StatusLine::Command does.
enum StatusOp : int {
  STATUS_SHOW_TEXT = 0,
  STATUS_ENT_ON = 1,
  STATUS_ENT_OFF = 2,
  STATUS_MSG_ON = 3,
  STATUS_MSG_OFF = 4,
  STATUS_ENT2_ON = 5,
  STATUS_ENT2_OFF = 6,
  STATUS_TICK = -9,
  STATUS_INIT = -10,
};

constexpr int STATUS_TEXT_CAPACITY = 16;  // 15 characters and the NUL
constexpr uint32_t STATUS_TEXT_MS = 5000;   // a temporary text's time on row 6
constexpr uint32_t STATUS_MSG_MS = 30000;   // the MSG annunciator's time lit

// Navigator thread only.
struct StatusLineState {
  int entPromptA = 0;                    // ENT asked by a page (STATUS_ENT_ON/OFF)
  int entPromptB = 0;                    // ENT asked by the create-user-waypoint form (STATUS_ENT2_ON/OFF)
  int msgOn = 0;                         // MSG annunciator lit
  int textOn = 0;                        // temporary text shown
  char text[STATUS_TEXT_CAPACITY] = {};  // the temporary text, cut to 15 characters
  uint32_t textStampMs = 0;              // tick count when the text was set
  uint32_t msgStampMs = 0;               // tick count when MSG was lit
};
extern StatusLineState statusLine;  // the module's one status line

namespace StatusLine {
// Navigator thread. Changes the state by op, then redraws row 6 (not for STATUS_INIT, and only
// while operating). The text is read only by STATUS_SHOW_TEXT. Returns 0.
int Command(int op, const char* text);
}  // namespace StatusLine
