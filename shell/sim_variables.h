// The simulator's variables as the gauge binds them: the 21 token variables
// refreshed at every update service, the steering outputs the navigator
// writes, and the published panel variables copied from them. The
// conversions of the token values live in engine/sim_vars.h.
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

// The simulator's token of each SimVarIndex, bound and read in this order.
constexpr int32_t SIMVAR_TOKENS[] = {554, 555, 86, 81, 82, 72, 71, 6, 7, 8, 9,
                                     5,   60,  829, 848, 106, 103, 74, 76, 344, 343};
static_assert(sizeof SIMVAR_TOKENS / sizeof SIMVAR_TOKENS[0] == SIMVAR_COUNT,
              "one token per simulator variable");

// The token table, bound and refreshed on the simulator thread; the values
// are copied into atomics that the navigator thread reads.
struct SimVarTable {
  SimVarRecord records[SIMVAR_COUNT];          // written by the panel services
  std::atomic<double> values[SIMVAR_COUNT];    // current values, copied by ReadSimVarsAndPublish
};
extern SimVarTable simVarTable;

// Steering results, written by the navigation update on the navigator thread
// (legValid with release order, after the values it stands for).
struct SteeringOutputs {
  std::atomic<double> crossTrackM;          // metres, positive right of course
  std::atomic<double> crossTrackRateKt;     // knots
  std::atomic<double> trackAngleErrorDeg;   // -180..180
  std::atomic<double> apHeadingDeg;         // whole degrees 0..360
  std::atomic<int32_t> legValid;            // 1 while a leg is active
};
extern SteeringOutputs steeringOutputs;

// Storage of the published panel variables, registered under their names by
// RegisterPublishedVariables; written only by ReadSimVarsAndPublish on the
// simulator thread. Which output feeds which is the table in sim_variables.cpp.
struct PublishedOutputs {
  double gpsN1Lbu;        // GPS_N1_LBU <- crossTrackM
  double gpsN1LbuDif;     // GPS_N1_LBU_DIF <- crossTrackRateKt
  double gpsN1PuDelta;    // GPS_N1_PU_DELTA <- trackAngleErrorDeg
  double headingBugDeg;   // heading-bug key event's value <- apHeadingDeg (not registered)
  int32_t gpsN1Got;       // GPS_N1_GOT <- legValid
};
extern PublishedOutputs publishedOutputs;

// Simulator thread, module initialisation: every token record reset to its
// token and bound with initialize_var (only reset without the service).
void InitSimVars();
// Simulator thread, every update service: every token refreshed with
// lookup_var into simVarTable.values (kept without the service), then the
// steering outputs copied into the published storage, the flags first.
void ReadSimVarsAndPublish();
// Simulator thread, the gauge's pre-install and pre-kill services: the
// published variables registered in table order, unregistered flags first;
// nothing without the service.
void RegisterPublishedVariables();
void UnregisterPublishedVariables();

// Any thread: the last value read of a token; 0 for an index outside the table.
double SimVarValue(SimVarIndex index);
// Any thread: the plain readings, as the simulator gives them. Altitude in
// metres and in feet; the altimeter setting in inHg.
double SimAltitudeMeters();
double SimAltitudeFeet();
double SimKohlsmanInHg();
// Any thread: the on-ground flag and the autopilot tokens 848, 106 and 103,
// truncated to int; NaN and values outside int give 0.
int SimOnGround();
int SimApFlag848();
int SimApFlag106();
int SimApFlag103();
// Simulator thread: the published heading-bug value in whole degrees 0..360,
// rounded by RoundBearing.
int HeadingBugWholeDeg();
