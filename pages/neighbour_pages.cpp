// The defaults of the pages the FPL and direct-to pages call.
#include "pages/neighbour_pages.h"

namespace {

int Zero() { return 0; }
void NoForm(const char*) {}
const WaypointRecord* NoSup() { return nullptr; }
int NoEntry(WaypointRef*) { return 0; }
void NoStep(int) {}
void NoCourse(double) {}

}  // namespace

constexpr NeighbourPages DEFAULT_NEIGHBOUR_PAGES = {
    Zero,     // isFormActive
    NoForm,   // startCreateWaypoint
    NoSup,    // currentSup
    Zero,     // activeListCount
    NoEntry,  // activeListEntry
    NoStep,   // activeListStep
    NoCourse, // setObsCourse
};

NeighbourPages neighbourPages = DEFAULT_NEIGHBOUR_PAGES;
