// The database status page: presence check, build of missing files,
// acknowledgement and the start of operation.
#include "shell/database_status_page.h"

#include <cstdio>

#include "shell/database_events.h"
#include "shell/device.h"
#include "shell/device_screens.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/settings.h"
#include "shell/shell_links.h"
#include "shell/text_screen.h"

namespace {

// Each text is 23 characters, the full row width, so every print replaces a whole row.
constexpr const char* BLANK_LINE = "                       ";
constexpr const char* TEXT_MISSING = "DATABASE DOES NOT EXIST";
constexpr const char* TEXT_CREATING = "   CREATING DATABASE   ";
constexpr const char* TEXT_CRITICAL = "DATABASE CRITICAL ERROR";

// The builder's progress on row 3 while it runs.
bool BuildSucceeded(const char* root) { return shellToDatabase.runDatabaseBuild(root, ShowBuildProgress) == 0; }

// The date is 9 characters ("dd" month "yy"); with seven blanks on each side it fills 7 + 9 + 7 =
// 23 cells. Row 6 is printed plain first, then CRSR is printed over it in inverse at column 18.
void DrawStatus(const char* message, const char* action) {
  char date[10];
  TextScreen::Print(0, 0, ATTR_NONE, "%s", BLANK_LINE);
  TextScreen::Print(1, 0, ATTR_NONE, "%s", message);
  TextScreen::Print(2, 0, ATTR_NONE, "       %s       ", DeviceScreens::LocalDateText(date));
  TextScreen::Print(3, 0, ATTR_FLASH | ATTR_INVERSE, "%s", action);
  TextScreen::Print(4, 0, ATTR_NONE, "%s", BLANK_LINE);
  TextScreen::Print(5, 0, ATTR_NONE, "%s", BLANK_LINE);
  TextScreen::Print(6, 0, ATTR_NONE, "      ENR-LEG     CRSR ");
  TextScreen::Print(6, 18, ATTR_INVERSE, "CRSR");
  screenLayout = LAYOUT_FULL_WIDTH;
  TextScreen::Present();
}

// The build runs to its end here, its progress on row 3.
void Build(const char* root) {
  // Clearing the screen replaces the status just drawn with the update screen. The build runs
  // synchronously, and its callback redraws row 3 in the meantime.
  TextScreen::Clear();
  TextScreen::Print(0, 6, ATTR_NONE, "U P D A T E");
  TextScreen::Print(1, 3, ATTR_NONE, "D A T A   B A S E");
  TextScreen::Print(6, 0, ATTR_NONE, "SET 0");
  TextScreen::Present();
  if (BuildSucceeded(root)) {
    TextScreen::Print(3, 0, ATTR_NONE, "%s", DB_TEXT_PUBLISHED);
    TextScreen::Print(4, 0, ATTR_NONE, "%s", DB_TEXT_COMPLETED);
  } else {
    TextScreen::Print(3, 0, ATTR_NONE, "%s", DB_TEXT_FAILED);
    TextScreen::Print(4, 0, ATTR_NONE, "%s", BLANK_LINE);
  }
  // "%5s" with an empty text prints five blanks, erasing "SET 0" from row 6.
  TextScreen::Print(6, 0, ATTR_NONE, "%5s", "");
}

void AskAcknowledge() {
  TextScreen::Print(5, 5, ATTR_FLASH | ATTR_INVERSE, "ACKNOWLEDGE?");
  TextScreen::Print(6, 14, ATTR_FLASH, "ENT");
  TextScreen::Print(6, 18, ATTR_INVERSE, "CRSR");
  TextScreen::Present();
}

// An empty folder text becomes a null root. DB_READY goes straight to operation, DB_MISSING starts
// a build, and any other check result shows the critical error. The answer -1 keeps this page up
// until ENT.
int Open() {
  char root[FOLDER_TEXT_CAPACITY];
  SimExeFolder(root);
  SetSimRootFolder(root[0] ? root : nullptr);  // no folder: no root either
  int check = shellToDatabase.prepareDatabaseFiles(root);
  if (check == DB_READY) {
    PageManager::Dispatch(PAGE_INIT);
    LoadDatabaseThenInitPages(root);
    return DEVICE_OPERATING;
  }
  bool building = check == DB_MISSING;
  const char* message = building ? TEXT_MISSING : TEXT_CRITICAL;
  const char* action = building ? TEXT_CREATING : BLANK_LINE;
  DrawStatus(message, action);
  if (building) {
    Build(root);
  } else {
    TextScreen::Print(1, 0, ATTR_NONE, "%s", message);
    // Reprinting row 3 with ATTR_NONE replaces the flashing inverse look DrawStatus gave the
    // action row, so a blank row is left.
    TextScreen::Print(3, 0, ATTR_NONE, "%s", action);
  }
  // Both branches end at this prompt, including after a failed build or a critical error. ENT then
  // starts operation in either case.
  AskAcknowledge();
  return -1;
}

}  // namespace

// The text is 20 cells wide at column 1. Presenting on every call makes each percentage visible
// while the synchronous build is still running.
void ShowBuildProgress(int percent) {
  TextScreen::Print(3, 1, ATTR_NONE, "%3d PERCENT COMPLETE", percent);
  TextScreen::Present();
}

namespace DatabaseStatusPage {

// ENT follows the same order as the ready path in Open: PAGE_INIT dispatch, then the load. The
// root is the folder Open stored with SetSimRootFolder, which may be empty when no folder was
// found.
int HandleEvent(int event) {
  if (event == PAGE_INIT) return Open();
  if (event == KEY_ENT) {
    PageManager::Dispatch(PAGE_INIT);
    deviceState = DEVICE_OPERATING;
    char root[FOLDER_TEXT_CAPACITY];
    GetSimRootFolder(root);
    LoadDatabaseThenInitPages(root);
  }
  return DEVICE_OPERATING;
}

}  // namespace DatabaseStatusPage
