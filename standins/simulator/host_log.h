// The stand-in simulator's event log: one line per event with the time since
// start, the frame and the thread, on stdout and in "simulator.log".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostLog {
  uint32_t startTick;      // GetTickCount at start
  uint32_t mainThreadId;   // the simulator thread
  int frame;               // frames run so far; simulator thread writes
};
extern HostLog hostLog;

// Opens the log file (its old text gone) and starts the log's clock; where the
// file cannot be opened the lines go to stdout alone. CloseHostLog closes it.
void OpenHostLog(const char* path);
void CloseHostLog();
// printf-style; thread-safe.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether a logged line since the last MarkLog contains the text.
bool LogContainsSinceMark(const std::string& text);
void MarkLog();
// How many of the texts appear since the mark in that order, each in a later line.
int LogOrderSinceMark(const std::vector<std::string>& texts);
uint32_t HostMs();  // ms since start
