// Simulator variables through a panel-service table filled by the test, their
// conversions and accessors, and the published steering values.
#include "engine/sim_vars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "shell/panel_services.h"

namespace {

// What the simulator's side of this test holds.
struct FakeSimulator {
  std::vector<int32_t> initialized;   // tokens in the order initialize_var saw them
  std::vector<int32_t> looked_up;     // tokens in the order lookup_var saw them
  std::map<int32_t, double> values;   // current value by token
};
FakeSimulator fake;

void PANEL_CALL FakeInitializeVar(SimVarRecord* record) {
  fake.initialized.push_back(record->token);
  record->type = 1;
}

void PANEL_CALL FakeLookupVar(SimVarRecord* record) {
  fake.looked_up.push_back(record->token);
  record->oldValue = record->value;
  auto found = fake.values.find(record->token);
  record->value = found == fake.values.end() ? 0.0 : found->second;
}

constexpr double KNOT_KM_SINGLE = static_cast<double>(1.852f);

class SimVars : public ::testing::Test {
 protected:
  PanelServiceTable table = {};

  void SetUp() override {
    fake = FakeSimulator{};
    table.initialize_var = FakeInitializeVar;
    table.lookup_var = FakeLookupVar;
    ImportTable.services = &table;
    InitSimVars();
  }
  void TearDown() override {
    fake.values.clear();
    ReadSimVarsAndPublish();   // back to zero values for the other tests
    ImportTable.services = nullptr;
    steeringOutputs.crossTrackM = 0;
    steeringOutputs.crossTrackRateKt = 0;
    steeringOutputs.trackAngleErrorDeg = 0;
    steeringOutputs.apHeadingDeg = 0;
    steeringOutputs.legValid = 0;
    publishedOutputs = PublishedOutputs{};
  }

  // Velocities in ft/s from km/h; position from degrees in the simulator's units.
  static void SetVelocityKmh(double northKmh, double eastKmh) {
    fake.values[554] = northKmh / 1.09728;
    fake.values[555] = eastKmh / 1.09728;
  }
  static void SetPosition(double latDeg, double lonDeg) {
    fake.values[71] = latDeg * 40007000.0 / 360.0;
    fake.values[72] = lonDeg / 360.0 * 281474976710656.0;   // 2^48
  }
};

TEST_F(SimVars, TokensAreBoundAndReadInTableOrder) {
  const std::vector<int32_t> order = {554, 555, 86, 81, 82, 72, 71, 6, 7, 8, 9,
                                      5,   60,  829, 848, 106, 103, 74, 76, 344, 343};
  EXPECT_EQ(fake.initialized, order);
  ReadSimVarsAndPublish();
  EXPECT_EQ(fake.looked_up, order);
  ReadSimVarsAndPublish();
  EXPECT_EQ(fake.looked_up.size(), 2 * order.size());
}

TEST_F(SimVars, NoServiceTableReadsNothingAndStillPublishes) {
  ImportTable.services = nullptr;
  steeringOutputs.legValid = 1;
  InitSimVars();
  ReadSimVarsAndPublish();
  EXPECT_EQ(fake.looked_up.size(), 0u);
  EXPECT_EQ(publishedOutputs.gpsN1Got, 1);
}

TEST_F(SimVars, PlainEntriesAndFlags) {
  fake.values = {{81, 123.5}, {829, 1523.25}, {74, 4997.0}, {76, 29.92}, {60, 1.0},
                 {848, 2.9},  {106, -1.7},    {103, 0.4}};
  ReadSimVarsAndPublish();
  EXPECT_EQ(SimMagneticHeading(), 123.5);
  EXPECT_EQ(SimAltitudeMeters(), 1523.25);
  EXPECT_EQ(SimAltitudeFeet(), 4997.0);
  EXPECT_EQ(SimKohlsmanInHg(), 29.92);
  EXPECT_EQ(SimOnGround(), 1);
  EXPECT_EQ(SimApFlag848(), 2);
  EXPECT_EQ(SimApFlag106(), -1);
  EXPECT_EQ(SimApFlag103(), 0);
}

TEST_F(SimVars, PositionFromSimulatorUnits) {
  const struct { double lat, lon; } places[] = {{47.45, -122.3}, {50.0, 8.57}, {-33.9, 151.2},
                                                {0.0, 180.0}};
  for (const auto& p : places) {
    SetPosition(p.lat, p.lon);
    ReadSimVarsAndPublish();
    double lat = 0, lon = 0;
    PresentPosition(&lat, &lon);
    EXPECT_NEAR(lat, p.lat, 1e-12);
    EXPECT_NEAR(lon, p.lon, 1e-12);
  }
}

TEST_F(SimVars, VariationOnlyInsideItsLatitudes) {
  const struct { double lat; double expected; } cases[] = {
      {75.0, 0.0}, {74.0, -12.5}, {50.0, -12.5}, {-60.0, -12.5}, {-61.0, 0.0}};
  for (const auto& c : cases) {
    SetPosition(c.lat, 10.0);
    fake.values[82] = -12.5;
    ReadSimVarsAndPublish();
    EXPECT_EQ(SimMagVar(), c.expected) << c.lat;
  }
}

TEST_F(SimVars, GroundSpeedInWholeKnots) {
  // km/h -> knots (single-precision 1.852): 50.0000, 49.946, 49.892, 49.514, 49.460.
  const struct { double kmh; int knots; } cases[] = {
      {92.6, 50}, {92.5, 50}, {92.4, 50}, {91.7, 50}, {91.6, 49}, {0.0, 0}};
  for (const auto& c : cases) {
    SetVelocityKmh(c.kmh, 0.0);
    ReadSimVarsAndPublish();
    EXPECT_NEAR(GroundSpeedKmh(), c.kmh, 1e-9);
    EXPECT_EQ(GroundSpeedRounded(KNOT_KM_SINGLE), c.knots) << c.kmh;
  }
  SetVelocityKmh(300.0, 400.0);   // a 3-4-5 triangle
  ReadSimVarsAndPublish();
  EXPECT_NEAR(GroundSpeedKmh(), 500.0, 1e-9);
}

TEST_F(SimVars, DriftAndMagneticTrack) {
  struct Case {
    double northKmh, eastKmh, trueHeading, magHeading;
    double drift, magTrack;
    int magTrackRounded;
  };
  const double r = 200.0 / std::sqrt(2.0);
  const Case cases[] = {
      {0.0, 0.0, 90.0, 80.0, 0.0, 80.0, 80},             // standing still
      {-200.0, 0.0, 170.0, 160.0, 10.0, 170.0, 170},    // southbound: track 180
      {r, r, 40.0, 30.0, 5.0, 35.0, 35},                 // track 45
      {r, -r, 320.0, 356.0, -5.0, 351.0, 351},           // track 315
      {200.0, 0.0, 357.0, 359.0, 3.0, 2.0, 2},           // drift +3 past north
      {200.0, 0.0, 10.0, 20.0, -10.0, 10.0, 10},         // track 0, heading 10
      {-200.0, 0.0, 190.0, 0.4, -10.0, 350.4, 352},      // unfolded -9.6: -9 + 1, + 360
      {r, r, 405.0, 10.0, 0.0, 10.0, 10},                // heading above 360 folded once
  };
  for (const Case& c : cases) {
    SetVelocityKmh(c.northKmh, c.eastKmh);
    fake.values[86] = c.trueHeading;
    fake.values[81] = c.magHeading;
    ReadSimVarsAndPublish();
    EXPECT_NEAR(DriftAngle(), c.drift, 1e-5) << c.northKmh << " " << c.eastKmh;
    EXPECT_NEAR(MagneticTrack(), c.magTrack, 1e-5) << c.northKmh << " " << c.eastKmh;
    EXPECT_EQ(MagneticTrackRounded(), c.magTrackRounded) << c.northKmh << " " << c.eastKmh;
  }
}

TEST_F(SimVars, DriftNeedsMoreThanTenKmh) {
  fake.values[86] = 350.0;   // heading 350, track north: drift +10 when moving
  fake.values[554] = 9.113444152814232;   // exactly 10.0 km/h after x 1.09728
  fake.values[555] = 0.0;
  ReadSimVarsAndPublish();
  ASSERT_EQ(GroundSpeedKmh(), 10.0);
  EXPECT_EQ(DriftAngle(), 0.0);
  SetVelocityKmh(10.01, 0.0);
  ReadSimVarsAndPublish();
  EXPECT_NEAR(DriftAngle(), 10.0, 1e-9);
}

TEST_F(SimVars, SteeringValuesArePublished) {
  steeringOutputs.crossTrackM = -1234.5;
  steeringOutputs.crossTrackRateKt = 3.25;
  steeringOutputs.trackAngleErrorDeg = -7.5;
  steeringOutputs.apHeadingDeg = 272.0;
  steeringOutputs.legValid = 1;
  ReadSimVarsAndPublish();
  EXPECT_EQ(publishedOutputs.gpsN1Lbu, -1234.5);
  EXPECT_EQ(publishedOutputs.gpsN1LbuDif, 3.25);
  EXPECT_EQ(publishedOutputs.gpsN1PuDelta, -7.5);
  EXPECT_EQ(publishedOutputs.headingBugDeg, 272.0);
  EXPECT_EQ(publishedOutputs.gpsN1Got, 1);
  // The leg is cleared: only the flag changes.
  steeringOutputs.legValid = 0;
  ReadSimVarsAndPublish();
  EXPECT_EQ(publishedOutputs.gpsN1Got, 0);
  EXPECT_EQ(publishedOutputs.gpsN1Lbu, -1234.5);
  EXPECT_EQ(publishedOutputs.gpsN1LbuDif, 3.25);
  EXPECT_EQ(publishedOutputs.gpsN1PuDelta, -7.5);
  EXPECT_EQ(publishedOutputs.headingBugDeg, 272.0);
}

TEST_F(SimVars, NonNumbersFromTheSimulatorNeverTrap) {
  fake.values = {{60, NAN}, {848, 1e30}, {554, NAN}, {555, INFINITY}, {86, NAN}};
  ReadSimVarsAndPublish();
  EXPECT_EQ(SimOnGround(), 0);
  EXPECT_EQ(SimApFlag848(), 0);
  (void)GroundSpeedRounded(KNOT_KM_SINGLE);
  (void)MagneticTrackRounded();
  EXPECT_TRUE(std::isnan(GroundSpeedKmh()) || std::isinf(GroundSpeedKmh()));
}

}  // namespace
