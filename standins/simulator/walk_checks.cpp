// The conditions that hold after any step, read from the host's records and
// the data folder as it is on the disk.
#include "standins/simulator/walk_checks.h"

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "standins/simulator/module_host.h"
#include "standins/simulator/panel_host.h"
#include "standins/simulator/script.h"
#include "standins/simulator/stored_file_rules.h"

namespace {

// Relative to the current directory: the listing appends "*" to it and each file is read as this
// folder plus its name.
constexpr const char* DATA_FOLDER = "ZELTAR\\";

}  // namespace

bool PaintingHolds(const std::vector<std::string>&, size_t, std::string* seen) {
  // Kept across calls for the process's life; starting at -1 means the first check passes even
  // with 0 painted frames.
  static int lastSeen = -1;
  const int painted = moduleHost.paintedFrames;
  *seen = std::to_string(painted) + " painted frame(s), " + std::to_string(lastSeen) + " at the last check";
  // The same count as at the previous check means nothing was painted in between; lastSeen is left
  // as it is, so the next check compares against the same number.
  if (painted == lastSeen) return false;
  lastSeen = painted;
  return true;
}

bool GridHolds(const std::vector<std::string>&, size_t, std::string* seen) {
  if (moduleHost.offGridFrames == 0) {
    *seen = "every character on the cells";
    return true;
  }
  *seen = std::to_string(moduleHost.offGridFrames) + " frame(s) drew off the cells, the last " +
          std::to_string(moduleHost.offGridScreen.offGrid) + " character(s):\n" +
          ScreenReader::Dump(moduleHost.offGridScreen);
  return false;
}

bool VarsHold(const std::vector<std::string>&, size_t, std::string* seen) {
  const auto values = NamedVarValues();
  *seen = values.empty() ? "no variable registered" : "";
  // An empty table starts this at false, so having no variables fails the check as well as any NaN
  // or infinity.
  bool finite = !values.empty();
  for (const auto& [name, value] : values) {
    char text[96];
    // The comma is added only once seen already holds an entry; snprintf cuts an over-long name to
    // fit the 96 bytes.
    snprintf(text, sizeof text, "%s%s %g", seen->empty() ? "" : ", ", name.c_str(), value);
    *seen += text;
    finite = finite && std::isfinite(value);
  }
  return finite;
}

bool StoredHolds(const std::vector<std::string>&, size_t, std::string* seen) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((std::string(DATA_FOLDER) + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    *seen = "no data folder";
    return false;
  }
  std::string faults;
  do {
    // Directories are skipped; only plain files are checked.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string name = found.cFileName;
    // An aside name counts as a fault by itself, and its contents are not parsed.
    if (IsAsideName(name)) {
      faults += name + ": left beside the stored files\n";
      continue;
    }
    std::string text;
    if (!ReadSharedFile(DATA_FOLDER + name, &text)) continue;  // gone since the listing
    const std::string fileFaults = StoredFileFaults(name, text);
    if (!fileFaults.empty()) faults += name + ":\n" + fileFaults;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  constexpr size_t SHOWN_BYTES = 2000;
  // Keeps what is seen within 2000 bytes plus "...", however many files are bad.
  if (faults.size() > SHOWN_BYTES) faults = faults.substr(0, SHOWN_BYTES) + "...\n";
  *seen = faults.empty() ? "every stored file well formed" : "\n" + faults;
  return faults.empty();
}
