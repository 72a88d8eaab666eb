// The stand-in simulator's event log.
#include "standins/simulator/host_log.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

// The frame field is written by the simulator thread and read here by Log without the lock;
// startTick is set by OpenHostLog.
HostLog hostLog;

namespace {

struct LogFile {
  std::mutex lock;                 // guards everything below
  FILE* file = nullptr;            // simulator.log
  // Holds only the formatted message, without the time, frame and thread prefix, so the searches
  // below match message text alone.
  std::vector<std::string> lines;  // lines since the last mark
};
LogFile logFile;

}  // namespace

// Unsigned subtraction keeps the difference right even when the 32-bit tick count wraps between
// start and now.
uint32_t HostMs() { return GetTickCount() - hostLog.startTick; }

void OpenHostLog(const char* path) {
  hostLog.startTick = GetTickCount();
  std::lock_guard<std::mutex> guard(logFile.lock);
  logFile.file = fopen(path, "w");
}

void CloseHostLog() {
  std::lock_guard<std::mutex> guard(logFile.lock);
  if (logFile.file) fclose(logFile.file);
  logFile.file = nullptr;
}

void Log(const char* format, ...) {
  char text[4096];
  va_list args;
  va_start(args, format);
  // Text longer than 4095 characters is cut off here.
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Any thread other than the one stored as mainThreadId is labelled "nav".
  const char* thread = GetCurrentThreadId() == hostLog.mainThreadId ? "sim" : "nav";
  char line[4200];
  snprintf(line, sizeof line, "%7u ms f%-5d %s  %s", HostMs(), hostLog.frame, thread, text);
  // Formatting happens outside the lock; only output and the append are serialised, so lines from
  // both threads never interleave.
  std::lock_guard<std::mutex> guard(logFile.lock);
  printf("%s\n", line);
  fflush(stdout);
  if (logFile.file) {
    fprintf(logFile.file, "%s\n", line);
    fflush(logFile.file);
  }
  logFile.lines.push_back(text);
}

bool LogContainsSinceMark(const std::string& text) {
  std::lock_guard<std::mutex> guard(logFile.lock);
  for (const std::string& line : logFile.lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void MarkLog() {
  std::lock_guard<std::mutex> guard(logFile.lock);
  logFile.lines.clear();
}

// Greedy match: each text must be found in a later line than the one before. For example, texts
// {"A","B"} over the lines "B", "A", "B" skip the first line, match "A" on the second and "B" on
// the third, giving 2.
int LogOrderSinceMark(const std::vector<std::string>& texts) {
  std::lock_guard<std::mutex> guard(logFile.lock);
  size_t matched = 0;
  for (const std::string& line : logFile.lines) {
    if (matched == texts.size()) break;
    if (line.find(texts[matched]) != std::string::npos) ++matched;
  }
  return static_cast<int>(matched);
}
