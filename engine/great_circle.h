// The great-circle kernel: distances, courses, cross-track, destination
// points, local frames and the small angle routines, each with its own
// constants as the displayed figures rely on them.
//
// Conventions of every routine here: positions are latitude then longitude,
// in degrees, north and east positive, longitude -180..180 (MagVarAt, which
// two routines call, is the one that takes the longitude first). Bearings and
// courses are degrees 0..360 with 360 a valid value; a variation is east
// positive and is subtracted (magnetic = true - variation). No routine keeps
// state; optional out-values may be null and are then not written.
#pragma once

#include "engine/line_xy.h"
#include "shell/whole_units.h"   // RoundBearing, for the kernel's callers

// The three radian conversions (degrees per radian); each routine uses its own.
constexpr double KERNEL_R1 = 57.29578;
constexpr double KERNEL_R2 = 57.295779;
constexpr double KERNEL_R3 = 57.29577951308232;  // 180 / pi in double precision
constexpr double KM_PER_ARC_MINUTE = 1.853;
constexpr double EARTH_RADIUS_KM = 6370.1448204;          // R1 x 60 x 1.853
constexpr double EARTH_RADIUS_NM = 3437.7467707849396;    // 10800 / pi
constexpr double NM_KM_DOUBLE = 1.852;                    // km per nm, double
constexpr double NM_KM_SINGLE = static_cast<double>(1.852f);   // km per nm as most callers keep it: 1.8519999980926514

// A leg as DesiredTrackAtAbeam takes it.
struct LegGeometry {
  double fromLat;        // degrees
  double fromLon;
  double toLat;
  double toLon;
  double courseTrueDeg;  // Bearing FROM -> TO with variation 0
  double lengthKm;       // DistanceKm FROM -> TO
};

// Great-circle distance in km (1.853 km per minute of arc), never negative and
// never 0: identical points are 1e-4 degrees of longitude apart (about
// 0.011 km at the equator).
double DistanceKm(double lat1, double lon1, double lat2, double lon2);
// Initial course from point 1 to point 2 minus the variation, degrees 0..360
// (folded once, 360 kept).
double Bearing(double lat1, double lon1, double lat2, double lon2, double variation);
// Signed cross-track distance in km of (lat, lon) from the great circle
// FROM -> TO, positive right of the course. outAngle: the angle at the TO
// point between the aircraft and FROM, degrees -180..180; outDist: DistanceKm
// from (lat, lon) to TO.
double CrossTrack(double fromLat, double fromLon, double toLat, double toLon, double lat,
                  double lon, double* outAngle, double* outDist);
// Signed cross-track distance in km of (lat, lon) from the line through the
// waypoint with the given magnetic course (degrees 0..360), positive right;
// the variation is MagVarAt the waypoint.
double CrossTrackFromCourse(double wptLat, double wptLon, double lat, double lon, double course);
// Magnetic desired track, degrees 0..360, at the point of the leg abeam the
// aircraft (FROM itself when the aircraft is before it); angle and dist are
// CrossTrack's out-values for the same leg and aircraft; the variation is
// MagVarAt the abeam point.
double DesiredTrackAtAbeam(const LegGeometry& leg, double angle, double dist);
// Distance in nm between the points (0 for identical points); outCourse: the
// true initial course from point 2 towards point 1, degrees 0..360 (180 for
// identical points).
double GreatCircleNm(double* outCourse, double lat1, double lon1, double lat2, double lon2);
// The point km along the true bearing brg (degrees 0..360) from (lat, lon): no
// distance or a negative one gives the start point itself. outLat, outLon in degrees.
void DestinationPoint(double lat, double lon, double km, double brg, double* outLat,
                      double* outLon);
// The two points in nm in a frame centred on the reference point with y along
// heading (degrees; bearings taken with the variation), with the line's slope
// and intercept (VERTICAL_LINE_SLOPE when x1 == x2). Heading 0 and variation 0
// give a north-up frame.
void LocalLine(double lat1, double lon1, double lat2, double lon2, double refLat, double refLon,
               LineXY* out, double heading, double variation);

// An angle in degrees folded once into lowDeg..lowDeg + 360: 360 subtracted
// when it is above, else 360 added when it is below; a value farther out
// stays outside. The one fold of every bearing and angle difference.
double FoldOnceDeg(double deg, double lowDeg);
// A bearing folded once into 0..360 (360 kept).
inline double FoldBearingDeg(double deg) { return FoldOnceDeg(deg, 0.0); }
// An angle difference folded once into -180..180.
inline double FoldDifferenceDeg(double deg) { return FoldOnceDeg(deg, -180.0); }

// a + b degrees folded once into -180..180.
double AngleSum180(double a, double b);
// The smaller angle between two whole-degree bearings (0..360), 0..180.
int HeadingDifference(int a, int b);
