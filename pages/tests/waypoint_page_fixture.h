// The waypoint pages' tests: a small database the module "loads" at the start
// of operation and frees at power-off, the aircraft placed by its simulator
// variables, and the right half of the presented screen read back.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "database/nearest_lists.h"
#include "database/spatial_index.h"
#include "testing/small_database.h"
#include "database/user_waypoints.h"
#include "engine/sim_vars.h"
#include "pages/apt_page.h"
#include "pages/int_page.h"
#include "pages/ndb_page.h"
#include "pages/vor_page.h"
#include "pages/waypoint_rows.h"
#include "shell/key_codes.h"
#include "shell/page_manager.h"
#include "testing/page_fixture.h"

namespace wpt_test {

constexpr char DEG = static_cast<char>(176);   // the screen's degree sign
// The text before, the degree sign, the text after.
inline std::string Deg(const char* before, const char* after) { return std::string(before) + DEG + after; }
// The same text kept for the test program's life, for the steps' plain texts.
const char* DegText(const char* before, const char* after);

// An airport with its runways and COMs held by the test.
struct AirportParts {
  std::vector<RunwayRecord> runways;
  std::vector<ComRecord> coms;
};

// A runway by its two end names ("27R"), length in m and surface text; the
// other fields as given, else 0.
inline RunwayRecord Runway(const char* primary, const char* secondary, float lengthM, const char* surface,
                           uint8_t pattern = 0, uint8_t lighting = 0, int32_t primaryIlsHz = 0,
                           int32_t secondaryIlsHz = 0) {
  RunwayRecord r = {};
  CopyText(r.primaryName, sizeof r.primaryName, primary);
  CopyText(r.secondaryName, sizeof r.secondaryName, secondary);
  CopyText(r.surface, sizeof r.surface, surface);
  r.lengthM = lengthM;
  r.pattern = pattern;
  r.lighting = lighting;
  r.primaryIlsFreqHz = primaryIlsHz;
  r.secondaryIlsFreqHz = secondaryIlsHz;
  return r;
}

// The database a test fills before the start of operation.
struct PageDatabase : SmallDatabase {
  std::vector<AirportParts> parts;   // by airport, same order
  // Gives each airport its parts (call once the vectors are final).
  void Attach() {
    for (size_t i = 0; i < airports.size() && i < parts.size(); ++i) {
      AirportRecord& a = airports[i];
      a.runwayCount = static_cast<int32_t>(parts[i].runways.size());
      a.runways = parts[i].runways.empty() ? nullptr : parts[i].runways.data();
      a.comCount = static_cast<int32_t>(parts[i].coms.size());
      a.coms = parts[i].coms.empty() ? nullptr : parts[i].coms.data();
    }
  }
};

// The database each load installs (null: the load installs none); StartWith
// sets it, a test may put its own.
PageDatabase*& CurrentDatabase();

// The aircraft at a position with a magnetic heading, standing still, variation 0.
inline void PlaceAircraft(double lat, double lon, double headingDeg = 0.0) {
  simVarTable.values[SIMVAR_LATITUDE] = lat / 360.0 * LATITUDE_UNIT_DIVISOR;
  simVarTable.values[SIMVAR_LONGITUDE] = lon / LONGITUDE_UNIT_TO_DEG;
  simVarTable.values[SIMVAR_MAG_HEADING] = headingDeg;
  simVarTable.values[SIMVAR_TRUE_HEADING] = headingDeg;
  simVarTable.values[SIMVAR_MAG_VAR] = 0.0;
  simVarTable.values[SIMVAR_VEL_NORTH] = 0.0;
  simVarTable.values[SIMVAR_VEL_EAST] = 0.0;
}

// The right half of a presented row (columns 12-22) and its looks.
inline std::string Right(int row) { return page_test::Row(row).substr(12); }
inline std::string RightLooks(int row) { return page_test::Looks(row).substr(12); }
inline std::string RightName() { return page_test::Row(6).substr(18); }

// Rows 0-5 of the right half, one string each.
inline std::vector<std::string> RightRows() {
  std::vector<std::string> rows;
  for (int row = 0; row < 6; ++row) rows.push_back(Right(row));
  return rows;
}

class WaypointPageTest : public page_test::PageFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Operation starts with the database of the test (db must be filled first).
  void StartWith(PageDatabase& database);
  // Power off and on again with another database.
  void RestartWith(PageDatabase& database);
  // Steps the right outer knob until the kind is shown.
  void ShowRight(int kind);
  static void Press(int key) { page_test::Press(key); }
};

}  // namespace wpt_test
