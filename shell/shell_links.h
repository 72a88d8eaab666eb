// The shell's calls into the database, the engine and the pages. Every entry
// has a harmless default here, so callers make plain calls; the module's
// wiring (shell/module_wiring.cpp) puts the real entry points in at start-up.
#pragma once

#include <cstdint>

#include "shell/figure_data.h"

// Results of the database files' presence check.
enum DatabaseCheck : int { DB_READY = 0, DB_MISSING = 1, DB_CRITICAL = 3 };

// Told the percentage done while the builder runs.
using BuildProgressFn = void (*)(int percent);

struct ShellToDatabase {
  // PrepareDatabaseFiles(root): makes the data folder, sets the file paths and
  // answers a DatabaseCheck. Default: DB_MISSING.
  int (*prepareDatabaseFiles)(const char* root);
  // LoadDatabase(root): loads the files into memory (the shell then tells the
  // FPL and APT pages). Default: loads nothing.
  void (*loadDatabase)(const char* root);
  // FreeDatabase(): frees the database (the shell then resets the pages that
  // hold records). Default: nothing.
  void (*freeDatabase)();
  // RunDatabaseBuild(root, progress): writes the five database files from the
  // scenery, telling progress the percentage before each area; 0 when all five
  // were written, non-zero when the build failed. Default: no builder, 1.
  int (*runDatabaseBuild)(const char* root, BuildProgressFn progress);
  // RunDatabaseUpdate(root, progress): the same for the files in use (SET 0),
  // failing without a scenery list rather than emptying them. Default: 1.
  int (*runDatabaseUpdate)(const char* root, BuildProgressFn progress);
  // UpdateNearestLists(), every operating tick. Default: nothing.
  void (*updateNearestLists)();
  // DbHeapCreate() and DbHeapDestroy(), module initialisation and
  // de-initialisation. Default: nothing.
  void (*createHeap)();
  void (*destroyHeap)();
  // RequestDatabaseStop(stop): 1 at module de-initialisation ends a build or a
  // load under way at its next record; 0 at initialisation. Default: nothing.
  void (*requestStop)(int stop);
};
extern ShellToDatabase shellToDatabase;
extern const ShellToDatabase DEFAULT_SHELL_TO_DATABASE;

struct ShellToEngine {
  void (*resetActiveLeg)();            // ResetActiveLeg, at power-on
  void (*clearBothLegs)();             // ActivateLeg without waypoints for the plan, then direct-to; power-off
  void (*updateNavigation)();          // UpdateNavigation
  void (*updateFpl0Distances)();       // UpdateFpl0Distances
  void (*updateFlightTimer)(int arg);  // UpdateFlightTimer, called with 0
  void (*vnavUpdate)();                // VnavUpdate
  int (*applyPendingImport)();         // ApplyPendingImport, every refresh; 1: FPL 0 replaced. Default 0
  void (*clearImportRequest)();        // clears the pending-import request at the start of operation
  int (*isObsMode)();                  // IsObsMode; default 0: leg mode
  int (*legActive)();                  // GetActiveLeg not null; default 0
  int (*obsCourseRounded)();           // the OBS course rounded to whole degrees
  // The deviation row's figure (CdiDeviation, CdiScaleNm, ToFromFlag), taken at
  // every present. Default: nothing to show.
  void (*composeCdi)(CdiFigure* cdi);
  void (*activeWaypointListRefresh)();         // ActiveWaypointList::Refresh
  void (*activeWaypointListClear)();           // ActiveWaypointList::Clear
};
extern ShellToEngine shellToEngine;
extern const ShellToEngine DEFAULT_SHELL_TO_ENGINE;

struct ShellToPages {
  void (*selfTest)(int event);                 // SelfTestPage::HandleEvent; the device sends PAGE_INIT
  void (*navSetPageOfSide)(int side, int page);  // NavPages::SetPageOfSide
  void (*navUpdateLayout)();                   // NavPages::UpdateLayout; sets the ScreenLayout
  int (*navFullScreenMap)();                   // NavPages::Layout reports the full-screen map; default 0
  void (*navSetMsgFrame)(int on);              // NavPages::SetMsgFrame
  int (*isSet0Current)();                      // SetPages::IsSet0Current; default 0
  int (*chooser)(int event);                   // DupIdentChooser::HandleEvent; 1 when done (the default)
};
extern ShellToPages shellToPages;
extern const ShellToPages DEFAULT_SHELL_TO_PAGES;
