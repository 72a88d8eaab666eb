// Saving and restoring the module's links around a test.
#include "testing/module_links.h"

namespace page_test {

ModuleLinks SaveModuleLinks() {
  return ModuleLinks{databaseLinks, engineLinks,   pageLinks, navigatorRoutes,  nearestSources,    userStore,
                     planFileStore, settingsStore, pageTable, movingMapSources, supForm,     planImportLock, CurrentTickSource()};
}

void RestoreModuleLinks(const ModuleLinks& links) {
  databaseLinks = links.database;
  engineLinks = links.engine;
  pageLinks = links.pages;
  navigatorRoutes = links.routes;
  nearestSources = links.nearest;
  userStore = links.users;
  planFileStore = links.plans;
  settingsStore = links.settings;
  pageTable = links.pageRows;
  movingMapSources = links.movingMap;
  supForm = links.supForm;
  planImportLock = links.planImport;
  SetTickSource(links.tickSource);
}

void DefaultModuleLinks() {
  databaseLinks = DEFAULT_DATABASE_LINKS;
  engineLinks = DEFAULT_ENGINE_LINKS;
  pageLinks = DEFAULT_PAGE_LINKS;
  navigatorRoutes = DEFAULT_NAVIGATOR_ROUTES;
  nearestSources = DEFAULT_NEAREST_SOURCES;
  userStore = DEFAULT_USER_STORE;
  planFileStore = DEFAULT_PLAN_FILE_STORE;
  pageTable = MODULE_PAGE_TABLE;
  movingMapSources = ENGINE_MAP_SOURCES;
  supForm = SUP_PAGE_FORM;
  SetTickSource(nullptr);
}

}  // namespace page_test
