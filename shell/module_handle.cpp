// The module's instance handle.
#include "shell/module_handle.h"

HINSTANCE moduleInstance = nullptr;
