// The user-waypoint pages over the real users.dat and fpls.dat: Windows'
// private-profile files in a data folder, read back with Windows' own
// functions after each change and again at the next power-on.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "database/user_file.h"
#include "database/user_waypoints.h"
#include "engine/plan_file_store.h"
#include "pages/tests/user_waypoint_fixture.h"
#include "shell/settings.h"

namespace wpt_test {
namespace {

// DATA ends in a backslash so that USERS and PLANS are plain concatenations. SetUserFileFolder
// gets it with the backslash, SetDataFolder without.
constexpr const char* DATA = ".\\uwproot\\ZELTAR\\";
const std::string USERS = std::string(DATA) + "users.dat";
const std::string PLANS = std::string(DATA) + "fpls.dat";

// Reads through GetPrivateProfileStringA, so each value is checked the way Windows parses the
// file. A missing section or key gives "<absent>", and longer values are cut to fit the 300-byte
// buffer.
std::string ProfileValue(const std::string& path, const char* section, const char* key) {
  char value[300] = {};
  GetPrivateProfileStringA(section, key, "<absent>", value, sizeof value, path.c_str());
  return value;
}

// Slot n is the key "Point.n" of the section "User Points"; for example, slot 1 reads Point.1.
std::string UsersValue(int slot) {
  return ProfileValue(USERS, "User Points", ("Point." + std::to_string(slot)).c_str());
}

// Plan n is the section "FPL.n", with keys such as "PointsCount" and "Point.i".
std::string PlansValue(int plan, const char* key) {
  return ProfileValue(PLANS, ("FPL." + std::to_string(plan)).c_str(), key);
}

// The base SetUp installs the in-memory stores, so it must run first; the private-profile stores
// set after it replace them.
class UserFiles : public UserWaypointTest {
 protected:
  void SetUp() override {
    UserWaypointTest::SetUp();
    // The return values are not checked, so a folder left from an earlier run is used as it is.
    CreateDirectoryA(".\\uwproot", nullptr);
    CreateDirectoryA(".\\uwproot\\ZELTAR", nullptr);
    // Both files are deleted so that no slot or plan from an earlier run is loaded.
    DeleteFileA(USERS.c_str());
    DeleteFileA(PLANS.c_str());
    SetDataFolder(".\\uwproot\\ZELTAR");
    ASSERT_TRUE(SetUserFileFolder(DATA));
    // Only readSlot and writeSlot are taken from the private-profile user store.
    const UserStore file = PrivateProfileUserStore();
    userStore.readSlot = file.readSlot;
    userStore.writeSlot = file.writeSlot;
    planFileStore = PrivateProfilePlanStore();
  }
  // The folder is reset to "" and the files are deleted after the base TearDown has freed the
  // slots.
  void TearDown() override {
    UserWaypointTest::TearDown();
    SetUserFileFolder("");
    DeleteFileA(USERS.c_str());
    DeleteFileA(PLANS.c_str());
  }
};

TEST_F(UserFiles, PresentPositionAndLatLonEntriesReachUsersDatAndComeBack) {
  PageDatabase db;
  db.airports = {Airport("KAAA", 47.0625, -122.0625)};
  PlaceAircraft(47.5, -122.25);
  StartWith(db);
  TypeIdentOnSup("HOME");
  CursorToPromptRow(SUP_PRES_POS_ROW);
  Press(KEY_ENT);
  // The present position is written with six decimals into slot 0, the first free slot.
  EXPECT_EQ(UsersValue(0), "Lat=[47.500000] Lon=[-122.250000] ICAO_ID=[HOME] USRTYPE=[4]");
  PageManager::SetRightPage(RIGHT_SUP, 0);
  // A return of 0 means the prompt opened on USER POS?; ENT then takes it, and the LAT and LON
  // rows follow.
  ASSERT_EQ(SupPage::StartCreateWaypoint("LL"), 0);
  Press(KEY_ENT);
  EnterLatLon("N 45 00 50", "W 122 15 00");
  // Only the identifier and type part is compared; on failure the whole value is printed.
  EXPECT_EQ(UsersValue(1).find("ICAO_ID=[LL] USRTYPE=[4]") != std::string::npos, true) << UsersValue(1);
  EXPECT_EQ(UsersValue(2), "<absent>");
  // The restart reloads the slots through LoadWithUsersFile, which now reads users.dat.
  RestartWith(db);
  ShowRight(RIGHT_SUP);
  EXPECT_EQ(Right(0), " HOME      ");
  EXPECT_EQ(Right(4), Deg("N 47", "30.00'"));
  EXPECT_EQ(Right(5), Deg("W122", "15.00'"));
  Press(KEY_RIGHT_PULL);
  // User waypoints are scanned by identifier, so HOME comes before LL.
  Press(KEY_RIGHT_INNER_NEXT);
  EXPECT_EQ(Right(0), " LL        ");
  EXPECT_EQ(Right(4), Deg("N 45", "00.50'"));
  EXPECT_EQ(Right(5), Deg("W122", "15.00'"));
}

TEST_F(UserFiles, ADeletionWritesNullAndTheShortenedPlans) {
  // Both files are written in binary with CRLF, so Windows reads these exact bytes. W2 in slot 1
  // is also point 2 of FPL.0.
  std::ofstream(USERS, std::ios::binary) << "[User Points]\r\n"
                                            "Point.0=Lat=[47.250000] Lon=[-121.500000] ICAO_ID=[W1] USRTYPE=[4]\r\n"
                                            "Point.1=Lat=[47.250000] Lon=[-121.750000] ICAO_ID=[W2] USRTYPE=[4]\r\n";
  std::ofstream(PLANS, std::ios::binary)
      << "[FPL.0]\r\n"
         "Point.0=TYPE=[2] ICAO_ID=[KAAA] Lat=[47.062500] Lon=[-122.062500]\r\n"
         "Point.1=TYPE=[2] ICAO_ID=[KBBB] Lat=[47.500000] Lon=[-122.500000]\r\n"
         "Point.2=TYPE=[4] ICAO_ID=[W2] Lat=[47.250000] Lon=[-121.750000]\r\n"
         "PointsCount=3\r\n";
  PageDatabase db;
  db.airports = {Airport("KAAA", 47.0625, -122.0625), Airport("KBBB", 47.5, -122.5)};
  StartWith(db);
  ASSERT_EQ(Fpl0().count, 3);
  // The cursor lands on W1, the outer knob moves it to W2, CLR asks the question and ENT answers
  // yes.
  for (int i = 0; i < 6 && PageManager::LeftKind() != LEFT_OTH; ++i) Press(KEY_LEFT_OUTER_NEXT);
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_OUTER_NEXT);
  Press(KEY_CLR);
  Press(KEY_ENT);
  // The slot is written as "NULL" rather than removed, and W1's line stays as it was.
  EXPECT_EQ(UsersValue(1), "NULL");
  EXPECT_EQ(UsersValue(0), "Lat=[47.250000] Lon=[-121.500000] ICAO_ID=[W1] USRTYPE=[4]");
  EXPECT_EQ(PlansValue(0, "PointsCount"), "2");
  EXPECT_EQ(PlansValue(0, "Point.1"), "TYPE=[2] ICAO_ID=[KBBB] Lat=[47.500000] Lon=[-122.500000]");
  RestartWith(db);
  EXPECT_EQ(Fpl0().count, 2);
  EXPECT_EQ(UserWaypointTotal(), 1);
}

}  // namespace
}  // namespace wpt_test
