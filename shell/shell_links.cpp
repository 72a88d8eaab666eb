// The entry points the shell calls in the other subsystems.
#include "shell/shell_links.h"

namespace {

int NoLoaderCheck(const char*) { return DB_MISSING; }
int NoBuilder(const char*) { return 1; }

}  // namespace

DatabaseLinks databaseLinks = {
    NoLoaderCheck,  // prepareDatabaseFiles
    nullptr,        // loadDatabase
    nullptr,        // freeDatabase
    NoBuilder,      // runDatabaseBuild
    nullptr,        // updateNearestLists
};

EngineLinks engineLinks = {};

PageLinks pageLinks = {};
