// The settings file read and written through the private-profile functions in
// a simulator folder of the test's own; the folder texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>

#include "shell/device.h"
#include "shell/device_state.h"
#include "shell/settings.h"
#include "shell/stored_file_steps.h"
#include "shell/text_screen.h"
#include "testing/files.h"
#include "testing/navigator_harness.h"

namespace {

// Each test gets a fresh simulator folder whose settings file is ZELTAR\zeltar.cnf. The override
// makes settings lookups resolve there.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simFolder = harness::MakeSimFolder();
    settingsPath = simFolder + "ZELTAR\\zeltar.cnf";
    SetSimFolderOverride(simFolder.c_str());
  }
  void TearDown() override {
    // The root and data folders are cleared as well because FolderTexts sets them; leaving them
    // set would carry into later tests.
    SetSimFolderOverride(nullptr);
    SetSimRootFolder(nullptr);
    SetDataFolder(nullptr);
    harness::RemoveSimFolder(simFolder);
  }
  std::string simFolder;
  std::string settingsPath;
};

// ReadSetting returns 1 only when the key is found, and writes the value only then. No file, an
// empty file and the text NULL all count as not found and keep 77. Text that is not a number, and
// an empty value, are found and give 0. An overflowing number is held at INT_MAX.
TEST_F(SettingsTest, ValuesReadFromFiles) {
  struct Case {
    const char* file;  // null: no file
    const char* section;
    const char* key;
    int found;
    int value;  // starts at 77
  };
  // Each row is checked on its own, since the file is deleted and rewritten before each read. A
  // key in another section is not found. Spaces around the key and value are allowed, and a file
  // with LF line ends is read.
  const Case cases[] = {
      {nullptr, "ZELTAR", "FONT", 0, 77},
      {"", "ZELTAR", "FONT", 0, 77},
      {"[ZELTAR]\r\nFONT=NULL\r\n", "ZELTAR", "FONT", 0, 77},
      {"[ZELTAR]\r\nFONT=abc\r\n", "ZELTAR", "FONT", 1, 0},
      {"[ZELTAR]\r\nFONT=\r\n", "ZELTAR", "FONT", 1, 0},
      {"[ZELTAR]\r\nTC=99999999999999999999\r\n", "ZELTAR", "TC", 1, INT_MAX},
      {"[ZELTAR]\r\nTC=16744448\r\n", "ZELTAR", "TC", 1, 16744448},
      {"[INTERFACE]\r\nFONT=7\r\n[ZELTAR]\r\nTC=5\r\n", "ZELTAR", "FONT", 0, 77},
      {"[INTERFACE]\r\nFONT=7\r\n[ZELTAR]\r\nTC=5\r\n", "INTERFACE", "FONT", 1, 7},
      {"; comment\r\n[ZELTAR]\r\nFONT = 1 \r\nOTHER=3\r\n", "ZELTAR", "FONT", 1, 1},
      {"[ZELTA]\r\nCDPATH=D:\\DISC\\\r\n[INTERFACE]\r\nKOHLSMAN=0\r\n", "INTERFACE", "KOHLSMAN", 1, 0},
      {"[ZELTAR]\nAPHDG=-3\n", "ZELTAR", "APHDG", 1, -3},
  };
  for (const Case& c : cases) {
    DeleteFileA(settingsPath.c_str());
    if (c.file) test_files::WriteWholeFile(settingsPath, c.file);
    int value = 77;
    EXPECT_EQ(ReadSetting(c.section, c.key, &value), c.found) << (c.file ? c.file : "(no file)");
    EXPECT_EQ(value, c.value) << (c.file ? c.file : "(no file)");
  }
  // A null destination still reports the key as found.
  EXPECT_EQ(ReadSetting("ZELTAR", "APHDG", nullptr), 1);
}

TEST_F(SettingsTest, WritingTheColoursLeavesEveryOtherLine) {
  const std::string before =
      "[ZELTAR]\r\nFONT=1\r\nTC=32768\r\nRUNWAYS=0\r\n[INTERFACE]\r\nKOHLSMAN=0\r\nOBSOUT=1\r\n"
      "[ZELTA]\r\nCDPATH=D:\\SCENERY\\\r\n";
  test_files::WriteWholeFile(settingsPath, before);
  // Only the TC line changes; order, CRLF line ends and the other sections stay byte for byte.
  WriteSetting("ZELTAR", "TC", 100865);
  const std::string after =
      "[ZELTAR]\r\nFONT=1\r\nTC=100865\r\nRUNWAYS=0\r\n[INTERFACE]\r\nKOHLSMAN=0\r\nOBSOUT=1\r\n"
      "[ZELTA]\r\nCDPATH=D:\\SCENERY\\\r\n";
  EXPECT_EQ(test_files::ReadWholeFile(settingsPath), after);
  int value = 0;
  EXPECT_EQ(ReadSetting("ZELTAR", "TC", &value), 1);
  EXPECT_EQ(value, 100865);
}

TEST_F(SettingsTest, TheFirstWriteCreatesTheFile) {
  // The file does not exist yet. 4294967295u is written as unsigned text, not as -1.
  WriteSetting("ZELTAR", "TB", 4294967295u);
  std::string text = test_files::ReadWholeFile(settingsPath);
  EXPECT_NE(text.find("[ZELTAR]"), std::string::npos);
  EXPECT_NE(text.find("TB=4294967295"), std::string::npos);
}

// The file held open by another program: the change is refused and the file
// keeps every byte, with no copy left beside it; once free, the next change
// is made whole.
TEST_F(SettingsTest, ARefusedWriteLeavesTheFileWhole) {
  const std::string before = "[ZELTAR]\r\nFONT=1\r\nTC=32768\r\n[INTERFACE]\r\nOBSOUT=1\r\n";
  const std::string after = "[ZELTAR]\r\nFONT=1\r\nTC=100865\r\n[INTERFACE]\r\nOBSOUT=1\r\n";
  struct Case {
    const char* what;
    const char* share;   // the other program's share flags
  };
  const Case cases[] = {
      {"held by a reader that shares reading", "r"},
      {"held by a reader that shares reading and writing", "rw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_files::WriteWholeFile(settingsPath, before);
    PROCESS_INFORMATION holder{};
    // The process id in the event names keeps test programs running at the same time from sharing
    // events.
    const std::string event = "zeltar-holder-" + std::to_string(GetCurrentProcessId());
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, (event + ".ready").c_str());
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, (event + ".release").c_str());
    // The holder program is given the settings path, its share letters and the base name of the
    // two events.
    std::string command = std::string("\"") + ZELTAR_FILE_HOLDER + "\" \"" + settingsPath + "\" " + c.share + " " + event;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &holder));
    // Waiting for ready means the write happens only while the file is held. The 30-second limit
    // stops a holder that never signals from stalling the test forever.
    ASSERT_EQ(WaitForSingleObject(ready, 30000), WAIT_OBJECT_0);
    CloseHandle(ready);
    WriteSetting("ZELTAR", "TC", 100865);
    EXPECT_EQ(test_files::ReadWholeFile(settingsPath), before);
    EXPECT_EQ(GetFileAttributesA((settingsPath + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
    SetEvent(release);
    // Waiting for the holder to exit makes sure its handle is closed before the second write,
    // which must then succeed.
    WaitForSingleObject(holder.hProcess, 30000);
    CloseHandle(holder.hProcess);
    CloseHandle(holder.hThread);
    CloseHandle(release);
    WriteSetting("ZELTAR", "TC", 100865);
    EXPECT_EQ(test_files::ReadWholeFile(settingsPath), after);
  }
}

// One brightness step writes both colours in one replacement of the file
// through its copy; a step whose copy cannot be made whole or moved leaves
// the file as it was (never one colour of the step without the other) and
// no copy beside it.
int moves = 0;
// Counts key writes as they come. The ++ happens before the comparison, so failingKeyWrite 2 fails
// the second call and skips its real write.
int keyWrites = 0;
int failingKeyWrite = 0;  // the key write that fails, counted from 1; 0: none
bool moveFails = false;

// Counts every call, including failing ones. When moveFails is set, the real move is not called.
bool CountedMove(const char* from, const char* to) {
  ++moves;
  return !moveFails && SYSTEM_STORED_FILE_STEPS.move(from, to);
}

bool CountedKeyWrite(const char* path, const char* section, const char* key, const char* value) {
  return ++keyWrites != failingKeyWrite && SYSTEM_STORED_FILE_STEPS.writeKey(path, section, key, value);
}

TEST_F(SettingsTest, ABrightnessStepReplacesTheFileOnceWithBothColours) {
  const std::string before = "[ZELTAR]\r\nFONT=1\r\nTC=32768\r\nTB=723723\r\n[INTERFACE]\r\nOBSOUT=1\r\n";
  // One step up from the default colours: green 128 + 10, red and blue 1; background 11 + 2.
  const std::string after = "[ZELTAR]\r\nFONT=1\r\nTC=100865\r\nTB=855309\r\n[INTERFACE]\r\nOBSOUT=1\r\n";
  struct Case {
    const char* what;
    int failingKeyWrite;
    bool moveFails;
    const std::string* file;  // after the step
  };
  const Case cases[] = {
      {"every step done", 0, false, &after},
      {"the second colour not written to the copy", 2, false, &before},
      {"the copy not moved over the file", 0, true, &before},
  };
  TextScreen::CreateDisplayLock();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_files::WriteWholeFile(settingsPath, before);
    moves = 0;
    keyWrites = 0;
    failingKeyWrite = c.failingKeyWrite;
    moveFails = c.moveFails;
    storedFileSteps.move = CountedMove;
    storedFileSteps.writeKey = CountedKeyWrite;
    deviceState = DEVICE_OPERATING;
    // Every case starts from the default colours in the operating state, so each step produces the
    // same pair.
    device.colours = DEFAULT_COLOURS;
    Device::AdjustBrightness(BRIGHTNESS_UP);
    // The real steps are put back as soon as the step ends, so the checks below read the file
    // through them.
    storedFileSteps = SYSTEM_STORED_FILE_STEPS;
    deviceState = DEVICE_OFF;
    if (!c.moveFails) {
      // There is one move when both key writes succeed and none after a failed one, so a partly
      // written copy is never moved over the file. When the move itself fails, the count is not
      // checked.
      EXPECT_EQ(moves, c.failingKeyWrite ? 0 : 1);
    }
    EXPECT_EQ(test_files::ReadWholeFile(settingsPath), *c.file);
    EXPECT_EQ(GetFileAttributesA((settingsPath + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
  }
  TextScreen::DeleteDisplayLock();
  device.colours = DEFAULT_COLOURS;
}

TEST_F(SettingsTest, DisplaySettingsFromTheFile) {
  struct Case {
    const char* file;
    uint32_t text, background;
    int kohlsman, font;
  };
  // With an empty file the defaults are 0x8000 text, 0x0B0B0B background and kohlsman 1.
  // TC=16809984 is 0x1008000, and dropping bit 24 leaves 0x008000. TB=-1 gives 0xFFFFFF. The last
  // row expects font 1 because device.font is not reset between rows, so the FONT=1 read in the
  // row before it is still in place.
  const Case cases[] = {
      {"", 0x8000, 0x0B0B0B, 1, 0},
      {"[ZELTAR]\r\nTC=16744448\r\n", 16744448, 0x0B0B0B, 1, 0},                      // TB absent
      {"[ZELTAR]\r\nTC=16809984\r\nTB=NULL\r\nFONT=1\r\n", 0x008000, 0x0B0B0B, 1, 1},  // bit 24 dropped
      {"[ZELTAR]\r\nTB=-1\r\n[INTERFACE]\r\nKOHLSMAN=0\r\n", 0x8000, 0xFFFFFF, 0, 1},
  };
  TextScreen::CreateDisplayLock();
  for (const Case& c : cases) {
    test_files::WriteWholeFile(settingsPath, c.file);
    device.kohlsman = 1;
    device.colours = DEFAULT_COLOURS;
    Device::ReadDisplaySettings();
    EXPECT_EQ(device.colours.packedText, c.text) << c.file;
    EXPECT_EQ(device.colours.packedBackground, c.background) << c.file;
    // Reading the settings also recolours the composing buffer, not just device.colours.
    EXPECT_EQ(textScreen.composing.cells[0].textColour, c.text);
    EXPECT_EQ(textScreen.composing.cells[0].backgroundColour, c.background);
    EXPECT_EQ(device.kohlsman, c.kohlsman) << c.file;
    EXPECT_EQ(device.font.load(), c.font) << c.file;
  }
  TextScreen::DeleteDisplayLock();
  device.font = 0;
  device.kohlsman = 1;
}

TEST_F(SettingsTest, FolderTexts) {
  char buffer[FOLDER_TEXT_CAPACITY];
  EXPECT_EQ(GetDataFolder(nullptr), 0);
  EXPECT_EQ(GetSimRootFolder(nullptr), 0);
  struct Case {
    const char* folder;
    const char* root;  // as stored by SetSimRootFolder
    const char* data;  // as stored by SetDataFolder
  };
  // A trailing backslash is added to the root only when one is missing. The data folder always
  // gets one, so "C:\SIM\" is stored as "C:\SIM\\", and an empty folder becomes "\".
  const Case cases[] = {
      {"C:\\SIM\\", "C:\\SIM\\", "C:\\SIM\\\\"},
      {"C:\\SIM", "C:\\SIM\\", "C:\\SIM\\"},
      {"C:\\SIM\\ZELTAR", "C:\\SIM\\ZELTAR\\", "C:\\SIM\\ZELTAR\\"},
      {"", "\\", "\\"},
  };
  for (const Case& c : cases) {
    SetSimRootFolder(c.folder);
    SetDataFolder(c.folder);
    // A null buffer returns the stored text's length; a real buffer returns 0 and receives the
    // text.
    EXPECT_EQ(GetSimRootFolder(nullptr), static_cast<int>(strlen(c.root)));
    EXPECT_EQ(GetSimRootFolder(buffer), 0);
    EXPECT_STREQ(buffer, c.root);
    EXPECT_EQ(GetDataFolder(buffer), 0);
    EXPECT_STREQ(buffer, c.data);
  }
  const std::string tooLong(FOLDER_TEXT_CAPACITY, 'A');
  // A folder of FOLDER_TEXT_CAPACITY characters leaves no root stored, so the reported length
  // falls to 0.
  SetSimRootFolder(tooLong.c_str());
  EXPECT_EQ(GetSimRootFolder(nullptr), 0);
}

TEST_F(SettingsTest, TheSimulatorFolderOfTheHostOrOfTheTest) {
  char buffer[FOLDER_TEXT_CAPACITY];
  // With the override set, the folder is the test's own. Without it, the folder is the running
  // program's path up to and including its last backslash.
  EXPECT_EQ(std::string(SimExeFolder(buffer)), simFolder);
  SetSimFolderOverride(nullptr);
  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string expected = program;
  expected.erase(expected.rfind('\\') + 1);
  EXPECT_EQ(std::string(SimExeFolder(buffer)), expected);
}

// Both threads read settings at once; each read builds its own path.
DWORD WINAPI ReadFontManyTimes(LPVOID result) {
  // Counts the reads, out of 300, that either miss the key or give something other than 1.
  int wrong = 0;
  for (int i = 0; i < 300; ++i) {
    int value = -1;
    if (ReadSetting("ZELTAR", "FONT", &value) != 1 || value != 1) ++wrong;
  }
  *static_cast<int*>(result) = wrong;
  return 0;
}

TEST_F(SettingsTest, ReadsOnTwoThreadsFindTheSameFile) {
  test_files::WriteWholeFile(settingsPath, "[ZELTAR]\r\nFONT=1\r\n");
  // Both counts start at -1, so a thread that never stores its result also fails the checks.
  int wrongOther = -1;
  HANDLE other = CreateThread(nullptr, 0, ReadFontManyTimes, &wrongOther, 0, nullptr);
  ASSERT_NE(other, nullptr);
  int wrongHere = -1;
  ReadFontManyTimes(&wrongHere);
  WaitForSingleObject(other, INFINITE);
  CloseHandle(other);
  EXPECT_EQ(wrongHere, 0);
  EXPECT_EQ(wrongOther, 0);
}

}  // namespace
