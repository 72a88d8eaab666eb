// The direct-to page of the left side: it proposes a target, lets the pilot
// type another identifier or scan the active waypoint list, shows the
// chosen waypoint's page on the right and on ENT flies direct from the
// present position to it, the engine's direct-to target (engine/direct_to_target.h).
#pragma once

#include "engine/flight_plans.h"
#include "pages/form_hand_over.h"
#include "pages/ident_entry.h"
#include "shell/text_screen.h"

constexpr int DIRECT_TO_KEY_MASK = 0xB380;   // ENT, CLR, both left knobs
// The identifier field: its row and its five cells.
constexpr int DIRECT_TO_FIELD_ROW = 2;
constexpr int DIRECT_TO_FIRST_COLUMN = 2;
constexpr int DIRECT_TO_LAST_COLUMN = 6;

// Navigator thread only; lives for the module's life.
struct DirectToState {
  PlanSlot candidate = {};         // the waypoint being chosen
  int activateMode = 0;            // "ACTIVATE:  " (OBS mode only)
  int typing = 0;                  // an identifier is being typed in row 2
  int typingColumn = DIRECT_TO_FIRST_COLUMN;   // 2-6
  IdentCandidates candidates;      // the look-up of the typed text
  int readyToExecute = 0;          // the next ENT executes
  int returnKind = 0;              // the left kind shown when the page opened
  int targetCleared = 0;           // CLR emptied the candidate: executing cancels the direct-to
  ScreenBuffer saved = {};         // the screen as the page opened
  FormHandOver handOver;           // the typed identifier the SUP page's form was asked for
};
extern DirectToState directToPage;

namespace DirectToPage {

// A key or page event; returnKind counts with PAGE_INIT only. -1 after an
// identifier that matches nothing went to the SUP page, else 0.
int HandleEvent(int event, int returnKind);
// Non-zero when the page takes the key: ENT, CLR and both left knobs.
int Accepts(int key);
// The first candidate as the page opens: the right side's waypoint, else with
// the right knob pulled the active list's entry, else from FPL the cursor's
// slot, else the active leg's TO waypoint.
void ChooseDefaultTarget(int returnKind);
// The candidate becomes ref (its page shown) or, without ref, the waypoint of
// the id (ShowWaypointPageById); the next ENT executes.
void TakeCandidate(const WaypointRef* ref, DatabaseId id);
// ENT that executes: direct to the candidate from the present position, or
// with the target cleared the direct-to cancelled (outside OBS mode); the
// screen as it was and the page of returnKind back.
void Execute(int returnKind);
// The page drawn on the left half with the ENT annunciator; does not present.
void Render();
// A user waypoint is being deleted: a candidate that holds it lets it go.
void ForgetCandidate(const PointRecord* record);

}  // namespace DirectToPage
