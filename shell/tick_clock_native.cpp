// The native build's clocks: a monotonic millisecond count and the C library's
// local time.
#include <chrono>
#include <ctime>

#include "shell/tick_clock.h"

uint32_t SystemTickCountMs() {
  auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

LocalDate SystemLocalDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}
