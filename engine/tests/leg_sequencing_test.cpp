// Sequencing of FPL 0: the pass at 36 seconds of flight, the course message
// once per waypoint, the last waypoint, the distances along the route, and
// the anchoring of a direct-to by its record (slot 0, duplicate identifiers).
#include "engine/leg_sequencing.h"

#include <gtest/gtest.h>

#include "engine/navigation.h"
#include "testing/engine_world.h"

namespace {

// Fixture for sequencing FPL 0. The NDB and the VOR share the ident ABC, so only their records
// tell them apart; Q, R5 and R6 make the turn at Q 5.17 or 6.17 degrees, one on each side of the
// five-degree limit.
class Sequencing : public EngineWorld {
 protected:
  const PointRecord* a = nullptr;    // (0, 10)
  const PointRecord* b = nullptr;    // (0, 11)
  const PointRecord* c = nullptr;    // (1, 11)
  const PointRecord* x = nullptr;    // (5, 5), in no plan
  const PointRecord* p = nullptr;    // (0, 0)
  const PointRecord* q = nullptr;    // (0.5, 1): P -> Q 63.43 degrees
  const PointRecord* r5 = nullptr;   // Q -> R5 68.60 degrees
  const PointRecord* r6 = nullptr;   // Q -> R6 69.60 degrees
  const PointRecord* ndbAbc = nullptr;
  const PointRecord* vorAbc = nullptr;

  // The vectors are filled whole before InstallDatabase and before any pointer into them is taken.
  void SetUp() override {
    EngineWorld::SetUp();
    db.ndbs = {Ndb("ABC", 0, 30, 350000)};
    db.vors = {Vor("ABC", 0, 32, 113900000)};
    db.intersections = {Fix("A", 0, 10), Fix("B", 0, 11), Fix("C", 1, 11), Fix("X", 5, 5),
                        Fix("P", 0, 0), Fix("Q", 0.5, 1), Fix("R5", 0.891755, 2), Fix("R6", 0.871761, 2)};
    InstallDatabase();
    a = &db.intersections[0].head;
    b = &db.intersections[1].head;
    c = &db.intersections[2].head;
    x = &db.intersections[3].head;
    p = &db.intersections[4].head;
    q = &db.intersections[5].head;
    r5 = &db.intersections[6].head;
    r6 = &db.intersections[7].head;
    ndbAbc = &db.ndbs[0].head;
    vorAbc = &db.vors[0].head;
  }
};

TEST_F(Sequencing, TheWaypointIsPassedThirtySixSecondsAhead) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  // With 120 as the speed, 36 seconds cover 1.2 NM, so 1.21 NM before B is not yet a pass.
  HoldAircraft(0, 10.979844216958258, 120, 90);   // 1.21 NM before B
  Tick();
  EXPECT_EQ(GetActiveLeg()->toIdent, b);
  EXPECT_EQ(SequenceActiveLeg(), 1);
  EXPECT_TRUE(QueuedMessages().empty());
  // 1.19 NM is inside 1.2 NM, so the next tick passes B.
  HoldAircraft(0, 10.980177370396964, 120, 90);   // 1.19 NM before B
  // The extra ticks check that the course message for B is queued only once.
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(GetActiveLeg()->toIdent, c);
  EXPECT_EQ(GetActiveLeg()->fromIdent, b);
  EXPECT_EQ(SequenceActiveLeg(), 2);
  EXPECT_EQ(sequencing.fromIndex, 1);
  ASSERT_EQ(QueuedMessages().size(), 1u);   // once, however often the TO index is asked
  // B to C runs north at 0.0057 degrees, which rounds to 000.
  EXPECT_EQ(QueuedMessages()[0], "ADJ NAV IND CRS TO 000\xB0");
  EXPECT_STREQ(sequencing.lastPassedIdent, "B");
}

TEST_F(Sequencing, TheLastWaypointStaysTheToWaypoint) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}});
  // 1.0 NM before the last waypoint counts as a pass and moves fromIndex to 1.
  HoldAircraft(0, 10.983342328064676, 120, 90);   // 1.0 NM before B
  Tick();
  EXPECT_EQ(SequenceActiveLeg(), 1);
  EXPECT_EQ(sequencing.fromIndex, 1);
  // Past B no leg follows, so B stays the TO waypoint with toFlag 0 and nothing is queued.
  HoldAircraft(0, 11.05, 120, 90);
  Tick();
  EXPECT_EQ(GetActiveLeg()->toIdent, b);
  EXPECT_EQ(GetActiveLeg()->toFlag, 0);
  EXPECT_TRUE(QueuedMessages().empty());   // no leg follows
}

TEST_F(Sequencing, DistancesAlongTheRouteFromTheAircraft) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  // A marker value on the TO slot shows that slot is skipped when the distances are written.
  Fpl0().slots[1].fromPresentNm = -1;
  HoldAircraft(0, 10.5, 120, 90);
  Tick();
  // From (0, 10.5) to B is half a degree, 30.0162 NM, plus B to C at 60.0324, giving 90.0486.
  EXPECT_NEAR(Fpl0().slots[2].fromPresentNm, 90.0486, 1e-4);
  EXPECT_EQ(Fpl0().slots[1].fromPresentNm, -1);   // the TO slot itself is not written
}

TEST_F(Sequencing, TheCourseMessageNeedsMoreThanFiveDegrees) {
  const struct { const char* what; const PointRecord* next; int obsOut; const char* message; } cases[] = {
      {"5 degrees", r5, 0, nullptr},
      {"6 degrees", r6, 0, "ADJ NAV IND CRS TO 070\xB0"},
      {"6 degrees with OBSOUT", r6, 1, nullptr},
  };
  for (const auto& k : cases) {
    // Each case starts from a reset engine so the message queue and the OBS setting of the last
    // case do not carry over.
    ResetEngine();
    device.obsOut = k.obsOut;
    SetFpl0({{WPT_INT, p}, {WPT_INT, q}, {WPT_INT, k.next}});
    // At (0.5, 0.99), 0.01 degree (about 0.6 NM) before Q, each case passes Q on its first tick.
    HoldAircraft(0.5, 0.99, 120, 63);
    Tick();
    EXPECT_EQ(GetActiveLeg()->toIdent, k.next) << k.what;   // passed either way
    if (k.message) {
      ASSERT_EQ(QueuedMessages().size(), 1u) << k.what;
      EXPECT_EQ(QueuedMessages()[0], k.message);
    } else {
      EXPECT_TRUE(QueuedMessages().empty()) << k.what;
    }
  }
}

TEST_F(Sequencing, TheCourseMessageReadsTheNextWaypointNotAHeader) {
  PointRecord p1 = Point("P1", 1, 11);
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {SLOT_STAR_HEADER, nullptr}, {SLOT_PROCEDURE_POINT, &p1}});
  Fpl0().slots[2].desiredTrack = 90.0;   // what an earlier plan left in the header slot
  // 0.01 degree before B, inside the pass distance.
  HoldAircraft(0, 10.99, 120, 90);
  Tick();
  ASSERT_EQ(QueuedMessages().size(), 1u);
  // The course reported is B to P1, due north, not the stale 90 left in the header.
  EXPECT_EQ(QueuedMessages()[0], "ADJ NAV IND CRS TO 000\xB0");
  EXPECT_EQ(GetActiveLeg()->toIdent, &p1);   // the header stepped over
  EXPECT_EQ(GetActiveLeg()->fromIdent, b);
}

TEST_F(Sequencing, AHeaderBeforeTheToWaypointIsSteppedOver) {
  PointRecord p1 = Point("P1", 0, 11);
  SetFpl0({{WPT_INT, a}, {SLOT_SID_HEADER, nullptr}, {SLOT_PROCEDURE_POINT, &p1}});
  // Halfway between A and P1; the header in slot 1 is not a waypoint, so the leg is A to P1.
  HoldAircraft(0, 10.5, 120, 90);
  Tick();
  ASSERT_NE(GetActiveLeg(), nullptr);
  EXPECT_EQ(GetActiveLeg()->fromIdent, a);
  EXPECT_EQ(GetActiveLeg()->toIdent, &p1);
}

TEST_F(Sequencing, PlansWithoutALeg) {
  // A single waypoint forms no leg.
  SetFpl0({{WPT_INT, a}});
  EXPECT_EQ(SequenceActiveLeg(), 0);
  // A header adds no waypoint, so there is still no leg, the tick builds no active leg, and
  // NextPlanLeg reports NO_VALUE when no outputs are asked for.
  SetFpl0({{WPT_INT, a}, {SLOT_SID_HEADER, nullptr}});
  EXPECT_EQ(SequenceActiveLeg(), 0);
  Tick();
  EXPECT_EQ(GetActiveLeg(), nullptr);
  EXPECT_EQ(NextPlanLeg(nullptr, nullptr, nullptr), NO_VALUE);
}

TEST_F(Sequencing, ADirectToSlotZeroWaitsForItBeforeTheSecondLeg) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  // West of A at longitude 9.5, so the direct-to to slot 0 still lies ahead.
  HoldAircraft(0, 9.5, 120, 90);
  DirectTo(&Fpl0().slots[0]);
  directTo.target.record = a;
  RecomputeActiveLeg();
  ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);
  // Until A is passed, the sequence stays at slot 0 rather than jumping to the A to B leg.
  EXPECT_EQ(SequenceActiveLeg(), 0);
  EXPECT_EQ(sequencing.fromIndex, 0);
  HoldAircraft(0, 9.99, 120, 90);   // 0.6 NM before A
  // Within the 1.2 NM pass distance, A is passed without a tick and recorded as the last passed.
  EXPECT_EQ(SequenceActiveLeg(), 1);
  EXPECT_STREQ(sequencing.lastPassedIdent, "A");
}

TEST_F(Sequencing, ADirectToIsAnchoredByItsRecord) {
  // An NDB and a VOR "ABC": a direct-to to the VOR is anchored on the VOR's slot.
  SetFpl0({{WPT_NDB, ndbAbc}, {WPT_INT, x}, {WPT_VOR, vorAbc}, {WPT_INT, c}});
  // At (0, 31), midway between the NDB at 30 and the VOR at 32.
  HoldAircraft(0, 31, 120, 90);
  DirectTo(&Fpl0().slots[2]);
  EXPECT_EQ(SequenceActiveLeg(), 2);   // before the plan takes the target in
  directTo.target.record = vorAbc;
  RecomputeActiveLeg();
  ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);
  // The anchor is the VOR's slot 2, not slot 0 where the NDB with the same ident sits.
  EXPECT_EQ(flightPlans.directToIndex, 2);
  EXPECT_EQ(SequenceActiveLeg(), 2);
  EXPECT_EQ(ActiveToIndex(), 2);
  // A B A: the in-plan direct-to chosen at the second A keeps that slot.
  ResetEngine();
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, a}, {WPT_INT, c}});
  // A appears in slots 0 and 2; the aircraft heads west toward the A at longitude 10.
  HoldAircraft(0, 10.5, 120, 270);
  DirectTo(&Fpl0().slots[2], LEG_DIRECT_TO_IN_PLAN);
  // The anchor stays at slot 2, the second A, not the first match in slot 0.
  EXPECT_EQ(SequenceActiveLeg(), 2);
  Tick();
  // Distances go on from the active TO: slot 3 gets its own leg, A to C, plus the distance to the
  // A in slot 2.
  EXPECT_EQ(Fpl0().slots[3].fromPresentNm, Fpl0().slots[3].legNm + GetActiveLeg()->distanceNm);
}

TEST_F(Sequencing, ADirectToTheFourthWaypointMakesItTheToWaypoint) {
  const PointRecord* w[5] = {a, b, x, c, p};
  SetFpl0({{WPT_INT, w[0]}, {WPT_INT, w[1]}, {WPT_INT, w[2]}, {WPT_INT, w[3]}, {WPT_INT, w[4]}});
  sequencing.fromIndex = 1;   // only A passed
  HoldAircraft(3, 3, 120, 90);
  // The direct-to skips B and X.
  DirectTo(&Fpl0().slots[3]);
  directTo.target.record = c;
  Tick();
  EXPECT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);
  // The TO index is 3 although fromIndex said only A was passed.
  EXPECT_EQ(ActiveToIndex(), 3);
  EXPECT_EQ(SequenceActiveLeg(), 3);
}

TEST_F(Sequencing, ADirectToOffThePlanRestartsTheRouteAtItsFirstLeg) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  HoldAircraft(0, 10.99, 120, 90);
  Tick();
  ASSERT_EQ(GetActiveLeg()->toIdent, c);
  PlanSlot target = {};
  target.slotType = WPT_INT;
  target.record = x;
  // X is in no plan, so the leg is a plain direct-to.
  DirectTo(&target);
  directTo.target.record = x;
  HoldAircraft(5, 6, 120, 90);
  Tick();
  EXPECT_EQ(ActiveLegKind(), LEG_DIRECT_TO);
  ActivateLeg(nullptr, nullptr, LEG_DIRECT_TO);   // the direct-to ends
  Tick();
  ASSERT_NE(GetActiveLeg(), nullptr);
  // The route resumes at A to B, its first leg, not at B to C where it stood before the direct-to.
  EXPECT_EQ(GetActiveLeg()->fromIdent, a);
  EXPECT_EQ(GetActiveLeg()->toIdent, b);
}

TEST_F(Sequencing, NoPassWhenGoingByFartherThanTheThreshold) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  HoldAircraft(-0.025, 11.0, 120, 90);    // 1.50 NM abeam B
  Tick();
  HoldAircraft(-0.025, 11.01, 120, 90);   // 1.62 NM, B behind
  // B goes by at 1.5 NM or more, beyond 1.2, so it stays the TO waypoint with toFlag 0 and
  // fromIndex unchanged.
  Tick();
  EXPECT_EQ(GetActiveLeg()->toIdent, b);
  EXPECT_EQ(GetActiveLeg()->toFlag, 0);
  EXPECT_EQ(sequencing.fromIndex, 0);
}

}  // namespace
