// Saving and restoring the module's links around a test.
#include "testing/module_links.h"

namespace page_test {

ModuleLinks SaveModuleLinks() {
  return ModuleLinks{databaseLinks, engineLinks, pageLinks,     navigatorRoutes, nearestSources,
                     userStore,     engineCalls, planFileStore, settingsStore,   pageTable,
                     neighbourPages, navPageCalls};
}

void RestoreModuleLinks(const ModuleLinks& links) {
  databaseLinks = links.database;
  engineLinks = links.engine;
  pageLinks = links.pages;
  navigatorRoutes = links.routes;
  nearestSources = links.nearest;
  userStore = links.users;
  engineCalls = links.engineCalls;
  planFileStore = links.plans;
  settingsStore = links.settings;
  pageTable = links.pageRows;
  neighbourPages = links.neighbours;
  navPageCalls = links.navPages;
}

void DefaultModuleLinks() {
  databaseLinks = DEFAULT_DATABASE_LINKS;
  engineLinks = DEFAULT_ENGINE_LINKS;
  pageLinks = DEFAULT_PAGE_LINKS;
  navigatorRoutes = DEFAULT_NAVIGATOR_ROUTES;
  nearestSources = DEFAULT_NEAREST_SOURCES;
  userStore = DEFAULT_USER_STORE;
  engineCalls = DEFAULT_ENGINE_CALLS;
  planFileStore = DEFAULT_PLAN_FILE_STORE;
  pageTable = MODULE_PAGE_TABLE;
  neighbourPages = DEFAULT_NEIGHBOUR_PAGES;
  navPageCalls = DEFAULT_NAV_PAGE_CALLS;
}

}  // namespace page_test
