// The FPL page through the dispatcher: a plan typed in with the knobs and
// fpls.dat after each entry, FPL 0's view and marks around the active leg,
// the chooser, deletions of a waypoint, a procedure block and a plan, the
// stored plans' prompts, the entry slot, a full plan, the knob while a
// candidate waits or a question is asked, the simulator's plan asked for,
// the create form's answer and the rows the D/T pages read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/direct_to_target.h"
#include "engine/navigation.h"
#include "pages/tests/plan_page_fixture.h"
#include "shell/key_codes.h"
#include "shell/navigator_keys.h"
#include "shell/page_manager.h"
#include "shell/page_table.h"
#include "shell/status_line.h"
#include "testing/gps_plan.h"

namespace plan_test {
namespace {

using page_test::Row;

// W01-W12 northward from the aircraft at 47N 122W, "ABC" as a VOR 12 km and
// an NDB 40 km north, VOA far east, the airport KAAA, a user waypoint USR.
PageDatabase PlanDatabase() {
  PageDatabase db = AbcStations();
  db.airports = {Airport("KAAA", 46.9, -122.1)};
  for (int i = 1; i <= 12; ++i) {
    char ident[8];
    snprintf(ident, sizeof ident, "W%02d", i);
    db.intersections.push_back(Fix(ident, 47.0 + 0.1 * i, -122.0));
  }
  db.users[4] = Fix("USR", 47.05, -121.9, WPT_SUP);
  return db;
}

// The identifiers of a plan's slots, "-" for a slot without record, "H" a header.
std::string Idents(const FlightPlan& plan) {
  std::string text;
  for (int i = 0; i < plan.count; ++i) {
    if (!text.empty()) text += ' ';
    const PlanSlot& s = plan.slots[i];
    text += s.record ? s.record->ident : IsHeaderSlot(s) ? "H" : "-";
  }
  return text;
}

int EntAsked() { return statusLine.entPromptA; }
// A plan row without its marker column.
std::string Text(int row) { return Left(row).substr(1); }

class FplPage : public PlanPageTest {
 protected:
  PageDatabase db = PlanDatabase();
  const PointRecord* W(int n) const { return &navDatabase.intersections[n - 1].head; }
  std::string WLine(int n) const {
    char ident[8];
    snprintf(ident, sizeof ident, "W%02d", n);
    return PointLine(WPT_INT, ident, 47.0 + 0.1 * n, -122.0);
  }
  // Plan n of the file, before the start, of the intersections W<first>... .
  void SaveWs(int plan, std::vector<int> numbers) {
    std::vector<std::pair<int, const PointRecord*>> points;
    for (int n : numbers) points.push_back({WPT_INT, &db.intersections[n - 1].head});
    SavePlanBefore(plan, points);
  }
  void Start() {
    StartWith(db);
    ShowLeft(LEFT_FPL);
  }
  // FPL 0 of W01 with the cursor on its empty slot, ident typed and ENT: the
  // one match's page waits on the right for the next ENT.
  void WaitOnTypedAfterW01(const char* ident) {
    SaveWs(0, {1});
    Start();
    Press(KEY_LEFT_CRSR);
    Press(KEY_LEFT_OUTER_NEXT);
    TypeOnFpl(ident);
    Press(KEY_ENT);
  }
  // An identifier typed on the cursor row, shown with ENT and taken with ENT.
  void Enter(const char* ident) {
    TypeOnFpl(ident);
    Press(KEY_ENT);
    Press(KEY_ENT);
  }
  // FPL 0 as the test gives it, legs computed.
  static void SetFpl0(const std::vector<PlanSlot>& slots) {
    FlightPlan& plan = Fpl0();
    plan = FlightPlan{};
    for (const PlanSlot& s : slots) plan.slots[plan.count++] = s;
    ComputePlanLegs(plan);
  }
  static PlanSlot Slot(int type, const PointRecord* record, const char* header = "") {
    PlanSlot s = {};
    s.slotType = type;
    s.record = record;
    CopyText(s.headerText, sizeof s.headerText, header);
    return s;
  }
};

TEST_F(FplPage, APlanTypedWithTheKnobsIsSavedAtEachEntryAndComesBackAfterAPowerCycle) {
  Start();
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"           ", "  1:       ", "           ", "           ",
                                                  "           ", "           "}));
  EXPECT_EQ(LeftName(), "FPL 0");
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(LeftLooks(1), "....IIIII..");
  EXPECT_EQ(LeftName(), " CRSR");
  // The first step inserts the entry's slot and types 'A'; 'W' completes to W01.
  Press(KEY_LEFT_INNER_NEXT);   // "A" completes to ABC
  EXPECT_EQ(Left(1), "  1:ABC    ");
  EXPECT_EQ(Left(2), "  2:       ");
  TypeIdent(1, FPL_FIELD_FIRST_COLUMN, "W");
  EXPECT_EQ(Left(1), "  1:W01    ");
  EXPECT_EQ(LeftLooks(1), "....XIIII..");
  EXPECT_EQ(EntAsked(), 1);
  TypeIdent(1, FPL_FIELD_FIRST_COLUMN, "W01");
  EXPECT_EQ(LeftLooks(1), "....IIXII..");
  // ENT: the one match's page on the right, waiting; ENT again takes it.
  Press(KEY_ENT);
  EXPECT_EQ(wpt_test::RightName(), "INT  ");
  EXPECT_EQ(wpt_test::Right(0).substr(0, 4), " W01");
  EXPECT_EQ(LeftLooks(1), "....XXXXX..");
  EXPECT_EQ(PageManager::IsExclusive(), 1);
  EXPECT_EQ(memoryPlanFile.saves, 0);
  Press(KEY_ENT);
  EXPECT_EQ(PageManager::IsExclusive(), 0);
  EXPECT_EQ(Left(1), "  1:W01    ");
  EXPECT_EQ(Left(2), "  2:       ");
  EXPECT_EQ(LeftLooks(1), "...........");
  EXPECT_EQ(LeftLooks(2), "....IIIII..");
  EXPECT_EQ(FilePoints(0), (std::vector<std::string>{WLine(1)}));
  std::vector<std::string> expected = {WLine(1)};
  for (int n = 2; n <= 10; ++n) {
    char ident[8];
    snprintf(ident, sizeof ident, "W%02d", n);
    Enter(ident);
    expected.push_back(WLine(n));
    EXPECT_EQ(FilePoints(0), expected) << "after " << ident;
  }
  EXPECT_EQ(Idents(Fpl0()), "W01 W02 W03 W04 W05 W06 W07 W08 W09 W10 -");
  Press(KEY_LEFT_CRSR);   // leaving drops the entry slot
  EXPECT_EQ(Idents(Fpl0()), "W01 W02 W03 W04 W05 W06 W07 W08 W09 W10");
  const int saves = memoryPlanFile.saves;
  RestartWith(db);
  EXPECT_EQ(Idents(Fpl0()), "W01 W02 W03 W04 W05 W06 W07 W08 W09 W10");
  EXPECT_EQ(memoryPlanFile.saves, saves);
}

// Ten slots with the leg to slot 6 (W06 to W07): rows 0-4 slots 4-8, row 5
// the last, '{' on W06 and '}' on W07. Without a plan leg the rows start on
// row 1 from slot 0, row 5 still the last slot.
TEST_F(FplPage, Fpl0IsShownAroundTheActiveLegWithItsMarks) {
  SaveWs(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Start();
  sequencing.fromIndex = 5;
  Tick();   // the refresh draws, then the leg follows
  Tick();
  ASSERT_EQ(ActiveLegKind(), LEG_PLAN);
  ASSERT_EQ(flightPlans.planToIndex, 6);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"  5:W05    ", "{ 6:W06    ", "} 7:W07    ", "  8:W08    ",
                                                  "  9:W09    ", " 10:W10    "}));
  int kind = 0;
  const std::vector<std::pair<int, int>> rows = {{4, 1}, {5, 1}, {6, 6}, {7, 4}, {8, 4}, {9, 4}};
  for (int row = 0; row < 6; ++row) {
    PlanSlot* slot = FplSlotAtRow(row, &kind);
    ASSERT_NE(slot, nullptr) << row;
    EXPECT_EQ(slot, &Fpl0().slots[rows[row].first]) << row;
    EXPECT_EQ(kind, rows[row].second) << row;
  }
  // A direct-to elsewhere: no plan leg.
  directTo.target = Slot(WPT_VOR, &navDatabase.vors[1].head);
  directTo.fromSlot = Slot(-1, &directTo.fromPoint);
  ActivateLeg(&directTo.fromSlot, &directTo.target, LEG_DIRECT_TO);
  Tick();
  Tick();
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"           ", "  1:W01    ", "  2:W02    ", "  3:W03    ",
                                                  "  4:W04    ", " 10:W10    "}));
}

// The marks of a leg ending at the plan's last waypoint, which row 5 shows:
// the plan leg W09 to W10 gives '{' on W09 and '}' on W10; a direct-to W10
// from the present position then gives '>' on W10 and no mark on W09.
TEST_F(FplPage, TheLastWaypointOnRowFiveTakesTheLegsMark) {
  SaveWs(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Start();
  sequencing.fromIndex = 8;
  Tick();
  Tick();
  ASSERT_EQ(ActiveLegKind(), LEG_PLAN);
  auto markOf = [](const char* slotText) {
    for (const std::string& row : LeftRows())
      if (row.substr(1) == slotText) return row.substr(0, 1);
    return std::string("not shown");
  };
  EXPECT_EQ(Left(5), "}10:W10    ");
  EXPECT_EQ(markOf(" 9:W09    "), "{");
  directTo.target = Slot(WPT_INT, W(10));
  directTo.fromSlot = Slot(-1, &directTo.fromPoint);
  ActivateLeg(&directTo.fromSlot, &directTo.target, LEG_DIRECT_TO);
  Tick();
  Tick();
  ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);
  EXPECT_EQ(Left(5), ">10:W10    ");
  EXPECT_EQ(markOf(" 9:W09    "), " ");
}

// "ABC", a VOR and an NDB, typed on the entry slot after W01: CLR in the
// chooser cancels the entry and the screen is as before it, the file
// untouched; ENT on the second line takes the NDB.
TEST_F(FplPage, ASharedIdentifierGoesThroughTheChooserWhoseClrCancelsTheEntry) {
  SaveWs(0, {1});
  Start();
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_OUTER_NEXT);
  ASSERT_EQ(fplPage.cursorIndex, 1);
  const std::string before = ScreenWithLooks();
  const int saves = memoryPlanFile.saves;
  TypeOnFpl("ABC");
  Press(KEY_ENT);
  ASSERT_EQ(pageManager.chooserOpen, 1);
  EXPECT_EQ(Left(0), " ABC      2");
  EXPECT_EQ(Left(2), " 1 VOR  K7?");
  Press(KEY_CLR);
  EXPECT_EQ(pageManager.chooserOpen, 0);
  EXPECT_EQ(ScreenWithLooks(), before);
  EXPECT_EQ(Idents(Fpl0()), "W01 -");
  EXPECT_EQ(memoryPlanFile.saves, saves);

  TypeOnFpl("ABC");
  Press(KEY_ENT);
  Press(KEY_LEFT_OUTER_NEXT);
  Press(KEY_ENT);
  EXPECT_EQ(wpt_test::RightName(), "NDB  ");
  Press(KEY_ENT);
  EXPECT_EQ(Idents(Fpl0()), "W01 ABC -");
  EXPECT_EQ(Fpl0().slots[1].slotType, WPT_NDB);
  EXPECT_EQ(FilePoints(0), (std::vector<std::string>{WLine(1), PointLine(WPT_NDB, "ABC", 47.36, -122.0)}));
}

TEST_F(FplPage, AWaypointAndThePlanAreDeletedOnEntAndKeptOnClr) {
  SaveWs(0, {1, 2, 3});
  Start();
  sequencing.fromIndex = 2;
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_OUTER_NEXT);
  ASSERT_EQ(Text(2), " 2:W02    ");
  const int saves = memoryPlanFile.saves;
  Press(KEY_CLR);
  EXPECT_EQ(Left(2), "DEL W02  ? ");
  EXPECT_EQ(LeftLooks(2), "XXXXXXXXXX.");
  EXPECT_EQ(EntAsked(), 1);
  Press(KEY_LEFT_INNER_NEXT);   // no entry while the question is asked
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(Left(2), "DEL W02  ? ");
  Press(KEY_CLR);
  EXPECT_EQ(Text(2), " 2:W02    ");
  EXPECT_EQ(LeftLooks(2), "....IIIII..");
  EXPECT_EQ(EntAsked(), 0);
  EXPECT_EQ(memoryPlanFile.saves, saves);
  Press(KEY_CLR);
  Press(KEY_ENT);
  EXPECT_EQ(Idents(Fpl0()), "W01 W03");
  EXPECT_EQ(FilePoints(0), (std::vector<std::string>{WLine(1), WLine(3)}));
  EXPECT_EQ(Text(2), " 2:W03    ");
  EXPECT_EQ(LeftLooks(2), "....IIIII..");

  // The whole plan: CLR with the cursor off asks, CLR keeps it, ENT empties it.
  Press(KEY_LEFT_CRSR);
  Press(KEY_CLR);
  EXPECT_EQ(Left(0), "DELETE FPL?");
  EXPECT_EQ(LeftLooks(0), "XXXXXXXXXXX");
  EXPECT_EQ(LeftName(), " CRSR");
  Press(KEY_LEFT_INNER_NEXT);   // the knob is ignored while it is asked
  EXPECT_EQ(Left(0), "DELETE FPL?");
  EXPECT_EQ(fplPage.typing, 0);
  EXPECT_EQ(Idents(Fpl0()), "W01 W03");
  Press(KEY_CLR);
  EXPECT_EQ(Text(0), " 1:W01    ");   // the leg is active: the rows from row 0
  EXPECT_EQ(LeftName(), "FPL 0");
  Press(KEY_CLR);
  Press(KEY_ENT);
  EXPECT_EQ(Idents(Fpl0()), "-");
  EXPECT_EQ(FileValue(0, PLAN_COUNT_KEY), "0");
  EXPECT_EQ(sequencing.fromIndex, 0);   // a new plan typed next starts from its first leg
  Tick();
  EXPECT_EQ(Left(0), "           ");
  EXPECT_EQ(Left(1), "  1:       ");
}

// A SID block: the header asks "DEL ABCDE ?", ENT removes it with its points.
TEST_F(FplPage, AProcedureHeaderIsDeletedWithItsPoints) {
  SaveWs(0, {1, 2});
  Start();
  static PointRecord p1 = Point("P1", 47.15, -122.0);
  static PointRecord p2 = Point("P2", 47.17, -122.0);
  SetFpl0({Slot(WPT_INT, W(1)), Slot(SLOT_SID_HEADER, nullptr, "ABCDE-SID"), Slot(SLOT_PROCEDURE_POINT, &p1),
           Slot(SLOT_PROCEDURE_POINT, &p2), Slot(WPT_INT, W(2))});
  Tick();   // the leg W01 to P1 over the header
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"           ", "{ 1:W01    ", "|ABCDE-SID ", "} 2.P1     ",
                                                  "  3.P2     ", "  4:W02    "}));
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(LeftLooks(2), ".IIIIIIIIII");
  Press(KEY_CLR);
  EXPECT_EQ(Left(2), "DEL ABCDE ?");
  Press(KEY_ENT);
  EXPECT_EQ(Idents(Fpl0()), "W01 W02");
  EXPECT_EQ(FilePoints(0), (std::vector<std::string>{WLine(1), WLine(2)}));
  EXPECT_EQ(Text(2), " 2:W02    ");
  EXPECT_EQ(EntAsked(), 0);
}

// FPL 3 with a leg offers "USE? INVRT?", FPL 5 of one waypoint and an empty
// FPL 6 "LOAD FPL 0?"; each load or copy is saved and the page comes back to FPL 0.
TEST_F(FplPage, StoredPlansAreLoadedStraightOrInvertedAndFpl0IsCopiedIntoThem) {
  SaveWs(0, {5, 6});
  SaveWs(3, {1, 2, 3});
  SaveWs(5, {4});
  Start();
  PressTimes(KEY_LEFT_INNER_NEXT, 3);
  EXPECT_EQ(LeftName(), "FPL 3");
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"USE? INVRT?", "  1:W01    ", "  2:W02    ", "  3:W03    ",
                                                  "           ", "           "}));
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(LeftLooks(0), "XXXX.......");
  EXPECT_EQ(EntAsked(), 1);
  Press(KEY_ENT);
  EXPECT_EQ(Idents(Fpl0()), "W01 W02 W03");
  EXPECT_EQ(FilePoints(0), (std::vector<std::string>{WLine(1), WLine(2), WLine(3)}));
  EXPECT_EQ(LeftName(), "FPL 0");
  EXPECT_EQ(fplPage.cursorOn, 0);
  EXPECT_EQ(fplPage.shownPlan, 0);

  PressTimes(KEY_LEFT_INNER_NEXT, 3);
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(LeftLooks(0), "XXXXXXXXXXX");
  Press(KEY_ENT);
  EXPECT_EQ(Idents(Fpl0()), "W03 W02 W01");
  EXPECT_EQ(Idents(flightPlans.plans[3]), "W01 W02 W03");

  PressTimes(KEY_LEFT_INNER_NEXT, 5);
  EXPECT_EQ(Left(0), "LOAD FPL 0?");
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(LeftLooks(1), "....IIIII..");   // on the waypoint, not on the prompt
  Press(KEY_LEFT_OUTER_PREV);
  EXPECT_EQ(LeftLooks(0), "XXXXXXXXXXX");
  Press(KEY_ENT);
  EXPECT_EQ(Idents(flightPlans.plans[5]), "W03 W02 W01");
  EXPECT_EQ(FilePoints(5), (std::vector<std::string>{WLine(3), WLine(2), WLine(1)}));
  EXPECT_EQ(fplPage.cursorOn, 0);
  EXPECT_EQ(LeftName(), "FPL 5");

  // FPL 0 emptied, then copied into the empty FPL 6: an empty plan of one slot, never none.
  PressTimes(KEY_LEFT_INNER_PREV, 5);
  Press(KEY_CLR);
  Press(KEY_ENT);
  PressTimes(KEY_LEFT_INNER_NEXT, 6);
  EXPECT_EQ(LeftName(), "FPL 6");
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_OUTER_PREV);
  Press(KEY_ENT);
  EXPECT_EQ(flightPlans.plans[6].count, 1);
  EXPECT_EQ(FileValue(6, PLAN_COUNT_KEY), "0");
  Press(KEY_LEFT_CRSR);
  for (int key : {KEY_LEFT_OUTER_PREV, KEY_LEFT_OUTER_NEXT, KEY_LEFT_OUTER_NEXT, KEY_LEFT_INNER_NEXT, KEY_CLR})
    Press(key);
  EXPECT_EQ(fplPage.cursorIndex, 0);
}

// Down past the last slot an entry slot is appended; up off it, it goes; so
// does leaving cursor mode. A plan of eight scrolls with row 5 the last slot.
TEST_F(FplPage, TheEntrySlotComesAndGoesAndLongPlansScroll) {
  SaveWs(0, {1, 2, 3, 4, 5, 6, 7, 8});
  SaveWs(2, {1, 2});
  Start();
  PressTimes(KEY_LEFT_INNER_NEXT, 2);
  Press(KEY_LEFT_CRSR);         // on "USE?": the plan has a leg
  Press(KEY_LEFT_OUTER_NEXT);   // "INVRT?"
  Press(KEY_LEFT_OUTER_NEXT);   // slot 0
  Press(KEY_LEFT_OUTER_NEXT);
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(Idents(flightPlans.plans[2]), "W01 W02 -");
  EXPECT_EQ(Left(3), "  3:       ");
  EXPECT_EQ(LeftLooks(3), "....IIIII..");
  Press(KEY_LEFT_OUTER_NEXT);   // not from an empty slot
  EXPECT_EQ(fplPage.cursorIndex, 2);
  Press(KEY_LEFT_OUTER_PREV);
  EXPECT_EQ(Idents(flightPlans.plans[2]), "W01 W02");
  EXPECT_EQ(Left(3), "           ");
  EXPECT_EQ(LeftLooks(2), "....IIIII..");
  Press(KEY_LEFT_OUTER_NEXT);
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(Idents(flightPlans.plans[2]), "W01 W02");
  EXPECT_EQ(FilePoints(2), (std::vector<std::string>{WLine(1), WLine(2)}));

  PressTimes(KEY_LEFT_INNER_PREV, 2);
  Press(KEY_LEFT_CRSR);   // the leg W01-W02: the view from slot 0 on row 0
  ASSERT_EQ(fplPage.cursorIndex, 0);
  ASSERT_EQ(fplPage.cursorRow, 0);
  PressTimes(KEY_LEFT_OUTER_NEXT, 7);
  EXPECT_EQ(fplPage.cursorIndex, 7);
  EXPECT_EQ(fplPage.cursorRow, 5);
  EXPECT_EQ(Left(4), "  7:W07    ");
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"  4:W04    ", "  5:W05    ", "  6:W06    ", "  7:W07    ",
                                                  "  8:W08    ", "  9:       "}));
  EXPECT_EQ(LeftLooks(5), "....IIIII..");
  Press(KEY_LEFT_OUTER_PREV);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{"  3:W03    ", "  4:W04    ", "  5:W05    ", "  6:W06    ",
                                                  "  7:W07    ", "  8:W08    "}));
  EXPECT_EQ(LeftLooks(5), "....IIIII..");
  Press(KEY_LEFT_OUTER_PREV);
  EXPECT_EQ(fplPage.cursorRow, 4);
  EXPECT_EQ(LeftLooks(4), "....IIIII..");
}

// Thirty slots: the knob on a waypoint only says " FPL  FULL ", and so does
// ENT with the right page's waypoint; on the empty entry slot the entry is made in place.
TEST_F(FplPage, AFullPlanIsNeverOverwrittenButItsEntrySlotTakesAnEntry) {
  Start();
  std::vector<PlanSlot> slots;
  for (int i = 0; i < PLAN_MAX_SLOTS; ++i) slots.push_back(Slot(WPT_INT, W(1 + i % 12)));
  SetFpl0(slots);
  const std::string full = Idents(Fpl0());
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_INNER_NEXT);
  EXPECT_EQ(std::string(statusLine.text), " FPL  FULL ");
  EXPECT_EQ(fplPage.typing, 0);
  EXPECT_EQ(Idents(Fpl0()), full);
  ASSERT_EQ(PageManager::RightKind(), RIGHT_APT);   // KAAA on the right
  Press(KEY_ENT);
  EXPECT_EQ(Idents(Fpl0()), full);
  EXPECT_EQ(memoryPlanFile.saves, 0);

  slots.pop_back();
  SetFpl0(slots);
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_CRSR);
  PressTimes(KEY_LEFT_OUTER_NEXT, PLAN_MAX_SLOTS - 1);
  ASSERT_EQ(Fpl0().count, PLAN_MAX_SLOTS);
  ASSERT_EQ(fplPage.cursorIndex, PLAN_MAX_SLOTS - 1);
  statusLine.textOn = 0;
  Enter("VOA");
  EXPECT_EQ(Fpl0().count, PLAN_MAX_SLOTS);
  EXPECT_EQ(Fpl0().slots[PLAN_MAX_SLOTS - 1].record, &navDatabase.vors[1].head);
  EXPECT_EQ(Fpl0().slots[PLAN_MAX_SLOTS - 2].record, W(5));
  EXPECT_EQ(FilePoints(0).size(), static_cast<size_t>(PLAN_MAX_SLOTS));
  EXPECT_EQ(fplPage.cursorIndex, PLAN_MAX_SLOTS - 1);
}

// An entry typed into the 30th slot: once taken, its row shows as the cursor
// shows on any slot (the field inverse, nothing flashing), not as typing.
TEST_F(FplPage, TheLastSlotsEntryLosesItsTypingMarks) {
  Start();
  std::vector<PlanSlot> slots;
  for (int i = 0; i < PLAN_MAX_SLOTS - 1; ++i) slots.push_back(Slot(WPT_INT, W(1 + i % 12)));
  SetFpl0(slots);
  Press(KEY_LEFT_CRSR);
  PressTimes(KEY_LEFT_OUTER_NEXT, PLAN_MAX_SLOTS - 1);
  ASSERT_EQ(fplPage.cursorIndex, PLAN_MAX_SLOTS - 1);
  TypeOnFpl("VOA");
  const int row = fplPage.cursorRow;
  page_test::RunSteps(Press, {
      {KEY_ENT, row, 0, nullptr, "....XXXXX.."},   // VOA's page waits for ENT
      {KEY_ENT, row, 0, " 30:VOA    ", "....IIIII.."},
      {page_test::LOOK, 6, 0, " CRSR  FPL ", nullptr},
  }, 11);
  EXPECT_EQ(fplPage.typing, 0);
  EXPECT_EQ(Fpl0().slots[PLAN_MAX_SLOTS - 1].record, &navDatabase.vors[1].head);
}

// While a candidate's page waits for ENT neither knob changes what ENT takes.
TEST_F(FplPage, TheKnobsWaitWhileACandidateIsShown) {
  WaitOnTypedAfterW01("W02");
  const std::string waiting = Left(2);
  const std::string looks = LeftLooks(2);
  const int column = fplPage.typingColumn;
  for (int key : {KEY_LEFT_INNER_NEXT, KEY_LEFT_OUTER_PREV, KEY_LEFT_OUTER_PREV}) {
    Press(key);
    EXPECT_EQ(Left(2), waiting) << key;
    EXPECT_EQ(LeftLooks(2), looks) << key;
    EXPECT_EQ(fplPage.typingColumn, column) << key;
    EXPECT_EQ(fplPage.cursorIndex, 1) << key;
  }
  Press(KEY_ENT);
  EXPECT_EQ(Idents(Fpl0()), "W01 W02 -");
}

// CRSR while a candidate waits leaves cursor mode and gives the right side back.
TEST_F(FplPage, LeavingCursorModeWhileACandidateWaitsReleasesThePage) {
  WaitOnTypedAfterW01("W02");
  ASSERT_EQ(PageManager::IsExclusive(), 1);
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(PageManager::IsExclusive(), 0);
  EXPECT_EQ(Idents(Fpl0()), "W01");
  EXPECT_EQ(wpt_test::RightName(), "APT 4");
  Press(KEY_RIGHT_OUTER_NEXT);
  EXPECT_EQ(PageManager::RightKind(), RIGHT_VOR);
}

TEST_F(FplPage, EntOnFpl0WithoutTheCursorAsksForTheSimulatorsPlan) {
  static int asked = 0;
  asked = 0;
  navigatorRoutes.importSimPlan = [] { ++asked; };
  SaveWs(3, {1, 2});
  Start();
  Press(KEY_ENT);
  EXPECT_EQ(asked, 1);
  PressTimes(KEY_LEFT_INNER_NEXT, 3);
  Press(KEY_ENT);
  EXPECT_EQ(asked, 1);
}

// The simulator's plan W05 W06 W07 taken in ("AFP->FPL0") while the cursor
// is on FPL 0 W01 W02 W03, on slot 2: the entry or question ends with the
// cursor, the rows show the new plan at the refresh that takes it in, and
// the keys that would have finished what was under way leave it whole.
TEST_F(FplPage, ThePlanTakenInFromTheSimulatorEndsTheCursorOnFpl0) {
  const struct {
    const char* what;
    const char* typed;        // typed on slot 2, or null
    std::vector<int> keys;    // then these
    std::vector<int> after;   // what would have ended it
  } cases[] = {
      {"an identifier typed", "W04", {}, {KEY_ENT, KEY_ENT}},
      {"the delete question", nullptr, {KEY_CLR}, {KEY_ENT}},
      {"the cursor alone", nullptr, {}, {KEY_ENT}},
      {"the plan's delete question", nullptr, {KEY_LEFT_CRSR, KEY_CLR}, {KEY_ENT}},
  };
  const std::vector<std::string> imported = {WLine(5), WLine(6), WLine(7)};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    SaveWs(0, {1, 2, 3});
    Start();
    Press(KEY_LEFT_CRSR);
    Press(KEY_LEFT_OUTER_NEXT);
    if (c.typed) TypeOnFpl(c.typed);
    for (int key : c.keys) Press(key);
    PublishGpsPlan({{"W05", 47.5, -122.0}, {"W06", 47.6, -122.0}, {"W07", 47.7, -122.0}});
    HandleMenuEvent(MENU_EVENT_IMPORT_PLAN);
    Tick();
    EXPECT_EQ(fplPage.cursorOn, 0) << c.what;
    EXPECT_EQ(fplPage.typing + fplPage.deleteSlotQuestion + fplPage.deletePlanQuestion, 0) << c.what;
    EXPECT_EQ(EntAsked(), 0) << c.what;
    EXPECT_EQ(LeftName(), "FPL 0") << c.what;
    EXPECT_EQ(Text(0), " 1:W05    ") << c.what;   // the leg W05-W06 active: the rows from row 0
    EXPECT_EQ(Text(1), " 2:W06    ") << c.what;
    EXPECT_EQ(Text(2), " 3:W07    ") << c.what;
    EXPECT_EQ(Text(3), "          ") << c.what;
    for (int key : c.after) Press(key);
    Tick();
    EXPECT_EQ(Idents(Fpl0()), "W05 W06 W07") << c.what;
    EXPECT_EQ(FilePoints(0), imported) << c.what;
    EXPECT_EQ(ActiveLegKind(), LEG_PLAN) << c.what;
  }
}

// A typed text that matches nothing goes to the SUP page's form and ENT no
// further; the waypoint it makes for the typed identifier is the entry, none
// cancels it.
TEST_F(FplPage, AnUnknownIdentifierGoesToTheCreateFormWhoseAnswerIsTheEntry) {
  InstallCreateFormSpy();
  SaveWs(0, {1});
  Start();
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_OUTER_NEXT);
  WaypointRecord& made = navDatabase.userWaypoints[4];   // the form's waypoint, named as asked
  CopyText(made.head.ident, sizeof made.head.ident, "QQ");
  for (const bool answered : {false, true}) {
    createFormSpy.made = answered ? &made : nullptr;
    createFormSpy.rightEnts = 0;
    TypeOnFpl("QQ");
    Press(KEY_ENT);
    EXPECT_EQ(createFormSpy.askedFor, "QQ");
    EXPECT_EQ(PageManager::RightKind(), RIGHT_SUP);
    EXPECT_EQ(createFormSpy.rightEnts, 0);
    SendLeftPage(LEFT_FPL, PAGE_WAYPOINT_CREATED);
    if (answered) {
      EXPECT_EQ(Idents(Fpl0()), "W01 QQ -");
      EXPECT_EQ(Fpl0().slots[1].slotType, WPT_SUP);
      EXPECT_EQ(FilePoints(0), (std::vector<std::string>{WLine(1), PointLine(WPT_SUP, "QQ", 47.05, -121.9)}));
    } else {
      EXPECT_EQ(Idents(Fpl0()), "W01 -");
      EXPECT_EQ(fplPage.typing, 0);
    }
  }
  // A waypoint of another name than the one typed is not the entry.
  TypeOnFpl("RR");
  const std::string before = Idents(Fpl0());
  Press(KEY_ENT);
  EXPECT_EQ(createFormSpy.askedFor, "RR");
  SendLeftPage(LEFT_FPL, PAGE_WAYPOINT_CREATED);
  EXPECT_EQ(Idents(Fpl0()), before);
  EXPECT_EQ(fplPage.typing, 1);
}

// A header in slot 0: the cursor and the view never step before it.
TEST_F(FplPage, AHeaderInTheFirstSlotIsNeverSteppedBefore) {
  Start();
  static PointRecord p1 = Point("P1", 47.15, -122.0);
  SetFpl0({Slot(SLOT_SID_HEADER, nullptr, "ABCDE-SID"), Slot(SLOT_PROCEDURE_POINT, &p1), Slot(WPT_INT, W(1)),
           Slot(WPT_INT, W(2)), Slot(WPT_INT, W(3)), Slot(WPT_INT, W(4))});
  Tick();
  int first = 0, startRow = 0;
  FirstVisibleFplRow(&first, &startRow);
  EXPECT_GE(first, 1);
  Press(KEY_LEFT_CRSR);
  EXPECT_GE(fplPage.cursorIndex, 0);
  for (int key : {KEY_LEFT_OUTER_PREV, KEY_LEFT_OUTER_PREV, KEY_CLR, KEY_CLR, KEY_LEFT_INNER_NEXT, KEY_CLR})
    Press(key);
  EXPECT_GE(fplPage.cursorIndex, 0);
  EXPECT_EQ(Idents(Fpl0()), "H P1 W01 W02 W03 W04");
}

// A stored plan's rows for the D/T pages: rows 1-4 its first slots, kind 5.
TEST_F(FplPage, TheRowsOfAStoredPlanForTheDtPages) {
  SaveWs(4, {1, 2, 3, 4, 5, 6});
  Start();
  PressTimes(KEY_LEFT_INNER_NEXT, 4);
  int number = -1;
  EXPECT_EQ(&SelectedPlan(&number), &flightPlans.plans[4]);
  EXPECT_EQ(number, 4);
  const int slotOfRow[] = {-1, 0, 1, 2, 3, 5};
  for (int row = 0; row < 6; ++row) {
    int kind = 0;
    PlanSlot* slot = FplSlotAtRow(row, &kind);
    if (slotOfRow[row] < 0) {
      EXPECT_EQ(slot, nullptr) << row;
      continue;
    }
    EXPECT_EQ(slot, &flightPlans.plans[4].slots[slotOfRow[row]]) << row;
    EXPECT_EQ(kind, FPL_STORED_MARK_KIND);
  }
  EXPECT_EQ(FplCursorSlot(), nullptr);
}

}  // namespace
}  // namespace plan_test
