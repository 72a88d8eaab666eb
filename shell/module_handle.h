// The module's own instance handle, for its resources and its file name.
#pragma once

#include <windows.h>

extern HINSTANCE moduleInstance;  // set when the DLL is loaded; null in test programs
