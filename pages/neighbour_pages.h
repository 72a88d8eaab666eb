// What the FPL and direct-to pages call of pages built apart from them: the
// SUP page's create form, the active waypoint list and OBS mode's course.
// Each owner's wiring puts its entry points in; every default answers as if
// that page had nothing to offer.
#pragma once

#include "database/nav_records.h"

struct NeighbourPages {
  int (*isFormActive)();                           // SupPage::IsFormActive; default 0
  // SupPage::StartCreateWaypoint: the form answers the left page with
  // PAGE_WAYPOINT_CREATED; default: no form, no answer (CLR cancels the entry).
  void (*startCreateWaypoint)(const char* ident);
  const WaypointRecord* (*currentSup)();           // SupPage::CurrentSup; default null
  void (*closeCreateForm)();                       // SupPage::LeaveCursor while the form is active; default nothing
  int (*activeListCount)();                        // entries of the active waypoint list with a position; default 0
  int (*activeListEntry)(WaypointRef* out);        // the entry at the list position; default 0, none
  void (*activeListStep)(int step);                // ActiveWaypointList::Next (+1) or Prev (-1); default nothing
  void (*setObsCourse)(double courseDeg);          // SetObsCourse; default nothing
};
extern NeighbourPages neighbourPages;
extern const NeighbourPages DEFAULT_NEIGHBOUR_PAGES;

// The identifier a left page handed to the SUP page's form; "" while none.
struct FormHandOver {
  char ident[IDENT_BYTES] = {};
};

namespace FormHandOvers {

// ENT on a typed identifier the database does not know. 0 when the form this
// page opened for the same identifier is still open (the ENT goes on to it);
// else -1: the SUP page is shown with the prompt for the identifier (a form
// opened for another one closes first), or nothing is done while a form the
// pilot opened on the SUP page is active.
int HandOver(FormHandOver& handOver, const char* typed);
// The entry that handed over is cancelled: the form it opened closes.
void Cancel(FormHandOver& handOver);
// The form made a waypoint: true when it is the one this page handed over
// (which the page then takes); the hand-over ends either way.
bool Takes(FormHandOver& handOver, const WaypointRecord* made);

}  // namespace FormHandOvers
