// The tests of the FPL, direct-to and chooser pages: the waypoint pages'
// fixture with "fpls.dat" in memory, the engine's state put back between
// tests, the left half of the screen read back, and identifiers typed with
// the left inner knob as a pilot types them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/active_leg.h"
#include "engine/flight_plans.h"
#include "engine/leg_sequencing.h"
#include "testing/engine_world.h"
#include "pages/direct_to_page.h"
#include "pages/dup_ident_chooser.h"
#include "pages/form_hand_over.h"
#include "pages/fpl_page.h"
#include "pages/tests/waypoint_page_fixture.h"

namespace plan_test {

using wpt_test::PageDatabase;

// The left half of a presented row (columns 0-10) and its looks.
inline std::string Left(int row) { return page_test::Row(row).substr(0, 11); }
inline std::string LeftLooks(int row) { return page_test::Looks(row).substr(0, 11); }
inline std::string LeftName() { return page_test::Row(6).substr(0, 5); }
inline std::vector<std::string> LeftRows() {
  std::vector<std::string> rows;
  for (int row = 0; row < 6; ++row) rows.push_back(Left(row));
  return rows;
}
// The whole presented screen with its looks, for comparing one moment with another.
inline std::string ScreenWithLooks() {
  std::string all;
  for (int row = 0; row < 7; ++row) all += page_test::Row(row) + "|" + page_test::Looks(row) + "\n";
  return all;
}

// The stations both plan pages' databases start from, around the aircraft at
// 47N 122W: "ABC" as a VOR 12 km and an NDB 40 km north, VOA 60 NM east.
PageDatabase AbcStations();

// A "Point.n" value as the file holds it.
std::string PointLine(int type, const char* ident, double lat, double lon);
// Section FPL.n of the memory file, key by key ("" when absent).
std::string FileValue(int plan, const std::string& key);
// The section's points in order, as far as PointsCount says.
std::vector<std::string> FilePoints(int plan);

// The SUP page's create form as the FPL and direct-to pages see it: the
// identifier it was asked for, the waypoint it answers with (none: cancelled)
// and the ENT keys that reached the right side's SUP row.
struct CreateFormSpy {
  std::string askedFor;
  const WaypointRecord* made = nullptr;
  int rightEnts = 0;
};
extern CreateFormSpy createFormSpy;
// Puts the spy in the neighbour links and in the SUP row of the page table.
void InstallCreateFormSpy();

class PlanPageTest : public wpt_test::WaypointPageTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  static void Press(int key) { page_test::Press(key); }
  // A device tick with no key, as after the navigator thread's wait.
  static void Tick();
  static void PressTimes(int key, int times) {
    for (int i = 0; i < times; ++i) page_test::Press(key);
  }
  // The left outer knob until the kind is shown.
  void ShowLeft(int kind);
  // The identifier typed from the entry column on, one character after the
  // other: the inner knob the shorter way round the entry cycle to each
  // character, the outer knob to the next column. row: the entry row.
  static void TypeIdent(int row, int firstColumn, const char* ident);
  // The identifier typed on the FPL page's cursor row (its first step inserts the entry slot).
  static void TypeOnFpl(const char* ident);
  // Plan n of the memory file before the start of operation, from records of the database.
  static void SavePlanBefore(int plan, const std::vector<std::pair<int, const PointRecord*>>& points);
};

}  // namespace plan_test
