// The database builder: scenery library list, file search in local areas,
// cabinet areas read through the Setup API, progress told to the caller, and
// the five files written aside and put in place when complete.
#include "database/database_builder.h"

#include <windows.h>
#include <setupapi.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "database/db_format.h"
#include "database/scenery_convert.h"
#include "database/work_stop.h"
#include "shell/settings.h"
#include "shell/stored_file_steps.h"

namespace {

constexpr int PATH_CHARS = 260;
constexpr int FIRST_AREA = 0;
constexpr int LAST_AREA = 998;
constexpr char ABSENT[] = "NULL";
constexpr char DISC_TAG[] = "[FS_DISC4]";
constexpr int DISC_TAG_CHARS = sizeof DISC_TAG - 1;
constexpr char WORK_FOLDER[] = "ZELTAR\\SCNWORK";
constexpr int ENTRY_NAME_MAX_CHARS = 64;
constexpr size_t OUTPUT_BUFFER_BYTES = 1 << 20;   // each database file's write buffer

// The files in the order a build opens them (DatabaseFile order).
constexpr const char* DATABASE_FILE_NAMES[DATABASE_FILE_COUNT] = {
    "NVD_NDB.DAT", "NVD_WPT.DAT", "NVD_SUP.DAT", "NVD_VOR.DAT", "NVD_APT.DAT"};
static_assert(sizeof DATABASE_FILE_NAMES / sizeof DATABASE_FILE_NAMES[0] == DATABASE_FILE_COUNT,
              "one name per database file");

// Builder state: used only while a build runs.
struct BuilderState {
  SceneryOutput out;                                      // streams, counters, settings; set by BuildDatabase
  char root[PATH_CHARS];                                  // the simulator's folder with its backslash
  char settingsPath[PATH_CHARS];                          // the settings file
  char workFolder[PATH_CHARS];                            // private folder for cabinet entries, with a backslash
  char finalPaths[DATABASE_FILE_COUNT][PATH_CHARS];       // the five database files
  char asidePaths[DATABASE_FILE_COUNT][PATH_CHARS];       // where they are written first
  char oldPaths[DATABASE_FILE_COUNT][PATH_CHARS];         // the previous set while the new one moves in
  char extracted[PATH_CHARS];                             // the cabinet entry last extracted; empty: none
  BuildProgressFn progress;                               // told the percentage before each area
};
BuilderState builder;

// snprintf into a path buffer; false when the path does not fit.
bool FormatPath(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool FormatPath(char* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(out, PATH_CHARS, format, args);
  va_end(args);
  if (n < 0 || n >= PATH_CHARS) {
    out[0] = '\0';
    return false;
  }
  return true;
}

// A private-profile text; false when absent (empty or "NULL").
bool ProfileText(const char* path, const char* section, const char* key, char* out) {
  GetPrivateProfileStringA(section, key, ABSENT, out, PATH_CHARS, path);
  return out[0] != '\0' && std::strcmp(out, ABSENT) != 0;
}

int BuildSetting(const char* key, int fallback, void*) {
  int value = fallback;
  ReadSetting("ZELTAR", key, &value);
  return value;
}

void ConvertLocalArea(const char* local) {
  char pattern[PATH_CHARS];
  if (!FormatPath(pattern, "%s%s\\Scenery\\%s", builder.root, local, "*.BGL")) return;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (DatabaseStopRequested()) break;
    char path[PATH_CHARS];
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        !FormatPath(path, "%s%s\\Scenery\\%s", builder.root, local, found.cFileName))
      continue;
    ParseBglFile(path, builder.out, false);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

constexpr const char* DEVICE_NAMES[] = {"con", "prn", "aux", "nul"};

bool IsDeviceName(const char* name) {
  const size_t stem = std::strcspn(name, ".");
  for (const char* d : DEVICE_NAMES)
    if (stem == 3 && std::strncmp(name, d, 3) == 0) return true;
  return stem == 4 && (std::strncmp(name, "com", 3) == 0 || std::strncmp(name, "lpt", 3) == 0) &&
         std::isdigit(static_cast<unsigned char>(name[3]));
}

// A cabinet entry is extracted only under a plain lower-case file name.
bool SafeEntryName(const char* name) {
  const size_t n = std::strlen(name);
  if (n == 0 || n > ENTRY_NAME_MAX_CHARS || name[0] == '.' || IsDeviceName(name)) return false;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!(std::islower(c) || std::isdigit(c) || c == '_' || c == '-' || c == '.')) return false;
  }
  return std::strstr(name, ".bgl") != nullptr;
}

UINT OfferedEntry(FILE_IN_CABINET_INFO_A* info) {
  if (DatabaseStopRequested()) return FILEOP_ABORT;
  const char* name = info->NameInCabinet ? info->NameInCabinet : "";
  const char* slash = std::strrchr(name, '\\');
  char lower[PATH_CHARS];
  std::snprintf(lower, sizeof lower, "%s", slash ? slash + 1 : name);
  for (char* c = lower; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  char target[PATH_CHARS];
  if (!SafeEntryName(lower) || !FormatPath(target, "%s%s", builder.workFolder, lower)) return FILEOP_SKIP;
  std::snprintf(info->FullTargetName, sizeof info->FullTargetName, "%s", target);
  std::snprintf(builder.extracted, sizeof builder.extracted, "%s", target);
  return FILEOP_DOIT;
}

void ConvertExtracted() {
  if (builder.extracted[0] == '\0') return;
  ParseBglFile(builder.extracted, builder.out, true);
  DeleteFileA(builder.extracted);
  builder.extracted[0] = '\0';
}

UINT CALLBACK CabinetFileCallback(PVOID /*context*/, UINT notification, UINT_PTR param1, UINT_PTR /*param2*/) {
  switch (notification) {
    case SPFILENOTIFY_FILEINCABINET:
      return OfferedEntry(reinterpret_cast<FILE_IN_CABINET_INFO_A*>(param1));
    case SPFILENOTIFY_FILEEXTRACTED:
      ConvertExtracted();
      return NO_ERROR;
    default:
      return NO_ERROR;
  }
}

void ConvertCabinetArea(const char* remote) {
  if (!std::strstr(remote, DISC_TAG) || std::strlen(remote) < DISC_TAG_CHARS) return;
  char discs[PATH_CHARS];
  char cabinet[PATH_CHARS];
  ProfileText(builder.settingsPath, "ZELTA", "CDPATH", discs);
  if (!FormatPath(cabinet, "%s%s", discs, remote + DISC_TAG_CHARS)) return;
  CreateDirectoryA(builder.workFolder, nullptr);
  builder.extracted[0] = '\0';
  SetupIterateCabinetA(cabinet, 0, CabinetFileCallback, &builder);
  if (builder.extracted[0] != '\0') DeleteFileA(builder.extracted);  // extracted, never reported
  builder.extracted[0] = '\0';
}

// The values of one area: 1 Local, 2 Remote, 0 neither.
int AreaValue(const char* list, int area, char* value) {
  char section[16];
  std::snprintf(section, sizeof section, "Area.%.3d", area);
  if (ProfileText(list, section, "Local", value)) return 1;
  if (ProfileText(list, section, "Remote", value)) return 2;
  return 0;
}

// The area number of a section name "Area.NNN" (any case, as the profile
// reader matches it); -1 for any other name.
int AreaOfSection(const char* name) {
  if (std::strlen(name) != 8 || std::strncmp(name, "area.", 5) != 0) return -1;
  for (int i = 5; i < 8; ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
  return (name[5] - '0') * 100 + (name[6] - '0') * 10 + (name[7] - '0');
}

// Marks the areas that have a section of their own; false when the list of
// sections could not be read whole (every area is then asked for).
bool AreasWithSections(const char* list, std::vector<char>* present) {
  constexpr DWORD MOST_NAME_BYTES = 1u << 24;
  std::vector<char> names;
  for (DWORD bytes = 1u << 16; bytes <= MOST_NAME_BYTES; bytes *= 4) {
    names.assign(bytes, '\0');
    const DWORD got = GetPrivateProfileSectionNamesA(names.data(), bytes, list);
    if (got + 2 >= bytes) continue;   // cut short: try a larger buffer
    present->assign(LAST_AREA + 1, 0);
    for (const char* name = names.data(); *name; name += std::strlen(name) + 1) {
      char lower[16];
      const size_t n = std::strlen(name);
      if (n >= sizeof lower) continue;
      for (size_t i = 0; i <= n; ++i)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
      const int area = AreaOfSection(lower);
      if (area >= FIRST_AREA && area <= LAST_AREA) (*present)[area] = 1;
    }
    return true;
  }
  return false;
}

struct AreaItem {
  int kind;                // 1 Local, 2 Remote
  char value[PATH_CHARS];  // its folder or cabinet
};

// The list read once: only the areas with a section of their own are asked
// for their values, in area order.
std::vector<AreaItem> ReadAreas(const char* list) {
  std::vector<char> present;
  const bool known = AreasWithSections(list, &present);
  std::vector<AreaItem> areas;
  for (int i = FIRST_AREA; i <= LAST_AREA && !DatabaseStopRequested(); ++i) {
    if (known && !present[i]) continue;
    AreaItem item = {};
    item.kind = AreaValue(list, i, item.value);
    if (item.kind != 0) areas.push_back(item);
  }
  return areas;
}

void ConvertAreas(const char* list) {
  const std::vector<AreaItem> areas = ReadAreas(list);
  const int counted = static_cast<int>(areas.size());
  int progress = 0;
  for (const AreaItem& area : areas) {
    if (DatabaseStopRequested()) break;
    builder.progress(progress / counted);
    if (area.kind == 1) ConvertLocalArea(area.value);
    else ConvertCabinetArea(area.value);
    progress += 100;
  }
}

bool PreparePaths(const char* root) {
  bool ok = FormatPath(builder.root, "%s", root) &&
            PathInFolder(root, SETTINGS_RELATIVE_PATH, builder.settingsPath, PATH_CHARS) &&
            FormatPath(builder.workFolder, "%s%s\\", root, WORK_FOLDER);
  for (int i = 0; ok && i < DATABASE_FILE_COUNT; ++i)
    ok = FormatPath(builder.finalPaths[i], "%sZELTAR\\%s", root, DATABASE_FILE_NAMES[i]) &&
         FormatPath(builder.asidePaths[i], "%s.NEW", builder.finalPaths[i]) &&
         FormatPath(builder.oldPaths[i], "%s.OLD", builder.finalPaths[i]);
  return ok;
}

// A read-only database file is kept as it is: the build does not start.
bool AnyFileReadOnly() {
  for (const char* path : builder.finalPaths) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return true;
  }
  return false;
}

void DiscardAside() {
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    if (builder.out.files[i]) storedFileSteps.close(builder.out.files[i]);
    builder.out.files[i] = nullptr;
    DiscardStoredFile(builder.asidePaths[i]);
  }
}

bool OpenAside() {
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    if (!DiscardStoredFile(builder.asidePaths[i])) return false;
    builder.out.files[i] = storedFileSteps.open(builder.asidePaths[i], "w+b");
    if (!builder.out.files[i]) return false;
    std::setvbuf(builder.out.files[i], nullptr, _IOFBF, OUTPUT_BUFFER_BYTES);
  }
  return true;
}

bool Move(const char* from, const char* to) { return storedFileSteps.move(from, to); }

// Puts the five new files in place as one set: the old files move aside first
// and come back when any move fails, so the folder never holds old and new
// files mixed. False when the new set is not in place.
bool PlaceFiles() {
  bool hadOld[DATABASE_FILE_COUNT] = {};
  int movedOld = 0;
  for (; movedOld < DATABASE_FILE_COUNT; ++movedOld) {
    const int i = movedOld;
    hadOld[i] = GetFileAttributesA(builder.finalPaths[i]) != INVALID_FILE_ATTRIBUTES;
    if (hadOld[i] && !Move(builder.finalPaths[i], builder.oldPaths[i])) break;
  }
  int placed = 0;
  if (movedOld == DATABASE_FILE_COUNT)
    while (placed < DATABASE_FILE_COUNT && Move(builder.asidePaths[placed], builder.finalPaths[placed]))
      ++placed;
  const bool ok = placed == DATABASE_FILE_COUNT;
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    if (ok) {
      if (hadOld[i]) DiscardStoredFile(builder.oldPaths[i]);
      continue;
    }
    if (i < placed) DiscardStoredFile(builder.finalPaths[i]);   // a new file of the failed set
    if (i < movedOld && hadOld[i]) Move(builder.oldPaths[i], builder.finalPaths[i]);
  }
  return ok;
}

// The count line, then the stream flushed and closed: true when every byte
// written lies in the file. The runtime's close reports no failure of the
// flush it makes, so the flush comes first and the file's size is held
// against what was written.
bool CompleteFile(int i) {
  FILE* f = builder.out.files[i];
  builder.out.files[i] = nullptr;
  WriteCountLine(f, static_cast<uint32_t>(builder.out.counts[i]));
  bool ok = storedFileSteps.flush(f) == 0 && !std::ferror(f);
  const long long written = ok ? _ftelli64(f) : -1;
  ok = storedFileSteps.close(f) == 0 && ok;
  return ok && written >= 0 && StoredFileBytes(builder.asidePaths[i]) == written;
}

// Count lines, close, and put the five files in place; false when a write or a move failed.
bool FinishFiles() {
  bool ok = true;
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) ok = CompleteFile(i) && ok;
  // A build ended early by the module's unloading leaves the old files.
  return ok && !DatabaseStopRequested() && PlaceFiles();
}

}  // namespace

void IgnoreBuildProgress(int) {}

bool BuildDatabase(const char* root, BuildProgressFn progress) {
  builder = BuilderState{};
  builder.progress = progress;
  builder.out.readSetting = BuildSetting;
  if (!root || !PreparePaths(root) || AnyFileReadOnly()) return false;
  if (!OpenAside()) {
    DiscardAside();
    return false;
  }
  char list[PATH_CHARS];
  if (FormatPath(list, "%s%s", root, "scenery.cfg")) ConvertAreas(list);
  const bool ok = FinishFiles();
  DiscardAside();
  RemoveDirectoryA(builder.workFolder);
  return ok;
}

int RunDatabaseBuild(const char* root, BuildProgressFn progress) { return BuildDatabase(root, progress) ? 0 : 1; }

int RunDatabaseUpdate(const char* root, BuildProgressFn progress) {
  char list[PATH_CHARS];
  if (!root || !FormatPath(list, "%s%s", root, "scenery.cfg")) return 1;
  const DWORD attributes = GetFileAttributesA(list);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 1;
  return RunDatabaseBuild(root, progress);
}
