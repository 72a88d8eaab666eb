// SID and STAR blocks in FPL 0: where they go, their headers, a block too big
// refused whole, the points kept as loaded, and a flown leg kept on its
// waypoints with the heading bug.
#include "engine/navigation.h"
#include "engine/procedure_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/active_leg.h"
#include "engine/great_circle.h"
#include "engine/leg_sequencing.h"
#include "testing/engine_world.h"

namespace {

PointRecord Point(const char* ident, double lat, double lon) {
  PointRecord p = {};
  CopyText(p.ident, sizeof p.ident, ident);
  p.lat = lat;
  p.lon = lon;
  return p;
}

// A departure airport, a waypoint and a destination due east of each other.
PointRecord A = Point("KAAA", 47.0, -122.0);
PointRecord W = Point("WWWWW", 47.0, -121.0);
PointRecord B = Point("KBBB", 47.0, -120.0);
PointRecord P1 = Point("P1", 47.1, -121.8);
PointRecord P2 = Point("P2", 47.2, -121.6);

class ProcedureBlock : public EngineWorld {
 protected:
  void SetUp() override {
    EngineWorld::SetUp();
    procedureCopies = ProcedureCopies{};
    Plan({&A, &W, &B});
  }
  static void Plan(const std::vector<const PointRecord*>& records) {
    std::vector<std::pair<int, const PointRecord*>> slots;
    for (const PointRecord* r : records) slots.push_back({WPT_INT, r});
    SetFpl0(slots);
  }
  // Each slot as its ident, a header as its text.
  static std::vector<std::string> Slots() {
    std::vector<std::string> out;
    const FlightPlan& plan = Fpl0();
    for (int i = 0; i < plan.count; ++i) {
      const PlanSlot& s = plan.slots[i];
      out.push_back(IsHeaderSlot(s) ? std::string("[") + s.headerText + "]" : s.record ? s.record->ident : "-");
    }
    return out;
  }
};
using Texts = std::vector<std::string>;

TEST_F(ProcedureBlock, SidAfterTheFirstSlotStarBeforeTheLast) {
  const PointRecord* points[] = {&P1, &P2};
  ASSERT_TRUE(InsertProcedureBlock(BLOCK_SID, "ZELTAR12", points, 2));
  EXPECT_EQ(Slots(), (Texts{"KAAA", "[ZELTAR-SID]", "P1", "P2", "WWWWW", "KBBB"}));
  EXPECT_EQ(Fpl0().slots[1].slotType, SLOT_SID_HEADER);
  EXPECT_EQ(Fpl0().slots[2].slotType, SLOT_PROCEDURE_POINT);
  ASSERT_TRUE(InsertProcedureBlock(BLOCK_STAR, "GAUGE34", points, 2));
  EXPECT_EQ(Slots(), (Texts{"KAAA", "[ZELTAR-SID]", "P1", "P2", "WWWWW", "[GAUGE-STAR]", "P1", "P2", "KBBB"}));
  EXPECT_EQ(Fpl0().slots[5].slotType, SLOT_STAR_HEADER);
}

TEST_F(ProcedureBlock, LegValuesOfTheShiftedSlotsComputedAgain) {
  const PointRecord* points[] = {&P1, &P2};
  ASSERT_TRUE(InsertProcedureBlock(BLOCK_SID, "S", points, 2));
  const FlightPlan& plan = Fpl0();
  // W now follows P2: its leg is P2 -> W, and the sum runs over A, P1, P2, W, B.
  const double p2w = DistanceKm(P2.lat, P2.lon, W.lat, W.lon) / NM_KM_SINGLE;
  EXPECT_NEAR(plan.slots[4].legNm, p2w, 1e-9);
  double sum = 0.0;
  for (int i = 1; i < plan.count; ++i) sum += plan.slots[i].record ? plan.slots[i].legNm : 0.0;
  EXPECT_NEAR(plan.slots[5].cumulativeNm, sum, 1e-9);
}

TEST_F(ProcedureBlock, HeaderAloneWithoutPoints) {
  ASSERT_TRUE(InsertProcedureBlock(BLOCK_STAR, "EMPTY", nullptr, 0));
  EXPECT_EQ(Slots(), (Texts{"KAAA", "WWWWW", "[EMPTY-STAR]", "KBBB"}));
}

TEST_F(ProcedureBlock, BlockThatDoesNotFitIsRefusedWhole) {
  std::vector<const PointRecord*> many(25, &W);
  Plan(many);
  std::vector<PointRecord> sidPoints(10, P1);
  std::vector<const PointRecord*> pointers;
  for (const PointRecord& p : sidPoints) pointers.push_back(&p);
  const Texts before = Slots();
  EXPECT_FALSE(InsertProcedureBlock(BLOCK_SID, "BIG", pointers.data(), 10));
  EXPECT_EQ(Slots(), before);
  EXPECT_EQ(Fpl0().count, 25);
  // 25 + header + 4 points is 30: that fits.
  EXPECT_TRUE(InsertProcedureBlock(BLOCK_SID, "FITS", pointers.data(), 4));
  EXPECT_EQ(Fpl0().count, PLAN_MAX_SLOTS);
  EXPECT_FALSE(InsertProcedureBlock(BLOCK_STAR, "MORE", nullptr, 0));
}

TEST_F(ProcedureBlock, PointsStayAsLoadedWhenTheirSourceChanges) {
  PointRecord table[2] = {P1, P2};
  const PointRecord* points[] = {&table[0], &table[1]};
  ASSERT_TRUE(InsertProcedureBlock(BLOCK_SID, "S", points, 2));
  table[0] = Point("OTHER", 10.0, 10.0);   // the next procedure looked at
  table[1] = Point("GONE", 11.0, 11.0);
  EXPECT_EQ(Slots(), (Texts{"KAAA", "[S-SID]", "P1", "P2", "WWWWW", "KBBB"}));
  EXPECT_DOUBLE_EQ(Fpl0().slots[2].record->lat, P1.lat);
  // A second block takes other copies; those of the first stay.
  ASSERT_TRUE(InsertProcedureBlock(BLOCK_STAR, "T", points, 2));
  EXPECT_EQ(Slots(), (Texts{"KAAA", "[S-SID]", "P1", "P2", "WWWWW", "[T-STAR]", "OTHER", "GONE", "KBBB"}));
  EXPECT_NE(Fpl0().slots[2].record, Fpl0().slots[6].record);
}

TEST_F(ProcedureBlock, CopiesFreedByTheSlotsThatLeave) {
  const PointRecord* points[] = {&P1};
  for (int round = 0; round < 3 * PLAN_MAX_SLOTS; ++round) {
    Plan({&A, &B});
    ASSERT_TRUE(InsertProcedureBlock(BLOCK_SID, "S", points, 1)) << round;
  }
}

// Flying W -> B with the aircraft halfway: the SID goes in before W, the leg
// stays W -> B and the heading bug points along it.
TEST_F(ProcedureBlock, FlownLegKeptOnItsWaypoints) {
  HoldAircraft(47.0, -120.5, 0.0, 90.0);
  sequencing.fromIndex = 1;
  RecomputeActiveLeg();
  ASSERT_NE(GetActiveLeg(), nullptr);
  ASSERT_EQ(GetActiveLeg()->toIdent, &B);
  UpdateNavigation();
  const double bugBefore = steeringOutputs.apHeadingDeg.load();
  EXPECT_NEAR(bugBefore, 90.0, 1.0);   // due east, variation 0

  const PointRecord* points[] = {&P1, &P2};
  ASSERT_TRUE(InsertProcedureBlock(BLOCK_SID, "S", points, 2));
  ASSERT_NE(GetActiveLeg(), nullptr);
  EXPECT_EQ(GetActiveLeg()->fromIdent, &W);
  EXPECT_EQ(GetActiveLeg()->toIdent, &B);
  EXPECT_EQ(GetActiveLeg()->toSlot, &Fpl0().slots[5]);
  EXPECT_EQ(sequencing.fromIndex, 4);
  steeringOutputs.apHeadingDeg = 0.0;
  UpdateNavigation();
  EXPECT_NEAR(steeringOutputs.apHeadingDeg.load(), bugBefore, 1e-9);
}

TEST_F(ProcedureBlock, HeaderTexts) {
  char text[PLAN_HEADER_BYTES];
  const struct {
    int kind;
    const char* name;
    const char* header;
  } cases[] = {
      {BLOCK_SID, "ABCDEFGH", "ABCDEF-SID"}, {BLOCK_STAR, "ABCDEFG", "ABCDE-STAR"},
      {BLOCK_SID, "AB", "AB-SID"},           {BLOCK_STAR, "", "-STAR"},
  };
  for (const auto& c : cases) {
    ProcedureHeaderText(c.kind, c.name, text);
    EXPECT_STREQ(text, c.header) << c.name;
  }
}

}  // namespace
