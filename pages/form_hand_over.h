// The hand-over of a typed identifier the database does not know from the FPL
// and direct-to pages to the SUP page's create form, and back.
#pragma once

#include "database/nav_records.h"
#include "pages/ident_entry.h"

// The SUP page's form as the hand-over reaches it; the SUP page's own calls
// unless a test puts its own in.
struct SupFormCalls {
  int (*startCreateWaypoint)(const char* ident);   // SupPage::StartCreateWaypoint
  const WaypointRecord* (*currentSup)();           // SupPage::CurrentSup
};
extern SupFormCalls supForm;
extern const SupFormCalls SUP_PAGE_FORM;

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
// The waypoint the SUP page's form made, as PAGE_WAYPOINT_CREATED tells it.
const WaypointRecord* MadeWaypoint();
// PAGE_WAYPOINT_CREATED to a page typing an identifier: the waypoint the form
// made when it is the one this page handed over; null for another's, and
// null after cancel() when the form made none.
const WaypointRecord* CreatedFor(FormHandOver& handOver, void (*cancel)());
// ENT on the identifier typed into field up to column, for the left page
// requester (LEFT_FPL or LEFT_DIRECT_TO): several candidates open the
// duplicate chooser, one goes to takeOne, both answering 0 (and closing a form
// opened for an earlier text); none goes to HandOver, whose answer it gives.
int ResolveTyped(FormHandOver& handOver, const IdentCandidates& candidates, const IdentField& field, int column,
                 int requester, void (*takeOne)(DatabaseId id));

}  // namespace FormHandOvers
