// The FPL page's changes in the real "fpls.dat": the private-profile file in
// a data folder, read back as text and by key after each entry and deletion,
// and read again at the next power-on.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/plan_file_store.h"
#include "pages/tests/plan_page_fixture.h"
#include "shell/key_codes.h"
#include "shell/settings.h"
#include "testing/files.h"

namespace plan_test {
namespace {

constexpr const char* ROOT = ".\\fplpage";
constexpr const char* DATA = ".\\fplpage\\ZELTAR";
const std::string PLANS = std::string(DATA) + "\\fpls.dat";

std::string FileText() { return test_files::ReadWholeFile(PLANS); }

// A key of the file as the private-profile functions read it; "" when absent.
std::string Key(const char* section, const std::string& key) {
  char value[PLAN_VALUE_BYTES] = {};
  GetPrivateProfileStringA(section, key.c_str(), "", value, sizeof value, PLANS.c_str());
  return value;
}

PageDatabase FileDatabase() {
  PageDatabase db;
  db.intersections = {Fix("W01", 47.1, -122.0), Fix("W02", 47.2, -122.0), Fix("W03", 47.345678, -121.5)};
  return db;
}

class FplPageFile : public PlanPageTest {
 protected:
  void SetUp() override {
    PlanPageTest::SetUp();
    CreateDirectoryA(ROOT, nullptr);
    CreateDirectoryA(DATA, nullptr);
    DeleteFileA(PLANS.c_str());
    SetDataFolder(DATA);
    planFileStore = PrivateProfilePlanStore();
  }
  void TearDown() override {
    PlanPageTest::TearDown();
    DeleteFileA(PLANS.c_str());
    RemoveDirectoryA(DATA);
    RemoveDirectoryA(ROOT);
  }
  void Enter(const char* ident) {
    TypeOnFpl(ident);
    Press(KEY_ENT);
    Press(KEY_ENT);
  }
};

TEST_F(FplPageFile, EachEntryAndDeletionIsInTheFileAtOnceAndReadAgainAtPowerOn) {
  PageDatabase db = FileDatabase();
  StartWith(db);
  ShowLeft(LEFT_FPL);
  EXPECT_EQ(GetFileAttributesA(PLANS.c_str()), INVALID_FILE_ATTRIBUTES);   // nothing written by looking
  Press(KEY_LEFT_CRSR);
  Enter("W01");
  EXPECT_EQ(FileText(), "[FPL.0]\r\nPoint.0=TYPE=[3] ICAO_ID=[W01] Lat=[47.100000] Lon=[-122.000000]\r\n"
                        "PointsCount=1\r\n");
  Enter("W03");
  Enter("W02");
  EXPECT_EQ(Key("FPL.0", "PointsCount"), "3");
  EXPECT_EQ(Key("FPL.0", "Point.1"), "TYPE=[3] ICAO_ID=[W03] Lat=[47.345678] Lon=[-121.500000]");
  EXPECT_EQ(Key("FPL.0", "Point.2"), "TYPE=[3] ICAO_ID=[W02] Lat=[47.200000] Lon=[-122.000000]");
  // W03 deleted: two points, the third key left behind and never read.
  Press(KEY_LEFT_OUTER_PREV);   // off the entry slot, which goes
  Press(KEY_LEFT_OUTER_PREV);
  ASSERT_EQ(fplPage.cursorIndex, 1);
  Press(KEY_CLR);
  Press(KEY_ENT);
  EXPECT_EQ(Key("FPL.0", "PointsCount"), "2");
  EXPECT_EQ(Key("FPL.0", "Point.1"), "TYPE=[3] ICAO_ID=[W02] Lat=[47.200000] Lon=[-122.000000]");
  EXPECT_EQ(Key("FPL.0", "Point.2"), "TYPE=[3] ICAO_ID=[W02] Lat=[47.200000] Lon=[-122.000000]");
  const std::string saved = FileText();
  RestartWith(db);
  ASSERT_EQ(Fpl0().count, 2);
  EXPECT_EQ(Fpl0().slots[0].record, &navDatabase.intersections[0].head);
  EXPECT_EQ(Fpl0().slots[1].record, &navDatabase.intersections[1].head);
  EXPECT_EQ(FileText(), saved);
}

}  // namespace
}  // namespace plan_test
