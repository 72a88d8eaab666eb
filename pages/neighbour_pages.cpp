// The defaults of the pages the FPL and direct-to pages call.
#include "pages/neighbour_pages.h"

#include <cstring>

#include "shell/page_kinds.h"
#include "shell/page_manager.h"

namespace {

int Zero() { return 0; }
void NoForm(const char*) {}
const WaypointRecord* NoSup() { return nullptr; }
int NoEntry(WaypointRef*) { return 0; }
void NoStep(int) {}
void NoCourse(double) {}
void NoClose() {}

}  // namespace

// Each default answers as if that page had nothing to offer: no form, no list entries, and steps,
// closes and courses are ignored.
constexpr NeighbourPages DEFAULT_NEIGHBOUR_PAGES = {
    Zero,     // isFormActive
    NoForm,   // startCreateWaypoint
    NoSup,    // currentSup
    NoClose,  // closeCreateForm
    Zero,     // activeListCount
    NoEntry,  // activeListEntry
    NoStep,   // activeListStep
    NoCourse, // setObsCourse
};

// A writable copy, so the owners' wiring can replace single entries.
NeighbourPages neighbourPages = DEFAULT_NEIGHBOUR_PAGES;

namespace FormHandOvers {

int HandOver(FormHandOver& handOver, const char* typed) {
  char cut[IDENT_BYTES] = {};
  // A null typed text counts as empty, and the identifier is cut to IDENT_BYTES.
  CopyText(cut, sizeof cut, typed ? typed : "");
  if (neighbourPages.isFormActive()) {
    // An empty hand-over means the pilot opened the active form on the SUP page, so nothing is
    // done. Only a form opened for another identifier is closed before the new one.
    if (handOver.ident[0] == '\0') return -1;
    if (std::strcmp(handOver.ident, cut) == 0) return 0;
    neighbourPages.closeCreateForm();
  }
  PageManager::SetRightPage(RIGHT_SUP, 0);
  neighbourPages.startCreateWaypoint(cut);
  CopyText(handOver.ident, sizeof handOver.ident, cut);
  return -1;
}

void Cancel(FormHandOver& handOver) {
  if (handOver.ident[0] != '\0' && neighbourPages.isFormActive()) neighbourPages.closeCreateForm();
  handOver.ident[0] = '\0';
}

bool Takes(FormHandOver& handOver, const WaypointRecord* made) {
  const bool ours = made && handOver.ident[0] != '\0' && std::strcmp(made->head.ident, handOver.ident) == 0;
  // The hand-over is cleared whether or not the made waypoint is ours.
  handOver.ident[0] = '\0';
  return ours;
}

}  // namespace FormHandOvers
