// User waypoints: adding, changing and deleting slots with their file, the
// sorted lists, a full set of slots, damaged entries and failed writes.
#include "database/user_waypoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "database/database_links.h"
#include "database/ident_key.h"
#include "testing/small_database.h"

namespace {

// users.dat as the slots' values by key; a write may be made to fail.
struct MemoryFile {
  std::map<int, std::string> values;
  bool failWrites;
};
MemoryFile memoryFile;

bool ReadMemory(int slot, char* out, size_t bytes) {
  auto it = memoryFile.values.find(slot);
  if (it == memoryFile.values.end()) return false;
  CopyText(out, bytes, it->second.c_str());
  return it->second != USER_FREE_VALUE;
}
bool WriteMemory(int slot, const char* value) {
  if (memoryFile.failWrites) return false;
  memoryFile.values[slot] = value;
  return true;
}
const WaypointRecord* deletedSup = nullptr;
void OnSupDeleted(const WaypointRecord* record) { deletedSup = record; }

void* Calloc(size_t bytes) { return std::calloc(1, bytes); }
const DbAllocator HEAP = {Calloc, std::free};

class Users : public ::testing::Test {
 protected:
  void SetUp() override {
    memoryFile = MemoryFile{};
    deletedSup = nullptr;
    userStore = UserStore{ReadMemory, WriteMemory};
    databaseToPages.supWaypointDeleted = OnSupDeleted;
  }
  void TearDown() override {
    FreeUserWaypoints(HEAP);
    ClearIndexes();
    userStore = DEFAULT_USER_STORE;
    databaseToPages = DEFAULT_DATABASE_TO_PAGES;
  }
  int Load() {
    FreeUserWaypoints(HEAP);
    ClearIndexes();
    const int damaged = LoadUserWaypoints(USER_SLOT_COUNT, HEAP);
    BuildIndexes();
    return damaged;
  }
  UserAddResult Add(const char* ident, double lat, double lon, int type, UserHandle* handle = nullptr) {
    PointRecord p = Point(ident, lat, lon);
    const WaypointRef ref{type, &p};
    return AddUserWaypoint(&ref, handle);
  }
  // The handle of a waypoint that must be added.
  UserHandle Added(const char* ident, double lat, double lon, int type) {
    UserHandle handle = 0;
    EXPECT_EQ(Add(ident, lat, lon, type, &handle), USER_ADDED) << ident;
    return handle;
  }
};

TEST_F(Users, AddTakesTheFirstFreeSlotAndWritesIt) {
  Load();
  EXPECT_EQ(Added("ONE", 47.5, -122.25, WPT_SUP), -1);
  EXPECT_EQ(Added("TWO", -33.875, 151.2, WPT_NDB), -2);
  EXPECT_EQ(Added("THREE", 0.0000004, -0.0000006, WPT_APT), -3);
  EXPECT_EQ(memoryFile.values[0], "Lat=[47.500000] Lon=[-122.250000] ICAO_ID=[ONE] USRTYPE=[4]");
  EXPECT_EQ(memoryFile.values[1], "Lat=[-33.875000] Lon=[151.200000] ICAO_ID=[TWO] USRTYPE=[0]");
  EXPECT_EQ(memoryFile.values[2], "Lat=[0.000000] Lon=[-0.000001] ICAO_ID=[THREE] USRTYPE=[2]");
  ASSERT_TRUE(DeleteUserWaypoint(1));
  EXPECT_EQ(memoryFile.values[1], "NULL");
  EXPECT_EQ(UserWaypointByHandle(-2)->head.ident[0], '\0');
  EXPECT_EQ(UserWaypointByHandle(-2)->type, WPT_NDB);   // a deleted slot keeps its type
  EXPECT_EQ(Added("NEW", 1.0, 2.0, WPT_VOR), -2);         // slot 1 again
  EXPECT_EQ(UserWaypointByHandle(0), nullptr);
  EXPECT_EQ(UserWaypointByHandle(-1), UserWaypointBySlot(0));
  // Indexed by identifier, without a duplicate test.
  EXPECT_NE(FindIdentKey(KeyFromIdent("NEW")), nullptr);
  EXPECT_EQ(FindIdentKey(KeyFromIdent("TWO")), nullptr);
  // The next load finds what was written.
  Load();
  EXPECT_EQ(UserWaypointTotal(), 3);
  EXPECT_STREQ(UserWaypointBySlot(1)->head.ident, "NEW");
  EXPECT_EQ(UserWaypointBySlot(0)->head.lon, -122.25);
  EXPECT_EQ(UserWaypointBySlot(3)->type, -1);
}

TEST_F(Users, ChangesThatCannotBeWrittenChangeNothing) {
  Load();
  ASSERT_EQ(Added("KEEP", 10.0, 10.0, WPT_SUP), -1);
  const std::map<int, std::string> before = memoryFile.values;
  memoryFile.failWrites = true;
  EXPECT_EQ(Add("LOST", 11.0, 11.0, WPT_SUP), USER_NOT_WRITTEN);
  EXPECT_FALSE(DeleteUserWaypoint(0));
  EXPECT_EQ(memoryFile.values, before);
  EXPECT_STREQ(UserWaypointBySlot(0)->head.ident, "KEEP");
  EXPECT_EQ(UserWaypointBySlot(1)->head.ident[0], '\0');
  EXPECT_EQ(UserWaypointTotal(), 1);
  EXPECT_NE(FindIdentKey(KeyFromIdent("KEEP")), nullptr);
  EXPECT_EQ(FindIdentKey(KeyFromIdent("LOST")), nullptr);
  EXPECT_EQ(deletedSup, nullptr);
}

TEST_F(Users, TwoHundredFiftySlotsAndNoMore) {
  Load();
  for (int i = 0; i < USER_SLOT_COUNT; ++i) {
    char ident[8];
    std::snprintf(ident, sizeof ident, "U%03d", i);
    ASSERT_EQ(Added(ident, 1.0, 1.0 + i * 0.01, WPT_INT), UserHandleOfSlot(i));
  }
  EXPECT_EQ(UserWaypointTotal(), USER_SLOT_COUNT);
  EXPECT_EQ(Add("FULL", 2.0, 2.0, WPT_INT), USER_SLOTS_FULL);   // the 251st
  EXPECT_EQ(memoryFile.values.size(), static_cast<size_t>(USER_SLOT_COUNT));
  EXPECT_EQ(FindIdentKey(KeyFromIdent("FULL")), nullptr);
}

// A used slot of a type outside 0..4 is in no list and not in the total,
// yet it is no free slot: the total says 249 while every slot is taken.
TEST_F(Users, SlotsOfAnUnknownTypeFillTheSetUncounted) {
  for (int i = 0; i < USER_SLOT_COUNT - 1; ++i)
    memoryFile.values[i] = "Lat=[1.000000] Lon=[1.000000] ICAO_ID=[U" + std::to_string(i) + "] USRTYPE=[3]";
  memoryFile.values[USER_SLOT_COUNT - 1] = "Lat=[2.000000] Lon=[2.000000] ICAO_ID=[ODD] USRTYPE=[7]";
  Load();
  EXPECT_EQ(UserWaypointTotal(), USER_SLOT_COUNT - 1);
  const std::map<int, std::string> before = memoryFile.values;
  UserHandle handle = 0;
  EXPECT_EQ(Add("MORE", 3.0, 3.0, WPT_SUP, &handle), USER_SLOTS_FULL);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(memoryFile.values, before);
}

TEST_F(Users, PointsThatAreNoWaypointsAreRefused) {
  Load();
  UserHandle handle = 7;
  EXPECT_EQ(Add("", 1.0, 1.0, WPT_SUP, &handle), USER_NOT_A_WAYPOINT);
  EXPECT_EQ(Add("BAD", 91.0, 1.0, WPT_SUP, &handle), USER_NOT_A_WAYPOINT);
  EXPECT_EQ(Add("BAD", 1.0, std::nan(""), WPT_SUP, &handle), USER_NOT_A_WAYPOINT);
  EXPECT_EQ(handle, 7);   // no handle written on a refusal
  EXPECT_TRUE(memoryFile.values.empty());
  // An identifier longer than the field is cut to five characters.
  PointRecord p = {};
  std::memcpy(p.ident, "ABCDE", 5);
  p.ident[5] = 'F';   // no terminator in the field
  const WaypointRef ref{WPT_SUP, &p};
  UserHandle cut = 0;
  ASSERT_EQ(AddUserWaypoint(&ref, &cut), USER_ADDED);
  EXPECT_EQ(cut, -1);
  EXPECT_STREQ(UserWaypointBySlot(0)->head.ident, "ABCDE");
}

TEST_F(Users, ListsByTypeSortedWithoutRegardToCase) {
  Load();
  Add("abc2", 1, 1, WPT_SUP);
  Add("ABC1", 1, 1, WPT_SUP);
  Add("ZED", 1, 1, WPT_SUP);
  Add("MID", 1, 1, WPT_VOR);
  ASSERT_EQ(UserWaypointCount(WPT_SUP), 3);
  EXPECT_STREQ(UserWaypointBySortedIndex(WPT_SUP, 0)->head.ident, "ABC1");
  EXPECT_STREQ(UserWaypointBySortedIndex(WPT_SUP, 1)->head.ident, "abc2");
  EXPECT_EQ(UserListEntry(WPT_SUP, 2), -3);
  EXPECT_EQ(UserWaypointCount(WPT_VOR), 1);
  EXPECT_EQ(UserWaypointTotal(), 4);
  ASSERT_TRUE(DeleteUserWaypoint(2));
  EXPECT_EQ(deletedSup, UserWaypointBySlot(2));
  EXPECT_EQ(UserWaypointCount(WPT_SUP), 2);
}

struct EntryCase {
  const char* value;
  bool damaged;    // counted, and its slot held with no identifier
  int type;
  const char* ident;
};

TEST_F(Users, EntriesOfTheFile) {
  const EntryCase cases[] = {
      {"Lat=[1.5] Lon=[2.5] ICAO_ID=[OK] USRTYPE=[1]", false, 1, "OK"},
      {"Lat=[1.5] Lon=[2.5] ICAO_ID=[NOTYPE]", true, -1, ""},   // too long: damaged
      {"Lat=[1.5] Lon=[2.5] ICAO_ID=[NOTYP]", false, 0, "NOTYP"},
      {"Lat=[1.5] Lon=[2.5] USRTYPE=[3]", false, 3, ""},       // no identifier: free
      {"Lat=[99] Lon=[2.5] ICAO_ID=[FAR] USRTYPE=[1]", true, -1, ""},
      {"Lat=[1.5] Lon=[200] ICAO_ID=[FAR] USRTYPE=[1]", true, -1, ""},
      {"NULL", false, -1, ""},
      {"null", false, 0, ""},   // not the free text: no items, no identifier
      {"Lat=[1.5] Lon=[2.5] ICAO_ID=[ODD] USRTYPE=[9]", false, 9, "ODD"},
  };
  int slot = 0, damaged = 0;
  for (const EntryCase& c : cases) {
    memoryFile.values[slot++] = c.value;
    damaged += c.damaged;
  }
  EXPECT_EQ(Load(), damaged);
  slot = 0;
  for (const EntryCase& c : cases) {
    const WaypointRecord* r = UserWaypointBySlot(slot++);
    EXPECT_STREQ(r->head.ident, c.ident) << c.value;
    EXPECT_EQ(r->type, c.type) << c.value;
  }
  // Listed: OK (VOR), NOTYP (NDB); ODD's type is in no list.
  EXPECT_EQ(UserWaypointTotal(), 2);
  // Loading wrote nothing.
  EXPECT_EQ(memoryFile.values.size(), sizeof cases / sizeof cases[0]);
  EXPECT_EQ(memoryFile.values[1], cases[1].value);
  slot = 0;
  for (const EntryCase& c : cases) EXPECT_EQ(UserSlotHeld(slot++), c.damaged) << c.value;
}

// A slot whose entry does not load is not free: new waypoints go past it and
// the entry stays in the file, across loads, until the slot is deleted.
TEST_F(Users, ADamagedEntryKeepsItsSlotUntilDeleted) {
  const std::string farNorth = "Lat=[95.000000] Lon=[10.000000] ICAO_ID=[NORTH] USRTYPE=[4]";
  const std::string longIdent = "Lat=[1.000000] Lon=[2.000000] ICAO_ID=[SIXCHR] USRTYPE=[4]";
  memoryFile.values[0] = farNorth;
  memoryFile.values[1] = longIdent;
  memoryFile.values[3] = "NULL";
  ASSERT_EQ(Load(), 2);
  EXPECT_EQ(UserWaypointTotal(), 0);
  EXPECT_EQ(FindIdentKey(KeyFromIdent("NORTH")), nullptr);
  EXPECT_EQ(Added("NEW1", 10.0, 20.0, WPT_SUP), -3);   // slot 2
  EXPECT_EQ(Added("NEW2", 11.0, 21.0, WPT_SUP), -4);   // slot 3, freed in the file
  EXPECT_EQ(memoryFile.values[0], farNorth);
  EXPECT_EQ(memoryFile.values[1], longIdent);
  ASSERT_EQ(Load(), 2);
  EXPECT_EQ(UserWaypointTotal(), 2);
  EXPECT_EQ(Added("NEW3", 12.0, 22.0, WPT_SUP), -5);
  // A deletion frees a held slot like any other.
  ASSERT_TRUE(DeleteUserWaypoint(1));
  EXPECT_EQ(memoryFile.values[1], "NULL");
  EXPECT_FALSE(UserSlotHeld(1));
  EXPECT_EQ(Added("NEW4", 13.0, 23.0, WPT_SUP), -2);
  EXPECT_EQ(memoryFile.values[0], farNorth);
}

TEST_F(Users, DamagedEntriesCountAgainstAFullSet) {
  for (int slot = 0; slot + 1 < USER_SLOT_COUNT; ++slot)
    memoryFile.values[slot] = "Lat=[1.0] Lon=[1.0] ICAO_ID=[U" + std::to_string(slot) + "] USRTYPE=[3]";
  const std::string damaged = "Lat=[1.0] Lon=[-181.0] ICAO_ID=[WEST] USRTYPE=[3]";
  memoryFile.values[USER_SLOT_COUNT - 1] = damaged;
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(UserWaypointTotal(), USER_SLOT_COUNT - 1);
  EXPECT_EQ(Add("MORE", 3.0, 3.0, WPT_SUP), USER_SLOTS_FULL);
  EXPECT_EQ(memoryFile.values[USER_SLOT_COUNT - 1], damaged);
}

}  // namespace
