// "fpls.dat" in a data folder under Windows' private-profile functions: the
// plans read at every database load and emptied at its free, power cycles
// that leave the file byte for byte, a save that replaces the file whole or
// not at all, and numbers written the same under another locale.
#include "engine/navigation.h"
#include "engine/plan_edits.h"
#include "engine/plan_file_store.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "database/database_life.h"
#include "database/db_heap.h"
#include "database/user_waypoints.h"
#include "engine/active_leg.h"
#include "engine/flight_plans.h"
#include "engine/leg_sequencing.h"
#include "shell/database_events.h"
#include "shell/message_queue.h"
#include "shell/module_wiring.h"
#include "shell/page_table.h"
#include "shell/text_screen.h"
#include "testing/engine_world.h"
#include "testing/files.h"

namespace {

constexpr const char* ROOT = ".\\fplroot\\";
constexpr const char* DATA = ".\\fplroot\\ZELTAR\\";
const std::string PLANS = std::string(DATA) + "fpls.dat";

using test_files::ReadWholeFile;
using test_files::WriteWholeFile;

const char* FILES[DB_FILE_COUNT] = {
    "Lon=[8.500000] Lat=[50.000000] ICAO_ID=[FFM] Type=[1] REGION_ID=[ED] APT_ID=[0] FREQ=[00350000] "
    "NAME=[ffm]\r\n00000001\r\n",
    "Lon=[8.600000] Lat=[-0.000000] FREQ=[114200000] TYPE=[3] ICAO_ID=[FFV] Alt=[0.0] REG_ID=[ED] "
    "APT_ID=[0] NAME=[frankfurt] DME=[YES] MV=[2.00]\r\n00000001\r\n",
    "Lon=[-8.570000] Lat=[50.030000] Alt=[111.0] ICAO_ID=[EDDF] NAME=[frankfurt] CITY=[] COUNTRY=[] "
    "MV=[0.00]\r\nRNWS=[0] COMS=[0]\r\n00000001\r\n",
    "Lon=[8.400000] Lat=[49.900000] ICAO_ID=[WPT01] REG_ID=[ED] APT_ID=[0] TYPE=[1] ROUTES=[0] "
    "SUB_TYPE=[WPT]\r\n00000001\r\n",
    "00000000\r\n",
};

// FPL 0 of three points, FPL 3 whose airport moved, FPL 4 with a point too many.
const char* PLAN_FILE =
    "[FPL.0]\r\n"
    "Point.0=TYPE=[0] ICAO_ID=[FFM] Lat=[50.000000] Lon=[8.500000]\r\n"
    "Point.1=TYPE=[1] ICAO_ID=[FFV] Lat=[-0.000000] Lon=[8.600000]\r\n"
    "Point.2=TYPE=[2] ICAO_ID=[EDDF] Lat=[50.030000] Lon=[-8.570000]\r\n"
    "PointsCount=3\r\n"
    "[FPL.3]\r\n"
    "Point.0=TYPE=[3] ICAO_ID=[WPT01] Lat=[49.900000] Lon=[8.400000]\r\n"
    "Point.1=TYPE=[2] ICAO_ID=[EDDF] Lat=[50.040000] Lon=[-8.570000]\r\n"
    "PointsCount=2\r\n"
    "[FPL.4]\r\n"
    "Point.0=TYPE=[3] ICAO_ID=[WPT01] Lat=[49.900000] Lon=[8.400000]\r\n"
    "PointsCount=31\r\n";

class PlanFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    TextScreen::CreateDisplayLock();   // the pages told of the load and free take it
    DbHeapCreate();
    TextScreen::CreateDisplayLock();   // the APT page's PAGE_INIT takes it, as in the module
    CreateDirectoryA(".\\fplroot", nullptr);
    CreateDirectoryA(DATA, nullptr);
    for (int k = 0; k < DB_FILE_COUNT; ++k) WriteWholeFile(std::string(DATA) + DB_FILE_NAMES[k], FILES[k]);
    DeleteFileA((std::string(DATA) + "users.dat").c_str());
    RemoveDirectoryA((PLANS + ".new").c_str());
    WriteWholeFile(PLANS, PLAN_FILE);
    WireModule();   // the plans' file and the FPL page's row among the rest
    ResetActiveLeg();
    sequencing = SequencingState{};
    ASSERT_EQ(PrepareDatabaseFiles(ROOT), DB_READY);
  }
  void TearDown() override {
    FreeDatabaseThenResetPages();
    ClearBothLegs();
    planFileStore = DEFAULT_PLAN_FILE_STORE;
    messageQueue.texts.clear();
    RemoveDirectoryA((PLANS + ".new").c_str());
    TextScreen::DeleteDisplayLock();
  }
};

TEST_F(PlanFolder, EveryLoadReadsThePlansAndPowerCyclesWriteNothing) {
  for (int cycle = 0; cycle < 2; ++cycle) {
    LoadDatabaseThenInitPages(ROOT);
    EXPECT_EQ(PlanIdents(Fpl0()), "FFM FFV EDDF") << cycle;
    EXPECT_EQ(Fpl0().slots[1].slotType, WPT_VOR);
    EXPECT_EQ(PlanIdents(flightPlans.plans[3]), "-") << cycle;   // the airport moved
    EXPECT_EQ(PlanIdents(flightPlans.plans[4]), "-") << cycle;   // 31 points
    for (int tick = 0; tick < 3; ++tick) {
      UpdateNavigation();
      UpdateFpl0Distances();
    }
    ASSERT_NE(GetActiveLeg(), nullptr);
    EXPECT_STREQ(GetActiveLeg()->toIdent->ident, "FFV");
    FreeDatabaseThenResetPages();
    ClearBothLegs();
    EXPECT_EQ(Fpl0().count, 0);
  }
  EXPECT_EQ(ReadWholeFile(PLANS), PLAN_FILE);
}

TEST_F(PlanFolder, ASaveReplacesTheSectionWholeOrLeavesTheFile) {
  LoadDatabaseThenInitPages(ROOT);
  RemovePlanSlot(Fpl0(), 1);
  ASSERT_TRUE(SaveFlightPlan(Fpl0(), 0));
  const std::string saved = ReadWholeFile(PLANS);
  EXPECT_NE(saved.find("[FPL.0]\r\n"
                       "Point.0=TYPE=[0] ICAO_ID=[FFM] Lat=[50.000000] Lon=[8.500000]\r\n"
                       "Point.1=TYPE=[2] ICAO_ID=[EDDF] Lat=[50.030000] Lon=[-8.570000]\r\n"
                       "Point.2=TYPE=[2] ICAO_ID=[EDDF] Lat=[50.030000] Lon=[-8.570000]\r\n"
                       "PointsCount=2\r\n"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("PointsCount=31"), std::string::npos);   // the other sections as they were
  // A copy that cannot be made: the file stays as it is.
  ASSERT_TRUE(CreateDirectoryA((PLANS + ".new").c_str(), nullptr));
  RemovePlanSlot(Fpl0(), 1);
  EXPECT_FALSE(SaveFlightPlan(Fpl0(), 0));
  EXPECT_EQ(ReadWholeFile(PLANS), saved);
  FreeDatabaseThenResetPages();
  LoadDatabaseThenInitPages(ROOT);
  EXPECT_EQ(PlanIdents(Fpl0()), "FFM EDDF");
}

TEST_F(PlanFolder, NumbersKeepTheirPointUnderAnotherLocale) {
  const std::string before = setlocale(LC_ALL, nullptr);
  if (!setlocale(LC_ALL, "German_Germany.1252")) GTEST_SKIP() << "no German locale here";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  LoadDatabaseThenInitPages(ROOT);
  FlightPlan& plan = flightPlans.plans[7];
  CopyPlan(plan, Fpl0());
  EXPECT_TRUE(SaveFlightPlan(plan, 7));
  FreeDatabaseThenResetPages();
  LoadDatabaseThenInitPages(ROOT);
  EXPECT_EQ(PlanIdents(flightPlans.plans[7]), "FFM FFV EDDF");
  setlocale(LC_ALL, before.c_str());
  EXPECT_STREQ(probe, "0,5");   // the locale did take the comma
  EXPECT_NE(ReadWholeFile(PLANS).find("Point.2=TYPE=[2] ICAO_ID=[EDDF] Lat=[50.030000] Lon=[-8.570000]"),
            std::string::npos);
}

}  // namespace
