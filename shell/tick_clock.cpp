// The tick count: the system's own, or a source put in by a test.
#include "shell/tick_clock.h"

#include <atomic>

namespace {
std::atomic<TickSourceFn> tickSource{nullptr};  // set by SetTickSource; null: SystemTickCountMs
}  // namespace

uint32_t TickCountMs() {
  TickSourceFn source = tickSource.load();
  return source ? source() : SystemTickCountMs();
}

void SetTickSource(TickSourceFn source) { tickSource = source; }
