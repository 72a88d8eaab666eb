// The SUP page of the right side: the database's supplementary waypoints,
// then the user waypoints of that type; identifier entry with duplicates, a
// scan that stops at both ends, and the new-waypoint prompt whose USER POS?
// and PRES POS? rows lead into the create form.
#pragma once

#include "database/nav_records.h"
#include "pages/waypoint_family.h"
#include "shell/key_codes.h"

// Key masks: idle (0x4800), knob pulled (0x4860), cursor on (0xC8F8).
constexpr int SUP_IDLE_MASK = KEY_RIGHT_PULL | KEY_RIGHT_CRSR;
constexpr int SUP_PULLED_MASK = SUP_IDLE_MASK | KEY_RIGHT_INNER_NEXT | KEY_RIGHT_INNER_PREV;
constexpr int SUP_CURSOR_MASK =
    SUP_PULLED_MASK | KEY_CLR | KEY_ENT | KEY_RIGHT_OUTER_NEXT | KEY_RIGHT_OUTER_PREV;
static_assert(SUP_CURSOR_MASK == 0xC8F8, "the cursor mask takes CLR, ENT and both knobs");

// An event only the SUP page understands: is the create form active?
constexpr int SUP_QUERY_FORM = 143130624;

constexpr const char* SUP_PAGE_NAME = "SUP  ";
constexpr int SUP_LAST_IDENT_COLUMN = 17;   // five ident cells, 13-17
constexpr int SUP_USER_POS_ROW = 4;         // "USER POS?  "
constexpr int SUP_PRES_POS_ROW = 5;         // "PRES POS?  "

// Module-level, navigator thread only. The page's fields: the shown record
// (a database SUP record or a SUP user waypoint), its SupIndex, the cursor
// (row 0 the ident field, 4 and 5 the prompt rows, 1-5 the form's rows while
// the form is open), the duplicate list and the key mask; the nearest fields
// are not used.
struct SupPageState {
  WaypointPageState page;   // record: the shown waypoint's head
  int formOpen = 0;         // the form's rows are shown
};
extern SupPageState supPage;

namespace SupPage {

// The page table's pair, navigator thread: HandleEvent takes a PageEvent, a
// KeyCode or SUP_QUERY_FORM (answered by IsFormActive); Accepts is non-zero
// when the page takes the key now.
int HandleEvent(int event);
int Accepts(int key);

// 1 while the cursor is on and stands on a prompt or form row.
int IsFormActive();
// The shown record; null while the form is active (a half-made waypoint is
// never offered). After PAGE_WAYPOINT_CREATED the new user waypoint.
const WaypointRecord* CurrentSup();
// Opens the prompt for a new waypoint with the given identifier (cut to five
// characters) on the USER POS? row. -1 (nothing done) while the right knob is
// pulled, -2 while the form is active, else 0. The caller first makes the SUP
// page the right page.
int StartCreateWaypoint(const char* ident);
// A SUP user waypoint was deleted: when it is the shown record the page
// takes the first database SUP record, else the first SUP user waypoint.
void OnUserWaypointDeleted(const WaypointRecord* record);

// The record of a SupIndex becomes the shown one; a UserHandle is kept as its
// place among the SUP waypoints so that a scan goes on from it.
void TakeIndex(int supIndex);
// Leaves cursor mode as KEY_RIGHT_CRSR does (the form closes with it).
void LeaveCursor();

}  // namespace SupPage
