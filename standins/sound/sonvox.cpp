// Stand-in sound module: logs every call with its arguments to sonvox.log in
// its own folder, one line per call.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "shell/sound_abi.h"

namespace {

HINSTANCE ownInstance = nullptr;  // set when the library is loaded

void AppendLine(const char* line) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(ownInstance, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  char* slash = strrchr(path, '\\');
  if (!slash || static_cast<size_t>(slash - path) + sizeof "\\sonvox.log" > MAX_PATH) return;
  strcpy(slash + 1, "sonvox.log");
  FILE* log = fopen(path, "ab");
  if (!log) return;
  fprintf(log, "%s\n", line);
  fclose(log);
}

}  // namespace

extern "C" {

__declspec(dllexport) int SOUND_CALL GaugePlaySound(const char* path, const char* argument, int flags) {
  char line[3 * MAX_PATH];
  snprintf(line, sizeof line, "GaugePlaySound|%s|%s|%d", path ? path : "(null)", argument ? argument : "(null)",
           flags);
  AppendLine(line);
  return 1;
}

__declspec(dllexport) int SOUND_CALL GaugeStopSound(const char* path) {
  char line[2 * MAX_PATH];
  snprintf(line, sizeof line, "GaugeStopSound|%s", path ? path : "(null)");
  AppendLine(line);
  return 1;
}

__declspec(dllexport) void SOUND_CALL TerminateSounds() { AppendLine("TerminateSounds"); }

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    ownInstance = instance;
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}
