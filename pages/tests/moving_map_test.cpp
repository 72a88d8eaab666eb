// The moving map's model: window, clipping and the AUTO range as tables of
// cases worked by hand, projection, plan and active legs from a small plan,
// runways and symbols of a fixture database, and the range and orientation steps.
#include "engine/navigation.h"
#include "pages/moving_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "database/nearest_lists.h"
#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/flight_plans.h"
#include "engine/leg_sequencing.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"
#include "testing/engine_world.h"
#include "pages/nav_state.h"

namespace {

constexpr double KM_PER_NM_KERNEL = 1.853;  // the kernel's km per minute of arc
// Expected y of the 10 NM track-up window's lower edge, and of every segment clipped onto that
// edge in the cases below; it is 0.3f widened to double and then times 10, so it is not exactly 3.
constexpr double WINDOW_BELOW_10 = 3.0000001192092896;  // 0.3f x 10

// Degrees of arc that the kernel measures as nm nautical miles.
double ArcDegOfNm(double nm) { return nm * static_cast<double>(1.852f) / KM_PER_NM_KERNEL / 60.0; }

// The aircraft at (lat, lon) moving along trackDeg at groundSpeedKt, no wind,
// no variation.
void SetAircraft(double lat, double lon, double trackDeg, double groundSpeedKt) {
  // HoldAircraft takes the ground speed before the track, so the last two arguments are swapped
  // relative to this function's own order; SetAircraft(0, 0, 90, 120) holds 120 kt on track 090.
  HoldAircraft(lat, lon, groundSpeedKt, trackDeg);
  // Reset on every call, so each case starts from zero variation whatever an earlier test left
  // behind.
  SetSimVar(SIMVAR_MAG_VAR, 0.0);
}

// A plan and active leg the fixture's sources answer from.
struct FakeEngine {
  std::vector<MapPlanLeg> legs;  // legs[i - 1] ends at waypoint i
  MapLegView leg;                // kind -1: no active leg
  // Returned as is by activeToIndex, the TO waypoint counted from zero; -1 until a test sets it.
  int toIndex = -1;
  // Returned by emptySlotCount for any plan number it is asked about.
  int emptySlots = 0;
  // Return value of waypointAfterActive; afterLat and afterLon are written out even when this is
  // 0, so callers must check it first.
  int hasAfter = 0;
  double afterLat = 0.0;
  double afterLon = 0.0;
  // Records that isPositionInFpl0 reports as being in plan 0; it matches by pointer, not by
  // identifier text.
  std::vector<const PointRecord*> inPlan;
};
// The lambdas in FakeSources capture nothing and read this object directly; MovingMapTest::SetUp
// replaces it with a fresh FakeEngine before each test.
FakeEngine fake;

// Starts from a copy of the current sources, so any source not replaced below keeps its engine
// answer.
MovingMapSources FakeSources() {
  MovingMapSources s = movingMapSources;
  // Returns 0 and leaves *out untouched while fake.leg.kind is negative, which the map takes as no
  // active leg.
  s.activeLeg = [](MapLegView* out) {
    if (fake.leg.kind < 0) return 0;
    *out = fake.leg;
    return 1;
  };
  s.planLegCount = [] { return static_cast<int>(fake.legs.size()); };
  // Plan legs are numbered from 1: with two legs, n = 2 gives legs[1], while n = 0 or n = 3 gives
  // 0.
  s.planLegEndingAt = [](int n, MapPlanLeg* out) {
    if (n < 1 || n > static_cast<int>(fake.legs.size())) return 0;
    *out = fake.legs[n - 1];
    return 1;
  };
  s.activeToIndex = [] { return fake.toIndex; };
  s.emptySlotCount = [](int) { return fake.emptySlots; };
  s.waypointAfterActive = [](double* lat, double* lon) {
    *lat = fake.afterLat;
    *lon = fake.afterLon;
    return fake.hasAfter;
  };
  // Linear pointer search; with inPlan empty, no record counts as being in plan 0.
  s.isPositionInFpl0 = [](const PointRecord* r) {
    for (const PointRecord* p : fake.inPlan)
      if (p == r) return 1;
    return 0;
  };
  return s;
}

// strncpy writes at most size - 1 characters, so the last byte of each identifier array is never
// written here.
MapPlanLeg PlanLeg(const char* from, double fromLat, double fromLon, const char* to, double toLat, double toLon) {
  MapPlanLeg leg;
  std::strncpy(leg.fromIdent, from, sizeof leg.fromIdent - 1);
  std::strncpy(leg.toIdent, to, sizeof leg.toIdent - 1);
  leg.fromLat = fromLat;
  leg.fromLon = fromLon;
  leg.toLat = toLat;
  leg.toLon = toLon;
  return leg;
}

// Swaps the map's sources for the fakes, resets the shared map, page, NAV 5 and nearest states,
// and keeps the airport table so TearDown can put it back.
class MovingMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before the fakes are installed, so TearDown restores the engine's own sources and the
    // engine-backed tests can switch back to them.
    saved = movingMapSources;
    movingMapSources = FakeSources();
    fake = FakeEngine{};
    movingMap = MovingMapState{};
    navPages = NavPagesState{};
    nav5 = Nav5State{};
    nearestLists = NearestLists{};
    savedDb = navDatabase.airports;
    savedDbCount = navDatabase.airportCount;
    // Default aircraft at 0N 0E tracking north at 120 kt, so in track-up views the map's y axis
    // points north.
    SetAircraft(0.0, 0.0, 0.0, 120.0);
  }
  void TearDown() override {
    movingMapSources = saved;
    obsState = ObsState{};
    nearestLists = NearestLists{};
    navDatabase.airports = savedDb;
    navDatabase.airportCount = savedDbCount;
    // Some tests point the NDB and VOR tables at local arrays; clearing them here keeps later
    // tests from reading through those pointers after the arrays are gone.
    navDatabase.ndbs = nullptr;
    navDatabase.ndbCount = 0;
    navDatabase.vors = nullptr;
    navDatabase.vorCount = 0;
  }
  // SetupWindow rebuilds movingMap.window and its edge lines from the range and orientation;
  // without that call the window keeps its previous values.
  void Window(double rangeNm, int orientation) {
    movingMap.mapRangeNm = rangeNm;
    movingMap.mapOrientation = orientation;
    MovingMap::SetupWindow();
  }
  MovingMapSources saved;
  AirportRecord* savedDb = nullptr;
  int32_t savedDbCount = 0;
};

// SetSegmentLine fills in the slope and intercept from the two ends, and the clipping calls below
// read that line.
MapSegment Segment(double x1, double y1, double x2, double y2) {
  MapSegment s;
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  MovingMap::SetSegmentLine(s);
  return s;
}

// North up centres the aircraft with half the range on every side, so 10 NM gives ±5. Track up
// keeps the full range ahead and 0.3f times the range behind. The left edge is stored as a
// near-vertical line through (-5, ymin), with slope 1.2964e8 and intercept ymin + 5·slope.
TEST_F(MovingMapTest, WindowByOrientation) {
  Window(10.0, MAP_NORTH_UP);
  const MapWindow& w = movingMap.window;
  EXPECT_EQ(w.xmin, -5.0);
  EXPECT_EQ(w.xmax, 5.0);
  EXPECT_EQ(w.ymin, -5.0);
  EXPECT_EQ(w.ymax, 5.0);
  Window(10.0, MAP_TRACK_UP);
  EXPECT_EQ(w.xmin, -5.0);
  EXPECT_EQ(w.xmax, 5.0);
  EXPECT_EQ(w.ymin, -WINDOW_BELOW_10);
  EXPECT_EQ(w.ymax, 10.0);
  EXPECT_EQ(w.edges[MAP_EDGE_TOP].slope, 0.0);
  EXPECT_EQ(w.edges[MAP_EDGE_TOP].intercept, 10.0);
  EXPECT_EQ(w.edges[MAP_EDGE_LEFT].slope, 1.2964e8);
  EXPECT_EQ(w.edges[MAP_EDGE_LEFT].intercept, -WINDOW_BELOW_10 + 1.2964e8 * 5.0);
}

TEST_F(MovingMapTest, InsideWindowInThousandths) {
  // Points within a thousandth of an edge still count as inside: 5.0009 is in and 5.001 is out,
  // -2.999 is in and -3.001 is out. A NaN coordinate is out.
  Window(10.0, MAP_TRACK_UP);
  const struct { const char* what; double x, y; int inside; } cases[] = {
      {"the aircraft", 0.0, 0.0, 1},
      {"on the right edge", 5.0, 0.0, 1},
      {"within the edge's thousandth", 5.0009, 0.0, 1},
      {"a thousandth past it", 5.001, 0.0, 0},
      {"on the top-left corner", -5.0, 10.0, 1},
      {"below the lower edge", 0.0, -3.001, 0},
      {"behind, inside", 0.0, -2.999, 1},
      {"far away", 1e12, -1e12, 0},
      {"not a number", std::nan(""), 0.0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(MovingMap::InsideWindow(c.x, c.y), c.inside) << c.what;
}

// Track-up window of 10 NM: x in [-5, 5], y in [-3.0000001, 10]. Expected
// ends worked by hand from the lines' equations.
TEST_F(MovingMapTest, ClippingTable) {
  // Worked example: "across" runs from (-10, 0) to (10, 5), giving y = 0.25x + 2.5. At x = -5 that
  // is 1.25 and at x = 5 it is 3.75. A line that only touches the corner, y = x + 15 meeting (-5,
  // 10), is rejected.
  Window(10.0, MAP_TRACK_UP);
  const double bottom = -WINDOW_BELOW_10;
  const struct {
    const char* what;
    double x1, y1, x2, y2;
    int kept;
    double ex1, ey1, ex2, ey2;
  } cases[] = {
      {"inside", -2, 1, 3, 4, 1, -2, 1, 3, 4},
      {"leaving by the right edge", 0, 0, 10, 5, 1, 0, 0, 5, 2.5},
      {"entering by the left edge", -10, 2, 0, 2, 1, -5, 2, 0, 2},
      {"entering by the top edge", 1, 12, 1, 4, 1, 1, 10, 1, 4},
      {"across, both ends out", -10, 0, 10, 5, 1, -5, 1.25, 5, 3.75},
      {"through the top-left corner and out right", -7, 12, 7, -2, 1, -5, 10, 5, 0},
      {"touching only the top-left corner", -7, 8, -3, 12, 0, -7, 8, -3, 12},
      {"from the corner, inside end on it", -5, 10, 7, -2, 1, -5, 10, 5, 0},
      {"on the top edge, one end out", -3, 10, 8, 10, 1, -3, 10, 5, 10},
      {"on the top edge, both ends out", -8, 10, 8, 10, 1, -5, 10, 5, 10},
      {"from the left edge outward to the right", -5, 2, 9, 2, 1, -5, 2, 5, 2},
      {"vertical at x = 2, both ends out", 2, -8, 2, 15, 1, 2, 10, 2, bottom},
      {"vertical at x = -2, both ends out", -2, -8, -2, 15, 1, -2, 10, -2, bottom},
      {"vertical at x = -2, entering from below", -2, -8, -2, 4, 1, -2, bottom, -2, 4},
      {"vertical at x = 3, leaving upward", 3, 4, 3, 15, 1, 3, 4, 3, 10},
      {"horizontal at y = 4, both ends out", -9, 4, 9, 4, 1, -5, 4, 5, 4},
      {"horizontal at y = -1.7, leaving left", 1, -1.7, -9, -1.7, 1, 1, -1.7, -5, -1.7},
      {"missing the window", 6, 0, 8, 5, 0, 6, 0, 8, 5},
      {"short of the window", -9, 4, -6, 4, 0, -9, 4, -6, 4},
  };
  // in1 and in2 are computed before clipping, and ClipByEnds uses them to decide which ends to
  // move. A rejected segment keeps its original ends, as in the last two cases. For vertical lines
  // with both ends outside, the expected ends come out in the reverse of the input order.
  for (const auto& c : cases) {
    MapSegment s = Segment(c.x1, c.y1, c.x2, c.y2);
    int in1 = MovingMap::InsideWindow(s.x1, s.y1);
    int in2 = MovingMap::InsideWindow(s.x2, s.y2);
    EXPECT_EQ(MovingMap::ClipByEnds(s, in1, in2), c.kept) << c.what;
    EXPECT_NEAR(s.x1, c.ex1, 1e-6) << c.what;
    EXPECT_NEAR(s.y1, c.ey1, 1e-6) << c.what;
    EXPECT_NEAR(s.x2, c.ex2, 1e-6) << c.what;
    EXPECT_NEAR(s.y2, c.ey2, 1e-6) << c.what;
  }
}

// After end 2 of (0, 0)-(10, 5) is clipped to x = 5, the slope 0.5 and intercept 0 still describe
// the original segment rather than being recomputed from the moved end.
TEST_F(MovingMapTest, ClippingKeepsTheLineOfTheUnclippedEnds) {
  Window(10.0, MAP_TRACK_UP);
  MapSegment s = Segment(0, 0, 10, 5);
  ASSERT_EQ(MovingMap::ClipSegmentEnd(s, 2), 1);
  EXPECT_EQ(s.slope, 0.5);
  EXPECT_EQ(s.intercept, 0.0);
  // Even a vertical segment gets a finite line: slope 1.2964e8 and intercept y1 - slope·x1 = -8 -
  // 1.2964e8·2.
  MapSegment v = Segment(2, -8, 2, 15);
  EXPECT_EQ(v.slope, 1.2964e8);
  EXPECT_EQ(v.intercept, -8.0 - 1.2964e8 * 2.0);
}

// The OBS line is extended through the whole window.
TEST_F(MovingMapTest, ObsLineRunsAcrossTheWindow) {
  // ClipObsLine treats the segment as an endless line through its two ends. y = 6 - x meets the
  // top edge y = 5 at x = 1 and the right edge x = 5 at y = 1. y = x + 20 is already at 15 when x
  // = -5, so it is rejected and left unchanged.
  Window(10.0, MAP_NORTH_UP);
  MapSegment s = Segment(-1, -1, 1, 1);
  EXPECT_EQ(MovingMap::ClipObsLine(s), 1);
  // y = x through both corners: top-right first, then bottom-left.
  EXPECT_NEAR(s.x1, 5, 1e-9);
  EXPECT_NEAR(s.y1, 5, 1e-9);
  EXPECT_NEAR(s.x2, -5, 1e-9);
  EXPECT_NEAR(s.y2, -5, 1e-9);
  MapSegment beyond = Segment(6, 0, 7, -1);  // y = 6 - x, both ends right of the window
  EXPECT_EQ(MovingMap::ClipObsLine(beyond), 1);
  EXPECT_NEAR(beyond.x1, 1, 1e-9);
  EXPECT_NEAR(beyond.y1, 5, 1e-9);
  EXPECT_NEAR(beyond.x2, 5, 1e-9);
  EXPECT_NEAR(beyond.y2, 1, 1e-9);
  MapSegment away = Segment(0, 20, 1, 21);  // y = x + 20 passes above
  EXPECT_EQ(MovingMap::ClipObsLine(away), 0);
  EXPECT_EQ(away.x1, 0.0);
}

// The waypoint lies 10 NM due east. Track up with track 090 turns it straight ahead to (0, 10).
// With DTK 045 it sits 45 degrees right of up, so x = y = 10·sin 45 ≈ 7.071.
TEST_F(MovingMapTest, ProjectionByOrientation) {
  // Aircraft at 0N 0E tracking 090; waypoint 10 NM east.
  SetAircraft(0.0, 0.0, 90.0, 120.0);
  double lon = ArcDegOfNm(10.0);
  const struct { const char* what; int orientation; double dtk, x, y; } cases[] = {
      {"track up: straight ahead", MAP_TRACK_UP, 0, 0, 10},
      {"north up: to the right", MAP_NORTH_UP, 0, 10, 0},
      {"DTK up with DTK 045", MAP_DTK_UP, 45, 7.0710678, 7.0710678},
      {"heading up", MAP_HEADING_UP, 0, 0, 10},
  };
  for (const auto& c : cases) {
    movingMap.mapOrientation = c.orientation;
    fake.leg.kind = 0;
    fake.leg.desiredTrackDeg = c.dtk;
    // Rotation() is worked out once for the current orientation and passed to Project; in DTK up
    // it takes the active leg's desired track from the sources.
    MapPoint p = MovingMap::Project(0.0, lon, MovingMap::Rotation());
    EXPECT_NEAR(p.x, c.x, 2e-3) << c.what;
    EXPECT_NEAR(p.y, c.y, 2e-3) << c.what;
  }
  // Without an active leg, DTK up falls back to a rotation of 0, the same as north up.
  fake.leg.kind = -1;
  movingMap.mapOrientation = MAP_DTK_UP;
  EXPECT_EQ(MovingMap::Rotation(), 0.0);  // DTK up without a leg
}

// AUTO: the smallest range whose window holds the TO waypoint and the one after.
TEST_F(MovingMapTest, AutoRangeTable) {
  // A track-up window shows the full range ahead, but north up only half of it: 70 NM needs 80 in
  // track up but 160 in north up, because an 80 NM range gives only 40 NM ahead. Plan legs take
  // the farther of TO and the next waypoint; an in-plan direct-to (kind 2) is sized by the next
  // waypoint at 150 NM even though TO is only 3 NM away. Results are bounded to 1 and 1000.
  const struct {
    const char* what;
    int orientation, kind;
    double toNm, afterNm;  // north of the aircraft; afterNm < 0: no waypoint after
    double rangeNm;
  } cases[] = {
      {"direct-to 70 NM ahead, track up", MAP_TRACK_UP, 0, 70, -1, 80},
      {"direct-to 150 NM ahead, track up", MAP_TRACK_UP, 0, 150, -1, 160},
      {"plan leg, next waypoint 70 NM ahead", MAP_TRACK_UP, 1, 25, 70, 80},
      {"plan leg, TO beyond the next", MAP_TRACK_UP, 1, 150, 70, 160},
      {"direct-to in plan, next 150 NM", MAP_TRACK_UP, 2, 3, 150, 160},
      {"direct-to 70 NM ahead, north up", MAP_NORTH_UP, 0, 70, -1, 160},
      {"direct-to 4000 NM away", MAP_TRACK_UP, 0, 4000, -1, 1000},
      {"direct-to 0.9 NM ahead", MAP_TRACK_UP, 0, 0.9, -1, 1},
  };
  for (const auto& c : cases) {
    // Clearing the state on each pass stops the previous case's range from carrying over into the
    // next.
    movingMap = MovingMapState{};
    movingMap.mapRangeIndex = MAP_RANGE_AUTO;
    movingMap.mapOrientation = c.orientation;
    MapLegView leg;
    leg.kind = c.kind;
    leg.toLat = ArcDegOfNm(c.toNm);
    fake.hasAfter = c.afterNm >= 0 ? 1 : 0;
    // A negative afterNm still writes a latitude here, but hasAfter = 0 keeps waypointAfterActive
    // from reporting it.
    fake.afterLat = ArcDegOfNm(c.afterNm);
    MovingMap::SelectAutoRange(&leg);
    EXPECT_EQ(movingMap.mapRangeNm, c.rangeNm) << c.what;
    EXPECT_EQ(movingMap.mapRangeIndex, MAP_RANGE_AUTO) << c.what;
  }
  // A default-constructed leg view leaves mapRangeNm as it was, so 7 stays 7.
  MapLegView none;
  movingMap.mapRangeNm = 7.0;
  MovingMap::SelectAutoRange(&none);
  EXPECT_EQ(movingMap.mapRangeNm, 7.0);
}

// Indexes from the cases: 0 is 1 NM, 6 is 15, 7 is 20, 8 is 30 and 17 is 1000. Stepping up past
// 1000 goes to AUTO only on the full-screen map. From AUTO, up wraps to 1 NM and down goes to
// 1000.
TEST_F(MovingMapTest, RangeSteps) {
  const struct { const char* what; int full, fromIndex, up, index, rangeNm; } cases[] = {
      {"up from 20", 0, 7, 1, 8, 30},
      {"up at 1000 on a half map stays", 0, 17, 1, 17, 1000},
      {"up at 1000 on the full map: AUTO", 1, 17, 1, MAP_RANGE_AUTO, 1000},
      {"up from AUTO: 1", 1, MAP_RANGE_AUTO, 1, 0, 1},
      {"down from AUTO: 1000", 1, MAP_RANGE_AUTO, 0, 17, 1000},
      {"down at 1 stays", 0, 0, 0, 0, 1},
      {"down from 20", 0, 7, 0, 6, 15},
  };
  for (const auto& c : cases) {
    navPages.fullScreenMap = c.full;
    movingMap.mapRangeIndex = c.fromIndex;
    // mapRangeNm is set to match the starting index so each step begins from a consistent state;
    // the AUTO cases start at 1000.
    movingMap.mapRangeNm = c.fromIndex == MAP_RANGE_AUTO ? 1000 : MAP_RANGES_NM[c.fromIndex];
    if (c.up) MovingMap::RangeUp();
    else MovingMap::RangeDown();
    EXPECT_EQ(movingMap.mapRangeIndex, c.index) << c.what;
    EXPECT_EQ(movingMap.mapRangeNm, c.rangeNm) << c.what;
  }
}

// The order is TRACK_UP, DTK_UP, HEADING_UP, NORTH_UP, and both ends clamp instead of wrapping.
TEST_F(MovingMapTest, OrientationStepsWithoutWrap) {
  movingMap.mapOrientation = MAP_TRACK_UP;
  MovingMap::PrevOrientation();
  EXPECT_EQ(movingMap.mapOrientation, MAP_TRACK_UP);
  for (int expected : {MAP_DTK_UP, MAP_HEADING_UP, MAP_NORTH_UP, MAP_NORTH_UP}) {
    MovingMap::NextOrientation();
    EXPECT_EQ(movingMap.mapOrientation, expected);
  }
  MovingMap::PrevOrientation();
  EXPECT_EQ(movingMap.mapOrientation, MAP_HEADING_UP);
}

// Plan 0: W1 2 NM ahead, W2 6 NM ahead, W3 40 NM ahead (north, the aircraft
// tracking north), active leg W1 -> W2. Window 10 NM track up: y up to 10.
class MovingMapPlanTest : public MovingMapTest {
 protected:
  // Range is set directly to 10 NM, so Update works on the window of x ±5 and y from -3.0000001 to
  // 10. W3 at 40 NM lies beyond the top edge.
  void SetUp() override {
    MovingMapTest::SetUp();
    w1 = ArcDegOfNm(2.0);
    w2 = ArcDegOfNm(6.0);
    w3 = ArcDegOfNm(40.0);
    fake.legs = {PlanLeg("W1", w1, 0.0, "W2", w2, 0.0), PlanLeg("W2", w2, 0.0, "W3", w3, 0.0)};
    movingMap.mapRangeNm = 10.0;
    movingMap.mapRangeIndex = 5;
  }
  double w1 = 0, w2 = 0, w3 = 0;
};

// toIndex 1 is W2 counted from zero, so the arrow goes on W1 -> W2. End numbers count waypoints
// from 1. The second leg's far end is clipped at y = 10 and gets number 0.
TEST_F(MovingMapPlanTest, PlanLegsWithNumbersAndArrow) {
  fake.leg.kind = 1;
  fake.leg.hasFromIdent = 1;
  fake.leg.hasToIdent = 1;
  fake.toIndex = 1;
  MovingMap::Update();
  const MapTables& t = movingMap.tables;
  ASSERT_EQ(t.mapLegCount, 2);
  const MapSegment& first = t.mapLegs[0];
  EXPECT_EQ(first.end1Number, 1);
  EXPECT_EQ(first.end2Number, 2);
  EXPECT_EQ(first.arrow, 1);  // the leg ending at the TO waypoint
  EXPECT_STREQ(first.end1Ident, "W1");
  EXPECT_STREQ(first.end2Ident, "W2");
  EXPECT_EQ(first.aux, 0);
  EXPECT_NEAR(first.y1, 2.0, 1e-3);
  EXPECT_NEAR(first.y2, 6.0, 1e-3);
  const MapSegment& second = t.mapLegs[1];
  EXPECT_EQ(second.end1Number, 2);
  EXPECT_EQ(second.end2Number, 0);  // W3 lies outside
  EXPECT_EQ(second.arrow, 0);
  EXPECT_NEAR(second.y2, 10.0, 1e-6);  // clipped on the top edge
  EXPECT_EQ(second.legStyle, MAP_LEG_PLAN);
}

TEST_F(MovingMapPlanTest, PlanLegFromOutsideKeepsItsEndNumber) {
  // From W2 heading south, W3 is 34 NM behind and W1 4 NM ahead. The leg's first end is clipped
  // onto the lower edge and loses its number, while the second keeps number 2.
  SetAircraft(w2, 0.0, 180.0, 120.0);  // at W2 flying south: W3 behind, W1 ahead
  fake.legs = {PlanLeg("W3", w3, 0.0, "W1", w1, 0.0)};
  fake.leg.kind = 1;
  fake.leg.hasFromIdent = 1;
  fake.leg.hasToIdent = 1;
  fake.toIndex = 1;
  MovingMap::Update();
  ASSERT_EQ(movingMap.tables.mapLegCount, 1);
  const MapSegment& s = movingMap.tables.mapLegs[0];
  EXPECT_EQ(s.end1Number, 0);
  EXPECT_EQ(s.end2Number, 2);
  EXPECT_NEAR(s.y1, -WINDOW_BELOW_10, 1e-6);  // moved onto the lower edge
  EXPECT_NEAR(s.y2, 4.0, 1e-3);
}

TEST_F(MovingMapPlanTest, DirectToInPlanHidesLegsUpToTheTarget) {
  // The two plan legs plus the appended direct line make 3 entries. Legs up to the target get aux
  // 1, and the direct line from the aircraft carries the arrow but no end numbers.
  fake.leg.kind = 2;  // from the present position to W2
  fake.leg.hasToIdent = 1;
  std::strcpy(fake.leg.toIdent, "W2");
  fake.leg.toLat = w2;
  fake.toIndex = 1;
  MovingMap::Update();
  const MapTables& t = movingMap.tables;
  ASSERT_EQ(t.mapLegCount, 3);
  EXPECT_EQ(t.mapLegs[0].aux, 1);  // W1 -> W2, up to the target
  EXPECT_EQ(t.mapLegs[1].aux, 0);  // W2 -> W3, after it
  EXPECT_EQ(t.mapLegs[0].arrow, 0);
  const MapSegment& direct = t.mapLegs[2];
  EXPECT_EQ(direct.legStyle, MAP_LEG_DIRECT_IN_PLAN);
  EXPECT_EQ(direct.arrow, 1);
  EXPECT_STREQ(direct.end2Ident, "W2");
  EXPECT_NEAR(direct.x1, 0.0, 0.01);  // the aircraft, a kernel's hundredth of a nm off
  EXPECT_NEAR(direct.y1, 0.0, 0.01);
  EXPECT_EQ(direct.end1Number, 0);
  EXPECT_EQ(direct.end2Number, 0);
}

// A direct-to in OBS mode: the course line through the waypoint across the window.
TEST_F(MovingMapPlanTest, ObsDirectToRunsAcrossTheWindowWithoutArrow) {
  fake.legs.clear();
  obsState.obsMode = 1;
  fake.leg.kind = 0;
  fake.leg.hasToIdent = 1;
  // The line is drawn through the whole window at x = 2, not just between the leg's ends, so its y
  // values reach both the top and the bottom edge.
  fake.leg.toLat = w2;  // 6 NM north, 2 NM east: course 000 through it
  fake.leg.toLon = ArcDegOfNm(2.0);
  fake.leg.desiredTrackDeg = 0.0;
  fake.leg.crossTrackNm = -2.0;  // 2 NM left of the course: the line 2 NM right
  MovingMap::Update();
  ASSERT_EQ(movingMap.tables.mapLegCount, 1);
  const MapSegment& s = movingMap.tables.mapLegs[0];
  EXPECT_EQ(s.legStyle, MAP_LEG_SINGLE);
  EXPECT_EQ(s.arrow, 0);
  EXPECT_NEAR(s.x1, 2.0, 1e-3);
  EXPECT_NEAR(s.x2, 2.0, 1e-3);
  EXPECT_NEAR(std::fmax(s.y1, s.y2), 10.0, 1e-6);
  EXPECT_NEAR(std::fmin(s.y1, s.y2), -WINDOW_BELOW_10, 1e-6);
}

TEST_F(MovingMapPlanTest, ObsWithAPlanLegHidesEveryLine) {
  // With a plan leg in OBS mode, every plan leg gets aux 1 but keeps its waypoint numbers.
  obsState.obsMode = 1;
  fake.leg.kind = 1;
  fake.leg.hasFromIdent = 1;
  fake.leg.hasToIdent = 1;
  MovingMap::Update();
  ASSERT_EQ(movingMap.tables.mapLegCount, 2);
  EXPECT_EQ(movingMap.tables.mapLegs[0].aux, 1);
  EXPECT_EQ(movingMap.tables.mapLegs[1].aux, 1);
  EXPECT_EQ(movingMap.tables.mapLegs[0].end1Number, 1);  // the labels stay
}

TEST_F(MovingMapPlanTest, TrackUpBelowTwoKnotsIsEmpty) {
  fake.leg.kind = 1;
  fake.leg.hasFromIdent = 1;
  fake.leg.hasToIdent = 1;
  // Track up at 1.4 kt and at 0 kt gives an empty table, while 2.0 kt gives both legs.
  const struct { double kt; int legs; } cases[] = {{1.4, 0}, {2.0, 2}, {0.0, 0}};
  for (const auto& c : cases) {
    SetAircraft(0.0, 0.0, 0.0, c.kt);
    // Preset to 7 so that a count of 0 shows Update cleared the table rather than leaving the old
    // count in place.
    movingMap.tables.mapLegCount = 7;
    MovingMap::Update();
    EXPECT_EQ(movingMap.tables.mapLegCount, c.legs) << c.kt;
  }
  movingMap.mapOrientation = MAP_NORTH_UP;  // other orientations draw at any speed
  MovingMap::Update();
  // North up at 0 kt gives ±5 NM. W1 -> W2 crosses the window, but W2 -> W3 runs from 6 to 40 NM,
  // entirely above the top edge, so it is rejected.
  EXPECT_EQ(movingMap.tables.mapLegCount, 1);  // W2 is past the north-up window's 5 NM
}

TEST_F(MovingMapPlanTest, ThirtyLegsFillTheTableAndStop) {
  fake.legs.clear();
  // Forty legs of 0.2 NM each reach 8 NM ahead, all within the 10 NM window, so only the table's
  // room limits the count.
  for (int i = 0; i < 40; ++i) {
    MapPlanLeg leg = PlanLeg("", ArcDegOfNm(i * 0.2), 0.0, "", ArcDegOfNm(i * 0.2 + 0.2), 0.0);
    std::memcpy(leg.fromIdent, "LONGID", sizeof leg.fromIdent);  // no terminator
    std::memcpy(leg.toIdent, "TOOLON", sizeof leg.toIdent);
    fake.legs.push_back(leg);
  }
  fake.leg.kind = 0;  // a direct-to besides: no room is left for it
  fake.leg.hasToIdent = 1;
  fake.leg.toLat = w1;
  MovingMap::Update();
  EXPECT_EQ(movingMap.tables.mapLegCount, MAP_TABLE_ROOM);
  // An identifier without a terminator comes out as its first five characters plus a terminator,
  // as "LONGI" and "TOOLO" show.
  EXPECT_STREQ(movingMap.tables.mapLegs[0].end1Ident, "LONGI");
  EXPECT_STREQ(movingMap.tables.mapLegs[0].end2Ident, "TOOLO");
}

// The nearest airport with runways near the aircraft at 0N 0E.
class MovingMapRunwayTest : public MovingMapTest {
 protected:
  void SetUp() override {
    MovingMapTest::SetUp();
    // Runways appear only on the full-screen map, so it is switched on for every test in this
    // group.
    navPages.fullScreenMap = 1;
    runways.assign(2, RunwayRecord{});
    // 09L/27R east-west 0.6 NM, 18/36 north-south 0.4 NM.
    SetRunway(runways[0], 0.0, -ArcDegOfNm(0.3), 0.0, ArcDegOfNm(0.3), 9, 1, 27, 2);
    SetRunway(runways[1], ArcDegOfNm(0.2), 0.0, -ArcDegOfNm(0.2), 0.0, 36, 0, 18, 0);
    airport = AirportRecord{};
    std::strcpy(airport.head.ident, "KTST");
    airport.runwayCount = 2;
    airport.runways = runways.data();
    navDatabase.airports = &airport;
    navDatabase.airportCount = 1;
    // A single nearest-airport entry pointing at navDatabase.airports[0], the airport built here.
    nearestLists.lists[NEAREST_APT].count = 1;
    nearestLists.lists[NEAREST_APT].entries[0].localIndex = 0;
  }
  static void SetRunway(RunwayRecord& r, double aLat, double aLon, double bLat, double bLon, int n1, int s1, int n2,
                        int s2) {
    r.endALat = aLat;
    r.endALon = aLon;
    r.endBLat = bLat;
    r.endBLon = bLon;
    r.primaryNumber = n1;
    r.primarySide = s1;
    r.secondaryNumber = n2;
    r.secondarySide = s2;
  }
  std::vector<RunwayRecord> runways;
  AirportRecord airport;
};

TEST_F(MovingMapRunwayTest, RunwaysAndTheirLabelsByRange) {
  movingMap.mapOrientation = MAP_NORTH_UP;
  // At 3 NM no runways are listed. At 1 NM both have aux 1, and at 2 NM only the 0.6 NM east-west
  // runway does. The last case, at 2 NM, is the one read after the loop.
  const struct { double rangeNm; int count, aux0, aux1; } cases[] = {{3, 0, 0, 0}, {1, 2, 1, 1}, {2, 2, 1, 0}};
  for (const auto& c : cases) {
    movingMap.mapRangeNm = c.rangeNm;
    MovingMap::Update();
    const MapTables& t = movingMap.tables;
    ASSERT_EQ(t.mapRunwayCount, c.count) << c.rangeNm;
    if (c.count == 0) continue;
    EXPECT_EQ(t.mapRunways[0].aux, c.aux0) << c.rangeNm;
    EXPECT_EQ(t.mapRunways[1].aux, c.aux1) << c.rangeNm;
  }
  const MapSegment& r0 = movingMap.tables.mapRunways[0];
  EXPECT_STREQ(r0.end1Label, "09L");
  EXPECT_STREQ(r0.end2Label, "27R");
  EXPECT_STREQ(movingMap.tables.mapRunways[1].end1Label, "36");
  EXPECT_NEAR(r0.x1, -0.3, 1e-3);
  EXPECT_NEAR(r0.x2, 0.3, 1e-3);
  EXPECT_EQ(r0.end1Number, 0);
  navPages.fullScreenMap = 0;  // only the full-screen map shows runways
  MovingMap::Update();
  EXPECT_EQ(movingMap.tables.mapRunwayCount, 0);
}

TEST_F(MovingMapRunwayTest, RunwayEndOutsideIsClippedAndMarked) {
  movingMap.mapOrientation = MAP_NORTH_UP;
  movingMap.mapRangeNm = 1.0;  // window +-0.5 NM
  // End B moves 0.9 NM east, past the +0.5 edge. It is clipped to x = 0.5 and marked with -1,
  // while end A, inside, keeps 0.
  SetRunway(runways[0], 0.0, -ArcDegOfNm(0.3), 0.0, ArcDegOfNm(0.9), 9, 0, 27, 0);
  MovingMap::Update();
  const MapSegment& r = movingMap.tables.mapRunways[0];
  EXPECT_EQ(r.end1Number, 0);
  EXPECT_EQ(r.end2Number, -1);
  EXPECT_NEAR(r.x2, 0.5, 1e-6);
}

TEST_F(MovingMapRunwayTest, MoreRunwaysThanRoomStopAtThirty) {
  // 45 copies of the east-west runway, all within the 1 NM window, so only the table's room stops
  // the count.
  runways.assign(45, runways[0]);
  airport.runways = runways.data();
  airport.runwayCount = 45;
  movingMap.mapOrientation = MAP_NORTH_UP;
  movingMap.mapRangeNm = 1.0;
  MovingMap::Update();
  EXPECT_EQ(movingMap.tables.mapRunwayCount, MAP_TABLE_ROOM);
}

TEST_F(MovingMapRunwayTest, NearestEntryOutsideTheArrayIsIgnored) {
  // Index 3 lies past airportCount 1, so no airport is read and no runways are listed.
  nearestLists.lists[NEAREST_APT].entries[0].localIndex = 3;
  movingMap.mapRangeNm = 1.0;
  MovingMap::Update();
  EXPECT_EQ(movingMap.tables.mapRunwayCount, 0);
}

// Three VORs (classes T, L, H) and an NDB 3 NM ahead, on the full-screen map.
TEST_F(MovingMapTest, SymbolsByFilter) {
  // The VORs sit 3 NM ahead at x = -1, 0 and 1 NM with class values 1, 2 and 3. From the counts,
  // filter n keeps the VORs whose class value is n or more: 3, 2 and 1 for filters 1, 2 and 3. The
  // NDB filter adds the NDB, and mapSymbolsOn = 0 empties the table.
  navPages.fullScreenMap = 1;
  movingMap.mapRangeNm = 10.0;
  VorRecord vors[3] = {};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(vors[i].head.ident, sizeof vors[i].head.ident, "VOR%d", i + 1);
    vors[i].head.lat = ArcDegOfNm(3.0);
    vors[i].head.lon = ArcDegOfNm(i - 1.0);
    vors[i].vorClass = i + 1;
  }
  NdbRecord ndb = {};
  std::memcpy(ndb.head.ident, "NDBXYZ", 6);  // six characters, no terminator
  ndb.head.lat = ArcDegOfNm(3.0);
  navDatabase.vors = vors;
  navDatabase.vorCount = 3;
  navDatabase.ndbs = &ndb;
  navDatabase.ndbCount = 1;
  nearestLists.lists[NEAREST_VOR].count = 3;
  for (int i = 0; i < 3; ++i) nearestLists.lists[NEAREST_VOR].entries[i].localIndex = i;
  nearestLists.lists[NEAREST_NDB].count = 1;
  const struct { int vorFilter, ndbFilter, symbolsOn, count; } cases[] = {
      {0, 0, 1, 0}, {1, 0, 1, 3}, {2, 0, 1, 2}, {3, 0, 1, 1}, {3, 1, 1, 2}, {1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    nav5.vorClassFilter = c.vorFilter;
    nav5.ndbFilter = c.ndbFilter;
    nav5.mapSymbolsOn = c.symbolsOn;
    MovingMap::Update();
    EXPECT_EQ(movingMap.tables.mapSymbolCount, c.count) << c.vorFilter << " " << c.ndbFilter << " " << c.symbolsOn;
  }
  nav5.vorClassFilter = 0;
  nav5.ndbFilter = 1;
  nav5.mapSymbolsOn = 1;
  MovingMap::Update();
  ASSERT_EQ(movingMap.tables.mapSymbolCount, 1);
  EXPECT_STREQ(movingMap.tables.mapSymbols[0].ident, "NDBXY");
  EXPECT_EQ(movingMap.tables.mapSymbols[0].kind, MAP_SYMBOL_NDB);
  EXPECT_NEAR(movingMap.tables.mapSymbols[0].y, 3.0, 1e-3);
  // Matched by record pointer through isPositionInFpl0; the NDB is dropped from the symbol table.
  fake.inPlan = {&ndb.head};  // a plan waypoint is not drawn twice
  MovingMap::Update();
  EXPECT_EQ(movingMap.tables.mapSymbolCount, 0);
}

// The engine's own plan 0 and active leg through the map's sources: W1 2 NM
// behind, W2 4 NM ahead, W3 40 NM ahead, flying the leg W1 -> W2 north.
TEST_F(MovingMapTest, PlanAndLegThroughTheEngine) {
  // Switches back to the engine's own sources, so the map reads plan 0, ActiveToIndex and the
  // active leg built below.
  movingMapSources = saved;
  PointRecord w[3] = {};
  const char* names[3] = {"W1", "W2", "W3"};
  const double aheadNm[3] = {-2.0, 4.0, 40.0};
  FlightPlan& plan = Fpl0();
  plan = FlightPlan{};
  for (int i = 0; i < 3; ++i) {
    std::strcpy(w[i].ident, names[i]);
    w[i].lat = ArcDegOfNm(aheadNm[i]);
    plan.slots[i].slotType = WPT_INT;
    plan.slots[i].record = &w[i];
  }
  plan.count = 3;
  // Sequencing is restarted before the leg is activated, so ActivateLeg starts from a fresh
  // sequencing state.
  RestartSequencing();
  ActivateLeg(&plan.slots[0], &plan.slots[1], LEG_PLAN);
  ASSERT_NE(GetActiveLeg(), nullptr);
  ASSERT_EQ(ActiveToIndex(), 1);
  movingMap.mapRangeNm = 10.0;
  MovingMap::Update();
  const MapTables& t = movingMap.tables;
  ASSERT_EQ(t.mapLegCount, 2);
  EXPECT_STREQ(t.mapLegs[0].end1Ident, "W1");
  EXPECT_STREQ(t.mapLegs[0].end2Ident, "W2");
  EXPECT_STREQ(t.mapLegs[1].end2Ident, "W3");
  EXPECT_EQ(t.mapLegs[0].end1Number, 1);
  EXPECT_EQ(t.mapLegs[0].end2Number, 2);
  EXPECT_EQ(t.mapLegs[0].arrow, 1);  // ends at the TO waypoint
  EXPECT_EQ(t.mapLegs[1].arrow, 0);
  EXPECT_EQ(t.mapLegs[1].end2Number, 0);
  // W1, 2 NM behind, lies inside the track-up window's 3 NM below the aircraft, so the first leg
  // is drawn unclipped from y = -2.
  EXPECT_NEAR(t.mapLegs[0].y1, -2.0, 1e-3);
  EXPECT_NEAR(t.mapLegs[0].y2, 4.0, 1e-3);
  // After both legs are cleared and plan 0 is emptied, the same Update leaves an empty leg table.
  ClearBothLegs();
  plan = FlightPlan{};
  MovingMap::Update();
  EXPECT_EQ(t.mapLegCount, 0);
}

// Plan 0 with procedure blocks, through the engine's own plan and sequencing:
// DEP, a SID header, P1, ENR, a STAR header, S1, DEST along a meridian.
class MovingMapBlocksTest : public MovingMapTest {
 protected:
  PointRecord w[5] = {};
  // Static, so it outlives each test body; TearDown sets it back to null.
  static const PointRecord* target;

  // Active leg and sequencing state are reset on top of the base setup, because these tests drive
  // the engine's real leg and sequencing code.
  void SetUp() override {
    MovingMapTest::SetUp();
    movingMapSources = saved;
    activeLeg = ActiveLegState{};
    ResetActiveLeg();
    sequencing = SequencingState{};
  }
  void TearDown() override {
    // The legs are cleared before plan 0 is emptied, and the direct-to index and target are reset,
    // so no state leaks into the next test.
    ClearBothLegs();
    Fpl0() = FlightPlan{};
    flightPlans.directToIndex = 0;
    directTo = DirectToTargetState{};
    target = nullptr;
    MovingMapTest::TearDown();
  }
  // slots: a waypoint's index into w and its position in nm north, or -1 for a header.
  void Plan(const std::vector<int>& slotTypes, const std::vector<int>& points) {
    const char* names[5] = {"DEP", "P1", "ENR", "S1", "DEST"};
    const double northNm[5] = {-3.0, -2.0, -1.0, 1.0, 3.0};
    FlightPlan& plan = Fpl0();
    plan = FlightPlan{};
    for (size_t i = 0; i < slotTypes.size(); ++i) {
      plan.slots[i].slotType = slotTypes[i];
      // Header slots, marked -1, get no record; waypoint slots point into w, keyed by name index.
      if (points[i] >= 0) {
        PointRecord& p = w[points[i]];
        std::strcpy(p.ident, names[points[i]]);
        p.lat = ArcDegOfNm(northNm[points[i]]);
        plan.slots[i].record = &p;
      }
    }
    plan.count = static_cast<int>(slotTypes.size());
    // Run after count is set, so the legs are computed over every slot just filled.
    ComputePlanLegs(plan);
  }
  // Each leg becomes "FROM>TO", with " arrow" and " hidden" (aux set) added, so a whole table can
  // be compared as one vector.
  static std::vector<std::string> Legs() {
    std::vector<std::string> legs;
    const MapTables& t = movingMap.tables;
    for (int i = 0; i < t.mapLegCount; ++i)
      legs.push_back(std::string(t.mapLegs[i].end1Ident) + ">" + t.mapLegs[i].end2Ident +
                     (t.mapLegs[i].arrow ? " arrow" : "") + (t.mapLegs[i].aux ? " hidden" : ""));
    return legs;
  }
};
const PointRecord* MovingMapBlocksTest::target = nullptr;

// S1 -> DEST active: every leg once, numbered over waypoints, the arrow on the
// active one, the two headers stepped over.
TEST_F(MovingMapBlocksTest, SidAndStarBlocksKeepEveryLegOnce) {
  // The headers sit in slots 1 and 4, and fromIndex 5 is S1, so the active leg is S1 -> DEST. The
  // headers are skipped when drawing, which joins DEP>P1 across one of them, and waypoints are
  // numbered 1 to 5 without them.
  Plan({WPT_APT, SLOT_SID_HEADER, WPT_INT, WPT_INT, SLOT_STAR_HEADER, WPT_INT, WPT_APT},
       {0, -1, 1, 2, -1, 3, 4});
  SetAircraft(ArcDegOfNm(2.0), 0.0, 0.0, 120.0);
  sequencing.fromIndex = 5;
  RecomputeActiveLeg();
  ASSERT_NE(GetActiveLeg(), nullptr);
  ASSERT_STREQ(GetActiveLeg()->toIdent->ident, "DEST");
  movingMap.mapRangeNm = 20.0;
  MovingMap::Update();
  EXPECT_EQ(Legs(), (std::vector<std::string>{"DEP>P1", "P1>ENR", "ENR>S1", "S1>DEST arrow"}));
  const MapTables& t = movingMap.tables;
  ASSERT_EQ(t.mapLegCount, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t.mapLegs[i].end1Number, i + 1) << "leg " << i + 1;
    EXPECT_EQ(t.mapLegs[i].end2Number, i + 2) << "leg " << i + 1;
  }
}

// A direct-to to P1, the waypoint after the SID header, made an in-plan one by
// the plan: DEP -> P1 hidden, P1 -> ENR and the later legs drawn.
TEST_F(MovingMapBlocksTest, InPlanDirectToAfterAHeaderDrawsTheLegsAfterItsTarget) {
  Plan({WPT_APT, SLOT_SID_HEADER, WPT_INT, WPT_INT, WPT_INT, WPT_APT}, {0, -1, 1, 2, 3, 4});
  // The aircraft is 4 NM south and 1 NM east, below every plan waypoint, with a present-position
  // slot of type -1 built at the same point.
  SetAircraft(ArcDegOfNm(-4.0), ArcDegOfNm(1.0), 0.0, 120.0);
  PointRecord present = {};
  present.lat = ArcDegOfNm(-4.0);
  present.lon = ArcDegOfNm(1.0);
  PlanSlot here = {};
  here.slotType = -1;
  here.record = &present;
  target = Fpl0().slots[2].record;
  // Gives the direct-to target the same record pointer as plan slot 2 (P1).
  directTo.target.record = target;
  // Activated as a plain direct-to; RecomputeActiveLeg then reports it as LEG_DIRECT_TO_IN_PLAN
  // with TO index 2.
  ActivateLeg(&here, &Fpl0().slots[2], LEG_DIRECT_TO);
  RecomputeActiveLeg();
  ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);
  ASSERT_EQ(ActiveToIndex(), 2);
  movingMap.mapRangeNm = 20.0;
  MovingMap::Update();
  ASSERT_GE(movingMap.tables.mapLegCount, 1);
  const MapSegment& direct = movingMap.tables.mapLegs[movingMap.tables.mapLegCount - 1];
  EXPECT_EQ(direct.legStyle, MAP_LEG_DIRECT_IN_PLAN);
  // DEP>P1 ends at the target and is hidden. The direct line has an empty FROM identifier and is
  // listed last with the arrow.
  EXPECT_EQ(Legs(), (std::vector<std::string>{"DEP>P1 hidden", "P1>ENR", "ENR>S1", "S1>DEST", ">P1 arrow"}));
}

}  // namespace
