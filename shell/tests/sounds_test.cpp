// The knob and button sounds reach the stand-in sound module laid out in a
// test simulator folder; missing files or module give silence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/key_codes.h"
#include "shell/panel_services.h"
#include "shell/settings.h"
#include "shell/sounds.h"
#include "testing/files.h"
#include "testing/navigator_harness.h"

namespace {

// Splits the text on '\n' and keeps only lines that end in one, so a trailing piece with no
// newline is dropped.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// Frees the loaded library and clears every pointer and the loaded flag, so each test starts as if
// no module had ever been loaded.
void ForgetSoundModule() {
  if (soundModule.module) FreeLibrary(static_cast<HMODULE>(soundModule.module));
  soundModule.module = nullptr;
  soundModule.playSound = nullptr;
  soundModule.stopSound = nullptr;
  soundModule.terminateSounds = nullptr;
  soundModule.loaded = 0;
}

class SoundsTest : public ::testing::Test {
 protected:
  // Builds a simulator folder with ZELTAR\Sound and ZELTAR\Programs, and points the module at it.
  // The log path is where the copied sound module writes one line per call.
  void SetUp() override {
    ForgetSoundModule();
    simFolder = harness::MakeSimFolder();
    CreateDirectoryA((simFolder + "ZELTAR\\Sound").c_str(), nullptr);
    CreateDirectoryA((simFolder + "ZELTAR\\Programs").c_str(), nullptr);
    logPath = simFolder + "ZELTAR\\Programs\\sonvox.log";
    SetSimFolderOverride(simFolder.c_str());
  }
  void TearDown() override {
    ForgetSoundModule();
    SetSimFolderOverride(nullptr);
    harness::RemoveSimFolder(simFolder);
  }
  // Copies Sonvox.dll from the test program's own directory. The erase keeps the trailing
  // backslash so the file name can be appended directly.
  void InstallModule() {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string built = program;
    built.erase(built.rfind('\\') + 1);
    ASSERT_TRUE(CopyFileA((built + "Sonvox.dll").c_str(), (simFolder + "ZELTAR\\Programs\\Sonvox.dll").c_str(), FALSE));
  }
  // Only the file's existence is checked here, so a four-byte body is enough.
  void InstallSound(const char* name) { test_files::WriteWholeFile(simFolder + "ZELTAR\\Sound\\" + name, "RIFF"); }
  // The log line expected for PlaySoundFile(name, "", 0): the full path, the empty second argument
  // and the 0, separated by '|'.
  std::string Played(const char* name) { return "GaugePlaySound|" + simFolder + "ZELTAR\\Sound\\" + name + "||0"; }
  std::string simFolder;
  std::string logPath;
};

// Enter and button-like keys play button.wav, inner-knob keys innerknob.wav, and outer-knob keys
// outerknob.wav. Three of the ten keys play nothing, so seven lines are expected.
TEST_F(SoundsTest, EachKeyKindPlaysItsFile) {
  InstallModule();
  for (const char* name : {"button.wav", "innerknob.wav", "outerknob.wav"}) InstallSound(name);
  LoadSoundModule();
  ASSERT_EQ(soundModule.loaded.load(), 1);
  harness::StartModule(simFolder);
  // Without panel services the device stays off, so each key only plays its sound.
  ImportTable.services = nullptr;
  const int keys[] = {KEY_ENT, KEY_RIGHT_INNER_NEXT, KEY_LEFT_OUTER_PREV, KEY_BRIGHTER, KEY_DIMMER,
                      KEY_LEFT_INNER_PREV, KEY_RIGHT_OUTER_NEXT, KEY_MSG, KEY_CLOSE_PANEL, KEY_POWER};
  for (int key : keys) harness::Press(key);
  harness::StopModule();
  const std::vector<std::string> expected = {
      Played("button.wav"),    Played("innerknob.wav"), Played("outerknob.wav"), Played("innerknob.wav"),
      Played("outerknob.wav"), Played("button.wav"),    Played("button.wav"),
  };
  EXPECT_EQ(Lines(test_files::ReadWholeFile(logPath)), expected);
}

// The missing innerknob.wav produces no log line at all; only the existing button.wav does.
TEST_F(SoundsTest, MissingSoundFileMakesNoCall) {
  InstallModule();
  InstallSound("button.wav");
  LoadSoundModule();
  PlaySoundFile("innerknob.wav", "", 0);
  PlaySoundFile("button.wav", "", 0);
  EXPECT_EQ(Lines(test_files::ReadWholeFile(logPath)), std::vector<std::string>{Played("button.wav")});
}

// A failed load leaves loaded at 0 and playing silent. A later load retries and succeeds once the
// library is present.
TEST_F(SoundsTest, MissingModuleIsSilentAndLoadsOnceItIsThere) {
  InstallSound("button.wav");
  LoadSoundModule();
  EXPECT_EQ(soundModule.loaded.load(), 0);
  PlaySoundFile("button.wav", "", 0);
  InstallModule();
  LoadSoundModule();
  EXPECT_EQ(soundModule.loaded.load(), 1);
  EXPECT_NE(soundModule.playSound.load(), nullptr);
  EXPECT_NE(soundModule.stopSound, nullptr);
  EXPECT_NE(soundModule.terminateSounds, nullptr);
  PlaySoundFile("button.wav", "", 0);
  EXPECT_EQ(Lines(test_files::ReadWholeFile(logPath)), std::vector<std::string>{Played("button.wav")});
}

}  // namespace
