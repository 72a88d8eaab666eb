// Identifiers handed to the SUP page's create form and the waypoints it made.
#include "pages/form_hand_over.h"

#include <cstring>

#include "pages/sup_page.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"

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
    if (handOver.ident[0] == '\0') return -1;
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
  handOver.ident[0] = '\0';
  return ours;
}

const WaypointRecord* MadeWaypoint() { return supForm.currentSup(); }

}  // namespace FormHandOvers
