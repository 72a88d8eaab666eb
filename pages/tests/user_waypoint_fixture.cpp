// The user-waypoint pages' fixture: users.dat and fpls.dat in memory, the
// user slots loaded from users.dat at each start of operation, the spies of
// the hand-over, and the knob turns of typing on the SUP page.
#include "pages/tests/user_waypoint_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "database/user_waypoints.h"
#include "engine/active_leg.h"
#include "engine/leg_sequencing.h"
#include "engine/plan_file.h"
#include "pages/direct_to_page.h"
#include "pages/fpl_page.h"
#include "shell/page_table.h"
#include "shell/text_screen.h"

namespace wpt_test {

namespace {

MemoryFiles files;
HandOverSpy spy;

// Calloc asks calloc for one zeroed block. The same HEAP must load and free the user slots.
void* Calloc(size_t bytes) { return std::calloc(1, bytes); }
const DbAllocator HEAP = {Calloc, std::free};

// As the module's store: an absent key, an empty value or "NULL" reads as nothing.
bool ReadUser(int slot, char* out, size_t bytes) {
  // A missing key, an empty value and USER_FREE_VALUE all return false without touching out.
  auto it = files.users.find(slot);
  if (it == files.users.end() || it->second.empty() || it->second == USER_FREE_VALUE) return false;
  CopyText(out, bytes, it->second.c_str());
  return true;
}

// With failUserWrites set, every write fails and leaves the map and the count alone. userWrites
// counts successful writes only, so a test can check that nothing was written.
bool WriteUser(int slot, const char* value) {
  if (files.failUserWrites) return false;
  files.users[slot] = value;
  ++files.userWrites;
  return true;
}

// A missing section, a missing key and PLAN_ABSENT_VALUE all read as absent.
bool ReadPlan(int plan, const char* key, char* out, size_t bytes) {
  auto section = files.plans.find(plan);
  if (section == files.plans.end()) return false;
  auto value = section->second.find(key);
  if (value == section->second.end() || value->second == PLAN_ABSENT_VALUE) return false;
  CopyText(out, bytes, value->second.c_str());
  return true;
}

bool WritePlan(int plan, const PlanFileEntry* entries, int count) {
  for (int i = 0; i < count; ++i) files.plans[plan][entries[i].key] = entries[i].value;
  return true;
}

// The loader's work with the user slots read from users.dat.
void LoadWithUsersFile(const char*) {
  PageDatabase* db = CurrentDatabase();
  if (!db) return;
  db->Attach();
  db->Install();
  navDatabase.userWaypoints = nullptr;
  navDatabase.userSlotCount = 0;
  LoadUserWaypoints(USER_SLOT_COUNT, HEAP);
  BuildIndexes();
  ResetNearestLists();
}

// Undoes the load in reverse order: the user slots first, then the database.
void FreeWithUsersFile() {
  FreeUserWaypoints(HEAP);
  UninstallDatabase();
  ResetNearestLists();
}

std::string CurrentSupIdent() {
  const WaypointRecord* sup = SupPage::CurrentSup();
  return sup ? sup->head.ident : "<none>";
}

// The identifier is recorded at the moment of the event. The event then goes on to FplPageHandler,
// so the page still acts on it.
int SpyFpl(int event) {
  if (event == PAGE_WAYPOINT_CREATED) {
    ++spy.fplCreated;
    spy.received.push_back(CurrentSupIdent());
  }
  return FplPageHandler(event);
}

int SpyDirectTo(int event, int returnKind) {
  if (event == PAGE_WAYPOINT_CREATED) {
    ++spy.directToCreated;
    spy.received.push_back(CurrentSupIdent());
  }
  // Forwards through MODULE_PAGE_TABLE, because pageTable.directTo now points at this spy and
  // calling it would recurse.
  return MODULE_PAGE_TABLE.directTo(event, returnKind);
}

char CellAt(int row, int column) { return TextScreen::GetChar(row, column); }

}  // namespace

MemoryFiles& Files() { return files; }
HandOverSpy& Spy() { return spy; }

// The base fixture is set up first; every engine and page state is then cleared before the stores
// and loader hooks are installed.
void UserWaypointTest::SetUp() {
  WaypointPageTest::SetUp();   // the SUP page and the form too
  files = MemoryFiles{};
  spy = HandOverSpy{};
  othPage = UserWaypointPageState{};
  flightPlans = FlightPlanState{};
  activeLeg = ActiveLegState{};
  ResetActiveLeg();
  sequencing = SequencingState{};
  fplPage = FplPageState{};
  directToPage = DirectToState{};
  // UserFiles replaces these two slot functions and planFileStore after this SetUp.
  userStore.readSlot = ReadUser;
  userStore.writeSlot = WriteUser;
  planFileStore = PlanFileStore{ReadPlan, WritePlan};
  shellToDatabase.loadDatabase = LoadWithUsersFile;
  shellToDatabase.freeDatabase = FreeWithUsersFile;
}

void UserWaypointTest::TearDown() {
  // The slots are freed with HEAP before the base fixture tears down the database.
  FreeUserWaypoints(HEAP);
  fplPage = FplPageState{};
  directToPage = DirectToState{};
  flightPlans = FlightPlanState{};
  activeLeg = ActiveLegState{};
  ResetActiveLeg();
  WaypointPageTest::TearDown();
}

// Reads the map directly, so "NULL" and empty values come back as stored, unlike ReadUser.
std::string UserWaypointTest::UsersLine(int slot) {
  auto it = files.users.find(slot);
  return it == files.users.end() ? "<absent>" : it->second;
}

std::string UserWaypointTest::PlanLine(int plan, const char* key) {
  auto section = files.plans.find(plan);
  if (section == files.plans.end()) return "<absent>";
  auto value = section->second.find(key);
  return value == section->second.end() ? "<absent>" : value->second;
}

void UserWaypointTest::PutUsersLine(int slot, const std::string& value) { files.users[slot] = value; }

// The cursor must advance one column per character from WPT_IDENT_COLUMN. A cell that completion
// has already filled, such as D to DUPE, takes no turns; otherwise the inner knob turns up to 40
// times.
void UserWaypointTest::TypeIdentOnSup(const std::string& ident) {
  if (PageManager::RightKind() != RIGHT_SUP) ShowRight(RIGHT_SUP);
  if (!supPage.page.cursorOn) Press(KEY_RIGHT_CRSR);
  ASSERT_EQ(supPage.page.cursorOn, 1);
  for (size_t i = 0; i < ident.size(); ++i) {
    const int column = WPT_IDENT_COLUMN + static_cast<int>(i);
    ASSERT_EQ(supPage.page.cursorColumn, column);
    for (int turns = 0; CellAt(0, column) != ident[i]; ++turns) {
      ASSERT_LT(turns, 40) << "cannot reach " << ident[i];
      Press(KEY_RIGHT_INNER_NEXT);
    }
    if (i + 1 < ident.size()) Press(KEY_RIGHT_OUTER_NEXT);
  }
}

void UserWaypointTest::CursorToPromptRow(int row) {
  // At most eight outer turns; the assert fails if the row is never reached.
  for (int i = 0; i < 8 && supPage.page.cursorRow != row; ++i) Press(KEY_RIGHT_OUTER_NEXT);
  ASSERT_EQ(supPage.page.cursorRow, row);
}

// The row is unused. The value plus one turns are pressed, so 3 takes 4 turns.
void UserWaypointTest::StepCellTo(int, int value) {
  for (int i = 0; i <= value; ++i) Press(KEY_RIGHT_INNER_NEXT);   // the first turn gives 0
}

// N and W take one turn; S and E take two. Any other letter takes one.
void UserWaypointTest::StepHemisphereTo(char letter) {
  const bool second = letter == 'S' || letter == 'E';
  Press(KEY_RIGHT_INNER_NEXT);
  if (second) Press(KEY_RIGHT_INNER_NEXT);
}

void UserWaypointTest::EnterCoordinate(int row, const std::string& text) {
  char hemisphere = 0;
  int deg = 0, min = 0, hund = 0;
  ASSERT_EQ(std::sscanf(text.c_str(), "%c %d %d %d", &hemisphere, &deg, &min, &hund), 4);
  ASSERT_EQ(supPage.page.cursorRow, row);
  // "N 45 00 50" gives 4,5,0,0,5,0, while "W 122 15 00" gives 12,2,1,5,0,0, where the first cell,
  // holding two digits, takes 13 turns.
  const int cells[] = {deg / 10, deg % 10, min / 10, min % 10, hund / 10, hund % 10};
  StepHemisphereTo(hemisphere);
  for (int value : cells) {
    Press(KEY_RIGHT_OUTER_NEXT);
    StepCellTo(row, value);
  }
  Press(KEY_ENT);
}

void UserWaypointTest::EnterLatLon(const std::string& lat, const std::string& lon) {
  EnterCoordinate(FORM_LAT_ROW, lat);
  // A fatal failure on LAT stops before LON is typed.
  if (HasFatalFailure()) return;
  EnterCoordinate(FORM_LON_ROW, lon);
}

void UserWaypointTest::EnterReference(const std::string& ref) {
  for (int i = 0; i < 6 && supPage.page.cursorRow != FORM_REF_ROW; ++i) Press(KEY_RIGHT_OUTER_PREV);
  ASSERT_EQ(supPage.page.cursorRow, FORM_REF_ROW);
  for (size_t i = 0; i < ref.size(); ++i) {
    // REF starts at column 18. Each cell must also carry FORM_EDIT_MARK, so a letter placed by
    // completion counts only once the cell is marked.
    const int column = 18 + static_cast<int>(i);
    ASSERT_EQ(supPage.page.cursorColumn, column);
    for (int turns = 0; CellAt(FORM_REF_ROW, column) != ref[i] ||
                        TextScreen::GetAttr(FORM_REF_ROW, column) != FORM_EDIT_MARK;
         ++turns) {
      ASSERT_LT(turns, 40) << "cannot reach " << ref[i];
      Press(KEY_RIGHT_INNER_NEXT);
    }
    if (i + 1 < ref.size()) Press(KEY_RIGHT_OUTER_NEXT);
  }
}

// For example, a radial of 2705 gives the cells 27, 0 and 5, and a distance of 125 gives 0, 1, 2
// and 5.
void UserWaypointTest::EnterRadialDistance(int radialTenths, int distanceTenths) {
  ASSERT_EQ(supPage.page.cursorRow, FORM_RAD_ROW);
  const int degrees = radialTenths / 10;
  StepCellTo(FORM_RAD_ROW, degrees / 10);   // the two-digit field: hundreds and tens
  Press(KEY_RIGHT_OUTER_NEXT);
  StepCellTo(FORM_RAD_ROW, degrees % 10);
  Press(KEY_RIGHT_OUTER_NEXT);
  StepCellTo(FORM_RAD_ROW, radialTenths % 10);
  Press(KEY_ENT);
  ASSERT_EQ(supPage.page.cursorRow, FORM_DIS_ROW);
  const int nm = distanceTenths / 10;
  const int cells[] = {nm / 100, nm / 10 % 10, nm % 10, distanceTenths % 10};
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0) Press(KEY_RIGHT_OUTER_NEXT);
    StepCellTo(FORM_DIS_ROW, cells[i]);
  }
  Press(KEY_ENT);
}

// The cursor must already be on firstColumn; the column is not checked.
void UserWaypointTest::TypeOnLeft(int row, int firstColumn, const std::string& ident) {
  for (size_t i = 0; i < ident.size(); ++i) {
    const int column = firstColumn + static_cast<int>(i);
    if (i > 0) Press(KEY_LEFT_OUTER_NEXT);
    for (int turns = 0; CellAt(row, column) != ident[i]; ++turns) {
      ASSERT_LT(turns, 40) << "cannot reach " << ident[i];
      Press(KEY_LEFT_INNER_NEXT);
    }
  }
}

void UserWaypointTest::SpyOnLeftPages() {
  // The FPL handler is found by its place in LEFT_PAGE_ORDER.
  pageTable.left[IndexOfInt(LEFT_PAGE_ORDER, LEFT_FPL, PAGE_RING_SIZE)].HandleEvent = SpyFpl;
  pageTable.directTo = SpyDirectTo;
}

}  // namespace wpt_test
