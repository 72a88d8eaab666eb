// Replacing a private-profile file while another handle holds it open.
#include "shell/profile_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "shell/stored_file_steps.h"

namespace {

std::string TempPath(const char* name) {
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  return std::string(folder) + name;
}

std::string Value(const std::string& path, const char* key) {
  char out[64] = {};
  ReadProfileValue(path.c_str(), "S", key, out, sizeof out);
  return out;
}

// A reader holds the file (every sharing allowed) just as the write starts and
// lets go right after the write's first try to replace it, however slowly the
// machine runs: the write tries again and lands; the file is whole either way.
HANDLE briefReader = INVALID_HANDLE_VALUE;
int replaceTries = 0;
bool FirstTryThenLetGo(const char* from, const char* to) {
  const bool moved = SYSTEM_STORED_FILE_STEPS.move(from, to);
  if (++replaceTries == 1) {
    CloseHandle(briefReader);
    briefReader = INVALID_HANDLE_VALUE;
  }
  return moved;
}

TEST(ProfileFile, AWriteReplacesTheFileOnceABriefReaderLetsGo) {
  const std::string path = TempPath("zeltar_profile_test.ini");
  DeleteFileA(path.c_str());
  const ProfileEntry first[] = {{"A", "1"}};
  ASSERT_TRUE(WriteProfileEntries(path.c_str(), "S", first, 1));
  briefReader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(briefReader, INVALID_HANDLE_VALUE);
  replaceTries = 0;
  storedFileSteps.move = FirstTryThenLetGo;
  const ProfileEntry second[] = {{"A", "2"}, {"B", "3"}};
  const bool written = WriteProfileEntries(path.c_str(), "S", second, 2);
  storedFileSteps = SYSTEM_STORED_FILE_STEPS;
  EXPECT_TRUE(written);
  EXPECT_GE(replaceTries, 2);  // the first try met the reader
  EXPECT_EQ(Value(path, "A"), "2");
  EXPECT_EQ(Value(path, "B"), "3");
  EXPECT_EQ(GetFileAttributesA((path + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileA(path.c_str());
}

// Held open for longer than the retries last, the write fails and leaves the
// file as it was, with no copy beside it.
TEST(ProfileFile, AFileHeldOpenLongerKeepsItsContentsAndTheWriteFails) {
  const std::string path = TempPath("zeltar_profile_held.ini");
  DeleteFileA(path.c_str());
  const ProfileEntry first[] = {{"A", "1"}};
  ASSERT_TRUE(WriteProfileEntries(path.c_str(), "S", first, 1));
  HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  const ProfileEntry second[] = {{"A", "2"}};
  EXPECT_FALSE(WriteProfileEntries(path.c_str(), "S", second, 1));
  CloseHandle(reader);
  EXPECT_EQ(Value(path, "A"), "1");
  EXPECT_EQ(GetFileAttributesA((path + ".new").c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileA(path.c_str());
}

}  // namespace
