// Spherical-earth routines of the navigator.
#include "engine/great_circle.h"

#include <cmath>

#include "database/mag_var.h"
#include "engine/sine_cosine.h"
#include "shell/whole_units.h"

namespace {

constexpr double SAME_LONGITUDE_DEG = 1e-4;
constexpr double BEARING_RATIO_LIMIT = 1000000.0;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double PI = 3.141592653589793;

// Low is tested first; a NaN fails both tests and comes back unchanged, which the NaN check after
// PointAlong's clamp depends on.
double Clamp(double v, double low, double high) {
  if (v < low) return low;
  if (v > high) return high;
  return v;
}

// acos and asin of an argument that rounding may carry past +-1.
double SafeAcos(double x) { return std::acos(Clamp(x, -1.0, 1.0)); }
double SafeAsin(double x) { return std::asin(Clamp(x, -1.0, 1.0)); }

// The longitude reached from lonDeg by the arc whose cosine term is x, east or west.
double LongitudeAlong(double lonDeg, double x, bool east) {
  // Longitudes are worked in 0..360 so the arc can be added or taken away. For example, -10
  // becomes 350, and 5 degrees east gives 355, which the fold below turns into -5. Going west from
  // f in 0..360 by at most 180 never falls below -180, so only the upper fold is needed.
  const double f = lonDeg < 0 ? lonDeg + 360.0 : lonDeg;
  double lon2 = east ? (SafeAcos(x) + f / KERNEL_R1) * KERNEL_R1
                     : (f / KERNEL_R1 - SafeAcos(x)) * KERNEL_R1;
  if (lon2 > 180.0) lon2 -= 360.0;
  return lon2;
}

// Latitude and longitude-cosine term of the point km along brg from (lat, lon).
void PointAlong(double lat, double km, double brgDeg, double* lat2, double* x) {
  // The destination latitude comes from the spherical sine rule. x is the cosine of the longitude
  // change, solved from the cosine rule, and acos of it is always 0..180, so the caller picks east
  // or west.
  const double delta = km / EARTH_RADIUS_KM;
  const double phi1 = lat / KERNEL_R1;
  const double b = brgDeg / KERNEL_R1;
  *lat2 = SafeAsin(Sine(delta) * Cosine(phi1) * Cosine(b) +
                   Sine(phi1) * Cosine(delta)) * KERNEL_R1;
  const double phi2 = *lat2 / KERNEL_R1;
  *x = Clamp((Cosine(delta) - Sine(phi2) * Sine(phi1)) /
                 (Cosine(phi2) * Cosine(phi1)), -1.0, 1.0);
  // A zero denominator at a pole gives 0/0, which Clamp passes through, so NaN is replaced here.
  if (std::isnan(*x)) *x = 1.0;   // at a pole the longitude stays put
}

}  // namespace

// Spherical law of cosines: the arc in radians is turned into degrees with R1, then into minutes
// of arc, then into km. One degree along a meridian gives 60 x 1.853 = 111.18 km.
double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
  double d = FoldDifferenceDeg(lon1 - lon2);
  // An exact 0 becomes 1e-4, so identical points are about 0.011 km apart at the equator rather
  // than 0.
  if (d == 0.0) d = SAME_LONGITUDE_DEG;
  const double a1 = lat1 / KERNEL_R1;
  const double a2 = lat2 / KERNEL_R1;
  const double dl = d / KERNEL_R2;
  const double s = Cosine(a2) * Cosine(a1) * Cosine(dl) + Sine(a2) * Sine(a1);
  return SafeAcos(s) * KERNEL_R1 * 60.0 * KM_PER_ARC_MINUTE;
}

double Bearing(double lat1, double lon1, double lat2, double lon2, double variation) {
  double d = FoldDifferenceDeg(lon2 - lon1);
  if (d == 0.0) d = SAME_LONGITUDE_DEG;
  const double a1 = lat1 / KERNEL_R1;
  // The short constant carries 90 degrees just past a right angle, where the
  // tangent flips sign; a pole stays a pole.
  const double a2 = Clamp(lat2 / KERNEL_R2, -HALF_PI, HALF_PI);
  // Likewise 180 degrees of longitude would pass pi and turn the sine's sign.
  const double dl = Clamp(d / KERNEL_R2, -PI, PI);
  // r is the reciprocal of the tangent of the course. Due east on the equator, r is 0, so
  // atan(1/r) is atan(+inf) = 90. Due south, r is large and negative after the clamp, so t is
  // about -0, and the flip below makes it 180.
  double r = (std::tan(a2) * Cosine(a1) - Cosine(dl) * Sine(a1)) / Sine(dl);
  // A NaN ratio becomes 0, which gives 90 degrees before the variation.
  if (std::isnan(r)) r = 0.0;
  r = Clamp(r, -BEARING_RATIO_LIMIT, BEARING_RATIO_LIMIT);
  double t = std::atan(1.0 / r) * KERNEL_R2;
  // atan only spans -90..90; when the sign of r disagrees with the east/west sign of d, the course
  // lies in the other half-turn.
  if ((d < 0 && r > 0) || (d > 0 && r < 0)) t += 180.0;
  // For example, true 5 with variation 10 gives -5, folded once to 355.
  return FoldBearingDeg(t - variation);
}

double CrossTrack(double fromLat, double fromLon, double toLat, double toLon, double lat,
                  double lon, double* outAngle, double* outDist) {
  const double dist = DistanceKm(lat, lon, toLat, toLon);
  const double angle = FoldDifferenceDeg(Bearing(toLat, toLon, lat, lon, 0.0) -
                                         Bearing(toLat, toLon, fromLat, fromLon, 0.0));
  if (outAngle) *outAngle = angle;
  if (outDist) *outDist = dist;
  // This is a flat distance-times-sine estimate. With the aircraft 10 km from TO at angle -30, the
  // result is +5 km.
  return -Sine(angle / KERNEL_R2) * dist;
}

double CrossTrackFromCourse(double wptLat, double wptLon, double lat, double lon, double course) {
  const double dist = DistanceKm(lat, lon, wptLat, wptLon);
  const double recip = FoldBearingDeg(course + 180.0);
  const double var = MagVarAt(wptLon, wptLat);
  // The bearing from the waypoint to the aircraft is measured against the reciprocal course.
  // Course 090 with the aircraft at 280 magnetic gives g = 10, so 10 km out the result is about
  // -1.74 km.
  const double g = FoldDifferenceDeg(Bearing(wptLat, wptLon, lat, lon, var) - recip);
  return -Sine(g / KERNEL_R2) * dist;
}

double DesiredTrackAtAbeam(const LegGeometry& leg, double angle, double dist) {
  // The cosine term is the part of the distance to TO that still lies along the leg. A 100 km leg
  // with dist 30 and angle 20 puts the abeam point 71.8 km from FROM; the test below also turns
  // NaN into 0.
  double along = leg.lengthKm - std::fabs(Cosine(angle / KERNEL_R1) * dist);
  if (!(along > 0.0)) along = 0.0;
  double lat2 = 0.0, x = 1.0;
  PointAlong(leg.fromLat, along, leg.courseTrueDeg, &lat2, &x);
  // The abeam point lies on the leg: east of FROM when the leg heads east.
  const double lon2 = LongitudeAlong(leg.fromLon, x, leg.courseTrueDeg <= 180.0);
  return Bearing(lat2, lon2, leg.toLat, leg.toLon, MagVarAt(lon2, lat2));
}

double GreatCircleNm(double* outCourse, double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 / KERNEL_R3;
  const double p2 = lat2 / KERNEL_R3;
  const double dLon = (lon2 - lon1) / KERNEL_R3;
  const double sLon = Sine(dLon / 2.0);
  const double sLat = Sine((p2 - p1) / 2.0);
  // h is the haversine term. One degree of latitude gives 2 asin(sin 0.5 deg) = 1 degree, which is
  // 60 nm.
  const double h = Cosine(p1) * Cosine(p2) * sLon * sLon + sLat * sLat;
  double distance = 0.0;
  double course = 180.0;
  if (h > 0.0) {
    const double s = std::sqrt(h);
    // s at or above 1 means antipodal points, so the distance is held at half the circumference,
    // 10800 nm.
    distance = s < 1.0 ? 2.0 * std::asin(s) * EARTH_RADIUS_NM : 10800.0;
    const double delta = distance / EARTH_RADIUS_NM;
    const double arg = (Sine(p1) - Cosine(delta) * Sine(p2)) /
                       (Sine(delta) * Cosine(p2));
    // A NaN argument is kept so the check further down can choose 0 or 180.
    course = std::isnan(arg) ? arg : SafeAcos(arg) * KERNEL_R3;
  } else {
    distance = h;
  }
  // acos gives only 0..180. When point 2 lies east of point 1, the course from 2 back to 1 heads
  // west, so 90 becomes 270.
  if (Sine(dLon) > 0.0) course = 360.0 - course;
  if (std::isnan(course)) course = lat2 > lat1 ? 180.0 : 0.0;
  if (outCourse) *outCourse = course;
  return distance;
}

void DestinationPoint(double lat, double lon, double km, double brg, double* outLat,
                      double* outLon) {
  // The negated test also sends a NaN distance to the start point.
  if (!(km > 0.0)) {   // the start point itself, not its round trip through the sines
    if (outLat) *outLat = lat;
    if (outLon) *outLon = lon;
    return;
  }
  double lat2 = 0.0, x = 1.0;
  PointAlong(lat, km, brg, &lat2, &x);
  const double lon2 = LongitudeAlong(lon, x, brg <= 180.0);
  if (outLat) *outLat = lat2;
  if (outLon) *outLon = lon2;
}

void LocalLine(double lat1, double lon1, double lat2, double lon2, double refLat, double refLon,
               LineXY* out, double heading, double variation) {
  if (!out) return;
  const double b1 = Bearing(refLat, refLon, lat1, lon1, variation);
  const double d1 = DistanceKm(refLat, refLon, lat1, lon1) / NM_KM_SINGLE;
  // Each bearing is taken relative to the heading: x is the nm to the right and y the nm ahead. A
  // point 10 nm away at bearing 090 gives x 10, y 0 north-up, or x 0, y 10 with heading 090.
  const double a1 = (b1 - heading) / KERNEL_R1;
  out->x1 = Sine(a1) * d1;
  out->y1 = Cosine(a1) * d1;
  const double b2 = Bearing(refLat, refLon, lat2, lon2, variation);
  const double d2 = DistanceKm(refLat, refLon, lat2, lon2) / NM_KM_SINGLE;
  const double a2 = (b2 - heading) / KERNEL_R1;
  out->y2 = Cosine(a2) * d2;
  out->x2 = Sine(a2) * d2;
  out->slope = out->x2 == out->x1 ? VERTICAL_LINE_SLOPE
                                  : (out->y2 - out->y1) / (out->x2 - out->x1);
  out->intercept = out->y1 - out->x1 * out->slope;
}

double FoldOnceDeg(double deg, double lowDeg) {
  // Only values strictly above the range are folded, so with low 0, 360 stays and 720.5 becomes
  // 360.5. With low -180, -190 becomes 170.
  if (deg > lowDeg + 360.0) return deg - 360.0;
  if (deg < lowDeg) return deg + 360.0;
  return deg;
}

double AngleSum180(double a, double b) { return FoldDifferenceDeg(a + b); }

int HeadingDifference(int a, int b) {
  if (a == b) return 0;
  // The sums are worked in 64 bits so an extreme input cannot overflow, then clamped into plus or
  // minus 2147483647 before the cast. For example, 350 and 10 gives 20.
  const long long x = a, y = b;
  long long r;
  if (y < x) r = (x - y > 180) ? y - x + 360 : x - y;
  else r = (y - x > 180) ? x - y + 360 : y - x;
  if (r > 2147483647LL) r = 2147483647LL;
  if (r < -2147483647LL) r = -2147483647LL;
  return static_cast<int>(r);
}
