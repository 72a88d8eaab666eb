// The engine in the module: the shell's engine links, the plans told of the
// database's load and free and of deleted user waypoints, "fpls.dat", and
// the message queue, status line and settings the engine calls.
#include "engine/engine_wiring.h"

#include "database/db_files.h"
#include "database/user_waypoints.h"
#include "engine/active_leg.h"
#include "engine/engine_calls.h"
#include "engine/flight_plans.h"
#include "engine/leg_sequencing.h"
#include "engine/plan_file_store.h"
#include "shell/device.h"
#include "shell/message_page.h"
#include "shell/shell_links.h"
#include "shell/status_line.h"

namespace {

int LegIsActive() { return GetActiveLeg() != nullptr; }
void EntOff() { StatusLine::Command(STATUS_ENT_OFF, nullptr); }
int ObsOutSetting() { return device.obsOut; }

}  // namespace

void InstallEngineLinks() {
  engineLinks.resetActiveLeg = ResetActiveLeg;
  engineLinks.clearBothLegs = ClearBothLegs;
  engineLinks.updateNavigation = UpdateNavigation;
  engineLinks.updateFpl0Distances = UpdateFpl0Distances;
  engineLinks.legActive = LegIsActive;
  // Until the FPL page takes these events itself.
  databasePageCalls.fplPage = FlightPlansDatabaseEvent;
  userStore.onDeleted = DropUserWaypointFromPlans;
  planFileStore = PrivateProfilePlanStore();
  engineCalls.pushMessage = MessageQueue::Push;
  engineCalls.statusEntOff = EntOff;
  engineCalls.obsOutSetting = ObsOutSetting;
}
