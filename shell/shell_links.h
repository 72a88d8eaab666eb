// The shell's calls into the database, the engine and the pages. Each of those
// subsystems puts its entry points into its record in shell_links.cpp; a null
// entry is skipped, and the database record's defaults say plainly that no
// database exists.
#pragma once

// Results of the database files' presence check.
enum DatabaseCheck : int { DB_READY = 0, DB_MISSING = 1, DB_CRITICAL = 3 };

struct DatabaseLinks {
  // PrepareDatabaseFiles(root): makes the data folder, sets the file paths and
  // answers a DatabaseCheck. Default: DB_MISSING (no loader).
  int (*prepareDatabaseFiles)(const char* root);
  // LoadDatabase(root): loads the files into memory. Default: loads nothing.
  void (*loadDatabase)(const char* root);
  // FreeDatabase(): frees the database and resets the pages holding records. Default: nothing.
  void (*freeDatabase)();
  // RunDatabaseBuild(root): writes the five database files from the scenery
  // and answers 0 when all five were written, non-zero when the build failed.
  // Default: no builder, answers 1.
  int (*runDatabaseBuild)(const char* root);
  // RunDatabaseUpdate(root): the same for files already in use (SET 0), failing
  // without a scenery list rather than emptying them. Default: answers 1.
  int (*runDatabaseUpdate)(const char* root);
  void (*updateNearestLists)();  // UpdateNearestLists, every operating tick
};
extern DatabaseLinks databaseLinks;

struct EngineLinks {
  void (*resetActiveLeg)();            // ResetActiveLeg, at power-on
  void (*clearBothLegs)();             // ActivateLeg without waypoints for the plan, then direct-to; power-off
  void (*updateNavigation)();          // UpdateNavigation
  void (*updateFpl0Distances)();       // UpdateFpl0Distances
  void (*updateFlightTimer)(int arg);  // UpdateFlightTimer, called with 0
  void (*vnavUpdate)();                // VnavUpdate
  void (*applyPendingImport)();        // ApplyPendingImport, every refresh
  void (*clearImportRequest)();        // clears the pending-import request at the start of operation
  int (*isObsMode)();                  // IsObsMode; null: leg mode
  int (*legActive)();                  // GetActiveLeg not null
  int (*obsCourseRounded)();           // the OBS course rounded to whole degrees
};
extern EngineLinks engineLinks;

struct PageLinks {
  int (*directTo)(int event, int returnKind);  // DirectToPage::HandleEvent with its second argument
  void (*navSetPageOfSide)(int side, int page);  // NavPages::SetPageOfSide
  void (*navUpdateLayout)();                   // NavPages::UpdateLayout; sets the ScreenLayout
  int (*navFullScreenMap)();                   // NavPages::Layout reports the full-screen map
  void (*navSetMsgFrame)(int on);              // NavPages::SetMsgFrame
  int (*isSet0Current)();                      // SetPages::IsSet0Current
  int (*chooser)(int event);                   // DupIdentChooser::HandleEvent; 1 when done
  void (*activeWaypointListRefresh)();         // ActiveWaypointList::Refresh
  void (*activeWaypointListClear)();           // ActiveWaypointList::Clear
};
extern PageLinks pageLinks;
