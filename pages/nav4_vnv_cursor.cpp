// The right NAV 4's VNV cursor: its cells, its steps with the outer knob and
// the digits it changes with the inner knob, handed to VNAV.
#include "engine/vnav.h"
#include "pages/nav_pages.h"
#include "shell/key_codes.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

namespace {

struct Cell {
  int row;
  int col;
};

// One row of the cursor's walk: from a cell, where NEXT and PREV go.
struct CursorMove {
  Cell from;
  Cell next;
  Cell prev;
};

constexpr Cell ALTITUDE_HUNDREDS = {3, 18};
constexpr Cell OFFSET_TENS = {4, 19};
constexpr Cell WAYPOINT_FIELD = {4, 12};

// (3, 18) NEXT is not in the table: it needs VNAV to be available.
constexpr CursorMove CURSOR_MOVES[] = {
    {{3, 16}, {3, 17}, {3, 16}}, {{3, 17}, {3, 18}, {3, 16}}, {{3, 18}, {3, 18}, {3, 17}},
    {{4, 12}, {4, 19}, {4, 12}}, {{4, 19}, {4, 20}, {4, 12}}, {{4, 20}, {5, 19}, {4, 19}},
    {{5, 19}, {5, 21}, {5, 19}}, {{5, 21}, {5, 21}, {5, 19}},
};

bool Is(Cell a, Cell b) { return a.row == b.row && a.col == b.col; }

Cell CursorCell() { return Cell{navPages.vnvCursorRow, navPages.vnvCursorCol}; }

void SetCursor(Cell c) {
  navPages.vnvCursorRow = c.row;
  navPages.vnvCursorCol = c.col;
}

int DigitAt(int row, int col) {
  char ch = TextScreen::GetChar(row, col);
  return ch >= '0' && ch <= '9' ? ch - '0' : 0;
}

int NumberAt(int row, int firstCol, int digits) {
  int n = 0;
  for (int i = 0; i < digits; ++i) n = 10 * n + DigitAt(row, firstCol + i);
  return n;
}

}  // namespace

namespace NavPages {

void VnvCursorStep(int key) {
  Cell at = CursorCell();
  bool next = key == KEY_RIGHT_OUTER_NEXT;
  if (next && Is(at, ALTITUDE_HUNDREDS)) {
    if (VnavAvailable()) {
      SetCursor(OFFSET_TENS);
      ArmVnavAtWaypoint();
    } else {
      StatusLine::Command(STATUS_SHOW_TEXT, "INVALID VNV");
    }
    return;
  }
  for (const CursorMove& move : CURSOR_MOVES) {
    if (!Is(at, move.from)) continue;
    SetCursor(next ? move.next : move.prev);
    return;
  }
}

void VnvDigitChange(int key) {
  Cell at = CursorCell();
  if (Is(at, WAYPOINT_FIELD) || at.row < 3 || at.row > 5) return;
  int digit = DigitAt(at.row, at.col);
  digit = key == KEY_RIGHT_INNER_NEXT ? (digit + 1) % 10 : (digit + 9) % 10;
  TextScreen::SetChar(at.row, at.col, static_cast<char>('0' + digit));
  SetVnavAltitude(100 * NumberAt(3, 16, 3));
  SetVnavOffset(NumberAt(4, 19, 2));
  SetVnavAngle((10 * DigitAt(5, 19) + DigitAt(5, 21)) / 10.0);
}

}  // namespace NavPages
