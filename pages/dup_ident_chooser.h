// The duplicate-identifier chooser: a window over the left half listing the
// waypoints that share a typed identifier, nearest first with type and area;
// the left outer knob moves the selection, ENT answers it and CLR none. While
// it is open the dispatcher gives it every event.
#pragma once

#include "database/nav_records.h"

constexpr int CHOOSER_ENTRY_ROOM = 99;    // lines of the window's list
constexpr int CHOOSER_ENTRY_CHARS = 11;   // one line fills the left half
constexpr int CHOOSER_FIRST_ROW = 2;      // rows 2-5 show four lines
constexpr int CHOOSER_LAST_ROW = 5;
constexpr int CHOOSER_NO_CHOICE = -1;     // CLR

// Navigator thread only; lives for the module's life.
struct DuplicateIdentList {
  DatabaseId candidates[CHOOSER_ENTRY_ROOM] = {};                 // its own copy, nearest first
  char entries[CHOOSER_ENTRY_ROOM][CHOOSER_ENTRY_CHARS + 1] = {};  // "%2d NDB  %s?" and the like
  int count = 0;                        // lines in use, at most CHOOSER_ENTRY_ROOM
  char title[IDENT_BYTES] = {};         // the identifier of the first line's record
  int requester = 0;                    // LEFT_FPL or LEFT_DIRECT_TO
  int choice = CHOOSER_NO_CHOICE;       // index into candidates, or -1 for CLR
  int open = 0;                         // the window is up
  int selectedIndex = 0;                // line under the selection
  int selectedRow = CHOOSER_FIRST_ROW;  // its screen row, 2-5
};
extern DuplicateIdentList duplicateIdentList;

// Takes a copy of the ids, sorted nearest first; beyond the room the farther
// ones are dropped. Then builds the lines.
void SetDuplicateCandidates(int count, const DatabaseId* ids);

// -1 when a is nearer the present position than b, 1 when farther, 0 when as near.
int CompareIdDistance(DatabaseId a, DatabaseId b);

namespace DupIdentChooser {

// The lines of the candidates in their order.
void BuildList();
// Opens the window for LEFT_FPL or LEFT_DIRECT_TO. Without a candidate it
// does not open: the requester is answered at once with no choice.
void Open(int requester);
// 1 when the chooser has answered and is to be closed, else 0.
int HandleEvent(int event);
// Rows 2-4 the three lines before the index, row 5 the index selected.
void RenderWindow(int index);
// The chosen candidate after PAGE_CHOICE_MADE; false for CLR or an index
// outside the list.
bool ChosenId(DatabaseId* out);

}  // namespace DupIdentChooser
