// The export table's rows, the texts and lines of a missing export, and the
// client library chosen for each simulator build.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Lib/FSX/SimConnectExports.h"

namespace fsx = nebra::lib::fsx;

namespace {

struct RowCase {
  int row;
  const char* name;
};

// Spot checks the ten rows the wrapper calls and three others, row 71 being the last.
TEST(SimConnectExportsTest, RowsOfTheCalledExportsAndTheEnds) {
  const RowCase cases[] = {
      {0, "SimConnect_MapClientEventToSimEvent"}, {3, "SimConnect_AddClientEventToNotificationGroup"},
      {4, "SimConnect_RemoveClientEvent"},        {5, "SimConnect_SetNotificationGroupPriority"},
      {44, "SimConnect_Close"},                   {47, "SimConnect_Open"},
      {49, "SimConnect_GetNextDispatch"},         {53, "SimConnect_MenuAddItem"},
      {54, "SimConnect_MenuDeleteItem"},          {55, "SimConnect_MenuAddSubItem"},
      {23, "SimConnect_WeatherRequestObservationAtNearestStation"},
      {66, "SimConnect_FlightSave"},              {71, "SimConnect_RequestFacilitiesList"},
  };
  // A guard before the name table is indexed by fixed rows.
  ASSERT_EQ(fsx::SIMCONNECT_EXPORT_COUNT, 72);
  for (const RowCase& c : cases) EXPECT_STREQ(fsx::SIMCONNECT_EXPORT_NAMES[c.row], c.name) << "row " << c.row;
  // The enum values match the rows whose names were checked above.
  EXPECT_EQ(fsx::SC_ROW_Open, 47);
  EXPECT_EQ(fsx::SC_ROW_Close, 44);
  EXPECT_EQ(fsx::SC_ROW_GetNextDispatch, 49);
}

// Every name starts with "SimConnect_", which MissingExportMessage relies on when it skips 11
// characters. 72 distinct names means no row repeats another.
TEST(SimConnectExportsTest, NamesAreDistinctAndPrefixed) {
  std::set<std::string> names;
  for (const char* name : fsx::SIMCONNECT_EXPORT_NAMES) {
    EXPECT_EQ(std::string(name).rfind("SimConnect_", 0), 0u) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 72u);
}

struct MissingCase {
  int row;
  const char* text;  // message before the tabs
  int tabs;
  int line;
};

// Row 3 has 58 characters: (58 + 2) / 4 = 15, so 2 tabs. Row 23's 66 characters give 17 and no
// tabs. Each line is 209 plus the row.
TEST(SimConnectExportsTest, MissingExportMessageAndLine) {
  const MissingCase cases[] = {
      {47, "Could not load SimConnectOpen", 10, 256},
      {44, "Could not load SimConnectClose", 9, 253},
      {3, "Could not load SimConnectAddClientEventToNotificationGroup", 2, 212},
      {23, "Could not load SimConnectWeatherRequestObservationAtNearestStation", 0, 232},
      {66, "Could not load SimConnectFlightSave", 8, 275},
      {0, "Could not load SimConnectMapClientEventToSimEvent", 5, 209},
      {71, "Could not load SimConnectRequestFacilitiesList", 5, 280},
  };
  for (const MissingCase& c : cases) {
    EXPECT_EQ(fsx::MissingExportMessage(c.row), std::string(c.text) + std::string(c.tabs, '\t')) << c.row;
    EXPECT_EQ(fsx::MissingExportLine(c.row), c.line) << c.row;
  }
}

TEST(SimConnectExportsTest, EveryRowPadsToTheSameTabColumn) {
  for (int row = 0; row < fsx::SIMCONNECT_EXPORT_COUNT; ++row) {
    // 11 is the length of "SimConnect_", so this rebuilds the message text before its tabs.
    std::string text = "Could not load SimConnect" + std::string(fsx::SIMCONNECT_EXPORT_NAMES[row] + 11);
    int tabs = 17 - static_cast<int>((text.size() + 2) / 4);
    // The table holds no name long enough to push the count below zero.
    ASSERT_GE(tabs, 0) << row;
    EXPECT_EQ(fsx::MissingExportMessage(row), text + std::string(tabs, '\t')) << row;
    EXPECT_EQ(fsx::MissingExportLine(row), 209 + row);
  }
}

struct BuildCase {
  unsigned build;
  const char* path;
};

// Covers each listed build and its neighbours one above and below, plus 0, 1 and 65535; only exact
// matches leave the default.
TEST(SimConnectExportsTest, ClientLibraryByBuild) {
  const BuildCase cases[] = {
      {60905, "gauges/sc_rtm.dll"}, {60904, "gauges/sc_sp1.dll"}, {60906, "gauges/sc_sp1.dll"},
      {61355, "gauges/sc_sp1.dll"}, {61357, "gauges/sc_sp1.dll"}, {61354, "gauges/sc_sp1.dll"},
      {61356, "gauges/sc_sp1.dll"}, {61358, "gauges/sc_sp1.dll"}, {61472, "gauges/sc_acc.dll"},
      {61637, "gauges/sc_acc.dll"}, {61471, "gauges/sc_sp1.dll"}, {61473, "gauges/sc_sp1.dll"},
      {61636, "gauges/sc_sp1.dll"}, {61638, "gauges/sc_sp1.dll"}, {0, "gauges/sc_sp1.dll"},
      {1, "gauges/sc_sp1.dll"},     {65535, "gauges/sc_sp1.dll"},
  };
  for (const BuildCase& c : cases)
    EXPECT_STREQ(fsx::ClientDllForBuild(static_cast<uint16_t>(c.build)), c.path) << c.build;
}

}  // namespace
