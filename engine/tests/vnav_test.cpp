// VNAV: the rounded altitude, the required angle, the setters' arming, and a
// descent flown tick by tick towards the active TO waypoint.
#include "engine/navigation.h"
#include "engine/vnav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/active_leg.h"
#include "testing/engine_world.h"

namespace {

constexpr double WPT_LAT = 47.5;
constexpr double WPT_LON = -122.0;

// Latitude due south of the waypoint at which DistanceKm gives about nm x 1.852 km.
double LatSouthOfWaypoint(double nm) { return WPT_LAT - nm * 1.852 / (60.0 * 1.853); }

// A direct-to from the present position (a record without identifier).
struct TestLeg {
  PointRecord here = {};
  PointRecord to = {};
  PlanSlot fromSlot = {};
  PlanSlot toSlot = {};
};
TestLeg testLeg;

class Vnav : public EngineWorld {
 protected:
  void SetUp() override {
    EngineWorld::SetUp();
    vnav = VnavRecord{};
    testLeg = TestLeg{};
  }
  void TearDown() override {
    vnav = VnavRecord{};
    EngineWorld::TearDown();
  }

  // A direct-to to a new record at the given place, from the present position.
  static void LegTo(const char* ident, double lat, double lon) {
    TestLeg& t = testLeg;
    PresentPosition(&t.here.lat, &t.here.lon);
    std::strcpy(t.to.ident, ident);
    t.to.lat = lat;
    t.to.lon = lon;
    t.fromSlot = PlanSlot{};
    t.fromSlot.record = &t.here;
    t.toSlot = PlanSlot{};
    t.toSlot.slotType = WPT_INT;
    t.toSlot.record = &t.to;
    ActivateLeg(&t.fromSlot, &t.toSlot, LEG_DIRECT_TO);
  }
  static void NoLeg() { ClearBothLegs(); }
  // Due south of the waypoint, flying north at the given speed.
  static void AircraftSouthOfWaypoint(double nm, double kt = 120.0) {
    HoldAircraft(LatSouthOfWaypoint(nm), WPT_LON, kt, 0.0);
  }
  static void SetAltitudeFt(double feet) { SetSimVar(SIMVAR_ALTITUDE_M, feet * 0.3048); }

  // As the NAV 4 page sets it, a device tick after each key: the altitude,
  // then the offset and angle fields, whose cursor takes the waypoint first.
  static void SetAsNav4(int altitudeFt, int offsetNm, double angleDeg) {
    SetVnavAltitude(altitudeFt);
    VnavUpdate();
    ArmVnavAtWaypoint();
    SetVnavOffset(offsetNm);
    SetVnavAngle(angleDeg);
  }
};

TEST_F(Vnav, IndicatedAltitudeRoundedTo100) {
  struct Row {
    double feet;
    int rounded;
  };
  const Row rows[] = {{1250.4, 1200}, {1251.4, 1300}, {1299.9, 1300}, {0.0, 0},
                      {-1249.6, -1200}, {-1260.0, -1200}, {8000.0, 8000}};
  for (const Row& row : rows) {
    SetAltitudeFt(row.feet);
    EXPECT_EQ(IndicatedAltitude100(), row.rounded) << row.feet;
  }
  SetSimVar(SIMVAR_ALTITUDE_M, 0.0 / 0.0);
  EXPECT_EQ(IndicatedAltitude100(), 0);
  SetSimVar(SIMVAR_ALTITUDE_M, 1e300);
  EXPECT_GT(IndicatedAltitude100(), 2000000000);
}

// Expected angles: atan((selected - altitude) x 0.3048 / metres) x 57.29578, by hand.
TEST_F(Vnav, RequiredAngleToTheOffsetPoint) {
  EXPECT_EQ(VnavRequiredAngle(), 0.0);   // no waypoint
  LegTo("ABC", WPT_LAT, WPT_LON);
  SetAltitudeFt(8000.0);
  vnav.selectedAltitudeFt = 5000;
  vnav.offsetNm = 2;
  AircraftSouthOfWaypoint(12.0);   // 10 nm = 18520 m to the offset point
  EXPECT_NEAR(VnavRequiredAngle(), -2.8266, 0.0005);
  EXPECT_EQ(VnavAngle(), VnavRequiredAngle());

  AircraftSouthOfWaypoint(2.0 + 0.5 / 1852.0);   // half a metre before the offset point
  EXPECT_EQ(VnavRequiredAngle(), 9.899999618530273);
  AircraftSouthOfWaypoint(1.9);
  EXPECT_EQ(VnavRequiredAngle(), 0.0);
  AircraftSouthOfWaypoint(2.1);   // 185 m: past the limit
  EXPECT_EQ(VnavRequiredAngle(), -9.899999618530273);

  vnav.selectedAltitudeFt = 11000;
  AircraftSouthOfWaypoint(12.0);
  EXPECT_NEAR(VnavRequiredAngle(), 2.8266, 0.0005);
}

TEST_F(Vnav, AngleSignFollowsTheSelectedAltitude) {
  struct Row {
    int selectedFt;
    double given;
    double stored;
  };
  const Row rows[] = {{5000, 3.0, -3.0}, {11000, 3.0, 3.0}, {5000, -3.0, 3.0}, {8000, 3.0, 3.0}};
  SetAltitudeFt(8000.0);
  for (const Row& row : rows) {
    vnav.selectedAltitudeFt = row.selectedFt;
    SetVnavAngle(row.given);
    EXPECT_EQ(vnav.selectedAngleDeg, row.stored) << row.selectedFt << " " << row.given;
  }
}

TEST_F(Vnav, SettersArmOnlyWithAnActiveToWaypoint) {
  SetVnavAltitude(5000);
  SetVnavOffset(3);
  ArmVnavComputedAngle();
  ArmVnavAtWaypoint();
  EXPECT_EQ(VnavStateOf(), VNAV_INACTIVE);
  EXPECT_EQ(VnavSelectedAltitude(), 5000);
  EXPECT_EQ(VnavOffsetNm(), 3);
  EXPECT_EQ(VnavAvailable(), 0);
  EXPECT_EQ(VnavWaypoint(), nullptr);
  EXPECT_EQ(VnavWaypointRecord(), nullptr);

  LegTo("ABC", WPT_LAT, WPT_LON);
  EXPECT_EQ(VnavAvailable(), 1);
  EXPECT_EQ(VnavWaypointRecord(), &testLeg.to);
  const PointRecord* copy = VnavWaypoint();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &testLeg.to);
  EXPECT_STREQ(copy->ident, "ABC");
  EXPECT_EQ(copy->lat, WPT_LAT);

  SetVnavOffset(0);
  EXPECT_EQ(VnavStateOf(), VNAV_ARMED);
  vnav.vnavState = VNAV_DESCENDING;
  SetVnavAltitude(4000);
  EXPECT_EQ(VnavStateOf(), VNAV_ARMED);   // a descent goes back to armed
  NoLeg();
  SetVnavAngle(3.0);
  EXPECT_EQ(VnavStateOf(), VNAV_ARMED);   // not inactive: armed whatever the leg
  EXPECT_EQ(VnavWaypoint(), &vnav.storedWaypoint);
  VnavUpdate();
  EXPECT_EQ(VnavStateOf(), VNAV_INACTIVE);   // no active leg
}

TEST_F(Vnav, TimeToDescentOnlyWhileArmedAboveTwentyKmh) {
  LegTo("ABC", WPT_LAT, WPT_LON);
  AircraftSouthOfWaypoint(20.0);
  SetAltitudeFt(8000.0);
  EXPECT_EQ(VnavTimeToDescent(), 600.0);
  SetAsNav4(5000, 0, 3.0);
  AircraftSouthOfWaypoint(20.0, 20.0 / 1.852);   // 20 km/h
  VnavUpdate();
  EXPECT_EQ(VnavStateOf(), VNAV_ARMED);
  EXPECT_EQ(VnavTimeToDescent(), 600.0);
  AircraftSouthOfWaypoint(20.0);
  VnavUpdate();
  EXPECT_NEAR(VnavTimeToDescent(), 317.37, 0.05);
}

// Angle 0 has no descent path: the idle time, never an infinite one.
TEST_F(Vnav, AngleZeroGivesTheIdleTime) {
  LegTo("ABC", WPT_LAT, WPT_LON);
  AircraftSouthOfWaypoint(20.0);
  SetAltitudeFt(8000.0);
  SetAsNav4(5000, 0, 0.0);
  VnavUpdate();
  EXPECT_EQ(VnavStateOf(), VNAV_ARMED);
  EXPECT_EQ(VnavTimeToDescent(), 600.0);
  EXPECT_EQ(vnav.timeToDescentSec, 600.0);

  SetVnavAltitude(8000);   // level: no height and no angle
  SetVnavAngle(0.0);
  VnavUpdate();
  EXPECT_EQ(VnavStateOf(), VNAV_DESCENDING);   // the required angle 0 meets the selected 0
  EXPECT_EQ(vnav.timeToDescentSec, 600.0);
  EXPECT_EQ(VnavAdvisoryAltitude(), 8000);
}

// The worked run, re-derived by hand and in python from the formulas: at 8000
// ft, 120 kt, 20 nm before the waypoint, 5000 ft selected at -3 degrees.
TEST_F(Vnav, WorkedDescent) {
  LegTo("ABC", WPT_LAT, WPT_LON);
  AircraftSouthOfWaypoint(20.0);
  SetAltitudeFt(8000.0);
  // The altitude setter arms without taking the waypoint: the next tick ends
  // that; the offset field's cursor then takes the waypoint and its angle.
  SetVnavAltitude(5000);
  EXPECT_EQ(VnavStateOf(), VNAV_ARMED);
  VnavUpdate();
  EXPECT_EQ(VnavStateOf(), VNAV_INACTIVE);
  ArmVnavAtWaypoint();
  EXPECT_EQ(VnavStateOf(), VNAV_ARMED);
  EXPECT_NEAR(vnav.selectedAngleDeg, -1.4142, 0.0005);   // the required angle at arming
  SetVnavOffset(0);
  SetVnavAngle(3.0);
  EXPECT_EQ(vnav.selectedAngleDeg, -3.0);
  EXPECT_STREQ(vnav.storedWaypoint.ident, "ABC");

  VnavUpdate();
  EXPECT_EQ(VnavStateOf(), VNAV_ARMED);
  EXPECT_NEAR(VnavTimeToDescent(), 317.37, 0.05);
  EXPECT_EQ(VnavAngle(), -3.0);

  // The required angle passes -2.9 between 9.75 nm (-2.8990) and 9.74 nm (-2.9019).
  AircraftSouthOfWaypoint(9.75);
  VnavUpdate();
  EXPECT_EQ(VnavStateOf(), VNAV_ARMED);
  AircraftSouthOfWaypoint(9.74);
  VnavUpdate();
  EXPECT_EQ(VnavStateOf(), VNAV_DESCENDING);
  EXPECT_EQ(VnavTimeToDescent(), 600.0);

  SetAltitudeFt(7900.0);
  struct Row {
    double nm;
    int advisoryFt;   // floor(5000 + tan 3 deg x feet to go), to 100
  };
  const Row rows[] = {{9.0, 7900}, {5.0, 6600}, {1.0, 5300}};
  for (const Row& row : rows) {
    AircraftSouthOfWaypoint(row.nm);
    VnavUpdate();
    EXPECT_EQ(VnavStateOf(), VNAV_DESCENDING) << row.nm;
    EXPECT_EQ(VnavAdvisoryAltitude(), row.advisoryFt) << row.nm;
  }
  AircraftSouthOfWaypoint(40.0 / 1852.0);   // 131 ft to go
  VnavUpdate();
  EXPECT_EQ(VnavStateOf(), VNAV_DESCENDING);
  EXPECT_EQ(VnavAdvisoryAltitude(), 5000);
  AircraftSouthOfWaypoint(25.0 / 1852.0);   // 82 ft to go
  VnavUpdate();
  EXPECT_EQ(VnavStateOf(), VNAV_INACTIVE);
}

TEST_F(Vnav, ADirectToElsewhereEndsItAtTheNextTick) {
  for (int descending = 0; descending < 2; ++descending) {
    vnav = VnavRecord{};
    LegTo("ABC", WPT_LAT, WPT_LON);
    AircraftSouthOfWaypoint(descending ? 9.0 : 20.0);
    SetAltitudeFt(8000.0);
    SetAsNav4(5000, 0, 3.0);
    if (descending) vnav.vnavState = VNAV_DESCENDING;
    VnavUpdate();
    EXPECT_EQ(VnavStateOf(), descending ? VNAV_DESCENDING : VNAV_ARMED);
    LegTo("XYZ", WPT_LAT, WPT_LON + 0.5);
    VnavUpdate();
    EXPECT_EQ(VnavStateOf(), VNAV_INACTIVE) << descending;
  }
}

}  // namespace
