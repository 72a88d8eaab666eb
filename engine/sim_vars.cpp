// The conversions of the simulator's token variables.
#include "engine/sim_vars.h"

#include <cmath>

#include "engine/great_circle.h"
#include "shell/whole_units.h"

namespace {

// Below this ground speed the track keeps its initial 0, because the east/north ratio means little
// when both velocities are tiny.
constexpr double TRACK_MIN_SPEED_KMH = 1.0;
// At or under this speed DriftAngle returns 0, so the magnetic track falls back to the magnetic
// heading.
constexpr double DRIFT_MIN_SPEED_KMH = 10.0;

// Clamps symmetrically to ±2147483647, so a rounded speed or track always fits in int.
int ClampedInt(int64_t value) {
  if (value > 2147483647) return 2147483647;
  if (value < -2147483647) return -2147483647;
  return static_cast<int>(value);
}

double VelocityKmh(SimVarIndex index) {
  return SimVarValue(index) * FTPS_TO_KMH;
}

}  // namespace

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
    // Rounding can push e/speed just past ±1, where asin would return NaN.
    if (ratio > 1.0) ratio = 1.0;
    if (ratio < -1.0) ratio = -1.0;
    t = std::asin(ratio) * KERNEL_R2;
    // asin covers only the northern half, so a southward velocity is mirrored: east and south at
    // equal speed gives -45, then 225 after folding.
    if (n < 0.0) t = 180.0 - t;
    t = FoldBearingDeg(t);
  }
  // The negated test also returns 0 when the speed is NaN.
  if (!(speed > DRIFT_MIN_SPEED_KMH)) return 0.0;
  return FoldDifferenceDeg(t - h);
}

double MagneticTrack() {
  return FoldBearingDeg(DriftAngle() + SimMagneticHeading());
}

int MagneticTrackRounded() {
  // The sum is not folded before rounding, so one correction maps -5 to 355 and 365 to 5, while
  // exactly 360 stays 360.
  int m = ClampedInt(RoundWholeUnits(DriftAngle() + SimMagneticHeading()));
  if (m < 0) m += 360;
  if (m > 360) m -= 360;
  return m;
}
