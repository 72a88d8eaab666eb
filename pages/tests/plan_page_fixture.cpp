// The plan pages' fixture: fpls.dat in memory, the engine and the three
// pages as at module load, and typing with the left inner knob.
#include "pages/tests/plan_page_fixture.h"

#include <cstdio>

#include "shell/key_codes.h"
#include "shell/navigator_keys.h"
#include "shell/page_manager.h"
#include "shell/page_table.h"

namespace plan_test {

// One global spy shared by the captureless lambdas installed below, since they cannot capture
// state; InstallCreateFormSpy resets it, so each test that installs the spy starts from an empty
// identifier, no waypoint and zero ENT count.
CreateFormSpy createFormSpy;

void InstallCreateFormSpy() {
  createFormSpy = CreateFormSpy{};
  // The create form records the identifier it was opened for and answers 0.
  supForm.startCreateWaypoint = [](const char* ident) {
    createFormSpy.askedFor = ident;
    return 0;
  };
  // The form's current waypoint is whatever a test puts in createFormSpy.made; left at nullptr it
  // reads as cancelled.
  supForm.currentSup = [] { return createFormSpy.made; };
  // The SUP entry of the right page ring is found by RIGHT_SUP's position in RIGHT_PAGE_ORDER, so
  // its handlers can be replaced in place.
  PageModule& sup = pageTable.right[IndexOfInt(RIGHT_PAGE_ORDER, RIGHT_SUP, PAGE_RING_SIZE)];
  sup.HandleEvent = [](int event) {
    // Only ENT is counted, and every event answers 0.
    if (event == KEY_ENT) ++createFormSpy.rightEnts;
    return 0;
  };
  sup.Accepts = [](int key) { return key & KEY_ENT; };
}

namespace {

// ENTRY_CYCLE / 2 = 18 is the point at which going backwards becomes the shorter way round.
constexpr int ENTRY_CYCLE = 36;   // A-Z then 0-9

// Position in the entry cycle; a blank steps forward onto 'A'.
int CyclePosition(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= '0' && ch <= '9') return 26 + (ch - '0');
  return -1;
}

// Each pass reads the cell again before choosing a direction, so the loop follows whatever the
// page actually shows. For example, from 'Y' (24) to 'B' (1) forward is (1 - 24 + 36) % 36 = 13,
// so NEXT is pressed; from 'A' (0) to '9' (35) forward is 35, so PREV is pressed. From a blank,
// forward is to + 1.
void StepTo(int row, int column, char target) {
  for (int guard = 0; guard < ENTRY_CYCLE + 2; ++guard) {
    const char now = page_test::Row(row)[column];
    if (now == target) return;
    const int from = CyclePosition(now);
    const int to = CyclePosition(target);
    const int forward = from < 0 ? to + 1 : (to - from + ENTRY_CYCLE) % ENTRY_CYCLE;
    page_test::Press(forward <= ENTRY_CYCLE / 2 ? KEY_LEFT_INNER_NEXT : KEY_LEFT_INNER_PREV);
  }
  // This is reached only when ENTRY_CYCLE + 2 presses never showed the target; the failure is
  // non-fatal, so typing goes on with the next column.
  ADD_FAILURE() << "could not type " << target << " at row " << row << " column " << column;
}

}  // namespace

PageDatabase AbcStations() {
  PageDatabase db;
  db.ndbs = {Ndb("ABC", 47.36, -122.0, 350000)};
  // The two "ABC" records carry different regions, K1 and K7.
  CopyText(db.ndbs[0].region, sizeof db.ndbs[0].region, "K1");
  db.vors = {Vor("ABC", 47.108, -122.0, 117300000), Vor("VOA", 47.0, -120.533, 116800000)};
  CopyText(db.vors[0].region, sizeof db.vors[0].region, "K7");
  return db;
}

std::string PointLine(int type, const char* ident, double lat, double lon) {
  char text[PLAN_VALUE_BYTES];
  // snprintf cuts the line to PLAN_VALUE_BYTES - 1 characters; %f writes six decimals, so 47.36
  // becomes "47.360000".
  snprintf(text, sizeof text, "TYPE=[%d] ICAO_ID=[%s] Lat=[%f] Lon=[%f]", type, ident, lat, lon);
  return text;
}

std::string FileValue(int plan, const std::string& key) {
  auto section = memoryPlanFile.sections.find(plan);
  if (section == memoryPlanFile.sections.end()) return "";
  auto value = section->second.find(key);
  return value == section->second.end() ? "" : value->second;
}

std::vector<std::string> FilePoints(int plan) {
  std::vector<std::string> points;
  // A missing or non-numeric count reads as 0 and gives an empty list; a point key that is absent
  // comes back as "".
  const int count = std::atoi(FileValue(plan, PLAN_COUNT_KEY).c_str());
  for (int i = 0; i < count; ++i) points.push_back(FileValue(plan, "Point." + std::to_string(i)));
  return points;
}

// The base fixture is set up first; the plan file store is then routed to the in-memory file, so
// the engine's reads and writes go to memoryPlanFile.
void PlanPageTest::SetUp() {
  WaypointPageTest::SetUp();
  memoryPlanFile = MemoryPlanFile{};
  planFileStore = PlanFileStore{ReadMemoryPlan, WriteMemoryPlan};
  flightPlans = FlightPlanState{};
  activeLeg = ActiveLegState{};
  sequencing = SequencingState{};
  fplPage = FplPageState{};
  directToPage = DirectToState{};
  duplicateIdentList = DuplicateIdentList{};
}

// The state is reset and the base fixture is torn down last, the reverse of SetUp.
void PlanPageTest::TearDown() {
  fplPage = FplPageState{};
  directToPage = DirectToState{};
  flightPlans = FlightPlanState{};
  activeLeg = ActiveLegState{};
  memoryPlanFile = MemoryPlanFile{};
  WaypointPageTest::TearDown();
}

void PlanPageTest::Tick() { RunTick(); }

void PlanPageTest::ShowLeft(int kind) {
  // At most six presses of the outer knob; ASSERT_EQ ends only this method on failure, not the
  // calling test.
  for (int i = 0; i < 6 && PageManager::LeftKind() != kind; ++i) Press(KEY_LEFT_OUTER_NEXT);
  ASSERT_EQ(PageManager::LeftKind(), kind);
}

void PlanPageTest::TypeIdent(int row, int firstColumn, const char* ident) {
  for (int k = 0; ident[k] != '\0'; ++k) {
    // The outer knob is pressed only between characters, so the cursor is left on the last one
    // typed.
    if (k > 0) Press(KEY_LEFT_OUTER_NEXT);
    StepTo(row, firstColumn + k, ident[k]);
  }
}

void PlanPageTest::TypeOnFpl(const char* ident) {
  Press(KEY_LEFT_INNER_NEXT);   // the entry slot, and 'A'
  TypeIdent(fplPage.cursorRow, FPL_FIELD_FIRST_COLUMN, ident);
}

// The points must be non-null; they are written as Point.0, Point.1 and so on in the order given.
void PlanPageTest::SavePlanBefore(int plan, const std::vector<std::pair<int, const PointRecord*>>& points) {
  auto& section = memoryPlanFile.sections[plan];
  // The section is cleared first, so no key from an earlier save survives.
  section.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    const PointRecord& r = *points[i].second;
    section["Point." + std::to_string(i)] = PointLine(points[i].first, r.ident, r.lat, r.lon);
  }
  section[PLAN_COUNT_KEY] = std::to_string(points.size());
}

}  // namespace plan_test
