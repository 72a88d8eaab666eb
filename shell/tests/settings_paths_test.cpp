// Paths in the module's folders: an unknown folder (the host program's name
// too long to read, say) gives no path at all, so nothing is read or written
// at the drive's root or in the current folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/settings.h"

namespace {

std::string hostFolder;
std::vector<std::string> handed;  // the paths the settings store was handed

void RecordRead(const char* path, const char*, const char*, char* out, int capacity) {
  handed.push_back(path);
  snprintf(out, capacity, "%s", "5");
}

void RecordWrite(const char* path, const char*, const ProfileEntry*, int) { handed.push_back(path); }

void TestHostFolder(char* buffer) { snprintf(buffer, FOLDER_TEXT_CAPACITY, "%s", hostFolder.c_str()); }

class SettingsPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = settingsStore;
    settingsStore = SettingsStore{RecordRead, RecordWrite, TestHostFolder};
    handed.clear();
  }
  void TearDown() override { settingsStore = saved; }
  SettingsStore saved;
};

TEST_F(SettingsPaths, NoSimulatorFolderMeansNoSettingsFile) {
  struct Case {
    const char* host;      // the host program's folder as the system gives it
    const char* settings;  // the settings file's path; null: none
    const char* sound;     // a sound file's path; null: none
  };
  const Case cases[] = {
      {"", nullptr, nullptr},
      {"C:\\SIM\\", "C:\\SIM\\/ZELTAR/zeltar.cnf", "C:\\SIM\\ZELTAR\\Sound\\button.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    hostFolder = c.host;
    handed.clear();
    int value = 77;
    EXPECT_EQ(ReadSetting("ZELTAR", "FONT", &value), c.settings ? 1 : 0);
    EXPECT_EQ(value, c.settings ? 5 : 77);  // the default stays
    WriteSetting("ZELTAR", "TC", 100865);
    const std::vector<std::string> expected =
        c.settings ? std::vector<std::string>{c.settings, c.settings} : std::vector<std::string>{};
    EXPECT_EQ(handed, expected);
    char sound[FOLDER_TEXT_CAPACITY] = "untouched";
    EXPECT_EQ(PathInSimFolder("ZELTAR\\Sound\\button.wav", sound, sizeof sound), c.sound != nullptr);
    EXPECT_EQ(std::string(sound), c.sound ? c.sound : "");
  }
}

TEST_F(SettingsPaths, PathsInAFolder) {
  struct Case {
    const char* folder;
    const char* relative;
    int capacity;
    const char* path;  // null: none, the buffer emptied
  };
  const Case cases[] = {
      {"C:\\SIM\\", "ZELTAR", 16, "C:\\SIM\\ZELTAR"},
      {"C:\\SIM\\", "ZELTAR", 14, "C:\\SIM\\ZELTAR"},  // the NUL just fits
      {"C:\\SIM\\", "ZELTAR", 13, nullptr},
      {"", "ZELTAR", 16, nullptr},
      {nullptr, "ZELTAR", 16, nullptr},
      {"C:\\SIM\\", nullptr, 16, nullptr},
  };
  for (const Case& c : cases) {
    char buffer[32] = "untouched";
    EXPECT_EQ(PathInFolder(c.folder, c.relative, buffer, c.capacity), c.path != nullptr) << c.capacity;
    EXPECT_STREQ(buffer, c.path ? c.path : "");
  }
}

}  // namespace
