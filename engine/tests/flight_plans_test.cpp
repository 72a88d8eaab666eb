// Flight plans in memory: leg values against the kernel's formulas worked
// apart, slot insertion and removal with the direct-to index, compaction,
// copies and loads into FPL 0, the procedure blocks, the accessors of FPL 0,
// and deleted user waypoints leaving every plan.
#include "engine/flight_plans.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "database/database_links.h"
#include "database/user_waypoints.h"
#include "engine/leg_sequencing.h"
#include "engine/navigation.h"
#include "engine/plan_edits.h"
#include "shell/status_line.h"
#include "testing/engine_world.h"

namespace {

// Fixture with fixes A (0,10), B (0,11) and C (1,11), one degree apart so each leg comes out near
// 60.03 NM, and W1 to W6 one degree apart on the equator at longitudes 20 to 25.
class Plans : public EngineWorld {
 protected:
  const PointRecord* a = nullptr;   // (0, 10)
  const PointRecord* b = nullptr;   // (0, 11)
  const PointRecord* c = nullptr;   // (1, 11)
  const PointRecord* w[6] = {};     // W1..W6 along the equator

  // Pointers into db.intersections are taken only after the last push_back, since a push_back may
  // reallocate the vector and leave earlier addresses dangling.
  void SetUp() override {
    EngineWorld::SetUp();
    db.intersections = {Fix("A", 0, 10), Fix("B", 0, 11), Fix("C", 1, 11)};
    for (int i = 0; i < 6; ++i)
      db.intersections.push_back(Fix(("W" + std::to_string(i + 1)).c_str(), 0, 20 + i));
    InstallDatabase();
    a = &db.intersections[0].head;
    b = &db.intersections[1].head;
    c = &db.intersections[2].head;
    for (int i = 0; i < 6; ++i) w[i] = &db.intersections[3 + i].head;
  }

  static PlanSlot Header(int type) {
    PlanSlot s = {};
    s.slotType = type;
    return s;
  }

};

TEST_F(Plans, LegValuesOfAPlan) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  const FlightPlan& p = Fpl0();
  // DistanceKm / 1.852 (single) and Bearing less MagVarAt (0 here), worked in python.
  EXPECT_EQ(p.slots[0].legNm, 0.0);
  EXPECT_EQ(p.slots[0].cumulativeNm, 0.0);
  // One degree of longitude on the equator is 111.18 km / 1.852 = 60.0324 NM, and B to C, one
  // degree of latitude, adds the same again for 120.0648.
  EXPECT_NEAR(p.slots[1].legNm, 60.0324, 1e-4);
  EXPECT_NEAR(p.slots[2].cumulativeNm, 120.0648, 1e-4);
  EXPECT_NEAR(p.slots[1].desiredTrack, 90.000, 1e-3);
  // B and C share a longitude, and the kernel's northbound bearing comes out at 0.0057 rather than
  // 0, as the great-circle tests also expect.
  EXPECT_NEAR(p.slots[2].desiredTrack, 0.0057, 1e-4);
}

TEST_F(Plans, HeadersAndEmptySlotsAreSteppedOverByTheLegs) {
  PointRecord p1 = Point("P1", 0, 12);
  SetFpl0({{WPT_INT, a}, {SLOT_SID_HEADER, nullptr}, {SLOT_PROCEDURE_POINT, &p1}, {SLOT_NEW, nullptr},
           {WPT_INT, c}});
  const FlightPlan& p = Fpl0();
  EXPECT_NEAR(p.slots[2].legNm, 120.0648, 1e-4);   // from slot 0: two degrees of longitude
  EXPECT_NEAR(p.slots[2].desiredTrack, 90.0, 1e-3);
  EXPECT_NEAR(p.slots[4].legNm, 84.8965, 1e-4);    // (0,12) -> (1,11)
  EXPECT_NEAR(p.slots[4].desiredTrack, 315.0044, 1e-4);
  // A, P1 and C count as waypoints, so the procedure point is counted while the header and the new
  // slot are not.
  EXPECT_EQ(PlanWaypointCount(0), 3);
  EXPECT_EQ(PlanLegCount(p), 2);
  EXPECT_TRUE(PlanHasLeg(p));
  // Over the range 0 to 5, two of the five slots count as empty and four as numbered.
  EXPECT_EQ(EmptySlotCount(0, 5), 2);
  EXPECT_EQ(NumberedSlotCount(p, 0, 5), 4);
}

TEST_F(Plans, InsertionChecksItsRoomAndPosition) {
  FlightPlan& p = flightPlans.plans[4];
  EmptyPlan(p);
  const WaypointRef ref{WPT_INT, a};
  // An empty plan keeps one blank slot (count 1), so 2 lies past the end and -1 before the start;
  // both are refused without change.
  EXPECT_FALSE(InsertPlanSlot(p, &ref, -1));
  EXPECT_FALSE(InsertPlanSlot(p, &ref, 2));
  ASSERT_TRUE(InsertPlanSlot(p, &ref, 0));
  // The blank slot left by EmptyPlan stays behind the inserted waypoint and shows as "-".
  EXPECT_EQ(PlanIdents(p), "A -");
  // A null reference inserts a SLOT_NEW slot.
  ASSERT_TRUE(InsertPlanSlot(p, nullptr, 1));
  EXPECT_EQ(p.slots[1].slotType, SLOT_NEW);
  while (p.count < PLAN_MAX_SLOTS) ASSERT_TRUE(InsertPlanSlot(p, &ref, p.count));
  EXPECT_FALSE(InsertPlanSlot(p, &ref, 0));   // a caller that skipped its own check
  EXPECT_EQ(p.count, PLAN_MAX_SLOTS);
}

TEST_F(Plans, RemovingTheLastSlotLeavesAnEmptyPlan) {
  FlightPlan& p = flightPlans.plans[2];
  SetPlan(p, {{WPT_INT, a}});
  RemovePlanSlot(p, 5);   // outside: nothing
  EXPECT_EQ(PlanIdents(p), "A");
  // Removing the only slot does not give count 0: the plan keeps one slot with no record, as
  // EmptyPlan leaves it.
  RemovePlanSlot(p, 0);
  EXPECT_EQ(p.count, 1);
  EXPECT_EQ(p.slots[0].record, nullptr);
}

TEST_F(Plans, TheInPlanDirectToIndexFollowsInsertionsAndRemovals) {
  // W1 to W5 sit at longitudes 20 to 24; the direct-to below targets W5 in slot 4.
  SetFpl0({{WPT_INT, w[0]}, {WPT_INT, w[1]}, {WPT_INT, w[2]}, {WPT_INT, w[3]}, {WPT_INT, w[4]}});
  PlanSlot here = {};
  // The FROM end is a slot outside the plan, with no ident, at the present position (0, 19), one
  // degree west of W1.
  here.slotType = -1;
  PointRecord present = Point("", 0, 19);
  here.record = &present;
  ActivateLeg(&here, &Fpl0().slots[4], LEG_DIRECT_TO);
  // Setting the target record lets RecomputeActiveLeg find W5 in FPL 0 and make the leg an in-plan
  // direct-to anchored at slot 4.
  directTo.target.record = w[4];
  RecomputeActiveLeg();
  ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);
  ASSERT_EQ(flightPlans.directToIndex, 4);
  // A SID block of three points inserted at 1: the header at 1, the points at 2 to 4.
  PointRecord p[3] = {Point("P1", 1, 1), Point("P2", 1, 2), Point("P3", 1, 3)};
  const WaypointRef header{SLOT_SID_HEADER, nullptr};
  // Each of the four insertions lands at or before the target's slot, so the index moves with W5
  // from 4 to 8.
  ASSERT_TRUE(InsertPlanSlot(Fpl0(), &header, 1));
  for (int i = 0; i < 3; ++i) {
    const WaypointRef point{SLOT_PROCEDURE_POINT, &p[i]};
    ASSERT_TRUE(InsertPlanSlot(Fpl0(), &point, 2 + i));
  }
  EXPECT_EQ(flightPlans.directToIndex, 8);
  EXPECT_EQ(Fpl0().slots[8].record, w[4]);
  // Removing slot 0, ahead of the target, moves the index back one to 7.
  RemovePlanSlot(Fpl0(), 0);
  EXPECT_EQ(flightPlans.directToIndex, 7);
  // Deleting the target's slot turns the leg into a plain direct-to.
  RemovePlanSlot(Fpl0(), 7);
  EXPECT_EQ(ActiveLegKind(), LEG_DIRECT_TO);
}

TEST_F(Plans, CompactionDropsATrailingAndTheFirstEmptySlot) {
  FlightPlan& p = flightPlans.plans[1];
  // Both SLOT_NEW slots, at 2 and 4, are removed, while the SID header is kept even though it has
  // no record.
  SetPlan(p, {{WPT_INT, a}, {SLOT_SID_HEADER, nullptr}, {SLOT_NEW, nullptr}, {WPT_INT, b}, {SLOT_NEW, nullptr}});
  CompactPlan(p);
  EXPECT_EQ(PlanIdents(p), "A SID B");
  // A second pass finds no empty slot and changes nothing.
  CompactPlan(p);
  EXPECT_EQ(PlanIdents(p), "A SID B");
}

TEST_F(Plans, CopiesTakeTheWaypointsOnly) {
  FlightPlan& source = flightPlans.plans[3];
  PointRecord p1 = Point("P1", 0, 12);
  SetPlan(source, {{WPT_INT, a}, {SLOT_SID_HEADER, nullptr}, {SLOT_PROCEDURE_POINT, &p1}, {SLOT_NEW, nullptr},
                   {WPT_INT, c}});
  FlightPlan& copy = flightPlans.plans[7];
  // Only the two WPT_INT entries survive; the SID header, the procedure point P1 and the new slot
  // are dropped.
  CopyPlan(copy, source);
  EXPECT_EQ(PlanIdents(copy), "A C");
  // A plan without a waypoint copies as an empty plan, never as no slot at all.
  FlightPlan none = {};
  EmptyPlan(none);
  CopyPlan(copy, none);
  EXPECT_EQ(copy.count, 1);
  EXPECT_EQ(copy.slots[0].record, nullptr);
  EXPECT_EQ(LastPlanSlot(nullptr), nullptr);
}

TEST_F(Plans, LoadingIntoFpl0StraightOrInverted) {
  FlightPlan& stored = flightPlans.plans[5];
  // Two SLOT_NEW slots, one between W2 and W3 and one at the end, check that loading drops them.
  SetPlan(stored, {{WPT_INT, w[0]}, {WPT_INT, w[1]}, {SLOT_NEW, nullptr}, {WPT_INT, w[2]}, {SLOT_NEW, nullptr}});
  // fromIndex and the ENT prompt are set beforehand so the load can be seen to reset both.
  sequencing.fromIndex = 3;
  StatusLine::Command(STATUS_ENT_ON, nullptr);
  LoadPlanIntoFpl0(stored, false);
  EXPECT_EQ(PlanIdents(Fpl0()), "W1 W2 W3");
  EXPECT_EQ(sequencing.fromIndex, 0);
  EXPECT_EQ(statusLine.entPromptA, 0);   // the ENT prompt is off
  // The load also writes FPL 0 into section 0 of the in-memory plan file, listing its three
  // waypoints.
  EXPECT_EQ(memoryPlanFile.sections[0]["PointsCount"], "3");
  // Legs are recomputed on load: W1 to W3 spans two degrees of longitude, 2 x 60.0324 NM.
  EXPECT_NEAR(Fpl0().slots[2].cumulativeNm, 120.0648, 1e-4);
  // Inverted: the empty slots, the trailing one too, never become waypoints of FPL 0.
  LoadPlanIntoFpl0(stored, true);
  EXPECT_EQ(PlanIdents(Fpl0()), "W3 W2 W1");
  // The file is rewritten in the new order, so its first point is now W3 at longitude 22.
  EXPECT_EQ(memoryPlanFile.sections[0]["Point.0"], "TYPE=[3] ICAO_ID=[W3] Lat=[0.000000] Lon=[22.000000]");
  // The plan leg of the new FPL 0 is active.
  ASSERT_NE(GetActiveLeg(), nullptr);
  // With W3 first, the active leg runs from W3 to W2.
  EXPECT_EQ(GetActiveLeg()->toIdent, w[1]);
}

TEST_F(Plans, ProcedureBlocksLeaveTheRest) {
  PointRecord p[4] = {Point("P1", 1, 1), Point("P2", 1, 2), Point("S1", 1, 3), Point("S2", 1, 4)};
  // A SID block (header, P1, P2) lies between W1 and W2 and a STAR block (header, S1, S2) between
  // W2 and W3; each removal below starts again from these same nine slots.
  const std::vector<std::pair<int, const PointRecord*>> nine = {
      {WPT_INT, w[0]}, {SLOT_SID_HEADER, nullptr},  {SLOT_PROCEDURE_POINT, &p[0]},
      {SLOT_PROCEDURE_POINT, &p[1]}, {WPT_INT, w[1]}, {SLOT_STAR_HEADER, nullptr},
      {SLOT_PROCEDURE_POINT, &p[2]}, {SLOT_PROCEDURE_POINT, &p[3]}, {WPT_INT, w[2]}};
  SetFpl0(nine);
  // Only the STAR header and its two points go; the SID block and all three waypoints stay.
  RemoveStarBlock();
  EXPECT_EQ(PlanIdents(Fpl0()), "W1 SID P1 P2 W2 W3");
  SetFpl0(nine);
  RemoveSidBlock();
  EXPECT_EQ(PlanIdents(Fpl0()), "W1 W2 STAR S1 S2 W3");
  // Only waypoints reach the file.
  EXPECT_EQ(memoryPlanFile.sections[0]["PointsCount"], "3");
}

TEST_F(Plans, AccessorsAroundThePlanLeg) {
  SetFpl0({{WPT_INT, a}, {WPT_INT, b}, {WPT_INT, c}});
  // At (0, 10.5), halfway along A to B and heading east, the plan leg is A to B with B in slot 1.
  HoldAircraft(0, 10.5, 120, 90);
  RecomputeActiveLeg();
  ASSERT_EQ(ActiveLegKind(), LEG_PLAN);
  int index = -1;
  EXPECT_EQ(ActiveToSlot(&index), &Fpl0().slots[1]);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(ActiveToIndex(), 1);
  EXPECT_EQ(SlotAfterActive(&index), &Fpl0().slots[2]);
  double lat = 0, lon = 0;
  // The waypoint after the TO is C, and its position comes back through the two pointers.
  EXPECT_EQ(WaypointAfterActive(&lat, &lon), 1);
  EXPECT_EQ(lat, 1.0);
  // The FROM, TO and following rows each get a distinct marker kind.
  EXPECT_EQ(RowMarkerKind(0), 1);
  EXPECT_EQ(RowMarkerKind(1), 6);
  EXPECT_EQ(RowMarkerKind(2), 4);
  double xtk = 0, length = 0;
  ActiveLeg next = {};
  // B -> C: the aircraft 0.5 degree west of the northbound leg.
  EXPECT_NEAR(NextPlanLeg(&xtk, &length, &next), 0.0057, 1e-4);
  // Half a degree of longitude on the equator is about 30 NM; the negative sign puts the aircraft
  // left of the northbound leg.
  EXPECT_NEAR(xtk, -30.0237, 1e-4);
  // The length is B to C, one degree of latitude.
  EXPECT_NEAR(length, 60.0324, 1e-4);
  EXPECT_EQ(next.toLat, 1.0);
  EXPECT_EQ(LastPlanSlot(&index), &Fpl0().slots[2]);
  PlanLegText text = {};
  // Slot 2 ends leg 1, which starts at B; slot 3 lies past the end and gives 0.
  ASSERT_EQ(PlanLegEndingAt(Fpl0(), &text, 2), 1);
  EXPECT_STREQ(text.fromIdent, "B");
  EXPECT_STREQ(text.toIdent, "C");
  EXPECT_EQ(PlanLegEndingAt(Fpl0(), &text, 3), 0);
  // The last slot does not count for a position in FPL 0.
  PointRecord near = Point("N", 0.05, 10.04);
  // N lies a few NM from A in the first slot and is found.
  EXPECT_EQ(IsPositionInFpl0(&near), 1);
  PointRecord atC = Point("N", 1.0, 11.0);
  // C sits in the last slot and is not found by position, while the record search below still
  // finds C in plan 0.
  EXPECT_EQ(IsPositionInFpl0(&atC), 0);
  EXPECT_EQ(PlanContainingRecord(c), 0);
}

TEST_F(Plans, SearchesOverAllPlans) {
  // W6 is placed only in plan 3, and W5 in no plan.
  SetPlan(flightPlans.plans[3], {{WPT_INT, w[0]}, {WPT_INT, w[5]}});
  EXPECT_EQ(PlanContainingRecord(w[5]), 3);
  EXPECT_EQ(PlanContainingRecord(w[4]), -1);
  char ident[IDENT_BYTES] = {};
  const WaypointRef ref = RefFromDatabaseId(3, ident, sizeof ident);   // the fourth intersection
  EXPECT_EQ(ref.type, WPT_INT);
  EXPECT_EQ(ref.record, w[0]);
  EXPECT_STREQ(ident, "W1");
  // An id past the nine intersections and the user slots gives no record; a null ident buffer of
  // size 0 is passed.
  EXPECT_EQ(RefFromDatabaseId(9 + USER_SLOT_COUNT, nullptr, 0).record, nullptr);
}

// users.dat in memory for the deletion.
std::map<int, std::string> userValues;
// Slots never written read as missing; any other slot copies its stored text into the caller's
// buffer.
bool ReadUser(int slot, char* out, size_t bytes) {
  auto it = userValues.find(slot);
  if (it == userValues.end()) return false;
  CopyText(out, bytes, it->second.c_str());
  return true;
}
// Each write replaces the slot's value and reports success.
bool WriteUser(int slot, const char* value) {
  userValues[slot] = value;
  return true;
}
// Zeroed allocation in the shape DbAllocator takes, paired with std::free below.
void* Calloc(size_t bytes) { return std::calloc(1, bytes); }

TEST_F(Plans, ADeletedUserWaypointLeavesEveryPlan) {
  const DbAllocator heap = {Calloc, std::free};
  userValues.clear();
  userStore = UserStore{ReadUser, WriteUser};
  // Deleting a user waypoint calls back into the engine through this hook, and the checks below
  // show the waypoint gone from the plans.
  databaseToEngine.userWaypointDeleted = DropUserWaypointFromPlans;
  db.users.clear();   // the loader's slots instead of the fixture's
  navDatabase.userWaypoints = nullptr;
  LoadUserWaypoints(USER_SLOT_COUNT, heap);
  PointRecord u = Point("USR", 0, 10.5);
  const WaypointRef ref{WPT_SUP, &u};
  UserHandle handle = 0;
  ASSERT_EQ(AddUserWaypoint(&ref, &handle), USER_ADDED);
  ASSERT_EQ(handle, -1);
  // The plans take the record the loader stored in slot 0, not the local u, so the deletion below
  // can find it in them.
  const PointRecord* user = &UserWaypointBySlot(0)->head;
  SetFpl0({{WPT_INT, a}, {WPT_SUP, user}, {WPT_INT, b}, {WPT_INT, c}});
  SetPlan(flightPlans.plans[2], {{WPT_SUP, user}, {WPT_INT, c}});
  // At (0, 10.2) heading east, between A at 10 and USR at 10.5, the active leg points at the user
  // waypoint.
  HoldAircraft(0, 10.2, 120, 90);
  RecomputeActiveLeg();
  ASSERT_EQ(GetActiveLeg()->toIdent, user);

  ASSERT_TRUE(DeleteUserWaypoint(0));
  EXPECT_EQ(PlanIdents(Fpl0()), "A B C");
  EXPECT_EQ(PlanIdents(flightPlans.plans[2]), "C");
  // Both changed plans are rewritten to their file sections: three points for FPL 0 and one for
  // plan 2.
  EXPECT_EQ(memoryPlanFile.sections[0]["PointsCount"], "3");
  EXPECT_EQ(memoryPlanFile.sections[2]["PointsCount"], "1");
  EXPECT_EQ(GetActiveLeg()->toIdent, b);   // the leg re-derived without it
  // A new user waypoint in the same slot joins no plan.
  PointRecord other = Point("NEW", 5, 5);
  const WaypointRef second{WPT_SUP, &other};
  ASSERT_EQ(AddUserWaypoint(&second, &handle), USER_ADDED);
  ASSERT_EQ(handle, -1);
  // The new waypoint reuses slot 0, yet no plan refers to it after the deletion.
  EXPECT_EQ(PlanContainingRecord(&UserWaypointBySlot(0)->head), -1);
  // The store, the allocations and the callbacks are put back so later tests start from the
  // defaults.
  FreeUserWaypoints(heap);
  userStore = DEFAULT_USER_STORE;
  databaseToEngine = DEFAULT_DATABASE_TO_ENGINE;
}

}  // namespace
