// The simulator's GPS data block read field by field, and its waypoints
// matched against a small database.
#include "engine/navigation.h"
#include "engine/sim_plan_import.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "database/ident_key.h"
#include "database/spatial_index.h"
#include "testing/small_database.h"
#include "engine/active_leg.h"
#include "engine/gps_data_block.h"
#include "engine/leg_sequencing.h"
#include "engine/plan_file.h"
#include "testing/engine_world.h"
#include "shell/device_state.h"
#include "shell/panel_services.h"
#include "shell/plan_import_lock.h"
#include "testing/gps_plan.h"

namespace {

// The blocks are the stand-in simulator's, written at the shared offsets.
TEST(GpsDataBlock, GuardWordsCountAndPointer) {
  // A null block is refused before anything is read.
  const std::vector<GpsPlanPoint> two = {{"KSEA", 47.45, -122.31}, {"KBFI", 47.53, -122.30}};
  GpsPlan plan = {};
  EXPECT_FALSE(ReadGpsPlan(nullptr, &plan));

  struct Row {
    const char* what;
    uint32_t guardSet, guardClear, count;
    bool accepted;
  };
  // The first guard word only has to be non-zero and the second must be zero. The count must be
  // from 2 to 1000.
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
    // A refused block leaves the plan's count at 0, not at the count published in the block.
    EXPECT_EQ(plan.count, row.accepted ? row.count : 0u) << row.what;
  }
  PublishGpsPlan(two);
  ClearGpsPlanRecordPointer();
  // A block whose record pointer is cleared is refused even though its guard words and count are
  // valid, and no records pointer is handed out.
  EXPECT_FALSE(ReadGpsPlan(GpsPlanBlock(), &plan));
  EXPECT_EQ(plan.records, nullptr);
  WithdrawGpsPlan();
  EXPECT_EQ(GpsPlanBlock(), nullptr);
}

// Identifiers are read up to 8 bytes, and an empty identifier reads back empty. Positions near the
// poles and the antimeridian come back within 1e-9 degrees.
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
  // A value made only of the 16 low bits gives exactly 0 degrees, so those bits are ignored for
  // latitude as well.
  EXPECT_EQ(GpsLatitudeDeg(0xFFFF), 0.0);
}

// A database where identifiers repeat: SEA as both a VOR and an airport, FAR as two intersections,
// and DATEL just west of the antimeridian. BuildIndexes prepares the identifier and spatial
// lookups that FindWaypointNear uses.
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

// A match must lie within 0.5 degrees of latitude and of longitude, and 0.6 misses. DATEL at
// -179.9 is found from 179.9, a gap of 0.2 degrees across the antimeridian. A position of exactly
// 0, 0 takes the first FAR wherever it lies, but a latitude of 0 alone does not. User waypoints
// are never returned.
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
  // This check proves that the two identifiers share a key, so the BJIWY2 row can only fail
  // because the identifier text itself is compared.
  ASSERT_EQ(KeyFromIdent("BJIWY2"), KeyFromIdent("KSEA"));
  for (const Row& row : rows) {
    // The arguments go longitude first, then latitude, then the identifier.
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

// When one identifier has records of two types near the position, the first id in the key's list
// wins. The expected type therefore follows whichever record comes first.
TEST_F(FindNear, SharedIdentifierTakesTheFirstIdOfItsList) {
  const IdRun* ids = FindIdentKey(KeyFromIdent("SEA"));
  ASSERT_NE(ids, nullptr);
  ASSERT_EQ(ids->size(), 2u);
  const PointRecord* first = RecordOfId((*ids)[0]);
  ASSERT_NE(first, nullptr);
  const WaypointRef* found = FindWaypointNear(-122.305, 47.44, "SEA");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->record, first);
  EXPECT_EQ(found->type, first == &db.vors[0].head ? WPT_VOR : WPT_APT);
}

// The import from the simulator's block to FPL 0 and its section of the
// plan file, with the panel service of the test.
struct ImportWorld {
  int depthAtWrite = -1;    // the import lock's depth when the plan file was last written
  int bindCalls = 0;        // initialize_var_by_name calls
};
ImportWorld world;

// Counts each binding request and hands out the published GPS block only for GPS_DATA_VAR_NAME;
// any other name gets null.
void PANEL_CALL BindGpsData(SimVarRecord* record, const char* name) {
  ++world.bindCalls;
  record->pointer = std::string(name) == GPS_DATA_VAR_NAME ? GpsPlanBlock() : nullptr;
}

// Notes the import lock's depth at the moment of writing, then writes to the in-memory store as
// usual.
bool WriteWatchingTheLock(int plan, const PlanFileEntry* entries, int count) {
  world.depthAtWrite = PlanImportLockDepth();
  return WriteMemoryPlan(plan, entries, count);
}

// Three airports, forty fixes W01 to W40 placed 0.01 degrees apart, and OFF5 and OFF6 sharing one
// spot at 48, -121. The fixture installs the binding service and the lock-watching writer, and
// empties every plan, so FPL 0 reflects only the import.
class PlanImport : public EngineWorld {
 protected:
  PanelServiceTable table = {};

  void SetUp() override {
    EngineWorld::SetUp();
    world = ImportWorld{};
    db.airports = {Airport("KSEA", 47.449, -122.309), Airport("KBFI", 47.53, -122.30),
                   Airport("KPAE", 47.906, -122.282)};
    for (int i = 1; i <= 40; ++i) {
      char ident[8];
      std::snprintf(ident, sizeof ident, "W%02d", i);
      db.intersections.push_back(Fix(ident, 47.0 + i * 0.01, -122.0 - i * 0.01));
    }
    db.intersections.push_back(Fix("OFF5", 48.0, -121.0));
    db.intersections.push_back(Fix("OFF6", 48.0, -121.0));
    InstallDatabase();
    table.initialize_var_by_name = BindGpsData;
    ImportTable.services = &table;
    planFileStore.writeEntries = WriteWatchingTheLock;
    for (FlightPlan& plan : flightPlans.plans) EmptyPlan(plan);
    pendingImport = PendingImportState{};
  }
  void TearDown() override {
    pendingImport = PendingImportState{};
    ImportTable.services = nullptr;
    WithdrawGpsPlan();
    EngineWorld::TearDown();
  }

  // FPL 0 as its records' identifiers.
  static std::vector<std::string> Fpl0Idents() {
    std::vector<std::string> idents;
    for (int i = 0; i < Fpl0().count; ++i)
      idents.push_back(Fpl0().slots[i].record ? Fpl0().slots[i].record->ident : "-");
    return idents;
  }
  // FPL 0 made of the airports at these indexes.
  void SetFpl0Airports(std::initializer_list<int> airports) {
    std::vector<std::pair<int, const PointRecord*>> slots;
    for (int a : airports) slots.push_back({WPT_APT, &db.airports[a].head});
    SetFpl0(slots);
  }
  static void ImportAndApply() {
    ImportSimFlightPlan();
    ApplyPendingImport();
  }
};

// The import runs in two steps. ImportSimFlightPlan only marks a request as pending, without
// touching FPL 0 or the file and without holding the lock. ApplyPendingImport then replaces FPL 0,
// writes section 0 with the lock held once, and computes the legs and the active leg KSEA -> KBFI.
TEST_F(PlanImport, TwoAirportsBecomeFpl0AtTheNextRefresh) {
  PublishGpsPlan({{"KSEA", 47.449, -122.309}, {"KBFI", 47.53, -122.30}});
  ImportSimFlightPlan();
  EXPECT_EQ(pendingImport.requested, 1);
  EXPECT_EQ(Fpl0().count, 1);           // nothing before the refresh
  EXPECT_EQ(memoryPlanFile.saves, 0);
  EXPECT_EQ(PlanImportLockDepth(), 0);

  EXPECT_EQ(ApplyPendingImport(), 1);   // FPL 0 replaced
  EXPECT_EQ(pendingImport.requested, 0);
  EXPECT_EQ(Fpl0Idents(), (std::vector<std::string>{"KSEA", "KBFI"}));
  EXPECT_EQ(Fpl0().slots[0].slotType, WPT_APT);
  EXPECT_EQ(Fpl0().slots[1].record, &db.airports[1].head);
  EXPECT_EQ(world.depthAtWrite, 1);      // written under the import lock
  EXPECT_EQ(PlanImportLockDepth(), 0);
  const std::map<std::string, std::string> expected = {
      {"Point.0", "TYPE=[2] ICAO_ID=[KSEA] Lat=[47.449000] Lon=[-122.309000]"},
      {"Point.1", "TYPE=[2] ICAO_ID=[KBFI] Lat=[47.530000] Lon=[-122.300000]"},
      {"PointsCount", "2"},
  };
  EXPECT_EQ(memoryPlanFile.sections[0], expected);
  EXPECT_NEAR(Fpl0().slots[1].legNm, 4.8764, 0.0005);   // the legs computed after the save

  const ActiveLeg* leg = GetActiveLeg();
  ASSERT_NE(leg, nullptr);
  EXPECT_EQ(ActiveLegKind(), LEG_PLAN);
  EXPECT_EQ(leg->toIdent, &db.airports[1].head);
  EXPECT_EQ(leg->fromIdent, &db.airports[0].head);

  EXPECT_EQ(ApplyPendingImport(), 0);   // nothing requested: nothing written
  EXPECT_EQ(memoryPlanFile.saves, 1);
}

// Thirty slots hold the first 29 waypoints and the last one. W40 becomes Point.29 at 47.0 +
// 40*0.01 = 47.40 and -122.0 - 40*0.01 = -122.40.
TEST_F(PlanImport, FortyWaypointsKeepTheFirst29AndTheLast) {
  std::vector<GpsPlanPoint> points;
  std::vector<std::string> expected;
  for (int i = 1; i <= 40; ++i) {
    char ident[8];
    std::snprintf(ident, sizeof ident, "W%02d", i);
    points.push_back({ident, 47.0 + i * 0.01, -122.0 - i * 0.01});
    if (i <= 29 || i == 40) expected.push_back(ident);
  }
  PublishGpsPlan(points);
  ImportAndApply();
  EXPECT_EQ(Fpl0Idents(), expected);
  EXPECT_EQ(memoryPlanFile.sections[0]["PointsCount"], "30");
  EXPECT_EQ(memoryPlanFile.sections[0]["Point.29"], "TYPE=[3] ICAO_ID=[W40] Lat=[47.400000] Lon=[-122.400000]");
}

TEST_F(PlanImport, AWaypointHalfADegreeOffIsKeptSixTenthsOffIsDropped) {
  PublishGpsPlan({{"KSEA", 47.449, -122.309},
                  {"OFF5", 48.0 + 0.5, -121.0},   // the cleared low bits keep it just inside
                  {"OFF6", 48.0 + 0.6, -121.0},
                  {"USR99", 47.2, -122.2},       // no record: dropped
                  {"KBFI", 47.53, -122.30}});
  ImportAndApply();
  EXPECT_EQ(Fpl0Idents(), (std::vector<std::string>{"KSEA", "OFF5", "KBFI"}));
  // Dropped waypoints leave no gap: the three kept points are numbered 0 to 2.
  EXPECT_EQ(memoryPlanFile.sections[0]["PointsCount"], "3");
}

// Each row must leave no request pending, FPL 0 unchanged as KPAE, KSEA, no save, the sequencing
// index at 1 and the lock released. A plan with only one waypoint that has a record is refused
// like a plan with one waypoint, and a count of 5000 is over the limit of 1000.
TEST_F(PlanImport, NoPlanBadGuardsTooFewOrNotOperatingChangeNothing) {
  struct Row {
    const char* what;
    std::vector<GpsPlanPoint> points;   // empty: no plan published
    uint32_t guardSet, guardClear;
    int count;                          // -1: as published
    int device;
  };
  const std::vector<GpsPlanPoint> two = {{"KSEA", 47.449, -122.309}, {"KBFI", 47.53, -122.30}};
  const Row rows[] = {
      {"no simulator plan", {}, 1, 0, -1, DEVICE_OPERATING},
      {"first guard word 0", two, 0, 0, -1, DEVICE_OPERATING},
      {"second guard word set", two, 1, 7, -1, DEVICE_OPERATING},
      {"one waypoint", {two[0]}, 1, 0, -1, DEVICE_OPERATING},
      {"one usable waypoint", {two[0], {"KXYZ", 47.0, -122.0}}, 1, 0, -1, DEVICE_OPERATING},
      {"a count of 5000", two, 1, 0, 5000, DEVICE_OPERATING},
      {"in the self test", two, 1, 0, -1, DEVICE_SELF_TEST},
      {"in the database status", two, 1, 0, -1, DEVICE_DB_STATUS},
      {"off", two, 1, 0, -1, DEVICE_OFF},
  };
  for (const Row& row : rows) {
    // FPL 0 and the sequencing index are set again for each row, so a change made by any single
    // row shows up.
    SetFpl0Airports({2, 0});
    memoryPlanFile.saves = 0;
    sequencing.fromIndex = 1;
    if (row.points.empty()) {
      WithdrawGpsPlan();
    } else {
      PublishGpsPlan(row.points);
      SetGpsPlanGuards(row.guardSet, row.guardClear);
      if (row.count >= 0) SetGpsPlanCount(static_cast<uint32_t>(row.count));
    }
    deviceState = row.device;
    ImportAndApply();
    EXPECT_EQ(pendingImport.requested, 0) << row.what;
    EXPECT_EQ(Fpl0Idents(), (std::vector<std::string>{"KPAE", "KSEA"})) << row.what;
    EXPECT_EQ(memoryPlanFile.saves, 0) << row.what;
    EXPECT_EQ(sequencing.fromIndex, 1) << row.what;
    EXPECT_EQ(PlanImportLockDepth(), 0) << row.what;
  }
  EXPECT_EQ(world.bindCalls, 6);   // only in the operating state
}

// A later import replaces the pending plan whole. The third import matches only W01, one usable
// point, so it is refused and the second plan stays pending.
TEST_F(PlanImport, ASecondImportReplacesThePendingPlanWhole) {
  PublishGpsPlan({{"KSEA", 47.449, -122.309}, {"KBFI", 47.53, -122.30}, {"KPAE", 47.906, -122.282}});
  ImportSimFlightPlan();
  PublishGpsPlan({{"KPAE", 47.906, -122.282}, {"KBFI", 47.53, -122.30}});
  ImportSimFlightPlan();
  // A third that matches too little leaves the second pending as it was.
  PublishGpsPlan({{"W01", 47.01, -122.01}, {"KXYZ", 47.0, -122.0}, {"KQQQ", 47.0, -122.0}});
  ImportSimFlightPlan();
  ApplyPendingImport();
  EXPECT_EQ(Fpl0Idents(), (std::vector<std::string>{"KPAE", "KBFI"}));
  EXPECT_EQ(memoryPlanFile.sections[0]["PointsCount"], "2");
}

// Clearing the request between import and apply means the apply writes nothing and leaves FPL 0 as
// it was.
TEST_F(PlanImport, ThePendingRequestIsDroppedAtTheStartOfOperation) {
  SetFpl0Airports({2, 0});
  PublishGpsPlan({{"KSEA", 47.449, -122.309}, {"KBFI", 47.53, -122.30}});
  ImportSimFlightPlan();
  ClearImportRequest();
  ApplyPendingImport();
  EXPECT_EQ(Fpl0Idents(), (std::vector<std::string>{"KPAE", "KSEA"}));
  EXPECT_EQ(memoryPlanFile.saves, 0);
  EXPECT_EQ(PlanImportLockDepth(), 0);
}

TEST_F(PlanImport, SequencingStartsAgainWhenThePlanIsApplied) {
  PublishGpsPlan({{"KSEA", 47.449, -122.309}, {"KBFI", 47.53, -122.30}, {"KPAE", 47.906, -122.282}});
  ImportSimFlightPlan();
  // Sequencing is already reset when the import is taken in, and the apply resets it again. So a
  // plan that sequenced on in between still starts at its first leg.
  EXPECT_EQ(sequencing.fromIndex, 0);
  sequencing.fromIndex = 2;   // the old FPL 0 sequenced on before the refresh
  ApplyPendingImport();
  EXPECT_EQ(sequencing.fromIndex, 0);
  const ActiveLeg* leg = GetActiveLeg();
  ASSERT_NE(leg, nullptr);
  EXPECT_EQ(leg->toIdent, &db.airports[1].head);   // KSEA -> KBFI, the first leg
}

// The direct-to starts from a slot of its own, holding a position with no identifier. Applying the
// import ends it and starts the plan leg KBFI -> KPAE of the new FPL 0.
TEST_F(PlanImport, AnInPlanDirectToEndsAndThePlanLegOfTheNewFpl0Starts) {
  SetFpl0Airports({0, 1, 2});
  PointRecord here = Point("", 47.2, -122.2);
  PlanSlot fromSlot = {};
  fromSlot.record = &here;
  ActivateLeg(&fromSlot, &Fpl0().slots[2], LEG_DIRECT_TO_IN_PLAN);
  ASSERT_EQ(ActiveLegKind(), LEG_DIRECT_TO_IN_PLAN);

  PublishGpsPlan({{"KBFI", 47.53, -122.30}, {"KPAE", 47.906, -122.282}});
  ImportAndApply();
  EXPECT_EQ(ActiveLegKind(), LEG_PLAN);
  const ActiveLeg* leg = GetActiveLeg();
  ASSERT_NE(leg, nullptr);
  EXPECT_EQ(leg->fromIdent, &db.airports[1].head);
  EXPECT_EQ(leg->toIdent, &db.airports[2].head);
}

}  // namespace
