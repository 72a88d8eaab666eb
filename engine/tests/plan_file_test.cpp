// fpls.dat through a store in memory: the lines written, points resolved by
// type, identifier and exact position (negative and signed-zero coordinates
// included), damaged sections that load as empty plans without a write, and
// a shrunk plan's old keys.
#include "engine/plan_edits.h"
#include "engine/plan_file.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/engine_world.h"

namespace {

// Fixture with one record of each point type, so every saved line and every resolved slot can be
// checked by record address. The VOR sits at latitude -0.0 and the intersection at longitude
// -0.000001; the expected saved lines below show the first written as 0.000000 and the second
// keeping its sign.
class PlanFile : public EngineWorld {
 protected:
  const PointRecord* ndb = nullptr;
  const PointRecord* vor = nullptr;
  const PointRecord* apt = nullptr;
  const PointRecord* user = nullptr;
  const PointRecord* fix = nullptr;

  void SetUp() override {
    EngineWorld::SetUp();
    db.ndbs = {Ndb("ABC", -33.946667, 151.177222, 350000)};
    db.vors = {Vor("ABC", -0.0, -0.5, 113900000)};
    db.airports = {Airport("KXYZ", 47.5, -122.25)};
    db.intersections = {Fix("FIX", 12.5, -0.000001)};
    db.users[7] = Fix("USR1", -45.123456, 170.654321, WPT_SUP);
    InstallDatabase();
    // Each pointer is the head of the installed record, the same address a loaded slot's record
    // must equal.
    ndb = &db.ndbs[0].head;
    vor = &db.vors[0].head;
    apt = &db.airports[0].head;
    fix = &db.intersections[0].head;
    user = &db.users[7].head;
  }

  // Gives the key-to-value map of one plan's section in the in-memory store, so a test can seed it
  // before a load or compare it after a save.
  std::map<std::string, std::string>& Section(int plan) { return memoryPlanFile.sections[plan]; }

};

// Eight slots go in, but the SID header, the procedure point and the SLOT_NEW slot are not
// written. The five database points are numbered Point.0 to Point.4 with no gaps, and each point's
// type is written as a number: NDB 0, VOR 1, airport 2, intersection 3, user waypoint 4.
TEST_F(PlanFile, SavedLinesAndTheirLoad) {
  FlightPlan& p = flightPlans.plans[3];
  PointRecord procedure = Point("P1", 1, 1);
  SetPlan(p, {{WPT_VOR, vor}, {SLOT_SID_HEADER, nullptr}, {SLOT_PROCEDURE_POINT, &procedure},
              {WPT_NDB, ndb}, {SLOT_NEW, nullptr}, {WPT_APT, apt}, {WPT_INT, fix}, {WPT_SUP, user}});
  ASSERT_TRUE(SaveFlightPlan(p, 3));
  EXPECT_EQ(memoryPlanFile.saves, 1);   // one write for the whole section
  const std::map<std::string, std::string> expected = {
      {"Point.0", "TYPE=[1] ICAO_ID=[ABC] Lat=[0.000000] Lon=[-0.500000]"},
      {"Point.1", "TYPE=[0] ICAO_ID=[ABC] Lat=[-33.946667] Lon=[151.177222]"},
      {"Point.2", "TYPE=[2] ICAO_ID=[KXYZ] Lat=[47.500000] Lon=[-122.250000]"},
      {"Point.3", "TYPE=[3] ICAO_ID=[FIX] Lat=[12.500000] Lon=[-0.000001]"},
      {"Point.4", "TYPE=[4] ICAO_ID=[USR1] Lat=[-45.123456] Lon=[170.654321]"},
      {"PointsCount", "5"},
  };
  // The whole section is compared, so no key other than the five points and PointsCount may be
  // written.
  EXPECT_EQ(Section(3), expected);

  // Read again at the next database load: the very records, each by its type.
  ResetFlightPlans();
  // Each line is resolved by its type, identifier and position. The NDB and the VOR share the
  // identifier ABC, and only the type tells them apart.
  LoadFlightPlans();
  EXPECT_EQ(memoryPlanFile.saves, 1);   // a load never writes
  const FlightPlan& back = flightPlans.plans[3];
  ASSERT_EQ(back.count, 5);
  const PointRecord* records[] = {vor, ndb, apt, fix, user};
  const int types[] = {WPT_VOR, WPT_NDB, WPT_APT, WPT_INT, WPT_SUP};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(back.slots[i].record, records[i]) << i;
    EXPECT_EQ(back.slots[i].slotType, types[i]) << i;
  }
  // A non-zero sum on the last slot shows that the load computes the legs after it resolves the
  // points.
  EXPECT_GT(back.slots[4].cumulativeNm, 0.0);
  // Every other plan is empty.
  EXPECT_EQ(flightPlans.plans[0].count, 1);
  // An empty plan is one slot with no record, which is why the count above is 1 and not 0.
  EXPECT_EQ(flightPlans.plans[0].slots[0].record, nullptr);
}

// Each case damages only Point.1 or PointsCount of section 4, while section 5 stays valid. Plan 4
// must load empty, plan 5 must still load, and the store must keep the damaged text with no save.
TEST_F(PlanFile, ADamagedSectionLoadsAnEmptyPlanAndStaysAsItIs) {
  const std::string good0 = "TYPE=[1] ICAO_ID=[ABC] Lat=[0.000000] Lon=[-0.500000]";
  const std::string good1 = "TYPE=[0] ICAO_ID=[ABC] Lat=[-33.946667] Lon=[151.177222]";
  // A null point1 leaves the Point.1 key out entirely; "NULL" is written as that literal text.
  const struct { const char* what; const char* count; const char* point1; } cases[] = {
      {"identifier beyond its field", "2", "TYPE=[0] ICAO_ID=[AAAAAAAAAAAAAAAAAAAA] Lat=[-33.946667] Lon=[151.177222]"},
      {"type below the table", "2", "TYPE=[-1] ICAO_ID=[ABC] Lat=[-33.946667] Lon=[151.177222]"},
      {"type 5", "2", "TYPE=[5] ICAO_ID=[ABC] Lat=[-33.946667] Lon=[151.177222]"},
      {"type not a number", "2", "TYPE=[x] ICAO_ID=[ABC] Lat=[-33.946667] Lon=[151.177222]"},
      {"type not whole", "2", "TYPE=[0.5] ICAO_ID=[ABC] Lat=[-33.946667] Lon=[151.177222]"},
      {"no type", "2", "ICAO_ID=[ABC] Lat=[-33.946667] Lon=[151.177222]"},
      {"the NDB's place as a VOR", "2", "TYPE=[1] ICAO_ID=[ABC] Lat=[-33.946667] Lon=[151.177222]"},
      {"moved since it was saved", "2", "TYPE=[0] ICAO_ID=[ABC] Lat=[-33.946668] Lon=[151.177222]"},
      {"latitude not a number", "2", "TYPE=[0] ICAO_ID=[ABC] Lat=[abc] Lon=[151.177222]"},
      {"no longitude", "2", "TYPE=[0] ICAO_ID=[ABC] Lat=[-33.946667]"},
      {"unknown identifier", "2", "TYPE=[0] ICAO_ID=[ZZZ] Lat=[-33.946667] Lon=[151.177222]"},
      {"point missing", "2", nullptr},
      {"point NULL", "2", "NULL"},
      {"count above the plan", "31", good1.c_str()},
      {"count negative", "-1", good1.c_str()},
      {"count not a number", "two", good1.c_str()},
      {"count with a tail", "2x", good1.c_str()},
      {"count empty", "", good1.c_str()},
      {"count zero", "0", good1.c_str()},
  };
  for (const auto& c : cases) {
    // The store is rebuilt for each case so that the sections and the save count of the last case
    // cannot leak into this one.
    memoryPlanFile = MemoryPlanFile{};
    Section(4) = {{"PointsCount", c.count}, {"Point.0", good0}};
    if (c.point1) Section(4)["Point.1"] = c.point1;
    Section(5) = {{"PointsCount", "2"}, {"Point.0", good0}, {"Point.1", good1}};
    // The copy taken before the load proves that the load neither repairs nor removes a damaged
    // section.
    const auto before = memoryPlanFile.sections;
    LoadFlightPlans();
    EXPECT_EQ(flightPlans.plans[4].count, 1) << c.what;
    EXPECT_EQ(flightPlans.plans[4].slots[0].record, nullptr) << c.what;
    EXPECT_EQ(PlanIdents(flightPlans.plans[5]), "ABC ABC") << c.what;
    EXPECT_EQ(memoryPlanFile.sections, before) << c.what;
    EXPECT_EQ(memoryPlanFile.saves, 0) << c.what;
  }
}

// Thirty points load whole; 31 or 32 points load as an empty plan, with one slot and a null
// record, and nothing is written back.
TEST_F(PlanFile, MoreThanThirtyPointsLoadAnEmptyPlan) {
  for (int count : {30, 31, 32}) {
    memoryPlanFile = MemoryPlanFile{};
    Section(6)["PointsCount"] = std::to_string(count);
    for (int j = 0; j < count; ++j)
      Section(6)["Point." + std::to_string(j)] = "TYPE=[2] ICAO_ID=[KXYZ] Lat=[47.500000] Lon=[-122.250000]";
    LoadFlightPlans();
    EXPECT_EQ(flightPlans.plans[6].count, count == 30 ? 30 : 1) << count;
    EXPECT_EQ(flightPlans.plans[6].slots[0].record, count == 30 ? apt : nullptr) << count;
    EXPECT_EQ(memoryPlanFile.saves, 0);
  }
}

// A save writes Point.0 up to PointsCount-1 and the count, and nothing else. After shrinking from
// 7 to 3 points, Point.3 to Point.6 remain in the section (3 + 4 + PointsCount = 8 keys), and the
// load ignores them because it reads only PointsCount points.
TEST_F(PlanFile, AShrunkPlanKeepsItsOldKeysUnread) {
  FlightPlan& p = flightPlans.plans[9];
  SetPlan(p, {{WPT_VOR, vor}, {WPT_NDB, ndb}, {WPT_APT, apt}, {WPT_INT, fix}, {WPT_SUP, user},
              {WPT_APT, apt}, {WPT_VOR, vor}});
  SaveFlightPlan(p, 9);
  EXPECT_EQ(Section(9)["PointsCount"], "7");
  // Slots are removed from the highest index down, so each removal leaves the indexes still to be
  // removed where they were.
  for (int i = 6; i >= 3; --i) RemovePlanSlot(p, i);
  SaveFlightPlan(p, 9);
  EXPECT_EQ(Section(9)["PointsCount"], "3");
  EXPECT_EQ(Section(9).size(), 8u);   // Point.3 to Point.6 stay
  EXPECT_EQ(Section(9)["Point.6"], "TYPE=[1] ICAO_ID=[ABC] Lat=[0.000000] Lon=[-0.500000]");
  LoadFlightPlans();
  EXPECT_EQ(PlanIdents(flightPlans.plans[9]), "ABC ABC KXYZ");
}

// The leg of slot 1 is zeroed first, so a value above zero after the save shows the legs are
// recomputed even though the write fails. An index of PLAN_COUNT is past the last plan and is
// refused.
TEST_F(PlanFile, ASaveThatCannotBeWrittenStillComputesTheLegs) {
  FlightPlan& p = flightPlans.plans[1];
  SetPlan(p, {{WPT_APT, apt}, {WPT_INT, fix}});
  p.slots[1].legNm = 0;
  memoryPlanFile.failWrites = true;
  EXPECT_FALSE(SaveFlightPlan(p, 1));
  EXPECT_GT(p.slots[1].legNm, 0.0);
  EXPECT_TRUE(memoryPlanFile.sections.empty());
  EXPECT_FALSE(SaveFlightPlan(p, PLAN_COUNT));   // no such plan
}

// A count is accepted only when the text is a number with a whole value from 0 to 30. So "3e1"
// gives 30, while "1.5", "31", "-1", empty text and non-numbers are refused.
TEST(PlanFileLines, PointsCountValues) {
  const struct { const char* text; bool ok; int value; } cases[] = {
      {"0", true, 0}, {"3", true, 3}, {"30", true, 30}, {"31", false, 0}, {"-1", false, 0},
      {"1.5", false, 0}, {"abc", false, 0}, {"", false, 0}, {"NULL", false, 0}, {"3e1", true, 30},
  };
  for (const auto& c : cases) {
    // The value starts at -7, so each accepted case shows the parser really wrote its result.
    int value = -7;
    EXPECT_EQ(ParsePlanPointsCount(c.text, &value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
