// Reading version resources: numbers, strings, absent parts and the
// executable of the running process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lib/core/VersionInfo.h"
#include "Lib/tests/sim_folder.h"

using nebra::lib::core::VersionInfo;
using nebra::lib::core::VersionTranslation;

namespace {

// A file and what reading it must give. Rows with found false expect every number 0 and every
// string empty.
struct FileCase {
  const char* file;
  bool found;
  uint16_t major, minor, build, revision;
  const char* product;
  const char* company;
  const char* copyright;
};

const FileCase FILE_CASES[] = {
    {"vi_full.dll", true, 1, 2, 3, 4, "Test Product", "Test Company", "Test Copyright"},
    {"vi_no_translation.dll", true, 5, 6, 7, 8, "", "", ""},
    {"vi_no_copyright.dll", true, 65535, 32768, 61637, 1, "Other Product", "Other Company", ""},
    {"vi_none.dll", false, 0, 0, 0, 0, "", "", ""},
    {"no_such_file.dll", false, 0, 0, 0, 0, "", "", ""},
};

// The build is checked twice, through the field and through GetBuild(), so the two must agree.
void ExpectFields(const VersionInfo& info, const FileCase& c) {
  EXPECT_EQ(info.major, c.major) << c.file;
  EXPECT_EQ(info.minor, c.minor) << c.file;
  EXPECT_EQ(info.build, c.build) << c.file;
  EXPECT_EQ(info.GetBuild(), c.build) << c.file;
  EXPECT_EQ(info.revision, c.revision) << c.file;
  EXPECT_EQ(info.ProductName, c.product) << c.file;
  EXPECT_EQ(info.CompanyName, c.company) << c.file;
  EXPECT_EQ(info.LegalCopyright, c.copyright) << c.file;
}

// The return value of LoadFromFile must match found. A failed load must leave the same zeros and
// empty strings that VersionInfo(nullptr) gave.
TEST(VersionInfoTest, LoadFromFileReadsNumbersAndStrings) {
  for (const FileCase& c : FILE_CASES) {
    VersionInfo info(nullptr);
    EXPECT_EQ(info.LoadFromFile((simfolder::ProgramDir() + c.file).c_str()), c.found) << c.file;
    ExpectFields(info, c);
  }
}

// Only readable rows are used. Each file is loaded as a module, and building from its handle must
// give the same fields as reading the file by path.
TEST(VersionInfoTest, ModuleHandleNamesTheModuleFile) {
  for (const FileCase& c : FILE_CASES) {
    if (!c.found) continue;
    HMODULE loaded = LoadLibraryA((simfolder::ProgramDir() + c.file).c_str());
    ASSERT_NE(loaded, nullptr) << c.file;
    VersionInfo info(loaded);
    ExpectFields(info, c);
    FreeLibrary(loaded);
  }
}

// A null module makes VersionInfo read the running test executable. The test expects that
// executable to have no version resource.
TEST(VersionInfoTest, ExecutableWithoutResourceGivesBuildZero) {
  VersionInfo info(nullptr);
  EXPECT_EQ(info.GetBuild(), 0);
  EXPECT_EQ(info.major, 0);
  EXPECT_EQ(info.ProductName, "");
}

// After a good load, InitFromModule(nullptr) must return false and clear every field to the zeros
// of FILE_CASES[3], not keep the build 3 from vi_full.dll.
TEST(VersionInfoTest, InitFromModuleStartsAfresh) {
  VersionInfo info(nullptr);
  ASSERT_TRUE(info.LoadFromFile((simfolder::ProgramDir() + "vi_full.dll").c_str()));
  ASSERT_EQ(info.GetBuild(), 3);
  EXPECT_FALSE(info.InitFromModule(nullptr));
  ExpectFields(info, FILE_CASES[3]);
}

// QueryString is called directly on a raw block from GetFileVersionInfoA, with no VersionInfo
// object involved.
TEST(VersionInfoTest, QueryStringSetsOnlyWhatIsPresent) {
  std::string file = simfolder::ProgramDir() + "vi_full.dll";
  DWORD size = GetFileVersionInfoSizeA(file.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(file.c_str(), 0, size, block.data()));
  struct Case {
    const char* name;
    VersionTranslation translation;
    const char* expected;
  } cases[] = {
      {"LegalCopyright", {0x0409, 1200}, "Test Copyright"},
      {"ProductName", {0x0409, 1200}, "Test Product"},
      {"Comments", {0x0409, 1200}, "unchanged"},
      {"ProductName", {0x0407, 1252}, "unchanged"},
  };
  // Each target starts as "unchanged", so an absent name (Comments) or a translation the file
  // lacks must leave it untouched rather than empty it.
  for (const Case& c : cases) {
    std::string target = "unchanged";
    VersionInfo::QueryString(block.data(), c.name, c.translation, target);
    EXPECT_EQ(target, c.expected) << c.name << " " << c.translation.language;
  }
}

}  // namespace
