// The harmless defaults of the shell's links: nothing happens, no database
// exists, no leg is active.
#include "shell/shell_links.h"

namespace {

constexpr double STANDARD_KOHLSMAN_INHG = 29.92;

void Nothing() {}
void NothingWith(int) {}
void NothingWithRoot(const char*) {}
void NothingWithSides(int, int) {}
int Zero() { return 0; }
int DoneAt(int) { return 1; }
double ZeroFt() { return 0.0; }
double StandardKohlsman() { return STANDARD_KOHLSMAN_INHG; }
int NoDatabase(const char*) { return DB_MISSING; }
int NoBuilder(const char*, BuildProgressFn) { return 1; }
void NoCdi(CdiFigure* cdi) { *cdi = CdiFigure{}; }

struct SpareNamedVariables {
  double lbu, lbuDif, puDelta;
  int32_t got;
};
SpareNamedVariables spare;
NamedVariableStorage SpareStorage() { return NamedVariableStorage{&spare.lbu, &spare.lbuDif, &spare.got, &spare.puDelta}; }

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
    ZeroFt,            // altitudeFt
    StandardKohlsman,  // kohlsmanInHg
    Nothing,           // initSimVars
    Nothing,           // readSimVarsAndPublish
    Zero,              // headingBugWholeDeg
    Zero,              // apFlag103
    Zero,              // apFlag848
    Zero,              // apFlag106
    SpareStorage,      // namedVariables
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
