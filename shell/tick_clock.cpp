// The tick count: the system's own, or a source put in by a test.
#include "shell/tick_clock.h"

#include <atomic>

namespace {
std::atomic<TickSourceFn> tickSource{nullptr};  // set by SetTickSource; null: SystemTickCountMs
std::atomic<DateSourceFn> dateSource{nullptr};  // set by SetDateSource; null: SystemLocalDate
}  // namespace

uint32_t TickCountMs() {
  TickSourceFn source = tickSource.load();
  return source ? source() : SystemTickCountMs();
}

void SetTickSource(TickSourceFn source) { tickSource = source; }

LocalDate LocalDateNow() {
  DateSourceFn source = dateSource.load();
  return source ? source() : SystemLocalDate();
}

void SetDateSource(DateSourceFn source) { dateSource = source; }
