// OTH 3, the left page of the user waypoints: all of them five at a time by
// type and identifier, the plan using each and the active TO mark, and
// deletion after a question with the waypoint's page on the right half.
#pragma once

#include <cstdint>

#include "database/nav_records.h"
#include "shell/key_codes.h"

// Key masks: the cursor off, and on.
constexpr int OTH_IDLE_MASK = KEY_LEFT_CRSR;
constexpr int OTH_CURSOR_MASK = KEY_LEFT_CRSR | KEY_CLR | KEY_LEFT_OUTER_NEXT | KEY_LEFT_OUTER_PREV | KEY_ENT;
static_assert(OTH_CURSOR_MASK == 0x1B080, "the cursor takes CRSR, CLR, ENT and the outer knob");
constexpr int OTH_ROWS = 5;   // entries shown at once, rows 1-5

// One listed user waypoint.
struct OthListEntry {
  int32_t slot;         // user slot number
  int32_t type;         // WaypointType of its list
  int32_t active;       // set by the renderer: the active leg's TO waypoint
  int32_t planNumber;   // first flight plan using it, -1 none
};

// Module-level, navigator thread only.
struct UserWaypointPageState {
  OthListEntry entries[USER_SLOT_COUNT] = {};   // the list, built on entry and after a deletion
  int32_t count = 0;                            // entries in the list
  int32_t cursor = 0;                           // cursor on
  int32_t row = 0;                              // screen row of the cursor, 1..5
  int32_t top = 0;                              // entry shown in row 1
  int32_t selected = 0;                         // entry asked about
  int32_t deleting = 0;                         // the "DEL %-5s ?" question is open
  const WaypointRecord* deleteRecord = nullptr; // the waypoint asked about
  int32_t acceptMask = OTH_IDLE_MASK;
};
extern UserWaypointPageState othPage;

// Navigator thread, as the page's events.
namespace UserWaypointPage {

// The page table's pair: HandleEvent takes a PageEvent or a KeyCode and
// answers 0; Accepts is non-zero when the page takes the key now.
int HandleEvent(int event);
int Accepts(int key);
// The list anew from the user waypoints: by type (APT, VOR, NDB, INT, SUP),
// within a type by identifier, each with the first plan that uses it.
void BuildList();
// The list drawn from row 1 (or from the cursor's view with the cursor on),
// the delete question over row 0 while it is open; presents.
void Render();
// Row 0's title, rows 1-5 from entry first (blank beyond the list) with the
// active TO mark or the plan number, and name on row 6 in attribute; does
// not present.
void RenderRows(int first, const char* name, uint32_t attribute);
// CLR on the delete question: the question closed, the right half given
// back as it was, the list drawn again.
void CancelDelete();

}  // namespace UserWaypointPage

// The qsort order of two OthListEntry: identifiers byte by byte as unsigned
// characters, shorter first on a common prefix; -1, 0 or 1.
int CompareUserListEntries(const void* a, const void* b);
