// The settings file's keys and the folder texts, over the settings store.
#include "shell/settings.h"

#include <cstdio>
#include <cstring>

#include "shell/settings_text.h"

// Keeps the module's folder texts and the store that settings go through, and builds every
// settings path from the simulator folder (the override when set, else the host program's folder)
// followed by the relative path. A read pre-fills the absent text before asking the store, so a
// store that writes nothing reads as absent. A write formats each value as unsigned decimal text
// and hands all entries to the store as one change.
FolderState folders;
SettingsStore settingsStore = {SystemSettingsRead, SystemSettingsWrite, SystemHostFolder};

namespace {

// Room for a full folder text plus the relative path and its NUL (259 + 18 + 1 = 278 of 292).
constexpr int SETTINGS_PATH_CAPACITY = FOLDER_TEXT_CAPACITY + 32;
constexpr int MOST_KEYS_A_CHANGE = 4;  // the most keys WriteSettings takes

// With addAlways the backslash is appended even after one: "C:\Sim\" stays "C:\Sim\" without it
// and becomes "C:\Sim\\" with it. A 259-character folder plus its backslash writes 260 and so
// stores "".
void StoreFolder(char* target, const char* folder, bool addAlways) {
  target[0] = '\0';
  if (!folder) return;
  size_t length = strlen(folder);
  bool endsInBackslash = length > 0 && folder[length - 1] == '\\';
  const char* tail = (addAlways || !endsInBackslash) ? "\\" : "";
  int written = snprintf(target, FOLDER_TEXT_CAPACITY, "%s%s", folder, tail);
  if (written < 0 || written >= FOLDER_TEXT_CAPACITY) target[0] = '\0';
}

// A null buffer asks for the length only, so the caller can size its buffer first.
int CopyFolder(const char* folder, char* buffer) {
  if (!buffer) return static_cast<int>(strlen(folder));
  strcpy(buffer, folder);
  return 0;
}

}  // namespace

char* SimExeFolder(char* buffer) {
  if (folders.simFolderOverride[0] != '\0') {
    strcpy(buffer, folders.simFolderOverride);
    return buffer;
  }
  // Cleared first, so a host-folder call that writes nothing leaves "".
  buffer[0] = '\0';
  settingsStore.hostFolder(buffer);
  return buffer;
}

void SetSimFolderOverride(const char* folder) { StoreFolder(folders.simFolderOverride, folder && *folder ? folder : nullptr, false); }

void SetSimRootFolder(const char* folder) { StoreFolder(folders.simRoot, folder, false); }
void SetDataFolder(const char* folder) { StoreFolder(folders.data, folder, true); }
int GetSimRootFolder(char* buffer) { return CopyFolder(folders.simRoot, buffer); }
int GetDataFolder(char* buffer) { return CopyFolder(folders.data, buffer); }

bool PathInFolder(const char* folder, const char* relative, char* buffer, int capacity) {
  if (!buffer || capacity <= 0) return false;
  buffer[0] = '\0';
  if (!folder || folder[0] == '\0' || !relative) return false;
  int length = snprintf(buffer, capacity, "%s%s", folder, relative);
  // An empty result or a cut one (length equal to or above capacity) counts as no path.
  if (length > 0 && length < capacity) return true;
  buffer[0] = '\0';
  return false;
}

bool PathInSimFolder(const char* relative, char* buffer, int capacity) {
  char simFolder[FOLDER_TEXT_CAPACITY];
  return PathInFolder(SimExeFolder(simFolder), relative, buffer, capacity);
}

int ReadSetting(const char* section, const char* key, int* out) {
  char path[SETTINGS_PATH_CAPACITY];
  if (!PathInSimFolder(SETTINGS_RELATIVE_PATH, path, sizeof path)) return 0;
  char text[SETTING_TEXT_CAPACITY];
  snprintf(text, sizeof text, "%s", SETTING_ABSENT_TEXT);
  settingsStore.readText(path, section, key, text, sizeof text - 1);
  return ParseSettingValue(text, out) ? 1 : 0;
}

void WriteSettings(const char* section, const char* const* keys, const uint32_t* values, int count) {
  char path[SETTINGS_PATH_CAPACITY];
  // The text and entry arrays are fixed at four, so any other count is refused.
  if (count <= 0 || count > MOST_KEYS_A_CHANGE || !PathInSimFolder(SETTINGS_RELATIVE_PATH, path, sizeof path)) return;
  char texts[MOST_KEYS_A_CHANGE][16];
  ProfileEntry entries[MOST_KEYS_A_CHANGE];
  for (int i = 0; i < count; ++i) {
    // Sixteen bytes hold any uint32_t: 4294967295 takes 10 digits.
    snprintf(texts[i], sizeof texts[i], "%lu", static_cast<unsigned long>(values[i]));
    entries[i] = ProfileEntry{keys[i], texts[i]};
  }
  settingsStore.writeTexts(path, section, entries, count);
}

void WriteSetting(const char* section, const char* key, uint32_t value) { WriteSettings(section, &key, &value, 1); }
