// A module's imported functions pointed at stand-ins: the import-address slot
// of one function and its replacement, each call still free to reach the DLL.
#pragma once

#include <windows.h>

namespace ImportPatch {

// The slot of one function the module imports from a DLL by name; null when
// the module imports no such function.
void** Slot(HMODULE module, const char* dllName, const char* function);

// Points the module's slot at the hook; original is first set to the DLL's
// own function. False when the module has no such import.
template <typename Fn>
bool Patch(HMODULE module, const char* dllName, const char* function, Fn hook, Fn& original) {
  HMODULE dll = GetModuleHandleA(dllName);
  if (dll && !original) original = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(dll, function)));
  void** slot = Slot(module, dllName, function);
  if (!slot || !original) return false;
  DWORD protection = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return false;
  *slot = reinterpret_cast<void*>(hook);
  VirtualProtect(slot, sizeof *slot, protection, &protection);
  return true;
}

}  // namespace ImportPatch
