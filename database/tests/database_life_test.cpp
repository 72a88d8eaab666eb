// The database files in a data folder: the presence check's answers, a load
// and a free, and users.dat after each change.
#include "database/database_life.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database/db_heap.h"
#include "database/ident_key.h"
#include "database/spatial_index.h"
#include "database/user_file.h"
#include "database/user_waypoints.h"
#include "shell/message_page.h"
#include "shell/page_kinds.h"
#include "shell/settings.h"
#include "testing/files.h"

namespace {

// ROOT is the simulator root handed to the presence check and the load; DATA is the ZELTAR folder
// beneath it, where SetUp writes the database files and where users.dat is read back.
constexpr const char* ROOT = ".\\dbroot\\";
constexpr const char* DATA = ".\\dbroot\\ZELTAR\\";

using test_files::ReadWholeFile;
using test_files::WriteWholeFile;

// One text per database file, in the order of DB_FILE_NAMES. Each ends with an eight-digit count
// line that agrees with its record lines. The airport text has two lines for its one record, an
// airport line and a facilities line. The last text holds only a count of zero.
const char* FILES[DB_FILE_COUNT] = {
    "Lon=[8.5] Lat=[50.0] ICAO_ID=[FFM] Type=[1] REGION_ID=[ED] APT_ID=[0] FREQ=[00350000] "
    "NAME=[ffm]\r\n00000001\r\n",
    "Lon=[8.6] Lat=[50.1] FREQ=[114200000] TYPE=[3] ICAO_ID=[FFV] Alt=[0.0] REG_ID=[ED] "
    "APT_ID=[0] NAME=[frankfurt] DME=[YES] MV=[2.00]\r\n00000001\r\n",
    "Lon=[8.57] Lat=[50.03] Alt=[111.0] ICAO_ID=[EDDF] NAME=[frankfurt] CITY=[] COUNTRY=[] "
    "MV=[0.00]\r\nRNWS=[0] COMS=[0]\r\n00000001\r\n",
    "Lon=[8.4] Lat=[49.9] ICAO_ID=[WPT01] REG_ID=[ED] APT_ID=[0] TYPE=[1] ROUTES=[0] "
    "SUB_TYPE=[WPT]\r\n00000001\r\n",
    "00000000\r\n",
};

class DataFolder : public ::testing::Test {
 protected:
  // DbHeapCreate runs before anything is loaded. The user store is switched to the private-profile
  // one so that user waypoints land in users.dat. TearDown puts DEFAULT_USER_STORE back.
  void SetUp() override {
    DbHeapCreate();
    userStore = PrivateProfileUserStore();
    CreateDirectoryA(".\\dbroot", nullptr);
    CreateDirectoryA(DATA, nullptr);
    for (int k = 0; k < DB_FILE_COUNT; ++k) WriteWholeFile(std::string(DATA) + DB_FILE_NAMES[k], FILES[k]);
    // A users.dat left by an earlier test is removed, and so is a users.dat.new folder, which one
    // test makes to block the write. Each test then starts with no user file and a writable
    // folder.
    DeleteFileA(".\\dbroot\\ZELTAR\\users.dat");
    RemoveDirectoryA(".\\dbroot\\ZELTAR\\users.dat.new");
  }
  void TearDown() override {
    // The load is freed and the message queue emptied, so that a later test's message count starts
    // at zero.
    FreeDatabase();
    userStore = DEFAULT_USER_STORE;
    messageQueue.texts.clear();
  }
};

// The folder starts complete. Each case damages one file, checks the answer, and then restores
// that file's FILES text, so every case sees only its own change.
TEST_F(DataFolder, PresenceCheckAnswers) {
  EXPECT_EQ(PrepareDatabaseFiles(ROOT), DB_READY);
  struct Case {
    int kind;
    const char* text;   // null: the file is removed
    int check;
  };
  // A removed file, a record with no count line after it, and an empty file each count as missing.
  // A file holding nothing but a zero count is ready.
  const Case cases[] = {
      {DB_FILE_SUP, nullptr, DB_MISSING},
      {DB_FILE_NDB, nullptr, DB_MISSING},
      {DB_FILE_APT, "Lon=[8.57] Lat=[50.03] ICAO_ID=[EDDF]\r\n", DB_MISSING},   // no count line
      {DB_FILE_VOR, "", DB_MISSING},
      {DB_FILE_WPT, "00000000\r\n", DB_READY},
  };
  for (const Case& c : cases) {
    const std::string path = std::string(DATA) + DB_FILE_NAMES[c.kind];
    if (c.text)
      WriteWholeFile(path, c.text);
    else
      DeleteFileA(path.c_str());
    EXPECT_EQ(PrepareDatabaseFiles(ROOT), c.check) << DB_FILE_NAMES[c.kind];
    WriteWholeFile(path, FILES[c.kind]);
  }
  // ZELTAR as a plain file.
  CreateDirectoryA(".\\plainroot", nullptr);
  // When ZELTAR is a plain file it cannot serve as the data folder, so the answer is DB_CRITICAL
  // rather than DB_MISSING.
  WriteWholeFile(".\\plainroot\\ZELTAR", "not a folder");
  EXPECT_EQ(PrepareDatabaseFiles(".\\plainroot\\"), DB_CRITICAL);
  // A root without ZELTAR gets the folder made.
  RemoveDirectoryA(".\\newroot\\ZELTAR");
  CreateDirectoryA(".\\newroot", nullptr);
  EXPECT_EQ(PrepareDatabaseFiles(".\\newroot\\"), DB_MISSING);
  EXPECT_NE(GetFileAttributesA(".\\newroot\\ZELTAR") & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

// No simulator folder (its name too long to read): no data folder and no
// paths, so nothing is made in the current folder, before or after the
// acknowledgement's load, and a user waypoint is not saved anywhere.
TEST_F(DataFolder, NoRootMeansNoDataFolder) {
  ASSERT_EQ(PrepareDatabaseFiles(ROOT), DB_READY);
  // A .\ZELTAR from an earlier run is removed, so that the attribute check further down shows only
  // what this run made.
  RemoveDirectoryA(".\\ZELTAR");
  EXPECT_EQ(PrepareDatabaseFiles(""), DB_CRITICAL);
  EXPECT_EQ(GetDataFolder(nullptr), 0);
  LoadDatabase("");
  EXPECT_EQ(GetDataFolder(nullptr), 0);
  // With no root, every file path stays empty, so the load opens nothing in the current folder.
  for (const char* path : databaseFiles.paths) EXPECT_STREQ(path, "");
  EXPECT_FALSE(WriteUserSlotToFile(0, "Lon=[8.5] Lat=[50.0] ICAO_ID=[USR001]"));
  EXPECT_EQ(GetFileAttributesA(".\\ZELTAR"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA("users.dat"), INVALID_FILE_ATTRIBUTES);
  // Cleanup runs in case any of the expectations above failed and left a folder or file behind.
  DeleteFileA(".\\ZELTAR\\users.dat");
  RemoveDirectoryA(".\\ZELTAR");
  DeleteFileA("users.dat");
}

TEST_F(DataFolder, PowerCycleFreesAndLoadsAgain) {
  // The second cycle loads again after FreeDatabase and must give the same counts. This shows the
  // free leaves nothing behind that a reload would trip on.
  for (int cycle = 0; cycle < 2; ++cycle) {
    ASSERT_EQ(PrepareDatabaseFiles(ROOT), DB_READY);
    LoadDatabase(ROOT);
    EXPECT_EQ(navDatabase.ndbCount, 1);
    EXPECT_EQ(navDatabase.vorCount, 1);
    EXPECT_EQ(navDatabase.airportCount, 1);
    EXPECT_EQ(navDatabase.intersectionCount, 1);
    EXPECT_EQ(navDatabase.supCount, 0);
    // Every user slot exists even though SetUp removed users.dat.
    EXPECT_EQ(navDatabase.userSlotCount, USER_SLOT_COUNT);
    EXPECT_STREQ(navDatabase.ndbs[0].name, "FFM");
    EXPECT_NE(FindIdentKey(KeyFromIdent("EDDF")), nullptr);
    // Of the four records, the NDB (8.5, 50.0), the VOR (8.6, 50.1) and the airport (8.57, 50.03)
    // share this grid cell.
    EXPECT_EQ(GridCell(8.5, 50.0)->size(), 3u);   // the waypoint lies in the row below
    EXPECT_TRUE(messageQueue.texts.empty());
    FreeDatabase();
    EXPECT_EQ(navDatabase.ndbs, nullptr);
    EXPECT_EQ(navDatabase.airportCount, 0);
    EXPECT_EQ(navDatabase.userWaypoints, nullptr);
    EXPECT_TRUE(spatialIndex.identIndex.empty());
    EXPECT_TRUE(GridCell(8.5, 50.0)->empty());
  }
}

// NDB_NDB has a garbage line, one sound record and a count of 9. NVD_WPT stops in the middle of
// its first line. Because the waypoint file lacks a count line, the presence check answers
// DB_MISSING. The load still takes every sound record, and all the damage yields a single
// DB_SHORT_TEXT message.
TEST_F(DataFolder, DamagedFilesLoadWhatIsSoundAndSaySo) {
  WriteWholeFile(std::string(DATA) + "NVD_NDB.DAT",
            "garbage\r\nLon=[8.5] Lat=[50.0] ICAO_ID=[FFM] FREQ=[1]\r\n00000009\r\n");
  WriteWholeFile(std::string(DATA) + "NVD_WPT.DAT", "Lon=[8.4] Lat=[4");   // cut short
  EXPECT_EQ(PrepareDatabaseFiles(ROOT), DB_MISSING);
  LoadDatabase(ROOT);
  EXPECT_EQ(navDatabase.ndbCount, 1);
  EXPECT_EQ(navDatabase.intersectionCount, 0);
  EXPECT_EQ(navDatabase.airportCount, 1);
  ASSERT_EQ(messageQueue.texts.size(), 1u);
  EXPECT_EQ(messageQueue.texts.front(), DB_SHORT_TEXT);
}

// The key is read from users.dat directly. The "<absent>" default tells a missing key apart from a
// slot stored as "NULL".
std::string SlotValue(int slot) {
  char key[16], value[USER_VALUE_BYTES] = {};
  std::snprintf(key, sizeof key, "Point.%d", slot);
  GetPrivateProfileStringA(USER_SECTION, key, "<absent>", value, sizeof value,
                           ".\\dbroot\\ZELTAR\\users.dat");
  return value;
}

// The PointRecord lives on the stack and is reached only through the WaypointRef passed to
// AddUserWaypoint. The handle pointer is optional.
UserAddResult Add(const char* ident, double lat, double lon, int type, UserHandle* handle = nullptr) {
  PointRecord p = {};
  CopyText(p.ident, sizeof p.ident, ident);
  p.lat = lat;
  p.lon = lon;
  const WaypointRef ref{type, &p};
  return AddUserWaypoint(&ref, handle);
}

TEST_F(DataFolder, UsersFileAfterEachChange) {
  PrepareDatabaseFiles(ROOT);
  LoadDatabase(ROOT);
  UserHandle handle = 0;
  // The returned handle is minus one more than the slot: slot 0 gives -1 and slot 1 gives -2.
  // USRTYPE is 4 for WPT_SUP and 3 for WPT_INT.
  EXPECT_EQ(Add("HOME", 50.125, 8.5, WPT_SUP, &handle), USER_ADDED);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(SlotValue(0), "Lat=[50.125000] Lon=[8.500000] ICAO_ID=[HOME] USRTYPE=[4]");
  EXPECT_EQ(Add("LAKE", -1.5, -2.25, WPT_INT, &handle), USER_ADDED);
  EXPECT_EQ(handle, -2);
  EXPECT_EQ(SlotValue(1), "Lat=[-1.500000] Lon=[-2.250000] ICAO_ID=[LAKE] USRTYPE=[3]");
  EXPECT_EQ(SlotValue(2), "<absent>");
  // A deletion writes "NULL" into its own slot and leaves the other slots as they were.
  ASSERT_TRUE(DeleteUserWaypoint(0));
  EXPECT_EQ(SlotValue(0), "NULL");
  EXPECT_EQ(SlotValue(1), "Lat=[-1.500000] Lon=[-2.250000] ICAO_ID=[LAKE] USRTYPE=[3]");
  // A change that cannot be written leaves the file as it was.
  const std::string before = ReadWholeFile(".\\dbroot\\ZELTAR\\users.dat");
  // A folder that has the name of the new file makes the write fail. An add then reports
  // USER_NOT_WRITTEN, a delete returns false, and users.dat stays byte for byte the same.
  ASSERT_TRUE(CreateDirectoryA(".\\dbroot\\ZELTAR\\users.dat.new", nullptr));
  EXPECT_EQ(Add("LOST", 3.0, 3.0, WPT_SUP), USER_NOT_WRITTEN);
  EXPECT_FALSE(DeleteUserWaypoint(1));
  EXPECT_EQ(ReadWholeFile(".\\dbroot\\ZELTAR\\users.dat"), before);
  RemoveDirectoryA(".\\dbroot\\ZELTAR\\users.dat.new");
  // The next load finds the slots as written; the freed slot is free.
  FreeDatabase();
  LoadDatabase(ROOT);
  EXPECT_EQ(UserWaypointTotal(), 1);
  EXPECT_STREQ(UserWaypointBySlot(1)->head.ident, "LAKE");
  EXPECT_EQ(UserWaypointBySlot(0)->type, -1);
}

// Point.0's identifier is too long and Point.2's latitude is 400, so only GOOD loads. The damaged
// file is not rewritten by the load.
TEST_F(DataFolder, DamagedUsersFileLoadsTheSoundSlotsAndStaysAsItWas) {
  const std::string damaged =
      "[User Points]\r\nPoint.0=Lat=[1.0] Lon=[1.0] ICAO_ID=[TOOLONG] USRTYPE=[4]\r\n"
      "Point.1=Lat=[2.0] Lon=[2.0] ICAO_ID=[GOOD] USRTYPE=[4]\r\nPoint.2=Lat=[400] Lon=[2.0] "
      "ICAO_ID=[FAR] USRTYPE=[4]\r\ngarbage line\r\n";
  WriteWholeFile(".\\dbroot\\ZELTAR\\users.dat", damaged);
  PrepareDatabaseFiles(ROOT);
  LoadDatabase(ROOT);
  EXPECT_EQ(UserWaypointTotal(), 1);
  EXPECT_STREQ(UserWaypointBySlot(1)->head.ident, "GOOD");
  EXPECT_EQ(ReadWholeFile(".\\dbroot\\ZELTAR\\users.dat"), damaged);
  EXPECT_EQ(databaseFiles.report.userDamaged, 2);
  // The damaged entries keep their slots: a new waypoint goes past them, and
  // only a deletion frees one.
  UserHandle handle = 0;
  // Slots 0 and 2 hold damaged entries and slot 1 holds GOOD, so NEW goes to slot 3 (handle -4).
  // Once slot 2 is deleted, NEXT takes it (handle -3).
  ASSERT_EQ(Add("NEW", 3.0, 3.0, WPT_SUP, &handle), USER_ADDED);
  EXPECT_EQ(handle, -4);
  EXPECT_EQ(SlotValue(0), "Lat=[1.0] Lon=[1.0] ICAO_ID=[TOOLONG] USRTYPE=[4]");
  EXPECT_EQ(SlotValue(2), "Lat=[400] Lon=[2.0] ICAO_ID=[FAR] USRTYPE=[4]");
  EXPECT_EQ(SlotValue(3), "Lat=[3.000000] Lon=[3.000000] ICAO_ID=[NEW] USRTYPE=[4]");
  ASSERT_TRUE(DeleteUserWaypoint(2));
  EXPECT_EQ(SlotValue(2), "NULL");
  ASSERT_EQ(Add("NEXT", 4.0, 4.0, WPT_SUP, &handle), USER_ADDED);
  EXPECT_EQ(handle, -3);
}

}  // namespace
