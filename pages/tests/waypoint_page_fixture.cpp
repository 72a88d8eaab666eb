// The waypoint pages' test fixture: the test's database loaded and freed
// through the database links, the page states as at module load.
#include "pages/tests/waypoint_page_fixture.h"

#include <cstring>
#include <deque>

#include "engine/active_leg.h"
#include "pages/create_waypoint_form.h"
#include "pages/sup_page.h"
#include "shell/tick_clock.h"

namespace wpt_test {

namespace {

PageDatabase* current = nullptr;

// What the loader does: arrays, user lists, indexes, nearest lists due at
// once (the shell then sends the pages their PAGE_INIT).
void LoadTestDatabase(const char*) {
  if (!current) return;
  current->Attach();
  current->Install();
  RebuildUserLists();
  BuildIndexes();
  ResetNearestLists();
}

// What the free at power-off does (the shell then sends PAGE_RESET).
void FreeTestDatabase() {
  UninstallDatabase();
  userWaypointLists = UserWaypointLists{};
  ResetNearestLists();
}

}  // namespace

PageDatabase*& CurrentDatabase() { return current; }

const char* DegText(const char* before, const char* after) {
  static std::deque<std::string> kept;
  kept.push_back(Deg(before, after));
  return kept.back().c_str();
}

void WaypointPageTest::SetUp() {
  PageFixture::SetUp();
  ndbPageState = WaypointPageState{};
  vorPageState = WaypointPageState{};
  intPageState = WaypointPageState{};
  aptPageState = WaypointPageState{};
  aptPage = AptPageState{};
  supPage = SupPageState{};
  createForm = CreateFormState{};
  ResetNearestLists();
  std::memset(navDatabase.magVarTable, 0, sizeof navDatabase.magVarTable);
  shellToDatabase.loadDatabase = LoadTestDatabase;
  shellToDatabase.freeDatabase = FreeTestDatabase;
  PlaceAircraft(47.0, -122.0);
}

void WaypointPageTest::TearDown() {
  UninstallDatabase();
  userWaypointLists = UserWaypointLists{};
  ResetNearestLists();
  ResetActiveLeg();
  current = nullptr;
  PageFixture::TearDown();
}

void WaypointPageTest::StartWith(PageDatabase& database) {
  current = &database;
  PowerOnToOperating();
}

void WaypointPageTest::RestartWith(PageDatabase& database) {
  Press(KEY_POWER);
  current = &database;
  PowerOnToOperating();
}

void WaypointPageTest::ShowRight(int kind) {
  for (int i = 0; i < 8 && PageManager::RightKind() != kind; ++i) Press(KEY_RIGHT_OUTER_NEXT);
  ASSERT_EQ(PageManager::RightKind(), kind);
}

}  // namespace wpt_test
