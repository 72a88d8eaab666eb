// The great-circle kernel: distances, courses, cross-track, destination
// points, local frames and the small angle routines, each with its own
// constants as the displayed figures rely on them.
#pragma once

#include "engine/line_xy.h"

constexpr double KERNEL_R1 = 57.29578;
constexpr double KERNEL_R2 = 57.295779;
constexpr double KERNEL_R3 = 57.29577951308232;
constexpr double KM_PER_ARC_MINUTE = 1.853;
constexpr double EARTH_RADIUS_KM = 6370.1448204;
constexpr double EARTH_RADIUS_NM = 3437.7467707849396;
constexpr double NM_KM_DOUBLE = 1.852;
constexpr double NM_KM_SINGLE = static_cast<double>(1.852f);   // 1.8519999980926514

// A leg as DesiredTrackAtAbeam takes it.
struct LegGeometry {
  double fromLat;        // degrees
  double fromLon;
  double toLat;
  double toLon;
  double courseTrueDeg;  // Bearing FROM -> TO with variation 0
  double lengthKm;       // DistanceKm FROM -> TO
};

double DistanceKm(double lat1, double lon1, double lat2, double lon2);
double Bearing(double lat1, double lon1, double lat2, double lon2, double variation);
double CrossTrack(double fromLat, double fromLon, double toLat, double toLon, double lat,
                  double lon, double* outAngle, double* outDist);
double CrossTrackFromCourse(double wptLat, double wptLon, double lat, double lon, double course);
double DesiredTrackAtAbeam(const LegGeometry& leg, double angle, double dist);
double GreatCircleNm(double* outCourse, double lat1, double lon1, double lat2, double lon2);
void DestinationPoint(double lat, double lon, double km, double brg, double* outLat,
                      double* outLon);
void LocalLine(double lat1, double lon1, double lat2, double lon2, double refLat, double refLon,
               LineXY* out, double heading, double variation);
double AngleSum180(double a, double b);
int HeadingDifference(int a, int b);
int RoundBearing(double x);
