// The simulator's 21 token variables, their accessors, and the steering
// outputs copied into the published panel variables.
#pragma once

#include <atomic>
#include <cstdint>

#include "shell/gauge_abi.h"

enum SimVarIndex : int {
  SIMVAR_VEL_NORTH,        // ft/s
  SIMVAR_VEL_EAST,         // ft/s
  SIMVAR_TRUE_HEADING,     // degrees
  SIMVAR_MAG_HEADING,      // degrees
  SIMVAR_MAG_VAR,          // degrees, east positive
  SIMVAR_LONGITUDE,        // value x 2^-48 x 360 = degrees
  SIMVAR_LATITUDE,         // value / 40007000 x 360 = degrees
  SIMVAR_ZULU_HOUR,
  SIMVAR_ZULU_MINUTE,
  SIMVAR_ZULU_DAY,         // day of the year, 1-based
  SIMVAR_ZULU_YEAR,
  SIMVAR_SECOND,
  SIMVAR_ON_GROUND,        // non-zero on the ground
  SIMVAR_ALTITUDE_M,
  SIMVAR_AP_848,
  SIMVAR_AP_106,
  SIMVAR_AP_103,
  SIMVAR_ALTITUDE_FT,
  SIMVAR_KOHLSMAN_INHG,
  SIMVAR_WIND_DIRECTION,   // degrees
  SIMVAR_WIND_SPEED,       // knots
  SIMVAR_COUNT
};

constexpr int32_t SIMVAR_TOKENS[] = {554, 555, 86, 81, 82, 72, 71, 6, 7, 8, 9,
                                     5,   60,  829, 848, 106, 103, 74, 76, 344, 343};
static_assert(sizeof SIMVAR_TOKENS / sizeof SIMVAR_TOKENS[0] == SIMVAR_COUNT,
              "one token per simulator variable");

constexpr double FTPS_TO_KMH = 1.09728;
constexpr double LONGITUDE_UNIT_TO_DEG = 3.552713678800501e-15 * 360.0;   // 2^-48 x 360
constexpr double LATITUDE_UNIT_DIVISOR = 40007000.0;
constexpr double SIM_MAGVAR_LAT_MAX_DEG = 74.0;
constexpr double SIM_MAGVAR_LAT_MIN_DEG = -60.0;

// The token table, bound and refreshed on the simulator thread; the values
// are copied into atomics that the navigator thread reads.
struct SimVarTable {
  SimVarRecord records[SIMVAR_COUNT];          // written by the panel services
  std::atomic<double> values[SIMVAR_COUNT];    // current values, copied by ReadSimVarsAndPublish
};
extern SimVarTable simVarTable;

// Steering results, written by the navigation update on the navigator thread.
struct SteeringOutputs {
  std::atomic<double> crossTrackM;          // metres, positive right of course
  std::atomic<double> crossTrackRateKt;     // knots
  std::atomic<double> trackAngleErrorDeg;   // -180..180
  std::atomic<double> apHeadingDeg;         // whole degrees 0..360
  std::atomic<int32_t> legValid;            // 1 while a leg is active
};
extern SteeringOutputs steeringOutputs;

// Storage of the published panel variables, registered by the gauge binding;
// written only by ReadSimVarsAndPublish on the simulator thread.
struct PublishedOutputs {
  double gpsN1Lbu;        // GPS_N1_LBU <- crossTrackM
  double gpsN1LbuDif;     // GPS_N1_LBU_DIF <- crossTrackRateKt
  double gpsN1PuDelta;    // GPS_N1_PU_DELTA <- trackAngleErrorDeg
  double headingBugDeg;   // heading-bug value <- apHeadingDeg
  int32_t gpsN1Got;       // GPS_N1_GOT <- legValid
};
extern PublishedOutputs publishedOutputs;

// Simulator thread: bind every entry; refresh every entry and publish.
void InitSimVars();
void ReadSimVarsAndPublish();

// Any thread.
double SimVarValue(SimVarIndex index);
void PresentPosition(double* lat, double* lon);
double SimMagVar();
double SimMagneticHeading();
double GroundSpeedKmh();
int GroundSpeedRounded(double factor);
double DriftAngle();
double MagneticTrack();
int MagneticTrackRounded();
double SimAltitudeMeters();
double SimAltitudeFeet();
double SimKohlsmanInHg();
int SimOnGround();
int SimApFlag848();
int SimApFlag106();
int SimApFlag103();
