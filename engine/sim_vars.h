// The conversions of the simulator's token variables (shell/sim_variables.h):
// the aircraft's position, variation, heading, ground speed, drift and track.
// Every routine reads the last values the update service copied; any thread.
#pragma once

#include "shell/sim_variables.h"

constexpr double FTPS_TO_KMH = 1.09728;
constexpr double LONGITUDE_UNIT_TO_DEG = 3.552713678800501e-15 * 360.0;   // 2^-48 x 360
constexpr double LATITUDE_UNIT_DIVISOR = 40007000.0;
constexpr double SIM_MAGVAR_LAT_MAX_DEG = 74.0;
constexpr double SIM_MAGVAR_LAT_MIN_DEG = -60.0;

// The aircraft's latitude and longitude in degrees; a null out-value is not written.
void PresentPosition(double* lat, double* lon);
// The simulator's variation in degrees, east positive; 0 beyond 74 N and 60 S.
double SimMagVar();
// The simulator's magnetic heading, degrees.
double SimMagneticHeading();
// Ground speed in km/h from the two velocities; GroundSpeedRounded divides it
// by factor (km per unit) and rounds to whole units, kept inside int.
double GroundSpeedKmh();
int GroundSpeedRounded(double factor);
// Track minus true heading, -180..180; 0 at 10 km/h or less.
double DriftAngle();
// Magnetic heading plus drift: folded once into 0..360, and rounded to whole
// degrees 0..360.
double MagneticTrack();
int MagneticTrackRounded();
