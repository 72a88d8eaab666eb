// The entry points the shell calls in the other subsystems.
#include "shell/shell_links.h"

#include "pages/set_pages.h"

#ifdef _WIN32
#include "database/database_builder.h"
#endif

namespace {

int NoLoaderCheck(const char*) { return DB_MISSING; }
#ifndef _WIN32
int RunDatabaseBuild(const char*) { return 1; }  // the builder needs Windows' file search and cabinets
int RunDatabaseUpdate(const char*) { return 1; }
#endif

}  // namespace

DatabaseLinks databaseLinks = {
    NoLoaderCheck,  // prepareDatabaseFiles
    nullptr,        // loadDatabase
    nullptr,        // freeDatabase
    RunDatabaseBuild,  // runDatabaseBuild
    RunDatabaseUpdate,  // runDatabaseUpdate
    nullptr,        // updateNearestLists
};

EngineLinks engineLinks = {};

PageLinks pageLinks = {
    nullptr,                  // directTo
    nullptr,                  // navSetPageOfSide
    nullptr,                  // navUpdateLayout
    nullptr,                  // navFullScreenMap
    nullptr,                  // navSetMsgFrame
    SetPages::IsSet0Current,  // isSet0Current
    nullptr,                  // chooser
    nullptr,                  // activeWaypointListRefresh
    nullptr,                  // activeWaypointListClear
};
