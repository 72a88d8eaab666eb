// The active leg against values worked apart from the kernel's formulas:
// the steering rows of an eastbound leg, the intercept on both sides of a
// northbound leg, the wind term and its limits, turn anticipation, the
// activation rules, the TO/FROM edge, the waypoint alert and the CDI values.
#include "engine/active_leg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/navigation.h"
#include "testing/engine_world.h"
#include "shell/text_screen.h"

namespace {

class Leg : public EngineWorld {
 protected:
  const PointRecord* a = nullptr;   // (0, 10)
  const PointRecord* b = nullptr;   // (0, 11)
  const PointRecord* c = nullptr;   // (1, 11)
  const PointRecord* n0 = nullptr;  // (0, 20): a northbound leg to n1
  const PointRecord* n1 = nullptr;  // (1, 20)

  void SetUp() override {
    EngineWorld::SetUp();
    db.intersections = {Fix("A", 0, 10), Fix("B", 0, 11), Fix("C", 1, 11), Fix("N0", 0, 20), Fix("N1", 1, 20)};
    InstallDatabase();
    a = &db.intersections[0].head;
    b = &db.intersections[1].head;
    c = &db.intersections[2].head;
    n0 = &db.intersections[3].head;
    n1 = &db.intersections[4].head;
  }

  static double Bug() { return steeringOutputs.apHeadingDeg.load(); }
};

TEST_F(Leg, SteeringRowsOfAnEastboundLeg) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
  const struct { const char* what; double lat, lon, nm; int to; double xtkNm, lbuM; int bug; } rows[] = {
      {"on course", 0, 10.5, 30.0162, 1, 0, 0, 90},
      {"1.2 NM right", -0.02, 10.5, 30.0402, 1, 1.20066, 2223.63, 81},
      {"1.2 NM left", 0.02, 10.5, 30.0402, 1, -1.20066, -2223.63, 99},
      {"3 NM right", -0.05, 10.5, 30.1659, 1, 3.00166, 5559.07, 59},
      {"past B", 0, 11.1, 6.0032, 0, 0, 0, 270},
  };
  for (const auto& r : rows) {
    HoldAircraft(r.lat, r.lon, 120, 90);
    Tick();
    const ActiveLeg* leg = GetActiveLeg();
    ASSERT_NE(leg, nullptr) << r.what;
    EXPECT_EQ(leg->toIdent, b) << r.what;
    EXPECT_NEAR(leg->distanceNm, r.nm, 1e-4) << r.what;
    EXPECT_EQ(leg->toFlag, r.to) << r.what;
    EXPECT_EQ(ToFromFlag(), r.to) << r.what;
    EXPECT_NEAR(leg->crossTrackNm, r.xtkNm, 1e-4) << r.what;
    ReadSimVarsAndPublish();
    EXPECT_NEAR(publishedOutputs.gpsN1Lbu, r.lbuM, 0.05) << r.what;
    EXPECT_EQ(publishedOutputs.headingBugDeg, r.bug) << r.what;
    EXPECT_EQ(publishedOutputs.gpsN1Got, 1) << r.what;
  }
}

TEST_F(Leg, TrackErrorRateWindAndTimeOnCourse) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
  HoldAircraft(0, 10.5, 120, 100);
  Tick();
  EXPECT_NEAR(steeringOutputs.trackAngleErrorDeg.load(), 10.0, 1e-5);
  EXPECT_NEAR(steeringOutputs.crossTrackRateKt.load(), 20.8378, 1e-4);
  EXPECT_EQ(Bug(), 90);
  HoldAircraft(0, 10.5, 120, 90);
  SetWind(180, 20);   // crab into the wind from the south
  Tick();
  EXPECT_EQ(Bug(), 100);
  EXPECT_NEAR(GetActiveLeg()->eteHours, 0.250135, 1e-6);
}

TEST_F(Leg, TheInterceptWorksOnBothSidesOfANorthboundLeg) {
  SetFpl0({{WPT_INT, n0}, {WPT_INT, n1}});
  HoldAircraft(0.5, 20.05, 120, 0);   // 3 NM right: the error folded to -5.7 gives -25
  Tick();
  EXPECT_EQ(Bug(), 329);
  HoldAircraft(0.5, 19.95, 120, 0);   // 3 NM left
  Tick();
  EXPECT_EQ(Bug(), 31);
  // Bearing 2 and desired track 358: the folded error of +4 tripled.
  HoldAircraft(0, 0, 120, 0);
  EXPECT_EQ(ComputeApHeading(30.0, 358.0, 0.5, 0.5 * std::tan(2.0 * 3.14159265358979 / 180.0)), 14);
}

TEST_F(Leg, TheHeadingBugIsAlwaysAWholeDegreeWithoutGroundSpeedOrAgainstAStormWind) {
  HoldAircraft(0, 10.5, 0, 90);
  SetWind(180, 20);
  EXPECT_EQ(ComputeApHeading(30.0, 90.0, 0, 11), 90);    // no wind term without ground speed
  HoldAircraft(0, 10.5, 120, 90);
  SetWind(180, 200);
  EXPECT_EQ(ComputeApHeading(30.0, 90.0, 0, 11), 180);   // the largest correction
  SetWind(180, NAN);
  EXPECT_EQ(ComputeApHeading(30.0, 90.0, 0, 11), 90);
  EXPECT_EQ(steeringOutputs.apHeadingDeg.load(), 90.0);
}

TEST_F(Leg, TimeToGoAtZeroGroundSpeedIsInfiniteAndRaisesNoAlert) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
  HoldAircraft(0, 10.99, 0, 90);
  Tick();
  EXPECT_TRUE(std::isinf(GetActiveLeg()->eteHours));
  EXPECT_EQ(WaypointAlertAttr(), 0u);
}

TEST_F(Leg, TurnAnticipationAtThreeHundredKnots) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  // Lead of a 90 degree turn at 300 kt: 3.996 NM; the threshold of the pass 3.0 NM.
  HoldAircraft(0, 10.931703545065172, 300, 90);   // 4.1 NM before B
  Tick();
  EXPECT_EQ(activeLeg.anticipation.armed, 0);
  EXPECT_EQ(Bug(), 90);
  HoldAircraft(0, 10.941698148226367, 300, 90);   // 3.5 NM before B
  UpdateNavigation();
  EXPECT_EQ(activeLeg.anticipation.armed, 1);
  EXPECT_NEAR(activeLeg.anticipation.leadNm, 3.996, 1e-3);
  EXPECT_EQ(GetActiveLeg()->toIdent, b);          // B is still the TO waypoint
  EXPECT_NEAR(steeringOutputs.trackAngleErrorDeg.load(), 89.9943, 1e-3);
  EXPECT_NEAR(steeringOutputs.crossTrackM.load(), -6493.45, 0.05);
  // The next leg's distance (about 60 NM to C) counts for the intercept: 3 degrees tripled.
  EXPECT_EQ(Bug(), 13);
  // The lead is beyond the threshold: B is passed within it, 3.5 NM out,
  // once, with its message; B -> C is active and the anticipation disarmed.
  UpdateFpl0Distances();
  EXPECT_EQ(GetActiveLeg()->toIdent, c);
  EXPECT_EQ(sequencing.fromIndex, 1);
  EXPECT_EQ(QueuedMessages(), std::vector<std::string>{"ADJ NAV IND CRS TO 000\xb0"});
  EXPECT_EQ(activeLeg.anticipation.armed, 0);
  Tick();
  EXPECT_EQ(GetActiveLeg()->toIdent, c);
  EXPECT_NEAR(steeringOutputs.crossTrackM.load(), -6493.45, 0.05);
  EXPECT_EQ(QueuedMessages().size(), 1u);
}

// Just outside the lead the waypoint stays the TO waypoint and unpassed.
TEST_F(Leg, NoPassOutsideTheLeadBeyondTheThreshold) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  HoldAircraft(0, 10.931703545065172, 300, 90);   // 4.1 NM before B, lead 3.996 NM
  Tick();
  Tick();
  EXPECT_EQ(GetActiveLeg()->toIdent, b);
  EXPECT_EQ(sequencing.fromIndex, 0);
  EXPECT_TRUE(QueuedMessages().empty());
}

TEST_F(Leg, NoAnticipationOfANinetyDegreeTurnAtOneHundredTwentyKnots) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  HoldAircraft(0, 10.98, 120, 90);   // 1.2 NM before B and 0.71 NM of lead
  Tick();
  EXPECT_EQ(activeLeg.anticipation.armed, 0);
  EXPECT_EQ(GetActiveLeg()->toIdent, b);
}

TEST_F(Leg, ActivationRules) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  HoldAircraft(0, 10.5, 120, 90);
  const PlanSlot& slotA = Fpl0().slots[0];
  const PlanSlot& slotB = Fpl0().slots[1];
  const PlanSlot& slotC = Fpl0().slots[2];
  ActivateLeg(&slotA, &slotB, LEG_PLAN);
  EXPECT_EQ(GetActiveLeg()->fromIdent, a);
  EXPECT_EQ(ActiveLegKind(), LEG_PLAN);
  DirectTo(&slotC);
  EXPECT_EQ(GetActiveLeg()->fromIdent, nullptr);
  EXPECT_EQ(LastActivationCode(), ACTIVATED_DIRECT_TO);
  // A plan leg cannot replace a direct-to flown in leg mode...
  ActivateLeg(&slotA, &slotB, LEG_PLAN);
  EXPECT_EQ(ActiveLegKind(), LEG_DIRECT_TO);
  EXPECT_EQ(GetActiveLeg()->toIdent, c);
  EXPECT_EQ(LastActivationCode(), ACTIVATED_DIRECT_TO);
  // ...but one held after OBS mode with its waypoint behind.
  activeLeg.leg.courseMode = COURSE_HELD;
  activeLeg.leg.toFlag = 0;
  ActivateLeg(&slotA, &slotB, LEG_PLAN);
  EXPECT_EQ(ActiveLegKind(), LEG_PLAN);
  EXPECT_EQ(LastActivationCode(), ACTIVATED_PLAN);
  // One slot missing, or a slot without record: nothing happens.
  PlanSlot empty = {};
  ActivateLeg(&slotA, nullptr, LEG_DIRECT_TO);
  ActivateLeg(&empty, &slotC, LEG_DIRECT_TO);
  ActivateLeg(&slotA, &empty, LEG_PLAN);
  EXPECT_EQ(ActiveLegKind(), LEG_PLAN);
  EXPECT_EQ(GetActiveLeg()->toIdent, b);
  // Clearing: GOT goes to 0, the other outputs keep their last values.
  const double lbu = steeringOutputs.crossTrackM.load();
  const double bug = Bug();
  ClearBothLegs();
  EXPECT_EQ(GetActiveLeg(), nullptr);
  ReadSimVarsAndPublish();
  EXPECT_EQ(publishedOutputs.gpsN1Got, 0);
  EXPECT_EQ(publishedOutputs.gpsN1Lbu, lbu);
  EXPECT_EQ(publishedOutputs.headingBugDeg, bug);
  EXPECT_EQ(ToFromFlag(), 0);
}

TEST_F(Leg, NinetyDegreesOffTheTrackIsStillTo) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
  HoldAircraft(0, 10.5, 0, 0);   // no speed: the track is the magnetic heading
  Tick();
  const double bearing = GetActiveLeg()->bearingMag;
  SetSimVar(SIMVAR_MAG_HEADING, bearing + 90.0);
  UpdateNavigation();
  EXPECT_EQ(GetActiveLeg()->toFlag, 1);
  SetSimVar(SIMVAR_MAG_HEADING, bearing + 90.01);
  UpdateNavigation();
  EXPECT_EQ(GetActiveLeg()->toFlag, 0);
}

TEST_F(Leg, WaypointAlertNearTheLastWaypoint) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
  const struct { const char* what; double lon, kt; bool direct; uint32_t attr; } cases[] = {
      {"plan leg, 19.8 s", 10.989005936522686, 120, false, ATTR_FLASH},
      {"plan leg, 21 s", 10.988339629645273, 120, false, 0},
      {"direct-to, 21 s", 10.988339629645273, 120, true, ATTR_FLASH},
      {"29 kt, 10 s", 10.99866, 29, false, 0},
  };
  for (const auto& k : cases) {
    ResetEngine();
    SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
    HoldAircraft(0, k.lon, k.kt, 90);
    Tick();
    if (k.direct) DirectTo(&Fpl0().slots[1]);
    EXPECT_EQ(WaypointAlertAttr(), k.attr) << k.what;
  }
  SetSimVar(SIMVAR_ON_GROUND, 1);
  EXPECT_EQ(WaypointAlertAttr(), 0u);
}

TEST_F(Leg, CdiValuesForTheDrawing) {
  double xtk = 0, scale = 0;
  deviceState = DEVICE_SELF_TEST;
  EXPECT_EQ(CdiDeviation(&xtk, &scale), 1);
  EXPECT_EQ(xtk, -2.5);
  EXPECT_EQ(scale, 5.0);
  deviceState = DEVICE_OPERATING;
  EXPECT_EQ(CdiDeviation(&xtk, &scale), 0);
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
  HoldAircraft(-0.02, 10.5, 120, 90);
  Tick();
  EXPECT_EQ(CdiDeviation(&xtk, nullptr), 1);
  EXPECT_NEAR(xtk, 1.20066, 1e-4);
}

TEST_F(Leg, AnInPlanDirectToWithoutANextLegIsPassedWithinTenMiles) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
  const struct { double lon; int passed; } cases[] = {{11.166410142633886, 1}, {11.166909872791946, 0}};
  for (const auto& k : cases) {
    ResetEngine();
    SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
    HoldAircraft(0, k.lon, 120, 90);   // 9.99 and 10.02 NM past B, flying away
    DirectTo(&Fpl0().slots[1]);
    directTo.target.record = b;
    RecomputeActiveLeg();
    ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);
    UpdateNavigation();
    // Passed: the in-plan direct-to ends and its target with it.
    EXPECT_EQ(ActiveLegKind() == LEG_DIRECT_TO_IN_PLAN ? 0 : 1, k.passed) << k.lon;
    EXPECT_EQ(directTo.targetInPlan == 0 ? 1 : 0, k.passed) << k.lon;
  }
}

TEST_F(Leg, AnInPlanDirectToEndsWhenThePlanMovesPastItsWaypoint) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  HoldAircraft(0, 10.941698148226367, 300, 90);   // 3.5 NM before B: the lead of 4.0 NM arms
  DirectTo(&Fpl0().slots[1]);
  directTo.target.record = b;
  RecomputeActiveLeg();
  ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);
  UpdateNavigation();
  ASSERT_EQ(activeLeg.anticipation.armed, 1);
  EXPECT_EQ(GetActiveLeg()->toIdent, b);
  // Within the pass threshold (3.0 NM at 300 kt) the plan leg B -> C is the
  // armed leg: the direct-to ends and the plan leg is activated from inside
  // the update.
  HoldAircraft(0, 10.96, 300, 90);
  UpdateNavigation();
  EXPECT_EQ(ActiveLegKind(), LEG_PLAN);
  EXPECT_EQ(LastActivationCode(), ACTIVATED_PLAN);
  EXPECT_EQ(GetActiveLeg()->fromIdent, b);
  EXPECT_EQ(GetActiveLeg()->toIdent, c);
  EXPECT_EQ(activeLeg.anticipation.armed, 0);
}

// The simulator's update can run at any moment of an activation: between
// the leg's setting and its first update GPS_N1_GOT still reads 0 beside the
// steering of a leg cleared before; after the update it reads 1 beside the
// new leg's steering.
TEST_F(Leg, TheLegFlagIsPublishedOnlyWithItsSteering) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
  HoldAircraft(-0.02, 10.5, 120, 90);   // 1.2 NM right of A -> B
  steeringOutputs.crossTrackM = -9999.0;   // the steering of a leg cleared before
  ASSERT_TRUE(SetActiveLeg(&Fpl0().slots[0], &Fpl0().slots[1], LEG_PLAN));
  ReadSimVarsAndPublish();
  EXPECT_EQ(publishedOutputs.gpsN1Got, 0);
  UpdateNavigation();
  ReadSimVarsAndPublish();
  EXPECT_EQ(publishedOutputs.gpsN1Got, 1);
  EXPECT_NEAR(publishedOutputs.gpsN1Lbu, 2223.63, 0.05);
  // The same through ActivateLeg from no leg.
  ClearBothLegs();
  steeringOutputs.crossTrackM = -9999.0;
  ActivateLeg(&Fpl0().slots[0], &Fpl0().slots[1], LEG_PLAN);
  ReadSimVarsAndPublish();
  EXPECT_EQ(publishedOutputs.gpsN1Got, 1);
  EXPECT_NEAR(publishedOutputs.gpsN1Lbu, 2223.63, 0.05);
  // Cleared: the flag falls at once, the steering stays.
  ClearBothLegs();
  ReadSimVarsAndPublish();
  EXPECT_EQ(publishedOutputs.gpsN1Got, 0);
  EXPECT_NEAR(publishedOutputs.gpsN1Lbu, 2223.63, 0.05);
}

}  // namespace
