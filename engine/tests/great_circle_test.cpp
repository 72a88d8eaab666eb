// The great-circle kernel against worked examples (LAX-JFK of the aviation
// formulary), spherical formulas evaluated apart at double precision, and the
// figures and rounding edges the routines are defined by.
#include "engine/great_circle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double LAX_LAT = 33.0 + 57.0 / 60.0;
constexpr double LAX_LON = -(118.0 + 24.0 / 60.0);
constexpr double JFK_LAT = 40.0 + 38.0 / 60.0;
constexpr double JFK_LON = -(73.0 + 47.0 / 60.0);
constexpr double PI = 3.14159265358979323846;

// Angular distance between two bearings, so 359.999 and 0.001 are close.
double BearingGap(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

TEST(DistanceKm, PairsOfPoints) {
  const struct { const char* what; double lat1, lon1, lat2, lon2, km, tolerance; } cases[] = {
      {"LAX-JFK (2144 nm of arc)", LAX_LAT, LAX_LON, JFK_LAT, JFK_LON, 3972.3245, 0.01},
      {"JFK-LAX", JFK_LAT, JFK_LON, LAX_LAT, LAX_LON, 3972.3245, 0.01},
      {"across the antimeridian", 10, 170, 10, -170, 2189.4793, 0.01},
      {"one degree of latitude", 0, 0, 1, 0, 111.1800, 0.001},
      {"antipodes on the equator", 0, 0, 0, 180, 20012.4002, 0.01},
      {"antipodes off the equator", 30, 20, -30, -160, 20012.4002, 0.01},
      {"pole to pole", 90, 0, -90, 0, 20012.4002, 0.01},
      // A point with itself: 1e-4 degree of longitude along its parallel.
      {"coincident at the equator", 0, 0, 0, 0, 0.011118, 1e-5},
      {"coincident at 45N", 45, 7, 45, 7, 0.0078616, 1e-5},
      {"coincident at the pole", 90, 0, 90, 0, 0.0, 1e-5},
  };
  for (const auto& c : cases) {
    const double km = DistanceKm(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_FALSE(std::isnan(km)) << c.what;
    EXPECT_NEAR(km, c.km, c.tolerance) << c.what;
    EXPECT_GE(km, 0.0) << c.what;
  }
  EXPECT_GT(DistanceKm(0, 0, 0, 0), 0.0);
}

TEST(Bearing, InitialCourses) {
  const struct { const char* what; double lat1, lon1, lat2, lon2, var, deg, tolerance; } cases[] = {
      {"LAX to JFK (66 in the formulary)", LAX_LAT, LAX_LON, JFK_LAT, JFK_LON, 0, 65.8922, 0.001},
      {"JFK to LAX", JFK_LAT, JFK_LON, LAX_LAT, LAX_LON, 0, 273.8582, 0.001},
      {"due north", 0, 0, 1, 0, 0, 0.0057, 0.0005},
      {"due south", 1, 0, 0, 0, 0, 179.9943, 0.0005},
      {"due east", 0, 0, 0, 1, 0, 90.0, 0.0001},
      {"due west", 0, 0, 0, -1, 0, 270.0, 0.0001},
      {"across the antimeridian", 10, 170, 10, -170, 0, 88.246, 0.0005},
      {"magnetic: east variation", LAX_LAT, LAX_LON, JFK_LAT, JFK_LON, 12.5, 53.3922, 0.001},
      {"below 0 adds 360 once", 0, 0, 1, 0, 10, 350.0057, 0.0005},
      {"above 360 takes 360 once", 0, 0, 1, 0, -360, 0.0057, 0.0005},
      {"to the south pole", 45, 10, -90, 0, 0, 180.0, 0.01},
      {"to the south pole from the south", -80, -120, -90, 0, 0, 180.0, 0.01},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Bearing(c.lat1, c.lon1, c.lat2, c.lon2, c.var), c.deg, c.tolerance) << c.what;
  const double east = Bearing(0, 0, 0, 1, 0);
  const double west = Bearing(0, 0, 0, -1, 0);
  EXPECT_LT(east, 90.0);
  EXPECT_GT(west, 270.0);
}

TEST(Bearing, TowardTheNorthPoleIsNorth) {
  const struct { double lat, lon; } starts[] = {{45, 10}, {0, -100}, {89, 179}, {-30, 0}};
  for (const auto& s : starts) {
    const double b = Bearing(s.lat, s.lon, 90, 0, 0);
    EXPECT_LT(BearingGap(b, 0.0), 0.01) << s.lat << " " << s.lon << " gives " << b;
  }
}

// Points 180 degrees of longitude apart lie on one meridian circle: the course
// goes over the nearer pole.
TEST(Bearing, HalfAWorldOfLongitudeGoesOverThePole) {
  const struct { double lat1, lon1, lat2, lon2, deg; } cases[] = {
      {45, 180, 90, 0, 0},   {45, -180, 90, 0, 0},  {-30, 180, 90, 0, 0},
      {45, 180, -90, 0, 180}, {45, -180, -90, 0, 180},
      {10, 180, 20, 0, 0},   {10, 0, 20, 180, 0},   {10, -90, 20, 90, 0},
      {-10, 180, -20, 0, 180}, {-10, 90, -20, -90, 180},
  };
  for (const auto& c : cases) {
    const double b = Bearing(c.lat1, c.lon1, c.lat2, c.lon2, 0);
    EXPECT_LT(BearingGap(b, c.deg), 0.01)
        << c.lat1 << " " << c.lon1 << " to " << c.lat2 << " " << c.lon2 << " gives " << b;
  }
}

TEST(Bearing, CoincidentPointsGiveANumber) {
  EXPECT_NEAR(Bearing(0, 0, 0, 0, 0), 90.0, 0.001);
  EXPECT_LT(Bearing(0, 0, 0, 0, 0), 90.0);
  EXPECT_FALSE(std::isnan(Bearing(90, 0, 90, 0, 0)));
  EXPECT_FALSE(std::isnan(Bearing(0, 0, 0, 180, 0)));
}

TEST(CrossTrack, SideAndValues) {
  // Leg north along the meridian from (0,0) to (10,0). Equal longitudes are
  // taken 1e-4 degree apart, which moves a meridian leg by some 5 m: 10 m slack.
  double angle = 0, dist = 0;
  EXPECT_NEAR(CrossTrack(0, 0, 10, 0, 5, 0, &angle, &dist), 0.0, 0.01);
  EXPECT_NEAR(dist, 555.9, 0.01);
  // East of the leg: -sin(angle) x distance to TO, angle -1.14286, 556.0092 km.
  const double east = CrossTrack(0, 0, 10, 0, 5, 0.1, &angle, &dist);
  EXPECT_NEAR(east, 11.0898, 0.01);
  EXPECT_NEAR(angle, -1.14286, 0.001);
  EXPECT_NEAR(dist, 556.0092, 0.001);
  EXPECT_NEAR(CrossTrack(0, 0, 10, 0, 5, -0.1, nullptr, nullptr), -11.0898, 0.01);
  // Southbound leg: the east side is now left.
  EXPECT_LT(CrossTrack(10, 0, 0, 0, 5, 0.1, nullptr, nullptr), 0.0);
}

TEST(CrossTrack, FromACourseLine) {
  // Course line 000 through (10,0), variation 0: east of it is right.
  EXPECT_NEAR(CrossTrackFromCourse(10, 0, 5, 0.1, 0.0), 11.0898, 0.02);
  EXPECT_NEAR(CrossTrackFromCourse(10, 0, 5, -0.1, 0.0), -11.0898, 0.02);
  EXPECT_NEAR(CrossTrackFromCourse(10, 0, 5, 0.0, 360.0), 0.0, 0.02);
}

LegGeometry LegOf(double fromLat, double fromLon, double toLat, double toLon) {
  return LegGeometry{fromLat, fromLon, toLat, toLon, Bearing(fromLat, fromLon, toLat, toLon, 0),
                     DistanceKm(fromLat, fromLon, toLat, toLon)};
}

TEST(DesiredTrackAtAbeam, LegsAcrossGreenwichAndTheAntimeridian) {
  // Abeam points found with the destination formula along the leg from FROM.
  const struct { const char* what; double fromLat, fromLon, toLat, toLon, lat, lon, dtk; } cases[] = {
      {"eastbound across Greenwich", 51, -2, 51, 2, 51.1, 0, 90.0},
      {"westbound across Greenwich", 51, 2, 51, -2, 51.1, 0, 270.0},
      {"eastbound across the antimeridian", 51, 178, 51, -178, 51.1, 180, 90.0},
      {"westbound across the antimeridian", 51, -178, 51, 178, 51.1, 180, 270.0},
      {"eastbound far from both", 51, 8, 51, 12, 51.1, 10, 90.0},
  };
  for (const auto& c : cases) {
    const LegGeometry leg = LegOf(c.fromLat, c.fromLon, c.toLat, c.toLon);
    double angle = 0, dist = 0;
    CrossTrack(c.fromLat, c.fromLon, c.toLat, c.toLon, c.lat, c.lon, &angle, &dist);
    EXPECT_LT(BearingGap(DesiredTrackAtAbeam(leg, angle, dist), c.dtk), 0.02) << c.what;
  }
}

TEST(DesiredTrackAtAbeam, BeforeTheLegUsesFrom) {
  const LegGeometry leg = LegOf(51, 8, 51, 12);
  double angle = 0, dist = 0;
  CrossTrack(51, 8, 51, 12, 51, 6, &angle, &dist);   // west of FROM
  EXPECT_NEAR(DesiredTrackAtAbeam(leg, angle, dist), Bearing(51, 8, 51, 12, 0), 1e-6);
}

TEST(DestinationPoint, PointsAlongBearings) {
  const struct { const char* what; double lat, lon, km, brg, lat2, lon2, tolerance; } cases[] = {
      {"one degree north", 0, 0, 111.18, 0, 1.0, 0.0, 1e-6},
      {"1000 km east", 0, 0, 1000, 90, 0.0, 8.994423, 1e-5},
      {"east across the antimeridian", 0, 179, 222.36, 90, 0.0, -179.0, 1e-5},
      {"south-west", 45, 10, 500, 225, 41.737925, 5.738830, 1e-5},
      {"north-west from the south", -33.9, 151.2, 800, 300, -30.090717, 143.997834, 1e-5},
      {"negative distance", 12.5, -45.25, -50, 33, 12.5, -45.25, 1e-9},
      {"no distance: the start point exactly", 47, -122, 0, 123.4, 47, -122, 0.0},
      {"half the world east", 0, 0, PI * EARTH_RADIUS_KM, 90, 0.0, 180.0, 1e-5},
  };
  for (const auto& c : cases) {
    double lat = NAN, lon = NAN;
    DestinationPoint(c.lat, c.lon, c.km, c.brg, &lat, &lon);
    EXPECT_NEAR(lat, c.lat2, c.tolerance) << c.what;
    EXPECT_NEAR(BearingGap(lon, c.lon2), 0.0, c.tolerance) << c.what;   // 180 and -180 meet
  }
}

TEST(GreatCircleNm, DistanceAndCourseFromTheSecondPoint) {
  double course = -1;
  EXPECT_NEAR(GreatCircleNm(&course, LAX_LAT, LAX_LON, JFK_LAT, JFK_LON), 2143.7261, 0.001);
  EXPECT_NEAR(course, 273.8582, 0.001);   // from JFK towards LAX
  EXPECT_EQ(GreatCircleNm(&course, 47.5, 8.5, 47.5, 8.5), 0.0);
  EXPECT_EQ(course, 180.0);
  EXPECT_NEAR(GreatCircleNm(&course, 10, 5, 20, 5), 600.0, 1e-6);
  EXPECT_NEAR(course, 180.0, 1e-6);
  EXPECT_NEAR(GreatCircleNm(&course, 20, 5, 10, 5), 600.0, 1e-6);
  EXPECT_NEAR(course, 0.0, 1e-6);
  EXPECT_NEAR(GreatCircleNm(&course, 0, 0, 0, 180), 10800.0, 1e-6);
  EXPECT_FALSE(std::isnan(course));
  EXPECT_NEAR(GreatCircleNm(nullptr, 0, 0, 1, 0), 60.0, 1e-6);
}

TEST(LocalLine, FrameAndSlope) {
  LineXY line = {};
  // Points one degree east and one degree north of the reference, north up.
  LocalLine(0, 1, 1, 0, 0, 0, &line, 0, 0);
  EXPECT_NEAR(line.x1, 60.0324, 1e-3);
  EXPECT_NEAR(line.y1, 0.0, 1e-3);
  EXPECT_NEAR(line.x2, 0.0, 1e-2);
  EXPECT_NEAR(line.y2, 60.0324, 1e-3);
  EXPECT_NEAR(line.slope, -1.0, 1e-3);
  EXPECT_NEAR(line.intercept, 60.0324, 0.1);
  // Heading 90 turns the frame: east is up.
  LocalLine(0, 1, 1, 0, 0, 0, &line, 90, 0);
  EXPECT_NEAR(line.y1, 60.0324, 1e-3);
  EXPECT_NEAR(line.x2, -60.0324, 1e-3);
  // One point twice: the same x, the vertical slope.
  LocalLine(1, 0, 1, 0, 0, 0, &line, 0, 0);
  EXPECT_EQ(line.slope, 129640000.0);
  EXPECT_EQ(line.intercept, line.y1 - line.x1 * 129640000.0);
}

TEST(AngleRoutines, SumsAndDifferences) {
  const struct { double a, b, sum; } sums[] = {
      {170, 20, -170}, {-170, -20, 170}, {90, 90, 180}, {-90, -90, -180}, {10, -30, -20}};
  for (const auto& c : sums) EXPECT_EQ(AngleSum180(c.a, c.b), c.sum) << c.a << " " << c.b;
  const struct { int a, b, diff; } diffs[] = {
      {350, 10, 20}, {10, 350, 20}, {0, 180, 180}, {180, 0, 180}, {90, 90, 0}, {0, 360, 0},
      {45, 90, 45}, {270, 89, 179}, {89, 270, 179}};
  for (const auto& c : diffs) EXPECT_EQ(HeadingDifference(c.a, c.b), c.diff) << c.a << " " << c.b;
}

// Folded once: 360 kept as a bearing, 180 and -180 kept as differences, a
// value more than one turn out stays outside.
TEST(AngleRoutines, FoldsOnce) {
  const struct { double deg, bearing, difference; } cases[] = {
      {370, 10, 10},   {360, 360, 0},     {-10, 350, -10},  {-370, -10, -10},
      {190, 190, -170}, {180, 180, 180},  {-180, 180, -180}, {-190, 170, 170},
      {540, 180, 180}, {-540, -180, -180}, {0, 0, 0},        {725, 365, 365},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FoldBearingDeg(c.deg), c.bearing) << c.deg;
    EXPECT_EQ(FoldDifferenceDeg(c.deg), c.difference) << c.deg;
  }
}

TEST(AngleRoutines, RoundBearing) {
  const struct { double x; int deg; } cases[] = {
      {359.5, 360}, {359.49, 359}, {0.49, 0}, {0.5, 1}, {-0.3, 0}, {-0.7, 1},
      {-10.3, 350}, {-10.7, 351}, {720.4, 360}, {360.0, 360}, {360.4, 360}, {360.6, 1},
      {12.504, 13}, {12.4999, 12}, {0.0, 0}, {-0.0, 0}, {180.5, 181}};
  for (const auto& c : cases) EXPECT_EQ(RoundBearing(c.x), c.deg) << c.x;
  // Not a number rounds as 0; numbers beyond any bearing are held at the int range.
  EXPECT_EQ(RoundBearing(NAN), 0);
  EXPECT_EQ(RoundBearing(1e300), 2147483647);
  EXPECT_EQ(RoundBearing(-1e300), -2147483647);
}

}  // namespace
