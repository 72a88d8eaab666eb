// The tick count: the system's own, or a source put in by a test.
#include "shell/tick_clock.h"

#include <atomic>

namespace {
std::atomic<TickSourceFn> tickSource{SystemTickCountMs};  // set by SetTickSource; never null
std::atomic<DateSourceFn> dateSource{SystemLocalDate};   // set by SetDateSource; never null
}  // namespace

uint32_t TickCountMs() { return tickSource.load()(); }

void SetTickSource(TickSourceFn source) { tickSource = source ? source : SystemTickCountMs; }

TickSourceFn CurrentTickSource() { return tickSource.load(); }

LocalDate LocalDateNow() { return dateSource.load()(); }

void SetDateSource(DateSourceFn source) { dateSource = source ? source : SystemLocalDate; }

DateSourceFn CurrentDateSource() { return dateSource.load(); }
