// The simulator's GPS data block read field by field, and its waypoints
// matched against a small database.
#include "engine/sim_plan_import.h"

#include <gtest/gtest.h>

#include "database/ident_key.h"
#include "database/spatial_index.h"
#include "database/tests/small_database.h"
#include "engine/gps_data_block.h"
#include "standins/simulator/gps_plan.h"

namespace {

// The blocks are the stand-in simulator's, written at the shared offsets.
TEST(GpsDataBlock, GuardWordsCountAndPointer) {
  const std::vector<GpsPlanPoint> two = {{"KSEA", 47.45, -122.31}, {"KBFI", 47.53, -122.30}};
  GpsPlan plan = {};
  EXPECT_FALSE(ReadGpsPlan(nullptr, &plan));

  struct Row {
    const char* what;
    uint32_t guardSet, guardClear, count;
    bool accepted;
  };
  const Row rows[] = {
      {"as the simulator writes it", 1, 0, 2, true},  {"any non-zero first guard", 0x80000000u, 0, 2, true},
      {"first guard 0", 0, 0, 2, false},              {"second guard set", 1, 1, 2, false},
      {"one waypoint", 1, 0, 1, false},               {"no waypoint", 1, 0, 0, false},
      {"1000 waypoints", 1, 0, 1000, true},           {"1001 waypoints", 1, 0, 1001, false},
      {"a count from a damaged block", 1, 0, 0xFFFFFFFFu, false},
  };
  for (const Row& row : rows) {
    PublishGpsPlan(two);
    SetGpsPlanGuards(row.guardSet, row.guardClear);
    SetGpsPlanCount(row.count);
    EXPECT_EQ(ReadGpsPlan(GpsPlanBlock(), &plan), row.accepted) << row.what;
    EXPECT_EQ(plan.count, row.accepted ? row.count : 0u) << row.what;
  }
  PublishGpsPlan(two);
  ClearGpsPlanRecordPointer();
  EXPECT_FALSE(ReadGpsPlan(GpsPlanBlock(), &plan));
  EXPECT_EQ(plan.records, nullptr);
  WithdrawGpsPlan();
  EXPECT_EQ(GpsPlanBlock(), nullptr);
}

TEST(GpsDataBlock, WaypointPositionsAndIdentifiers) {
  struct Row {
    const char* ident;
    double lat, lon;
  };
  const Row rows[] = {{"KSEA", 47.449888, -122.311777}, {"ABCDEFGH", -33.9461, 151.1772},
                      {"W1", 0.0, 179.99}, {"", -89.5, -179.99}, {"ABCDEFGH", 1.0, 2.0}};
  std::vector<GpsPlanPoint> points;
  for (const Row& row : rows) points.push_back({row.ident, row.lat, row.lon});
  points.back().ident = "ABCDEFGHIJ";   // cut to 8 bytes; the last record ends the array
  PublishGpsPlan(points);
  GpsPlan plan = {};
  ASSERT_TRUE(ReadGpsPlan(GpsPlanBlock(), &plan));
  ASSERT_EQ(plan.count, 5u);
  for (uint32_t i = 0; i < plan.count; ++i) {
    const GpsWaypoint w = GpsWaypointAt(plan, i);
    EXPECT_STREQ(w.ident, rows[i].ident) << i;
    EXPECT_NEAR(w.latDeg, rows[i].lat, 1e-9) << i;
    EXPECT_NEAR(w.lonDeg, rows[i].lon, 1e-9) << i;
  }
  WithdrawGpsPlan();
}

TEST(GpsDataBlock, UnitConversions) {
  // 2^62 longitude units are a quarter turn; the low 16 bits are not position.
  EXPECT_DOUBLE_EQ(GpsLongitudeDeg(int64_t{1} << 62), 90.0);
  EXPECT_DOUBLE_EQ(GpsLongitudeDeg(-(int64_t{1} << 62)), -90.0);
  EXPECT_DOUBLE_EQ(GpsLongitudeDeg((int64_t{1} << 62) + 0xFFFF), 90.0);
  // Latitude: 1 radian is 1 / 3.656655283481889e-17 units.
  EXPECT_NEAR(GpsLatitudeDeg(static_cast<int64_t>(1.0 / 3.656655283481889e-17)), 57.295779513, 1e-8);
  EXPECT_EQ(GpsLatitudeDeg(0xFFFF), 0.0);
}

class FindNear : public ::testing::Test {
 protected:
  SmallDatabase db;
  void SetUp() override {
    db.ndbs = {Ndb("BF", 47.53, -122.30, 362000)};
    db.vors = {Vor("SEA", 47.435, -122.31, 116800000), Vor("PAE", 47.92, -122.28, 110600000)};
    db.airports = {Airport("KSEA", 47.449, -122.309), Airport("SEA", 47.44, -122.30),
                   Airport("KBFI", 47.53, -122.30)};
    db.intersections = {Fix("DATEL", 10.0, -179.9), Fix("FAR", -30.0, 20.0), Fix("FAR", 40.0, -100.0)};
    db.users[3] = Fix("USR01", 47.0, -122.0, WPT_SUP);
    db.Install();
    BuildIndexes();
  }
  void TearDown() override { UninstallDatabase(); }
};

TEST_F(FindNear, HalfADegreeInEachAxis) {
  struct Row {
    const char* what;
    const char* ident;
    double lat, lon;
    const PointRecord* expected;
    int type;
  };
  const Row rows[] = {
      {"at the record", "KSEA", 47.449, -122.309, &db.airports[0].head, WPT_APT},
      {"0.5 north and east", "KSEA", 47.949, -121.809, &db.airports[0].head, WPT_APT},
      {"0.5 south and west", "KSEA", 46.949, -122.809, &db.airports[0].head, WPT_APT},
      {"0.6 north", "KSEA", 48.049, -122.309, nullptr, 0},
      {"0.6 west", "KSEA", 47.449, -122.909, nullptr, 0},
      {"an NDB", "BF", 47.6, -122.4, &db.ndbs[0].head, WPT_NDB},
      {"across the antimeridian", "DATEL", 10.1, 179.9, &db.intersections[0].head, WPT_INT},
      {"the second of two records", "FAR", 40.2, -100.3, &db.intersections[2].head, WPT_INT},
      {"0, 0: the first record wherever it lies", "FAR", 0.0, 0.0, &db.intersections[1].head, WPT_INT},
      {"0 latitude only", "FAR", 0.0, 20.0, nullptr, 0},
      {"no such identifier", "KXYZ", 47.449, -122.309, nullptr, 0},
      {"a user waypoint", "USR01", 47.0, -122.0, nullptr, 0},
      {"six characters with the key of KSEA", "BJIWY2", 47.449, -122.309, nullptr, 0},
      {"eight characters", "KSEAKSEA", 47.449, -122.309, nullptr, 0},
  };
  ASSERT_EQ(KeyFromIdent("BJIWY2"), KeyFromIdent("KSEA"));
  for (const Row& row : rows) {
    const WaypointRef* found = FindWaypointNear(row.lon, row.lat, row.ident);
    if (!row.expected) {
      EXPECT_EQ(found, nullptr) << row.what;
      continue;
    }
    ASSERT_NE(found, nullptr) << row.what;
    EXPECT_EQ(found->record, row.expected) << row.what;
    EXPECT_EQ(found->type, row.type) << row.what;
  }
}

TEST_F(FindNear, SharedIdentifierTakesTheFirstIdOfItsList) {
  const IdList* ids = FindIdentKey(KeyFromIdent("SEA"));
  ASSERT_NE(ids, nullptr);
  ASSERT_EQ(ids->size(), 2u);
  const PointRecord* first = RecordOfId((*ids)[0]);
  ASSERT_NE(first, nullptr);
  const WaypointRef* found = FindWaypointNear(-122.305, 47.44, "SEA");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->record, first);
  EXPECT_EQ(found->type, first == &db.vors[0].head ? WPT_VOR : WPT_APT);
}

}  // namespace
