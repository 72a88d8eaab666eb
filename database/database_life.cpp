// The database's life cycle: presence check, load and free, with its folder,
// settings, user waypoints, indexes and variation table.
#include "database/database_life.h"

#include <windows.h>

#include <cstdio>

#include "database/db_heap.h"
#include "database/mag_var.h"
#include "database/nearest_lists.h"
#include "database/procedure_file.h"
#include "database/spatial_index.h"
#include "database/user_file.h"
#include "database/user_waypoints.h"
#include "database/work_stop.h"
#include "shell/message_queue.h"
#include "shell/settings.h"

DatabaseFilesState databaseFiles;

namespace {

constexpr const char* SETTINGS_SECTION = "ZELTAR";

bool Format(char* out, size_t bytes, const char* folder, const char* relative) {
  return PathInFolder(folder, relative, out, static_cast<int>(bytes));
}

// The data folder and the five paths of a root; false, with no folder and no
// paths, when the root is unknown or they do not fit.
bool MakePaths(const char* root) {
  char folder[DB_PATH_BYTES];
  char dataFolder[FOLDER_TEXT_CAPACITY] = {};
  // The folder text is read back after it is set, and `made` rests on that text rather than on
  // Format: a Format failure leaves the zeroed buffer, so no path is made.
  if (Format(folder, sizeof folder, root, DATA_FOLDER_NAME)) {
    SetDataFolder(folder);  // root, "ZELTAR" and a backslash
    GetDataFolder(dataFolder);
  }
  bool made = dataFolder[0] != '\0';
  // The && stops at the first path that does not fit, and the later paths are not formatted; the
  // reset below then clears all five, so no partial set is kept.
  for (int kind = 0; kind < DB_FILE_COUNT; ++kind)
    made = made && Format(databaseFiles.paths[kind], DB_PATH_BYTES, dataFolder, DB_FILE_NAMES[kind]);
  if (made) return true;
  // Clearing the folder and every path on failure keeps a set made for an earlier root from being
  // used for this one.
  SetDataFolder(nullptr);
  for (char* path : databaseFiles.paths) path[0] = '\0';
  return false;
}

// Both LoadDatabase and FreeDatabase start from this, so a second load never adds to what the
// first one left.
void ReleaseEverything() {
  const DbAllocator heap = DbHeapAllocator();
  FreeDatabaseArrays(heap);
  FreeUserWaypoints(heap);
  ClearIndexes();
  ResetNearestLists();
}

void LoadUsers() {
  char dataFolder[FOLDER_TEXT_CAPACITY];
  GetDataFolder(dataFolder);
  SetUserFileFolder(dataFolder);
  // Any damaged user slot counted here makes LoadFellShort report the whole load as short.
  databaseFiles.report.userDamaged = LoadUserWaypoints(USER_SLOT_COUNT, DbHeapAllocator());
}

void LoadMagVar(const char* root) {
  char path[DB_PATH_BYTES];
  if (Format(path, sizeof path, root, MAGDEC_RELATIVE_PATH)) LoadMagVarTable(path);
}

}  // namespace

// The Win32 open tells an absent or unopenable file (DB_FILE_ABSENT) from one that opens but has
// no count line (DB_FILE_NO_COUNT).
int DatabaseFileState(const char* path) {
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return DB_FILE_ABSENT;
  CloseHandle(file);
  std::FILE* f = std::fopen(path, "rb");
  const bool counted = DatabaseFileHasCountLine(f);
  if (f) std::fclose(f);
  return counted ? DB_FILE_PRESENT : DB_FILE_NO_COUNT;
}

int PrepareDatabaseFiles(const char* root) {
  char folder[DB_PATH_BYTES];
  if (!MakePaths(root) || !Format(folder, sizeof folder, root, DATA_FOLDER_NAME)) return DB_CRITICAL;
  const DWORD attributes = GetFileAttributesA(folder);
  // A missing folder is created. A non-folder of that name is critical. A folder that was just
  // made holds no files, so the check below then answers DB_MISSING.
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (!CreateDirectoryA(folder, nullptr)) return DB_CRITICAL;
  } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return DB_CRITICAL;
  }
  for (int kind = 0; kind < DB_FILE_COUNT; ++kind)
    if (DatabaseFileState(databaseFiles.paths[kind]) != DB_FILE_PRESENT) return DB_MISSING;
  return DB_READY;
}

void LoadDatabase(const char* root) {
  ReleaseEverything();
  // A failed MakePaths leaves every path empty, so every stream stays null. Each file is then
  // reported as not opened, which LoadFellShort skips.
  MakePaths(root);
  ReadSetting(SETTINGS_SECTION, "ILSFREQ", &databaseFiles.ilsFreq);
  int extIntDb = 0;
  ReadSetting(SETTINGS_SECTION, "EXTINTDB", &extIntDb);
  DatabaseLoadInputs in = {};
  for (int kind = 0; kind < DB_FILE_COUNT; ++kind)
    in.files[kind] = databaseFiles.paths[kind][0] ? std::fopen(databaseFiles.paths[kind], "rb")
                                                  : nullptr;
  char isecPath[DB_PATH_BYTES];
  char dataFolder[FOLDER_TEXT_CAPACITY];
  GetDataFolder(dataFolder);
  // With EXTINTDB set, LoadDatabaseFiles reads isec.txt in place of the intersections file and
  // keeps its report in that file's slot.
  if (extIntDb && Format(isecPath, sizeof isecPath, dataFolder, ISEC_FILE_NAME))
    in.isec = std::fopen(isecPath, "rb");
  in.ilsFreq = databaseFiles.ilsFreq;
  in.extIntDb = extIntDb;
  in.heap = DbHeapAllocator();
  LoadDatabaseFiles(in, &databaseFiles.report);
  LoadUsers();
  SetProcedureSource(PrivateProfileProcedureStore(), DbHeapAllocator(), dataFolder);
  BuildIndexes();
  // The streams stay open until the users, procedures and indexes are done, and are closed only
  // here.
  for (std::FILE* f : in.files)
    if (f) std::fclose(f);
  if (in.isec) std::fclose(in.isec);
  // The variation table lies below the root, not the data folder. When its path does not fit, no
  // table is loaded.
  LoadMagVar(root);
  ResetNearestLists();
  // A load ended early by the module's unloading is no damage.
  if (LoadFellShort(databaseFiles.report) && !DatabaseStopRequested()) MessageQueue::Push(DB_SHORT_TEXT);
}

void FreeDatabase() { ReleaseEverything(); }
