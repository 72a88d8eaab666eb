// The gauge module's DLL entry point.
#include <windows.h>

#include "shell/module_handle.h"
#include "shell/static_runtime.h"

// On attach, the instance is kept for the module's resources and per-thread notifications are
// turned off. On detach, the static runtime is released. The result is always TRUE.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    moduleInstance = instance;
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    ReleaseStaticRuntime();
  }
  return TRUE;
}
