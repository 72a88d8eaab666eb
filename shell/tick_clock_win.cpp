// The Windows clocks: GetTickCount and GetLocalTime.
#include <windows.h>

#include "shell/tick_clock.h"

uint32_t SystemTickCountMs() { return GetTickCount(); }

LocalDate SystemLocalDate() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return LocalDate{now.wDay, now.wMonth, now.wYear};
}
