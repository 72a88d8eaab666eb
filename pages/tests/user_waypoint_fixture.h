// The user-waypoint pages' tests: the waypoint pages' fixture with the user
// slots loaded from users.dat at every start of operation, users.dat and
// fpls.dat in memory (or, on Windows, the files themselves), spies in the
// left FPL and direct-to rows, and helpers that type on the SUP page and its
// form the way a pilot turns the knobs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/flight_plans.h"
#include "pages/create_waypoint_form.h"
#include "pages/sup_page.h"
#include "pages/tests/waypoint_page_fixture.h"
#include "pages/user_waypoint_page.h"

namespace wpt_test {

// users.dat as the slots' values; fpls.dat as sections of keys.
struct MemoryFiles {
  std::map<int, std::string> users;
  std::map<int, std::map<std::string, std::string>> plans;
  bool failUserWrites = false;
  int userWrites = 0;
};
// The files of the running test, emptied by each SetUp.
MemoryFiles& Files();

// What a spy in a left row saw of PAGE_WAYPOINT_CREATED.
struct HandOverSpy {
  int fplCreated = 0;                        // PAGE_WAYPOINT_CREATED to the FPL row
  int directToCreated = 0;                   // ... to the direct-to page
  std::vector<std::string> received;         // CurrentSup's identifier at each hand-over
};
// The spy of the running test, emptied by each SetUp.
HandOverSpy& Spy();

class UserWaypointTest : public WaypointPageTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // users.dat's value of a slot, "<absent>" when the key was never written.
  static std::string UsersLine(int slot);
  // A key of fpls.dat's section "FPL.n", "<absent>" when never written.
  static std::string PlanLine(int plan, const char* key);
  // Writes a users.dat value before the next load.
  static void PutUsersLine(int slot, const std::string& value);

  // The SUP page with the cursor on the ident field, the text typed, then the
  // outer knob on to USER POS? (row 4) or PRES POS? (row 5).
  void TypeIdentOnSup(const std::string& ident);
  void CursorToPromptRow(int row);
  // One editable cell stepped from its dash: digits and two-digit fields by
  // value, a hemisphere by its letter; then the outer knob to the next cell.
  void StepCellTo(int row, int value);
  void StepHemisphereTo(char letter);
  // One of the LAT and LON rows typed whole from the cursor on it, as
  // "N 45 00 50", and taken with ENT.
  void EnterCoordinate(int row, const std::string& text);
  // The LAT and LON rows typed whole, as "N 45 00 50" and "W 122 15 00".
  void EnterLatLon(const std::string& lat, const std::string& lon);
  // REF typed letter by letter (completion may run ahead), radial and distance in tenths.
  void EnterReference(const std::string& ref);
  void EnterRadialDistance(int radialTenths, int distanceTenths);

  // An identifier typed on the left side from firstColumn of row: the inner
  // knob forward to each character, the outer knob to the next cell.
  void TypeOnLeft(int row, int firstColumn, const std::string& ident);
  // Left rows that record the hand-over; the module's rows come back after the test.
  static void SpyOnLeftPages();
};

}  // namespace wpt_test
