// Simulator token variables through the panel services, their conversions,
// and the copy of the steering outputs into the published variables.
#include "engine/sim_vars.h"

#include <cmath>

#include "engine/great_circle.h"
#include "engine/whole_units.h"
#include "shell/panel_services.h"

SimVarTable simVarTable = {};
SteeringOutputs steeringOutputs = {};
PublishedOutputs publishedOutputs = {};

namespace {

constexpr double TRACK_MIN_SPEED_KMH = 1.0;
constexpr double DRIFT_MIN_SPEED_KMH = 10.0;

// Flags and clock entries: the value truncated, NaN and overflow kept inside int.
int TruncatedInt(double value) {
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<int>(value);
}

int ClampedInt(int64_t value) {
  if (value > 2147483647) return 2147483647;
  if (value < -2147483647) return -2147483647;
  return static_cast<int>(value);
}

double VelocityKmh(SimVarIndex index) {
  return SimVarValue(index) * FTPS_TO_KMH;
}

}  // namespace

void InitSimVars() {
  for (int i = 0; i < SIMVAR_COUNT; ++i) {
    SimVarRecord& record = simVarTable.records[i];
    record = SimVarRecord{};
    record.token = SIMVAR_TOKENS[i];
  }
  const PanelServiceTable* services = PanelServices();
  if (!services || !services->initialize_var) return;
  for (int i = 0; i < SIMVAR_COUNT; ++i) services->initialize_var(&simVarTable.records[i]);
}

void ReadSimVarsAndPublish() {
  const PanelServiceTable* services = PanelServices();
  if (services && services->lookup_var) {
    for (int i = 0; i < SIMVAR_COUNT; ++i) {
      services->lookup_var(&simVarTable.records[i]);
      simVarTable.values[i].store(simVarTable.records[i].value, std::memory_order_relaxed);
    }
  }
  // The flag first, with acquire order: the values after it are at least as
  // new as the steering it was stored after.
  const int32_t legValid = steeringOutputs.legValid.load(std::memory_order_acquire);
  publishedOutputs.gpsN1Lbu = steeringOutputs.crossTrackM.load(std::memory_order_relaxed);
  publishedOutputs.gpsN1LbuDif = steeringOutputs.crossTrackRateKt.load(std::memory_order_relaxed);
  publishedOutputs.gpsN1PuDelta =
      steeringOutputs.trackAngleErrorDeg.load(std::memory_order_relaxed);
  publishedOutputs.headingBugDeg = steeringOutputs.apHeadingDeg.load(std::memory_order_relaxed);
  publishedOutputs.gpsN1Got = legValid;
}

double SimVarValue(SimVarIndex index) {
  if (index < 0 || index >= SIMVAR_COUNT) return 0.0;
  return simVarTable.values[index].load(std::memory_order_relaxed);
}

void PresentPosition(double* lat, double* lon) {
  if (lat) *lat = SimVarValue(SIMVAR_LATITUDE) / LATITUDE_UNIT_DIVISOR * 360.0;
  if (lon) *lon = SimVarValue(SIMVAR_LONGITUDE) * LONGITUDE_UNIT_TO_DEG;
}

double SimMagVar() {
  double lat = 0.0;
  PresentPosition(&lat, nullptr);
  if (lat > SIM_MAGVAR_LAT_MAX_DEG || lat < SIM_MAGVAR_LAT_MIN_DEG) return 0.0;
  return SimVarValue(SIMVAR_MAG_VAR);
}

double SimMagneticHeading() { return SimVarValue(SIMVAR_MAG_HEADING); }

double GroundSpeedKmh() {
  const double n = VelocityKmh(SIMVAR_VEL_NORTH);
  const double e = VelocityKmh(SIMVAR_VEL_EAST);
  return std::sqrt(n * n + e * e);
}

int GroundSpeedRounded(double factor) {
  return ClampedInt(RoundWholeUnits(GroundSpeedKmh() / factor));
}

double DriftAngle() {
  const double e = VelocityKmh(SIMVAR_VEL_EAST);
  const double n = VelocityKmh(SIMVAR_VEL_NORTH);
  const double speed = std::sqrt(e * e + n * n);
  const double h = FoldBearingDeg(SimVarValue(SIMVAR_TRUE_HEADING));
  double t = 0.0;
  if (speed > TRACK_MIN_SPEED_KMH) {
    double ratio = e / speed;
    if (ratio > 1.0) ratio = 1.0;
    if (ratio < -1.0) ratio = -1.0;
    t = std::asin(ratio) * KERNEL_R2;
    if (n < 0.0) t = 180.0 - t;
    t = FoldBearingDeg(t);
  }
  if (!(speed > DRIFT_MIN_SPEED_KMH)) return 0.0;
  return FoldDifferenceDeg(t - h);
}

double MagneticTrack() {
  return FoldBearingDeg(DriftAngle() + SimMagneticHeading());
}

int MagneticTrackRounded() {
  int m = ClampedInt(RoundWholeUnits(DriftAngle() + SimMagneticHeading()));
  if (m < 0) m += 360;
  if (m > 360) m -= 360;
  return m;
}

double SimAltitudeMeters() { return SimVarValue(SIMVAR_ALTITUDE_M); }
double SimAltitudeFeet() { return SimVarValue(SIMVAR_ALTITUDE_FT); }
double SimKohlsmanInHg() { return SimVarValue(SIMVAR_KOHLSMAN_INHG); }
int SimOnGround() { return TruncatedInt(SimVarValue(SIMVAR_ON_GROUND)); }
int SimApFlag848() { return TruncatedInt(SimVarValue(SIMVAR_AP_848)); }
int SimApFlag106() { return TruncatedInt(SimVarValue(SIMVAR_AP_106)); }
int SimApFlag103() { return TruncatedInt(SimVarValue(SIMVAR_AP_103)); }
