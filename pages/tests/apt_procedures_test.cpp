// APT 7 through the dispatcher: the SID and STAR lists of an airport's
// procedure file, the cursor's walk over a list with its window, a procedure's
// runways and points, LOAD IN FPL into FPL 0, a block too big for the plan,
// and what shows without the setting or without procedures.
#include "pages/apt_procedures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "database/procedures.h"
#include "testing/procedure_fixture.h"
#include "engine/flight_plans.h"
#include "engine/procedure_block.h"
#include "pages/tests/waypoint_page_fixture.h"
#include "shell/status_line.h"

namespace wpt_test {
namespace {

using page_test::Step;

constexpr int ONEXT = KEY_RIGHT_OUTER_NEXT;
constexpr int OPREV = KEY_RIGHT_OUTER_PREV;
constexpr int INEXT = KEY_RIGHT_INNER_NEXT;
constexpr int ENT = KEY_ENT;
using page_test::LOOK;
constexpr int HALF = 11;
constexpr const char* FOLDER = "C:\\sim\\ZELTAR\\";

void* Calloc(size_t bytes) { return std::calloc(1, bytes ? bytes : 1); }
const DbAllocator HEAP = {Calloc, std::free};

// KSEA: five SIDs (one of them with two runways), one STAR for 16L whose
// runway end is found, a SID without points, a SID of ten points.
std::string KseaFile() {
  std::string text =
      "[KSEA_SIDS]\nCount=7\n"
      "[KSEA_SID_000]\nId=ZELTR1\nRNW=16L\n"
      "Point00=Name=[HOVOS] Lat=[47.407219] Lon=[-122.318342]\n"
      "Point01=Name=[OTLIE] Lat=[47.397833] Lon=[-122.311556]\n"
      "[KSEA_SID_001]\nId=ZELTR1\nRNW=34R\n"
      "Point00=Name=[CUSBU] Lat=[47.498522] Lon=[-122.317564]\n"
      "[KSEA_SID_002]\nId=ALPHA1\nRNW=16R\nPoint00=Name=[AAA] Lat=[47.1] Lon=[-122.1]\n"
      "[KSEA_SID_003]\nId=BRAVO22\nRNW=16R\n"
      "[KSEA_SID_004]\nId=CHRLY3\nRNW=16R\nPoint00=Name=[CCC] Lat=[47.2] Lon=[-122.2]\n"
      "[KSEA_SID_005]\nId=DELTA4\nRNW=16R\n";
  for (int n = 0; n < 10; ++n)
    text += "Point0" + std::to_string(n) + "=Name=[D" + std::to_string(n) + "] Lat=[47." + std::to_string(n) +
            "] Lon=[-122.5]\n";
  text += "[KSEA_SID_006]\nRNW=16R\n"   // no Id: left out
          "[KSEA_STARS]\nCount=1\n"
          "[KSEA_STAR_000]\nId=GAUGE34\nRNW=16L\n"
          "Point00=Name=[KWILA] Lat=[47.483489] Lon=[-122.258044]\n"
          "Point01=Name=[DUANE] Lat=[47.446372] Lon=[-122.231919]\n";
  return text;
}

PageDatabase ProcedureDatabase() {
  PageDatabase db;
  db.airports = {Airport("KSEA", 47.45, -122.31), Airport("KXYZ", 47.6, -122.0)};
  db.parts.resize(2);
  RunwayRecord r16l = Runway("16L", "34R", 3600.0f, "HRD");
  r16l.primaryNumber = 16, r16l.primarySide = 1, r16l.secondaryNumber = 34, r16l.secondarySide = 2;
  r16l.endALat = 47.4638, r16l.endALon = -122.3078, r16l.endBLat = 47.4312, r16l.endBLon = -122.3080;
  RunwayRecord r16r = Runway("16R", "34L", 2600.0f, "HRD");
  r16r.primaryNumber = 16, r16r.primarySide = 2, r16r.secondaryNumber = 34, r16r.secondarySide = 1;
  db.parts[0].runways = {r16l, r16r};
  db.parts[1].runways = {Runway("09", "27", 2000.0f, "HRD")};
  return db;
}

PointRecord W = {"WWWWW", -121.0, 47.0};
PointRecord B = {"KBBB", -120.0, 47.0};

class Apt7Test : public WaypointPageTest {
 protected:
  PageDatabase db = ProcedureDatabase();
  void SetUp() override {
    WaypointPageTest::SetUp();
    apt7 = Apt7State{};
    procedurePoints = ProcedurePointTables{};
    procedureCopies = ProcedureCopies{};
    flightPlans = FlightPlanState{};
    MemoryFiles() = MemoryProcedureFiles{};
    MemoryFiles().files["C:\\sim\\ZELTAR\\SID_STAR\\ZLT_sid_star_KS.dat"] = KseaFile();
    MemoryFiles().files["C:\\sim\\ZELTAR\\SID_STAR\\ZLT_sid_star_KX.dat"] =
        "[KXYZ_SIDS]\nCount=1\n[KXYZ_SID_000]\nId=ONLY1\nRNW=9\nPoint00=Name=[X] Lat=[47] Lon=[-122]\n";
    SetProcedureSource(ProcedureStore{ReadMemoryProfile}, HEAP, FOLDER);
    page_test::SetSetting("ZELTAR", "SIDSTAR", "1");
    PlaceAircraft(47.45, -122.31);
  }
  void TearDown() override {
    for (AirportRecord& a : db.airports) FreeProcedureLists(&a, HEAP);
    SetProcedureSource(ProcedureStore{}, DbAllocator{}, "");
    flightPlans = FlightPlanState{};
    apt7 = Apt7State{};
    WaypointPageTest::TearDown();
  }
  // Operation with FPL 0 [KSEA, W, B], the APT page on APT 7 of KSEA.
  void StartOnApt7() {
    StartWith(db);
    page_test::SetClockMs(20000);   // past any temporary text of the start
    FlightPlan& plan = Fpl0();
    const PointRecord* records[] = {&db.airports[0].head, &W, &B};
    for (int i = 0; i < 3; ++i) plan.slots[i] = PlanSlot{WPT_APT, records[i], 0.0, 0.0, 0.0, 0.0, {}};
    plan.count = 3;
    for (int i = 0; i < 12 && RightName().substr(3) != "+7"; ++i) Press(INEXT);
    ASSERT_EQ(RightName(), "APT+7");
  }
  // The cursor on and along KSEA into the list.
  void CursorIntoList() {
    Press(KEY_RIGHT_CRSR);
    for (int i = 0; i < 4; ++i) Press(ONEXT);
  }
  static std::vector<std::string> Fpl0Slots() {
    std::vector<std::string> out;
    const FlightPlan& plan = Fpl0();
    for (int i = 0; i < plan.count; ++i) {
      const PlanSlot& s = plan.slots[i];
      out.push_back(IsHeaderSlot(s) ? std::string("[") + s.headerText + "]" : s.record ? s.record->ident : "-");
    }
    return out;
  }
  static void Steps(const std::vector<Step>& steps) { page_test::RunSteps(Press, steps, HALF); }
};
using Texts = std::vector<std::string>;

TEST_F(Apt7Test, SidListWithItsWindowAndLastEntry) {
  StartOnApt7();
  EXPECT_EQ(RightRows(), (Texts{" KSEA      ", "SELECT SID ", " 1 ALPHA1  ", " 2 BRAVO2  ", " 3 CHRLY3  ",
                                " 5 ZELTR1  "}));
  Press(INEXT);   // the STAR list, still APT 7
  EXPECT_EQ(RightRows(), (Texts{" KSEA      ", "SELECT STAR", " 1 GAUGE3  ", "           ", "           ",
                                "           "}));
  EXPECT_EQ(RightName(), "APT+7");
  Press(INEXT);
  EXPECT_EQ(RightName(), "APT 1");
  Press(KEY_RIGHT_INNER_PREV);   // backward onto APT 7: the list shown last
  EXPECT_EQ(Right(1), "SELECT STAR");
  Press(KEY_RIGHT_INNER_PREV);
  EXPECT_EQ(Right(1), "SELECT SID ");
}

TEST_F(Apt7Test, CursorWalksTheListScrollsAndChoosesAProcedureRunwayAndPoints) {
  StartOnApt7();
  Press(KEY_RIGHT_CRSR);
  Steps({
      {ONEXT, 6, 18, "CRSR ", "IIII."},
      {ONEXT, 0, 12, " KSEA      ", nullptr},
      {ONEXT, 0, 12, nullptr, nullptr},
      {ONEXT, 2, 12, " 1 ALPHA1  ", "XXXXXXXXXXX"},   // past the ident: into the list
      {ONEXT, 3, 12, " 2 BRAVO2  ", "XXXXXXXXXXX"},
      {ONEXT, 4, 12, " 3 CHRLY3  ", "XXXXXXXXXXX"},
      {ONEXT, 4, 12, " 4 DELTA4  ", "XXXXXXXXXXX"},   // the window scrolls
      {LOOK, 2, 12, " 2 BRAVO2  ", "..........."},
      {ONEXT, 5, 12, " 5 ZELTR1  ", "XXXXXXXXXXX"},   // the last entry
      {ONEXT, 5, 12, " 5 ZELTR1  ", "XXXXXXXXXXX"},   // nothing further
      {OPREV, 4, 12, " 4 DELTA4  ", "XXXXXXXXXXX"},
      {ONEXT, 5, 12, " 5 ZELTR1  ", "XXXXXXXXXXX"},
      {ENT, 0, 12, "ZELTR1-SID ", nullptr},            // its runways
      {LOOK, 1, 12, "RUNWAY     ", nullptr},
      {LOOK, 2, 12, " 1 RW16L   ", "XXXXXXXXXXX"},
      {LOOK, 3, 12, " 2 RW34R   ", "..........."},
      {LOOK, 5, 12, "           ", nullptr},
      {ENT, 0, 12, "ZELTR1-SID ", nullptr},            // the points of 16L
      {LOOK, 1, 12, " 1 HOVOS   ", "XXXXXXXXXXX"},
      {LOOK, 2, 12, " 2 OTLIE   ", "..........."},
      {LOOK, 3, 12, "LOAD IN FPL", "..........."},
      {LOOK, 4, 12, "           ", nullptr},
      {ENT, 1, 12, " 1 HOVOS   ", "XXXXXXXXXXX"},   // LOAD not chosen yet: nothing
      {ONEXT, 2, 12, " 2 OTLIE   ", "XXXXXXXXXXX"},
      {ONEXT, 3, 12, "LOAD IN FPL", "XXXXXXXXXXX"},   // armed
      {LOOK, 2, 12, nullptr, "..........."},
      {ONEXT, 3, 12, "LOAD IN FPL", "XXXXXXXXXXX"},
  });
  EXPECT_EQ(Fpl0Slots(), (Texts{"KSEA", "WWWWW", "KBBB"}));
  Press(ENT);
  EXPECT_EQ(Fpl0Slots(), (Texts{"KSEA", "[ZELTR1-SID]", "HOVOS", "OTLIE", "WWWWW", "KBBB"}));
  // The cursor is off and APT 7 shows the names again.
  EXPECT_EQ(aptPageState.cursorOn, 0);
  EXPECT_EQ(RightName(), "APT+7");
  EXPECT_EQ(Right(1), "SELECT SID ");
  EXPECT_EQ(Right(5), " 5 ZELTR1  ");
  EXPECT_EQ(aptPageState.keyMask & KEY_ENT, 0);
}

TEST_F(Apt7Test, StarWithItsRunwayEndBeforeTheLastWaypoint) {
  StartOnApt7();
  Press(INEXT);   // STAR list
  CursorIntoList();
  Press(ENT);     // GAUGE34: runway 16L
  EXPECT_EQ(Right(0), "GAUGE3-STAR");
  Press(ENT);     // its points
  EXPECT_EQ(RightRows(), (Texts{"GAUGE3-STAR", " 1 KWILA   ", " 2 DUANE   ", "LOAD IN FPL", "           ",
                                "           "}));
  Press(ONEXT);
  Press(ONEXT);
  Press(ENT);
  EXPECT_EQ(Fpl0Slots(), (Texts{"KSEA", "WWWWW", "[GAUGE-STAR]", "KWILA", "DUANE", "RW16L", "KBBB"}));
  EXPECT_DOUBLE_EQ(Fpl0().slots[5].record->lat, 47.4638);
}

TEST_F(Apt7Test, PlanPointsStayAsLoadedWhileOtherProceduresAreBrowsed) {
  StartOnApt7();
  CursorIntoList();
  for (int i = 0; i < 4; ++i) Press(ONEXT);
  Press(ENT);   // ZELTR1
  Press(ENT);   // RW16L
  Press(ONEXT);
  Press(ONEXT);
  Press(ENT);   // loaded
  const PointRecord* hovos = Fpl0().slots[2].record;
  CursorIntoList();
  Press(ENT);   // ALPHA1
  Press(ENT);   // its one point AAA fills the SID table
  EXPECT_STREQ(SidPoint(0)->ident, "AAA");
  EXPECT_EQ(Fpl0Slots(), (Texts{"KSEA", "[ZELTR1-SID]", "HOVOS", "OTLIE", "WWWWW", "KBBB"}));
  EXPECT_EQ(Fpl0().slots[2].record, hovos);
  EXPECT_DOUBLE_EQ(hovos->lat, 47.407219);
}

TEST_F(Apt7Test, BlockTooBigForThePlanIsRefusedWhole) {
  StartOnApt7();
  FlightPlan& plan = Fpl0();
  for (int i = 3; i < 25; ++i) plan.slots[i] = PlanSlot{WPT_INT, &W, 0.0, 0.0, 0.0, 0.0, {}};
  plan.count = 25;
  CursorIntoList();
  Press(ONEXT);
  Press(ONEXT);
  Press(ONEXT);   // the window scrolls: DELTA4 on row 4
  ASSERT_EQ(Right(4), " 4 DELTA4  ");
  Press(ENT);     // DELTA4
  Press(ENT);     // RW16R: ten points
  EXPECT_EQ(Right(4), "10 D9      ");
  EXPECT_EQ(Right(5), "LOAD IN FPL");
  for (int i = 0; i < 12; ++i) Press(ONEXT);   // down the ten points to LOAD IN FPL
  ASSERT_EQ(RightLooks(5), "XXXXXXXXXXX");
  Press(ENT);
  EXPECT_EQ(plan.count, 25);
  EXPECT_EQ(plan.slots[1].record, &W);
  EXPECT_NE(page_test::Row(6).find(FPL_FULL_TEXT), std::string::npos) << page_test::Row(6);
}

TEST_F(Apt7Test, ProcedureWithoutPointsLoadsItsHeaderAlone) {
  StartOnApt7();
  CursorIntoList();
  Press(ONEXT);   // BRAVO22
  Press(ENT);
  Press(ENT);     // RW16R: no points
  EXPECT_EQ(RightRows(), (Texts{"BRAVO2-SID ", "LOAD IN FPL", "           ", "           ", "           ",
                                "           "}));
  Press(ONEXT);
  EXPECT_EQ(RightLooks(1), "XXXXXXXXXXX");
  Press(ENT);
  EXPECT_EQ(Fpl0Slots(), (Texts{"KSEA", "[BRAVO2-SID]", "WWWWW", "KBBB"}));
}

TEST_F(Apt7Test, CursorOffGivesTheNamesBack) {
  StartOnApt7();
  CursorIntoList();
  Press(ENT);   // ALPHA1's runways
  EXPECT_EQ(Right(2), " 1 RW16R   ");
  Press(KEY_RIGHT_CRSR);
  EXPECT_EQ(Right(1), "SELECT SID ");
  EXPECT_EQ(Right(2), " 1 ALPHA1  ");
  EXPECT_EQ(apt7.procState, APT7_CHOOSE_PROCEDURE);
}

// ENT on the message page while the APT cursor is on, in APT 7's runway list
// or in identifier entry: the nearest airport comes with the cursor off, the
// outer knob turns the page again, and APT 7 of KSEA shows its names.
TEST_F(Apt7Test, EntOnTheMessagePageTakesTheCursorOffBeforeTheNearestAirport) {
  for (const bool inList : {true, false}) {
    SCOPED_TRACE(inList ? "runway list" : "identifier entry");
    if (inList) {
      StartOnApt7();
      CursorIntoList();
      Press(ENT);
      ASSERT_EQ(Right(2), " 1 RW16R   ");
    } else {
      RestartWith(db);
      for (int i = 0; i < 12 && RightName().substr(3) != "+7"; ++i) Press(INEXT);
      Press(KEY_RIGHT_CRSR);
    }
    ASSERT_EQ(aptPageState.cursorOn, 1);
    Steps({
        {KEY_MSG, 0, 12, nullptr, nullptr},
        {ENT, 0, 12, " KSEA  NR 1", nullptr},
        {LOOK, 0, 12, " KSEA  NR 1", ".......FFFF"},   // NR flashes, no cursor cell
        {LOOK, 6, 18, nullptr, "....."},                 // no CRSR
        {ONEXT, 6, 18, "VOR  ", nullptr},                // the outer knob turns the page
        {OPREV, 0, 12, " KSEA  NR 1", nullptr},
    });
    EXPECT_EQ(aptPageState.cursorOn, 0);
    EXPECT_EQ(aptPageState.keyMask, APT_MEMBER.idleMask);
    Press(KEY_RIGHT_PULL);   // out of the nearest list, onto APT 7 of KSEA
    Press(KEY_RIGHT_PULL);
    for (int i = 0; i < 12 && RightName().substr(3) != "+7"; ++i) Press(INEXT);
    EXPECT_EQ(RightRows(), (Texts{" KSEA      ", "SELECT SID ", " 1 ALPHA1  ", " 2 BRAVO2  ", " 3 CHRLY3  ",
                                  " 5 ZELTR1  "}));
    EXPECT_EQ(apt7.procState, APT7_CHOOSE_PROCEDURE);
  }
}

TEST_F(Apt7Test, WithoutTheSettingNoListAndNoWayIn) {
  page_test::SetSetting("ZELTAR", "SIDSTAR", "");
  StartWith(db);
  for (int i = 0; i < 12 && RightName() != "APT 7"; ++i) Press(INEXT);
  ASSERT_EQ(RightName(), "APT 7");   // no "+": the lists are not offered
  EXPECT_EQ(RightRows(), (Texts{" KSEA      ", "NO SID/STAR", "FOR THIS   ", "AIRPORT    ", "IN DATABASE",
                                "           "}));
  CursorIntoList();
  Press(ONEXT);
  EXPECT_EQ(aptPageState.cursorRow, 0);
  EXPECT_EQ(aptPageState.keyMask & KEY_ENT, 0);
  Press(KEY_RIGHT_CRSR);
  Press(INEXT);   // one step on to APT 1
  EXPECT_EQ(RightName(), "APT 1");
}

TEST_F(Apt7Test, AirportWithSidsOnlyPassesApt7InOneStep) {
  PlaceAircraft(47.6, -122.0);   // KXYZ nearest
  StartWith(db);
  for (int i = 0; i < 12 && RightName() != "APT 7"; ++i) Press(INEXT);
  ASSERT_EQ(Right(0), " KXYZ      ");
  EXPECT_EQ(Right(1), "SELECT SID ");
  EXPECT_EQ(Right(2), " 1 ONLY1   ");
  Press(INEXT);
  EXPECT_EQ(RightName(), "APT 1");
  Press(KEY_RIGHT_INNER_PREV);
  EXPECT_EQ(Right(1), "SELECT SID ");
}

}  // namespace
}  // namespace wpt_test
