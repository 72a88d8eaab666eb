// The module's own entry points for the navigator thread's routes.
#include "shell/navigator_thread.h"

#include "Lib/FSX/ModuleSimConnect.h"
#include "database/db_files.h"
#include "engine/sim_plan_import.h"
#include "engine/timer_vnav_import_links.h"
#include "pages/apt_page.h"
#include "pages/int_page.h"
#include "pages/nav_pages.h"
#include "pages/ndb_page.h"
#include "pages/self_test_page.h"
#include "pages/vor_page.h"
#include "shell/database_status_page.h"
#include "shell/device.h"
#include "shell/page_manager.h"
#include "shell/sounds.h"

namespace {

// Wraps the status page's handler so its signature fits the void KeyHandlerFn slot of pageOfState.
void DatabaseStatusKey(int key) { DatabaseStatusPage::HandleEvent(key); }
// Any positive step becomes BRIGHTNESS_UP and zero or a negative step becomes BRIGHTNESS_DOWN, so
// a step of 0 dims.
void AdjustBrightnessByStep(int step) { Device::AdjustBrightness(step > 0 ? BRIGHTNESS_UP : BRIGHTNESS_DOWN); }
void PlayKeySoundFile(const char* file) { PlaySoundFile(file, "", 0); }

}  // namespace

// Besides filling the returned routes, this installs the database, timer/VNAV import and NAV page
// links and sets the four database page handlers, so each call repeats that wiring.
NavigatorRoutes DefaultNavigatorRoutes() {
  // Value-initialised: every pageOfState slot not assigned below, and any route not set, stays
  // null.
  NavigatorRoutes routes{};
  InstallDatabaseLinks();   // the database's entry points, set with the routes
  InstallTimerVnavImportLinks();
  NavPages::InstallPageLinks();
  databasePageCalls.aptPage = AptPage::HandleEvent;
  databasePageCalls.ndbPage = NdbPage::HandleEvent;
  databasePageCalls.vorPage = VorPage::HandleEvent;
  databasePageCalls.intPage = IntPage::HandleEvent;
  routes.pageOfState[DEVICE_SELF_TEST] = SelfTestPage::HandleEvent;
  routes.pageOfState[DEVICE_DB_STATUS] = DatabaseStatusKey;
  routes.pageOfState[DEVICE_OPERATING] = PageManager::Dispatch;
  routes.tick = Device::Tick;
  routes.togglePower = Device::TogglePower;
  routes.adjustBrightness = AdjustBrightnessByStep;
  routes.playSound = PlayKeySoundFile;
  routes.importSimPlan = ImportSimFlightPlan;
  routes.nextMenuEvent = nebra::lib::fsx::NextModuleMenuEvent;
  return routes;
}
