// The module's wiring of what only Windows has: the database files, the
// builder, the database heap, the user-waypoint file, the sounds and the
// simulator menu.
#include "Lib/FSX/ModuleSimConnect.h"
#include "database/database_builder.h"
#include "database/database_life.h"
#include "database/db_heap.h"
#include "database/user_file.h"
#include "database/user_waypoints.h"
#include "engine/plan_file_store.h"
#include "shell/module_wiring.h"
#include "shell/navigator_keys.h"
#include "shell/shell_links.h"
#include "shell/sounds.h"

namespace {

void CreateHeap() { DbHeapCreate(); }
void PlayKeySoundFile(const char* file) { PlaySoundFile(file, "", 0); }

}  // namespace

void WireSystem() {
  shellToDatabase.prepareDatabaseFiles = PrepareDatabaseFiles;
  shellToDatabase.loadDatabase = LoadDatabase;
  shellToDatabase.freeDatabase = FreeDatabase;
  shellToDatabase.runDatabaseBuild = RunDatabaseBuild;
  shellToDatabase.runDatabaseUpdate = RunDatabaseUpdate;
  shellToDatabase.createHeap = CreateHeap;
  shellToDatabase.destroyHeap = DbHeapDestroy;
  const UserStore file = PrivateProfileUserStore();
  userStore.readSlot = file.readSlot;
  userStore.writeSlot = file.writeSlot;
  planFileStore = PrivateProfilePlanStore();
  navigatorRoutes.playSound = PlayKeySoundFile;
  navigatorRoutes.nextMenuEvent = nebra::lib::fsx::NextModuleMenuEvent;
}
