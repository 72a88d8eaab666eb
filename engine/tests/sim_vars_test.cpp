// The conversions of the simulator's token variables: position, variation,
// ground speed, drift and track from the values the update service copied.
#include "engine/sim_vars.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/engine_world.h"

namespace {

constexpr double KNOT_KM_SINGLE = static_cast<double>(1.852f);

// Every token value back at 0 before and after each test (EngineWorld).
class SimVars : public EngineWorld {
 protected:
  // Velocities in ft/s from km/h; position from degrees in the simulator's units.
  static void SetVelocityKmh(double northKmh, double eastKmh) {
    SetSimVar(SIMVAR_VEL_NORTH, northKmh / 1.09728);
    SetSimVar(SIMVAR_VEL_EAST, eastKmh / 1.09728);
  }
  static void SetPosition(double latDeg, double lonDeg) {
    SetSimVar(SIMVAR_LATITUDE, latDeg * 40007000.0 / 360.0);
    SetSimVar(SIMVAR_LONGITUDE, lonDeg / 360.0 * 281474976710656.0);   // 2^48
  }
};

TEST_F(SimVars, PositionFromSimulatorUnits) {
  const struct { double lat, lon; } places[] = {{47.45, -122.3}, {50.0, 8.57}, {-33.9, 151.2},
                                                {0.0, 180.0}};
  for (const auto& p : places) {
    SetPosition(p.lat, p.lon);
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
    SetSimVar(SIMVAR_MAG_VAR, -12.5);
    EXPECT_EQ(SimMagVar(), c.expected) << c.lat;
  }
}

TEST_F(SimVars, GroundSpeedInWholeKnots) {
  // km/h -> knots (single-precision 1.852): 50.0000, 49.946, 49.892, 49.514, 49.460.
  const struct { double kmh; int knots; } cases[] = {
      {92.6, 50}, {92.5, 50}, {92.4, 50}, {91.7, 50}, {91.6, 49}, {0.0, 0}};
  for (const auto& c : cases) {
    SetVelocityKmh(c.kmh, 0.0);
    EXPECT_NEAR(GroundSpeedKmh(), c.kmh, 1e-9);
    EXPECT_EQ(GroundSpeedRounded(KNOT_KM_SINGLE), c.knots) << c.kmh;
  }
  SetVelocityKmh(300.0, 400.0);   // a 3-4-5 triangle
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
    SetSimVar(SIMVAR_TRUE_HEADING, c.trueHeading);
    SetSimVar(SIMVAR_MAG_HEADING, c.magHeading);
    EXPECT_EQ(SimMagneticHeading(), c.magHeading);
    EXPECT_NEAR(DriftAngle(), c.drift, 1e-5) << c.northKmh << " " << c.eastKmh;
    EXPECT_NEAR(MagneticTrack(), c.magTrack, 1e-5) << c.northKmh << " " << c.eastKmh;
    EXPECT_EQ(MagneticTrackRounded(), c.magTrackRounded) << c.northKmh << " " << c.eastKmh;
  }
}

TEST_F(SimVars, DriftNeedsMoreThanTenKmh) {
  SetSimVar(SIMVAR_TRUE_HEADING, 350.0);   // heading 350, track north: drift +10 when moving
  SetSimVar(SIMVAR_VEL_NORTH, 9.113444152814232);   // exactly 10.0 km/h after x 1.09728
  SetSimVar(SIMVAR_VEL_EAST, 0.0);
  ASSERT_EQ(GroundSpeedKmh(), 10.0);
  EXPECT_EQ(DriftAngle(), 0.0);
  SetVelocityKmh(10.01, 0.0);
  EXPECT_NEAR(DriftAngle(), 10.0, 1e-9);
}

TEST_F(SimVars, NonNumbersFromTheSimulatorNeverTrap) {
  SetSimVar(SIMVAR_VEL_NORTH, NAN);
  SetSimVar(SIMVAR_VEL_EAST, INFINITY);
  SetSimVar(SIMVAR_TRUE_HEADING, NAN);
  EXPECT_EQ(GroundSpeedRounded(KNOT_KM_SINGLE), 0);   // no number rounds to 0
  EXPECT_EQ(DriftAngle(), 0.0);                       // no speed above 10 km/h
  EXPECT_EQ(MagneticTrackRounded(), 0);               // the magnetic heading, 0
  EXPECT_TRUE(std::isnan(GroundSpeedKmh()) || std::isinf(GroundSpeedKmh()));
}

}  // namespace
