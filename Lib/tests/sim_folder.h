// Test helpers: the simulator-like folders beside the test program, the stand-in
// client libraries' call log, and switching the working directory.
#pragma once

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "standins/simconnect/standin_simconnect.h"

namespace simfolder {

// Folder of the running test program, ending in a backslash.
inline std::string ProgramDir() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir = path;
  return dir.substr(0, dir.find_last_of("\\/") + 1);
}

// One of "full", "missing_export", "refuse_open", "empty" under sim\.
inline std::string Root(const std::string& name) { return ProgramDir() + "sim\\" + name; }

inline std::string LogPath(const std::string& name) {
  return Root(name) + "\\gauges\\" + STANDIN_LOG_NAME;
}

inline std::vector<std::string> ReadLog(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream in(LogPath(name));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs a test with a simulator folder as working directory and a fresh log.
class Scope {
 public:
  explicit Scope(const std::string& name) {
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    saved = previous;
    DeleteFileA(LogPath(name).c_str());
    SetCurrentDirectoryA(Root(name).c_str());
  }
  ~Scope() { SetCurrentDirectoryA(saved.c_str()); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  std::string saved;
};

}  // namespace simfolder
