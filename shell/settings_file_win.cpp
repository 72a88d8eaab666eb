// The system's settings store on Windows: the settings file through the
// private-profile functions (each change made on a copy that replaces the
// file once written), and the host program's folder.
#include <windows.h>

#include <cstring>

#include "shell/profile_file.h"
#include "shell/settings.h"
#include "shell/settings_text.h"

void SystemSettingsRead(const char* path, const char* section, const char* key, char* out, int capacity) {
  GetPrivateProfileStringA(section, key, SETTING_ABSENT_TEXT, out, capacity, path);
}

void SystemSettingsWrite(const char* path, const char* section, const ProfileEntry* entries, int count) {
  WriteProfileEntries(path, section, entries, count);
}

// The module file name of the host process, cut after its last backslash.
void SystemHostFolder(char* buffer) {
  DWORD length = GetModuleFileNameA(nullptr, buffer, FOLDER_TEXT_CAPACITY);
  char* last = length > 0 && length < FOLDER_TEXT_CAPACITY ? strrchr(buffer, '\\') : nullptr;
  if (last) last[1] = '\0';
  else buffer[0] = '\0';
}
