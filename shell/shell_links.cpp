// The harmless defaults of the shell's links: nothing happens, no database
// exists, no leg is active.
#include "shell/shell_links.h"

namespace {

void Nothing() {}
void NothingWith(int) {}
void NothingWithRoot(const char*) {}
void NothingWithSides(int, int) {}
int Zero() { return 0; }
int DoneAt(int) { return 1; }
int NoDatabase(const char*) { return DB_MISSING; }
int NoBuilder(const char*, BuildProgressFn) { return 1; }
void NoCdi(CdiFigure* cdi) { *cdi = CdiFigure{}; }

}  // namespace

constexpr ShellToDatabase DEFAULT_SHELL_TO_DATABASE = {
    NoDatabase,       // prepareDatabaseFiles
    NothingWithRoot,  // loadDatabase
    Nothing,          // freeDatabase
    NoBuilder,        // runDatabaseBuild
    NoBuilder,        // runDatabaseUpdate
    Nothing,          // updateNearestLists
    Nothing,          // createHeap
    Nothing,          // destroyHeap
    NothingWith,      // requestStop
};

constexpr ShellToEngine DEFAULT_SHELL_TO_ENGINE = {
    Nothing,           // resetActiveLeg
    Nothing,           // clearBothLegs
    Nothing,           // updateNavigation
    Nothing,           // updateFpl0Distances
    NothingWith,       // updateFlightTimer
    Nothing,           // vnavUpdate
    Zero,              // applyPendingImport
    Nothing,           // clearImportRequest
    Zero,              // isObsMode
    Zero,              // legActive
    Zero,              // obsCourseRounded
    NoCdi,             // composeCdi
    Nothing,           // activeWaypointListRefresh
    Nothing,           // activeWaypointListClear
};

constexpr ShellToPages DEFAULT_SHELL_TO_PAGES = {
    NothingWith,       // selfTest
    NothingWithSides,  // navSetPageOfSide
    Nothing,           // navUpdateLayout
    Zero,              // navFullScreenMap
    NothingWith,       // navSetMsgFrame
    Zero,              // isSet0Current
    DoneAt,            // chooser
};

ShellToDatabase shellToDatabase = DEFAULT_SHELL_TO_DATABASE;
ShellToEngine shellToEngine = DEFAULT_SHELL_TO_ENGINE;
ShellToPages shellToPages = DEFAULT_SHELL_TO_PAGES;
