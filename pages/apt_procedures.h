// APT 7: the airport's SID and STAR lists, choosing a procedure, its runway
// and its points with the right cursor, and loading them into FPL 0.
#pragma once

#include "database/nav_records.h"
#include "database/procedures.h"
#include "pages/waypoint_family.h"

constexpr int APT7_PAGE = 7;             // the APT page that lists the procedures
constexpr int APT7_LIST_FIRST_ROW = 2;   // cursor rows 2-4 the window, 5 the last entry
constexpr int APT7_LIST_LAST_ROW = 5;
constexpr int APT7_WINDOW_ROWS = 3;      // entries the window scrolls through
constexpr int APT7_NAME_CHARS = 6;       // entries and the header show six characters
constexpr const char* FPL_FULL_TEXT = " FPL  FULL ";   // a procedure refused: FPL 0 has no room

enum Apt7Step : int {
  APT7_CHOOSE_PROCEDURE = 0,
  APT7_CHOOSE_RUNWAY = 1,
  APT7_POINTS = 2,          // the points listed, LOAD IN FPL can be chosen
};

// Beside the APT page's state; navigator thread only.
struct Apt7State {
  int showSid = 1;                          // the SID list shown, else the STAR list
  int procState = APT7_CHOOSE_PROCEDURE;    // Apt7Step
  int loadArmed = 0;                        // LOAD IN FPL selected: the next ENT loads
  int listTop = 0;                          // list index of the entry on the window's first row
  int selectedRow = 0;                      // highlighted row in the numbering of steps 0 and 1; 0 none
  char procName[PROCEDURE_TEXT_BYTES] = {}; // the chosen procedure's name
  int sidStarEnabled = 0;                   // the SIDSTAR setting
  int sidStarRead = 0;                      // the setting has been read (once per module life)
};
extern Apt7State apt7;

namespace Apt7 {

// Rows 0-5 of APT 7 for the airport (row 0's ident is drawn before); with the
// cursor label the selected row is highlighted.
void Draw(const AirportRecord& airport, bool cursorLabel);
// Both lists shown with entries: the "+" of the page label.
bool BothListsShown(const AirportRecord* airport);
// The page label was drawn: the window back to the top.
void PageLabelDrawn();

// The selection cleared: after each database load and when the cursor goes off.
void Clear();
// An airport became the page's: its procedure names are loaded once.
void AirportMadeCurrent(const AirportRecord* airport);
// The cursor went off outside the nearest list: the selection cleared, the names back.
void CursorLeft(const AirportRecord* airport);
// The cursor comes on: no row selected yet.
void CursorComing();

// The inner knob's page stepping on APT 7: true when it switched between the
// lists and stays on APT 7. Stepping onto APT 7 forward shows the SID list.
bool NextList(const AirportRecord* airport);
bool PrevList(const AirportRecord* airport);
// APT 7 was stepped onto forward: its SID list is shown.
void EnteredForward();

// The outer knob, ENT and the refresh with the APT page's cursor on APT 7
// outside the nearest list; true when the event was APT 7's (otherwise the
// family machine takes it).
bool HandleCursorEvent(const AirportRecord* airport, WaypointPageState& state, int event);

}  // namespace Apt7
