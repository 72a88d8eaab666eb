// Every link, route, source, store and table the module's wiring fills, saved
// as one value so a test can put its own in and the previous ones back.
#pragma once

#include "database/database_links.h"
#include "database/user_waypoints.h"
#include "engine/plan_file.h"
#include "pages/form_hand_over.h"
#include "pages/moving_map.h"
#include "shell/navigator_keys.h"
#include "shell/page_table.h"
#include "shell/settings.h"
#include "shell/shell_links.h"
#include "shell/tick_clock.h"

namespace page_test {

struct ModuleLinks {
  ShellToDatabase shellToDatabase;
  ShellToEngine shellToEngine;
  ShellToPages shellToPages;
  NavigatorRoutes routes;
  DatabaseToEngine databaseToEngine;
  DatabaseToPages databaseToPages;
  UserStore users;
  PlanFileStore plans;
  SettingsStore settings;
  PageTable pageRows;
  MovingMapSources movingMap;
  SupFormCalls supForm;
  TickSourceFn tickSource;
  DateSourceFn dateSource;
};

// Every link as it is now, and every link put back as saved.
ModuleLinks SaveModuleLinks();
void RestoreModuleLinks(const ModuleLinks& links);
// Every link back at its default (the page table at the module's rows, the
// system's tick and date sources).
void DefaultModuleLinks();

}  // namespace page_test
