// Identifiers handed to the SUP page's create form and the waypoints it made.
#include "pages/form_hand_over.h"

#include <cstring>

#include "pages/dup_ident_chooser.h"
#include "pages/sup_page.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/text_screen.h"

// Sends an identifier the database does not know to the SUP page's create form and recognises the
// waypoint that form makes. HandOver opens the form and stores the identifier in the FormHandOver;
// Takes and CreatedFor match the made waypoint against it, and Cancel closes the form it opened.
// The SUP page is reached through supForm, so a test can swap in its own calls.
const SupFormCalls SUP_PAGE_FORM = {SupPage::StartCreateWaypoint, SupPage::CurrentSup};
SupFormCalls supForm = SUP_PAGE_FORM;

namespace {

void CloseForm() {
  if (SupPage::IsFormActive()) SupPage::LeaveCursor();
}

}  // namespace

namespace FormHandOvers {

int HandOver(FormHandOver& handOver, const char* typed) {
  char cut[IDENT_BYTES] = {};
  CopyText(cut, sizeof cut, typed ? typed : "");
  if (SupPage::IsFormActive()) {
    // An active form with no stored identifier was opened by the pilot, so it is left alone.
    if (handOver.ident[0] == '\0') return -1;
    // The same text again: ENT goes on to the open form.
    if (std::strcmp(handOver.ident, cut) == 0) return 0;
    CloseForm();
  }
  PageManager::SetRightPage(RIGHT_SUP, 0);
  supForm.startCreateWaypoint(cut);
  CopyText(handOver.ident, sizeof handOver.ident, cut);
  return -1;
}

void Cancel(FormHandOver& handOver) {
  if (handOver.ident[0] != '\0' && SupPage::IsFormActive()) CloseForm();
  handOver.ident[0] = '\0';
}

bool Takes(FormHandOver& handOver, const WaypointRecord* made) {
  const bool ours = made && handOver.ident[0] != '\0' && std::strcmp(made->head.ident, handOver.ident) == 0;
  // Cleared on a match or not, so a later waypoint is never taken for this entry.
  handOver.ident[0] = '\0';
  return ours;
}

const WaypointRecord* MadeWaypoint() { return supForm.currentSup(); }

const WaypointRecord* CreatedFor(FormHandOver& handOver, void (*cancel)()) {
  const WaypointRecord* made = MadeWaypoint();
  if (!made) {
    // No waypoint made: the caller's entry is given up.
    cancel();
    return nullptr;
  }
  return Takes(handOver, made) ? made : nullptr;
}

int ResolveTyped(FormHandOver& handOver, const IdentCandidates& candidates, const IdentField& field, int column,
                 int requester, void (*takeOne)(DatabaseId id)) {
  const int count = static_cast<int>(candidates.ids.size());
  if (count > 0) Cancel(handOver);   // a form opened for the text before closes
  if (count > 1) {
    TextScreen::Present();
    SetDuplicateCandidates(count, candidates.ids.data());
    DupIdentChooser::Open(requester);
    return 0;
  }
  if (count == 1) {
    takeOne(candidates.ids[0]);
    return 0;
  }
  char typed[IDENT_BYTES + 1] = {};
  TypedIdent(field, column, typed, sizeof typed);
  return HandOver(handOver, typed);
}

}  // namespace FormHandOvers
