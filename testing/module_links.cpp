// Saving and restoring the module's links around a test.
#include "testing/module_links.h"

namespace page_test {

// The braced list fills ModuleLinks by position, so its order must follow the struct's field
// order. The tick and date sources are read through their getters, not through globals.
ModuleLinks SaveModuleLinks() {
  return ModuleLinks{shellToDatabase, shellToEngine,    shellToPages, navigatorRoutes, databaseToEngine,
                     databaseToPages, userStore,        planFileStore, settingsStore,  pageTable,
                     movingMapSources, supForm,         CurrentTickSource(), CurrentDateSource()};
}

void RestoreModuleLinks(const ModuleLinks& links) {
  shellToDatabase = links.shellToDatabase;
  shellToEngine = links.shellToEngine;
  shellToPages = links.shellToPages;
  navigatorRoutes = links.routes;
  databaseToEngine = links.databaseToEngine;
  databaseToPages = links.databaseToPages;
  userStore = links.users;
  planFileStore = links.plans;
  settingsStore = links.settings;
  pageTable = links.pageRows;
  movingMapSources = links.movingMap;
  supForm = links.supForm;
  SetTickSource(links.tickSource);
  SetDateSource(links.dateSource);
}

// settingsStore is not set here. PageFixture::SetUp puts its own store in right after this call,
// and SaveModuleLinks and RestoreModuleLinks still carry it.
void DefaultModuleLinks() {
  shellToDatabase = DEFAULT_SHELL_TO_DATABASE;
  shellToEngine = DEFAULT_SHELL_TO_ENGINE;
  shellToPages = DEFAULT_SHELL_TO_PAGES;
  navigatorRoutes = DEFAULT_NAVIGATOR_ROUTES;
  databaseToEngine = DEFAULT_DATABASE_TO_ENGINE;
  databaseToPages = DEFAULT_DATABASE_TO_PAGES;
  userStore = DEFAULT_USER_STORE;
  planFileStore = DEFAULT_PLAN_FILE_STORE;
  pageTable = MODULE_PAGE_TABLE;
  movingMapSources = ENGINE_MAP_SOURCES;
  supForm = SUP_PAGE_FORM;
  // A null tick source and a null date source hand both back to the system's sources.
  SetTickSource(nullptr);
  SetDateSource(nullptr);
}

}  // namespace page_test
