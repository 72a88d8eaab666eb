// The direct-to page of the left side: it proposes a target, lets the pilot
// type another identifier or scan the active waypoint list, shows the
// chosen waypoint's page on the right and on ENT flies direct from the
// present position. It owns the direct-to target the engine reads.
#pragma once

#include "engine/flight_plans.h"
#include "pages/ident_entry.h"
#include "pages/neighbour_pages.h"
#include "shell/text_screen.h"

constexpr int DIRECT_TO_KEY_MASK = 0xB380;   // ENT, CLR, both left knobs
constexpr int DIRECT_TO_FIELD_ROW = 2;
constexpr int DIRECT_TO_FIRST_COLUMN = 2;
constexpr int DIRECT_TO_LAST_COLUMN = 6;

// Navigator thread only; lives for the module's life.
struct DirectToState {
  PlanSlot target = {};            // the waypoint of the direct-to last executed; record null: none
  PlanSlot candidate = {};         // the waypoint being chosen
  PointRecord fromPoint = {};      // the present position a direct-to leaves from
  PlanSlot fromSlot = {};          // its slot, type -1
  int targetInPlan = 0;            // the target is a waypoint of FPL 0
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
int Accepts(int key);
const PlanSlot* Target();
// 0: the target left FPL 0 (a plain direct-to); 1: it is an FPL 0 waypoint.
void SetTargetInPlan(int flag);
void ChooseDefaultTarget(int returnKind);
// The candidate becomes ref (its page shown) or, without ref, the waypoint of
// the id (ShowWaypointPageById); the next ENT executes.
void TakeCandidate(const WaypointRef* ref, DatabaseId id);
void Execute(int returnKind);
// The slot becomes the target, flown direct from the present position.
void ActivateTo(const PlanSlot* slot);
void Render();
// A user waypoint is being deleted: a target, candidate or direct-to leg
// that holds it lets it go.
void ForgetRecord(const PointRecord* record);

}  // namespace DirectToPage
