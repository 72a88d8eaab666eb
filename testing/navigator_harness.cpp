// The scenario harness: the module as the simulator runs it, minus the panel.
#include "testing/navigator_harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

#include "engine/sim_vars.h"
#include "shell/ap_coupling.h"
#include "shell/device.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/key_queue.h"
#include "shell/module_wiring.h"
#include "shell/navigator_thread.h"
#include "shell/panel_services.h"
#include "shell/settings.h"
#include "shell/shell_links.h"
#include "shell/text_screen.h"
#include "shell/tick_clock.h"
#include "testing/module_links.h"

namespace harness {

void SetSimFigures(double altitudeFt, double kohlsmanInHg) {
  simVarTable.values[SIMVAR_ALTITUDE_FT] = altitudeFt;
  simVarTable.values[SIMVAR_KOHLSMAN_INHG] = kohlsmanInHg;
}

namespace {

// This is atomic because the navigator thread reads it through TestClock while the test thread
// sets it. It is not reset by StartModule, so a test that needs a known tick calls SetClockMs.
std::atomic<uint32_t> clockMs{1000};
PanelServiceTable services;
// This holds the links from StartModule to StopModule, so only one module may be started at a
// time.
page_test::ModuleLinks savedLinks;

uint32_t TestClock() { return clockMs.load(); }

// Files are deleted and subfolders are emptied recursively before the folder itself goes, because
// RemoveDirectoryA removes only an empty folder. "." and ".." are skipped, or the recursion would
// climb into the parent.
void DeleteTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = folder + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) DeleteTree(path);
      else DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

std::string MakeSimFolder() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  char folder[MAX_PATH];
  // The name counts up from the current tick until CreateDirectoryA makes a folder no one holds.
  // For example, if zeltar-sim-5000 exists, zeltar-sim-5001 is tried next.
  for (unsigned n = GetTickCount();; ++n) {
    snprintf(folder, sizeof folder, "%szeltar-sim-%u", temp, n);
    if (CreateDirectoryA(folder, nullptr)) break;
  }
  std::string root = std::string(folder) + "\\";
  CreateDirectoryA((root + "ZELTAR").c_str(), nullptr);
  return root;
}

void RemoveSimFolder(const std::string& folder) {
  std::string trimmed = folder;
  // The path from MakeSimFolder ends in a backslash. DeleteTree adds its own separator, so the
  // backslash is dropped first.
  if (!trimmed.empty() && trimmed.back() == '\\') trimmed.pop_back();
  DeleteTree(trimmed);
}

void SetClockMs(uint32_t ms) { clockMs = ms; }

void StartModule(const std::string& simFolder) {
  SetSimFolderOverride(simFolder.c_str());
  // The tick source is set before the links are saved, so savedLinks records TestClock. That is
  // why StopModule clears the tick source again after restoring.
  SetTickSource(TestClock);
  savedLinks = page_test::SaveModuleLinks();
  // A fresh service table is made on each start, carrying only the minimum version word. It lives
  // until StopModule unhooks it.
  services = PanelServiceTable{};
  services.versionWord = PANEL_SERVICES_MIN_VERSION;
  ImportTable.services = &services;
  ApCoupling::Reset();
  // The settings as the module has them when it is loaded.
  device.kohlsman = 1;
  device.obsOut = 0;
  device.font = 0;
  device.colours = DEFAULT_COLOURS;
  deviceState = DEVICE_OFF;
  // An ASSERT failure returns from StartModule at once, so a failed key queue means the display
  // lock, the wiring and the thread are never set up.
  ASSERT_TRUE(CreateKeyQueue());
  TextScreen::CreateDisplayLock();
  TextScreen::FillBlank(textScreen.display, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
  // The module is wired before the thread starts, so the thread's first key already goes through
  // the module's own routes.
  WireModule();
  ASSERT_TRUE(StartNavigatorThread());
}

void StopModule() {
  // The thread is stopped first, so nothing uses the display lock or the key queue while they are
  // deleted.
  StopNavigatorThread();
  TextScreen::DeleteDisplayLock();
  DeleteKeyQueue();
  ImportTable.services = nullptr;
  page_test::RestoreModuleLinks(savedLinks);
  SetTickSource(nullptr);
  SetSimFolderOverride(nullptr);
  deviceState = DEVICE_OFF;
}

// The autopilot toggle after the key marks the key's end: the thread handles
// keys in order and the toggle touches nothing else of the device.
void Press(int key) {
  // The request value is read before queuing, so any change to it after the toggle is handled
  // marks the end. Each 2 ms sleep adds 2 to waited, so the wait gives up after 30000 sleeps
  // (about 60 s). The ASSERT inside the loop then returns from Press.
  int before = apCoupling.request.load();
  ASSERT_TRUE(AppendKey(key));
  ASSERT_TRUE(AppendKey(KEY_AP_TOGGLE));
  for (int waited = 0; apCoupling.request.load() == before; waited += 2) {
    ASSERT_LT(waited, 60000) << "navigator thread did not handle key " << key;
    Sleep(2);
  }
}

namespace {
// Cells are stored row after row. With 23 columns, row 2 starts at cell 46.
std::string RowOfSnapshot(int row) {
  std::string text;
  for (int column = 0; column < SCREEN_COLUMNS; ++column)
    text += textScreen.snapshot.cells[row * SCREEN_COLUMNS + column].ch;
  return text;
}
}  // namespace

std::string Row(int row) {
  TextScreen::TakeSnapshot();
  return RowOfSnapshot(row);
}

uint32_t AttrAt(int row, int column) {
  TextScreen::TakeSnapshot();
  return textScreen.snapshot.cells[row * SCREEN_COLUMNS + column].attr;
}

// One snapshot serves all the rows, so the text is a single presented screen even while the thread
// keeps presenting.
std::string Screen() {
  TextScreen::TakeSnapshot();
  std::string text;
  for (int row = 0; row < SCREEN_ROWS; ++row) text += RowOfSnapshot(row) + "\n";
  return text;
}

}  // namespace harness
