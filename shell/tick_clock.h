// The clocks the navigator reads: the millisecond tick count the device and
// the status line time themselves by, and the local date of the screens.
#pragma once

#include <cstdint>

// Every call is safe on any thread: the sources are swapped atomically.

using TickSourceFn = uint32_t (*)();  // a tick count in ms

// The current tick count in ms; it wraps after 2^32 ms, so compare by difference.
uint32_t TickCountMs();

// Replaces the tick source; null restores the system's own.
void SetTickSource(TickSourceFn source);
// The tick source in use: SystemTickCountMs unless a test put one in.
TickSourceFn CurrentTickSource();

// Milliseconds from an earlier stamp to now, right across a wrap of the count.
inline uint32_t ElapsedMs(uint32_t stampMs, uint32_t nowMs) { return nowMs - stampMs; }

// The system's own tick count: GetTickCount on Windows, a monotonic clock natively.
uint32_t SystemTickCountMs();

// A calendar date.
struct LocalDate {
  int day;    // 1..31
  int month;  // 1..12
  int year;   // four digits
};
using DateSourceFn = LocalDate (*)();  // today's local date
// Today's date in the local time zone, from the date source.
LocalDate LocalDateNow();
// Replaces the date source; null restores the system's own.
void SetDateSource(DateSourceFn source);
// The date source in use: SystemLocalDate unless a test put one in.
DateSourceFn CurrentDateSource();
// The system's own local date: GetLocalTime on Windows, the C library's natively.
LocalDate SystemLocalDate();
