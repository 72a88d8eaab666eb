// The millisecond tick count the device and the status line time themselves by.
#pragma once

#include <cstdint>

using TickSourceFn = uint32_t (*)();

// The current tick count in ms; it wraps after 2^32 ms, so compare by difference.
uint32_t TickCountMs();

// Replaces the tick source; null restores the system's own.
void SetTickSource(TickSourceFn source);

// Milliseconds from an earlier stamp to now, right across a wrap of the count.
inline uint32_t ElapsedMs(uint32_t stampMs, uint32_t nowMs) { return nowMs - stampMs; }
