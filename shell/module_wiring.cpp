// The module's wiring: which entry point fills which link, route, source and
// table. The one file of shell/ besides the page table that reaches up into
// the pages, the engine and the database.
#include "shell/module_wiring.h"

#include "database/database_links.h"
#include "database/nearest_lists.h"
#include "database/user_waypoints.h"
#include "database/work_stop.h"
#include "engine/active_leg.h"
#include "engine/active_waypoint_list.h"
#include "engine/cdi_figure.h"
#include "engine/direct_to_target.h"
#include "engine/flight_plans.h"
#include "engine/flight_timer.h"
#include "engine/leg_sequencing.h"
#include "engine/navigation.h"
#include "engine/obs_mode.h"
#include "engine/plan_edits.h"
#include "engine/sim_plan_import.h"
#include "engine/sim_vars.h"
#include "engine/vnav.h"
#include "pages/direct_to_page.h"
#include "pages/dup_ident_chooser.h"
#include "pages/nav_pages.h"
#include "pages/self_test_page.h"
#include "pages/set_pages.h"
#include "pages/sup_page.h"
#include "shell/database_status_page.h"
#include "shell/device.h"
#include "shell/navigator_keys.h"
#include "shell/page_manager.h"
#include "shell/page_table.h"
#include "shell/shell_links.h"
#include "shell/tick_clock.h"

namespace {

void DatabaseStatusKey(int key) { DatabaseStatusPage::HandleEvent(key); }
void AdjustBrightnessByStep(int step) { Device::AdjustBrightness(step > 0 ? BRIGHTNESS_UP : BRIGHTNESS_DOWN); }

int LegIsActive() { return GetActiveLeg() != nullptr; }
void AdvanceFlightTimer(int which) { UpdateFlightTimer(which); }
// A user waypoint being deleted leaves the direct-to target, then every plan.
void UserWaypointDeleted(const WaypointRecord* record) {
  if (record) {
    ForgetDirectToRecord(&record->head);
    DirectToPage::ForgetCandidate(&record->head);
  }
  DropUserWaypointFromPlans(record);
}

// The keys of each device state, the tick and the device's own keys.
void WireRoutes() {
  navigatorRoutes.pageOfState[DEVICE_OFF] = NoPageForKey;
  navigatorRoutes.pageOfState[DEVICE_STARTUP] = NoPageForKey;
  navigatorRoutes.pageOfState[DEVICE_SELF_TEST] = SelfTestPage::HandleEvent;
  navigatorRoutes.pageOfState[DEVICE_DB_STATUS] = DatabaseStatusKey;
  navigatorRoutes.pageOfState[DEVICE_OPERATING] = PageManager::Dispatch;
  navigatorRoutes.tick = Device::Tick;
  navigatorRoutes.togglePower = Device::TogglePower;
  navigatorRoutes.adjustBrightness = AdjustBrightnessByStep;
}

// The pages: the page table's rows, the pages the shell calls by name, the
// SUP page told of a deleted user waypoint and the chooser.
void WirePages() {
  pageTable = MODULE_PAGE_TABLE;
  shellToPages.selfTest = SelfTestPage::HandleEvent;
  shellToPages.isSet0Current = SetPages::IsSet0Current;
  shellToPages.navSetPageOfSide = NavPages::SetPageOfSide;
  shellToPages.navUpdateLayout = NavPages::UpdateLayout;
  shellToPages.navFullScreenMap = NavPages::IsFullScreenMap;
  shellToPages.navSetMsgFrame = NavPages::SetMsgFrame;
  databaseToPages.supWaypointDeleted = SupPage::OnUserWaypointDeleted;
  shellToPages.chooser = DupIdentChooser::HandleEvent;
}

// The engine: the active leg and sequencing on the device's tick, the
// deviation row's figure; a deleted user waypoint leaves the direct-to target
// and the plans.
void WireEngine() {
  shellToEngine.resetActiveLeg = ResetActiveLeg;
  shellToEngine.clearBothLegs = ClearBothLegs;
  shellToEngine.updateNavigation = UpdateNavigation;
  shellToEngine.updateFpl0Distances = UpdateFpl0Distances;
  shellToEngine.legActive = LegIsActive;
  databaseToEngine.userWaypointDeleted = UserWaypointDeleted;
  shellToEngine.composeCdi = ComposeCdiFigure;
}

// The flight timer and VNAV on the device's tick; the simulator's flight plan
// taken from the menu and applied at the page refresh.
void WireTimerVnavImport() {
  shellToEngine.updateFlightTimer = AdvanceFlightTimer;
  shellToEngine.vnavUpdate = VnavUpdate;
  shellToEngine.applyPendingImport = ApplyPendingImport;
  shellToEngine.clearImportRequest = ClearImportRequest;
  navigatorRoutes.importSimPlan = ImportSimFlightPlan;
}

// OBS mode with its course for the status line; the active waypoint list for
// the tick and the dispatcher.
void WireObsAndActiveList() {
  shellToEngine.isObsMode = IsObsMode;
  shellToEngine.obsCourseRounded = ObsCourseRounded;
  shellToEngine.activeWaypointListRefresh = ActiveWaypointList::Refresh;
  shellToEngine.activeWaypointListClear = ActiveWaypointList::Clear;
}

// The database's sources: the clock, the aircraft's position and variation.
void WireDatabaseSources() {
  shellToDatabase.updateNearestLists = UpdateNearestLists;
  shellToDatabase.requestStop = RequestDatabaseStop;
  databaseToEngine.position = PresentPosition;
  databaseToEngine.magVar = SimMagVar;
  databaseToPages.minRunwayFt = NearestAirportMinRunwayFt;   // the SET 3 criterion
}

}  // namespace

void WireNavigator() {
  WireRoutes();
  WirePages();
  WireEngine();
  WireTimerVnavImport();
  WireObsAndActiveList();
  WireDatabaseSources();
}

void WireModule() {
  WireNavigator();
  WireSystem();
}
