// "fpls.dat" in the data folder through the private-profile functions, each
// plan saved on a copy that replaces the file whole.
#include "engine/plan_file_store.h"

#include <cstdio>

#include "shell/profile_file.h"
#include "shell/settings.h"

namespace {

// The path buffer has room for the folder text and the file name. If PathInFolder returns false,
// the read or write fails.
constexpr size_t PLAN_PATH_BYTES = FOLDER_TEXT_CAPACITY + 16;
constexpr size_t PLAN_SECTION_BYTES = 16;

bool PlanFilePath(char* out, size_t outBytes) {
  char folder[FOLDER_TEXT_CAPACITY];
  GetDataFolder(folder);
  return PathInFolder(folder, PLAN_FILE_NAME, out, static_cast<int>(outBytes));
}

// The section names are "FPL.0", "FPL.1" and so on. Sixteen bytes hold "FPL.", any int's digits
// and the terminator.
void SectionName(int plan, char* out, size_t outBytes) { std::snprintf(out, outBytes, "FPL.%d", plan); }

bool ReadPlanValue(int plan, const char* key, char* out, size_t outBytes) {
  char path[PLAN_PATH_BYTES];
  char section[PLAN_SECTION_BYTES];
  if (!PlanFilePath(path, sizeof path)) return false;
  SectionName(plan, section, sizeof section);
  // The path is built again on every call from the current data folder, so nothing is cached
  // between calls.
  return ReadProfileValue(path, section, key, out, outBytes);
}

bool WritePlanEntries(int plan, const PlanFileEntry* entries, int count) {
  char path[PLAN_PATH_BYTES];
  char section[PLAN_SECTION_BYTES];
  // An empty or oversized batch is refused before the file is touched. A batch from
  // PlanFileEntries always holds at least the PointsCount entry.
  if (!PlanFilePath(path, sizeof path) || count <= 0 || count > PLAN_SLOT_ROOM + 1) return false;
  SectionName(plan, section, sizeof section);
  ProfileEntry keys[PLAN_SLOT_ROOM + 1];
  for (int i = 0; i < count; ++i) keys[i] = ProfileEntry{entries[i].key, entries[i].value};
  return WriteProfileEntries(path, section, keys, count);
}

}  // namespace

// Both functions take the plan number and work out the path and section per call.
PlanFileStore PrivateProfilePlanStore() { return PlanFileStore{ReadPlanValue, WritePlanEntries}; }
