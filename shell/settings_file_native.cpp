// The system's settings store in the native build: no settings file, so every
// key reads as absent and writes go nowhere; the host folder is unknown.
#include "shell/settings.h"

#include <cstdio>

#include "shell/settings_text.h"

void SystemSettingsRead(const char*, const char*, const char*, char* out, int capacity) {
  snprintf(out, capacity, "%s", SETTING_ABSENT_TEXT);
}

void SystemSettingsWrite(const char*, const char*, const ProfileEntry*, int) {}

void SystemHostFolder(char* buffer) { buffer[0] = '\0'; }
