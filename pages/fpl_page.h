// The FPL page of the left side: one of the 26 flight plans with its rows,
// the active leg's marks on FPL 0, and the cursor that edits a plan (an
// identifier typed with completion or the right page's waypoint inserted, a
// waypoint, a procedure block or the whole plan deleted), copies FPL 0 into
// a stored plan and loads a stored plan into FPL 0 straight or inverted.
#pragma once

#include "engine/flight_plans.h"
#include "pages/form_hand_over.h"
#include "pages/ident_entry.h"

constexpr int FPL_IDLE_MASK = 0x18380;     // LEFT_CRSR, CLR, the left inner knob, ENT
constexpr int FPL_CURSOR_KEYS = 0x3000;    // the left outer knob, in cursor mode
constexpr int FPL_FIELD_FIRST_COLUMN = 4;  // identifier cells 4-8 of a plan row
constexpr int FPL_FIELD_LAST_COLUMN = 8;
constexpr int FPL_LAST_ROW = 5;            // rows 0-5 show the plan
constexpr int FPL_STORED_MARK_KIND = 5;    // FplSlotAtRow's kind on a stored plan

// Navigator thread only; lives for the module's life, emptied by PAGE_RESET.
struct FplPageState {
  int shownPlan = 0;            // 0..25; -1: back to FPL 0 when cursor mode ends
  int cursorIndex = 0;          // slot under the cursor
  int cursorOn = 0;             // cursor mode
  int cursorRow = 0;            // screen row of the cursor, 0-5
  int typing = 0;               // an identifier is being typed in the cursor row
  int typingColumn = FPL_FIELD_FIRST_COLUMN;   // 4-8
  int confirming = 0;           // the one match's page waits on the right for ENT
  int entryInserted = 0;        // the entry's slot was inserted for it (else typed in place)
  int loadFpl0Prompt = 0;       // the cursor is on "LOAD FPL 0?"
  int usePrompt = 0;            // on "USE?"
  int invertPrompt = 0;         // on "INVRT?"
  int deletePlanQuestion = 0;   // "DELETE FPL?" is asked
  int deleteSlotQuestion = 0;   // "DEL ...?" is asked for the cursor row
  int keyMask = FPL_IDLE_MASK;  // FplPageAccepts: key AND this
  IdentCandidates candidates;   // the look-up of the typed text
  WaypointRef selected = {};    // the waypoint that waits for ENT, or the created one
  FormHandOver handOver;        // the typed identifier the SUP page's form was asked for
};
extern FplPageState fplPage;

// The page table's pair, navigator thread: FplPageHandler takes a PageEvent or
// a KeyCode and answers -1 when ENT on a typed identifier the database does
// not know went to the SUP page (the right page is not offered the key), else 0; FplPageAccepts is non-zero when
// the page takes the key now.
int FplPageHandler(int event);
int FplPageAccepts(int key);

// The plan shown and its number.
FlightPlan& SelectedPlan(int* outNumber);
// The FPL 0 slot under the cursor while FPL 0 is shown with the cursor on a
// slot and nothing is typed; else null.
PlanSlot* FplCursorSlot();
// The slot shown on a screen row, or null, with its mark kind (RowMarkerKind
// on FPL 0, 5 on a stored plan).
PlanSlot* FplSlotAtRow(int row, int* outKind);
// The view of FPL 0: the first slot shown (1-based) and the first row.
void FirstVisibleFplRow(int* outFirst, int* outStartRow);
// An entry made: the slot takes ref, the cursor moves on, the plan is saved.
void SetPlanSlot(FlightPlan& plan, const WaypointRef& ref, int index);
// A slot removed, the plan compacted, redrawn around the cursor and saved.
void DeleteSlotAndRedraw(FlightPlan& plan, int index);
// After the plans changed under the page: the cursor kept on its slot and
// the rows drawn again (the procedure blocks' deletions).
void FplRedrawAfterDeletion();
// After LoadPlanIntoFpl0: the page shows FPL 0 again, out of cursor mode.
void FplReturnToFpl0();
