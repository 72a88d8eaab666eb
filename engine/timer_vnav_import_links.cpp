// The flight timer's, VNAV's and the plan import's entries in the shell's engine links.
#include "engine/timer_vnav_import_links.h"

#include "engine/flight_timer.h"
#include "engine/sim_plan_import.h"
#include "engine/vnav.h"
#include "shell/shell_links.h"

namespace {

void AdvanceFlightTimer(int which) { UpdateFlightTimer(which); }

}  // namespace

void InstallTimerVnavImportLinks() {
  engineLinks.updateFlightTimer = AdvanceFlightTimer;
  engineLinks.vnavUpdate = VnavUpdate;
  engineLinks.applyPendingImport = ApplyPendingImport;
  engineLinks.clearImportRequest = ClearImportRequest;
}
