// The module's wiring: after WireModule every link, route, source and store
// that has its entry point built is filled, and the others keep their
// defaults; a table row per field, locked to its record's size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/database_links.h"
#include "database/user_waypoints.h"
#include "engine/plan_file.h"
#include "shell/module_wiring.h"
#include "shell/navigator_keys.h"
#include "shell/page_table.h"
#include "shell/shell_links.h"
#include "testing/module_links.h"

namespace {

// Who fills a field: the navigator's wiring in every build, the system's
// wiring on Windows only, or nobody yet (its entry point is still to come).
enum Filler { NAVIGATOR, SYSTEM, NOT_BUILT, NEVER };

#ifdef _WIN32
// SYSTEM-filled fields are expected to be wired only in a Windows build; on other targets they
// must keep their defaults.
constexpr bool SYSTEM_WIRED = true;
#else
constexpr bool SYSTEM_WIRED = false;
#endif

// One table row per entry point. The name appears only in failure messages, and the filler alone
// decides whether the slot must differ from its default.
struct Field {
  const char* name;
  Filler filler;
};

using Entry = void (*)();
// Records are treated as flat arrays of function-pointer-sized slots. Slot i starts at byte i *
// ENTRY_BYTES.
constexpr size_t ENTRY_BYTES = sizeof(Entry);

// Number of slots in a record. For example, a record of nine 8-byte pointers is 72 bytes, which
// gives 9. The static_assert rejects a record whose size is not a multiple of a pointer's size.
template <typename Record>
constexpr size_t EntriesOf() {
  static_assert(sizeof(Record) % ENTRY_BYTES == 0, "a record of entry points only");
  return sizeof(Record) / ENTRY_BYTES;
}

// Field by field in declaration order: is the wired entry another than the default?
template <typename Record, size_t N>
void ExpectWired(const char* record, const Record& wired, const Record& defaults, const Field (&fields)[N]) {
  // The row count must equal the slot count, so adding or removing a field in a record without
  // updating its table fails to compile.
  static_assert(N == EntriesOf<Record>(), "one row per entry of the record");
  // Raw bytes are compared so that slots of different pointer types can be checked with one loop.
  const char* now = reinterpret_cast<const char*>(&wired);
  const char* before = reinterpret_cast<const char*>(&defaults);
  for (size_t i = 0; i < N; ++i) {
    bool filled = std::memcmp(now + i * ENTRY_BYTES, before + i * ENTRY_BYTES, ENTRY_BYTES) != 0;
    // NAVIGATOR slots must be filled in every build, and SYSTEM slots only when SYSTEM_WIRED.
    // NOT_BUILT and NEVER slots must still equal the default.
    bool expected = fields[i].filler == NAVIGATOR || (fields[i].filler == SYSTEM && SYSTEM_WIRED);
    EXPECT_EQ(filled, expected) << record << "." << fields[i].name;
  }
}

// Rows must follow the record's declaration order, since row i is checked against slot i.
constexpr Field DATABASE_FIELDS[] = {
    {"prepareDatabaseFiles", SYSTEM}, {"loadDatabase", SYSTEM},       {"freeDatabase", SYSTEM},
    {"runDatabaseBuild", SYSTEM},     {"runDatabaseUpdate", SYSTEM},     {"updateNearestLists", NAVIGATOR},
    {"createHeap", SYSTEM},           {"destroyHeap", SYSTEM},           {"requestStop", NAVIGATOR},
};

constexpr Field ENGINE_FIELDS[] = {
    {"resetActiveLeg", NAVIGATOR},     {"clearBothLegs", NAVIGATOR},
    {"updateNavigation", NAVIGATOR},   {"updateFpl0Distances", NAVIGATOR},
    {"updateFlightTimer", NAVIGATOR},  {"vnavUpdate", NAVIGATOR},
    {"applyPendingImport", NAVIGATOR}, {"clearImportRequest", NAVIGATOR},
    {"isObsMode", NAVIGATOR},          {"legActive", NAVIGATOR},
    {"obsCourseRounded", NAVIGATOR},   {"composeCdi", NAVIGATOR},
    {"activeWaypointListRefresh", NAVIGATOR}, {"activeWaypointListClear", NAVIGATOR},
};

constexpr Field PAGE_FIELDS[] = {
    {"selfTest", NAVIGATOR},
    {"navSetPageOfSide", NAVIGATOR},
    {"navUpdateLayout", NAVIGATOR},
    {"navFullScreenMap", NAVIGATOR},
    {"navSetMsgFrame", NAVIGATOR},
    {"isSet0Current", NAVIGATOR},
    {"chooser", NAVIGATOR},
};

// Each pageOfState element is its own slot. The OFF and STARTUP entries are never wired, so they
// must keep their defaults.
constexpr Field ROUTE_FIELDS[] = {
    {"pageOfState[DEVICE_OFF]", NEVER},          {"pageOfState[DEVICE_STARTUP]", NEVER},
    {"pageOfState[DEVICE_SELF_TEST]", NAVIGATOR}, {"pageOfState[DEVICE_DB_STATUS]", NAVIGATOR},
    {"pageOfState[DEVICE_OPERATING]", NAVIGATOR}, {"tick", NAVIGATOR},
    {"togglePower", NAVIGATOR},                   {"adjustBrightness", NAVIGATOR},
    {"playSound", SYSTEM},                        {"importSimPlan", NAVIGATOR},
    {"nextMenuEvent", SYSTEM},
};

constexpr Field DATABASE_TO_ENGINE_FIELDS[] = {
    {"position", NAVIGATOR}, {"magVar", NAVIGATOR}, {"userWaypointDeleted", NAVIGATOR},
};

constexpr Field DATABASE_TO_PAGES_FIELDS[] = {
    {"minRunwayFt", NAVIGATOR}, {"supWaypointDeleted", NAVIGATOR},
};

constexpr Field USER_STORE_FIELDS[] = {
    {"readSlot", SYSTEM}, {"writeSlot", SYSTEM},
};

constexpr Field PLAN_STORE_FIELDS[] = {
    {"readValue", SYSTEM}, {"writeEntries", SYSTEM},
};

// Saves every module link, resets them to their defaults before the test, and restores the saved
// set afterwards. WireModule's effect is therefore measured against the defaults, and later tests
// see the links they had before.
class ModuleWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = page_test::SaveModuleLinks();
    page_test::DefaultModuleLinks();
  }
  void TearDown() override { page_test::RestoreModuleLinks(saved); }
  page_test::ModuleLinks saved{};
};

TEST_F(ModuleWiring, EveryBuiltLinkIsFilledAndTheRestKeepTheirDefaults) {
  // Wires once, then checks every record against its default, slot by slot.
  WireModule();
  ExpectWired("shellToDatabase", shellToDatabase, DEFAULT_SHELL_TO_DATABASE, DATABASE_FIELDS);
  ExpectWired("shellToEngine", shellToEngine, DEFAULT_SHELL_TO_ENGINE, ENGINE_FIELDS);
  ExpectWired("shellToPages", shellToPages, DEFAULT_SHELL_TO_PAGES, PAGE_FIELDS);
  ExpectWired("navigatorRoutes", navigatorRoutes, DEFAULT_NAVIGATOR_ROUTES, ROUTE_FIELDS);
  ExpectWired("databaseToEngine", databaseToEngine, DEFAULT_DATABASE_TO_ENGINE, DATABASE_TO_ENGINE_FIELDS);
  ExpectWired("databaseToPages", databaseToPages, DEFAULT_DATABASE_TO_PAGES, DATABASE_TO_PAGES_FIELDS);
  ExpectWired("userStore", userStore, DEFAULT_USER_STORE, USER_STORE_FIELDS);
  ExpectWired("planFileStore", planFileStore, DEFAULT_PLAN_FILE_STORE, PLAN_STORE_FIELDS);
}

// Checks the module's constant table and the live pageTable alike. At every ring position on both
// sides, a row needs both handlers, a three-character name, and the kind listed at that index in
// the side's order array.
TEST_F(ModuleWiring, EveryPageRowHasItsHandlersAndTheKindOfItsRing) {
  const PageTable* tables[] = {&MODULE_PAGE_TABLE, &pageTable};
  for (const PageTable* table : tables) {
    for (int i = 0; i < PAGE_RING_SIZE; ++i) {
      // Rows are copied into the initializer list, so the checks read copies of each side's row.
      for (const PageModule& row : {table->left[i], table->right[i]}) {
        EXPECT_NE(row.HandleEvent, nullptr) << row.name;
        EXPECT_NE(row.Accepts, nullptr) << row.name;
        EXPECT_EQ(std::strlen(row.name), 3u) << row.name;
      }
      EXPECT_EQ(table->left[i].kind, LEFT_PAGE_ORDER[i]);
      EXPECT_EQ(table->right[i].kind, RIGHT_PAGE_ORDER[i]);
    }
    // Each table must also have a direct-to handler.
    EXPECT_NE(table->directTo, nullptr);
  }
}

// Before the wiring runs every call is harmless: no database, no page.
TEST_F(ModuleWiring, DefaultsAnswerNothingAndDoNothing) {
  // The defaults run without any wiring. They report a missing database and a non-zero build
  // result, and the load and free calls are expected to return without effect.
  EXPECT_EQ(shellToDatabase.prepareDatabaseFiles("C:\\"), DB_MISSING);
  EXPECT_EQ(shellToDatabase.runDatabaseBuild("C:\\", nullptr), 1);
  shellToDatabase.loadDatabase("C:\\");
  shellToDatabase.freeDatabase();
  EXPECT_EQ(shellToEngine.isObsMode(), 0);
  EXPECT_EQ(shellToEngine.legActive(), 0);
  // The default chooser answers 1 and the default menu poll gives 0, the value the navigator
  // test's recorder also returns when no event waits.
  EXPECT_EQ(shellToPages.chooser(0), 1);
  EXPECT_EQ(navigatorRoutes.nextMenuEvent(), 0);
  double lat = 0.0, lon = 0.0;
  databaseToEngine.position(&lat, &lon);
  // NaN is the only value unequal to itself, so this checks that the default position wrote NaN to
  // both coordinates.
  EXPECT_TRUE(lat != lat && lon != lon);  // no position known
  char value[8] = "x";
  // The default stores report failure on every read and write.
  EXPECT_FALSE(userStore.readSlot(0, value, sizeof value));
  EXPECT_FALSE(userStore.writeSlot(0, "NULL"));
  EXPECT_FALSE(planFileStore.readValue(0, "PointsCount", value, sizeof value));
  EXPECT_FALSE(planFileStore.writeEntries(0, nullptr, 0));
  EXPECT_EQ(shellToEngine.obsCourseRounded(), 0);
  shellToEngine.activeWaypointListRefresh();
  shellToEngine.activeWaypointListClear();
}

}  // namespace
