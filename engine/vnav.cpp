// VNAV: the selected descent, its arming and its periodic update.
#include "engine/vnav.h"

#include <cmath>

#include "engine/active_leg.h"
#include "engine/great_circle.h"
#include "engine/sim_vars.h"
#include "shell/whole_units.h"

// The one VNAV state: the NAV 4 setters write it, VnavUpdate moves it between states, and
// VnavWaypoint rewrites activeToCopy on each call while inactive.
VnavRecord vnav;

namespace {

// Float literals widened to double, so the arithmetic below uses the single-precision values
// rather than the exact ones.
constexpr double RAD_TO_DEG_SINGLE = static_cast<double>(57.29578f);     // 57.2957763671875
constexpr double DEG_TO_RAD_SINGLE = static_cast<double>(0.017453292f);  // 0.01745329238474369
constexpr float M_PER_FT_SINGLE = 0.3048f;
constexpr double M_PER_FT = 0.3048;
constexpr double KMH_PER_MPS_SINGLE = static_cast<double>(3.6f);
constexpr double MIN_SPEED_KMH = 20.0;
constexpr double END_OF_DESCENT_FT = 100.0;   // the descent ends this close to the offset point
constexpr double M_PER_KM = 1000.0;

bool HasActiveToWaypoint() {
  const ActiveLeg* leg = GetActiveLeg();
  return leg && leg->toIdent;
}

// Metres from the present position to the point offsetNm before w.
double MetresToOffsetPoint(const PointRecord& w) {
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  // Negative once the aircraft is inside the offset; with a 0 nm offset it is the whole distance
  // to the waypoint.
  return DistanceKm(lat, lon, w.lat, w.lon) * M_PER_KM - vnav.offsetNm * NM_KM_DOUBLE * M_PER_KM;
}

// Feet to climb (positive) or descend (negative) from the rounded present altitude.
double FeetToSelected() { return static_cast<double>(vnav.selectedAltitudeFt) - IndicatedAltitude100(); }

// std::floor runs first, so -12.3 becomes -13 rather than the -12 that truncation toward zero
// would give.
int32_t FloorToInt(double value) { return TruncatedInt32(std::floor(value)); }

void ArmingRule() {
  // Any entry while armed or descending sets the state back to armed, so a descent in progress
  // must pass the angle test in VnavUpdate again.
  if (vnav.vnavState != VNAV_INACTIVE || HasActiveToWaypoint()) vnav.vnavState = VNAV_ARMED;
}

// The time to the start of the descent while armed; the idle time without a
// descent path (angle 0) or at 20 km/h or less.
void UpdateTimeToDescent(const PointRecord& w) {
  // Set first so that every early return below leaves the idle time.
  vnav.timeToDescentSec = VNAV_IDLE_TIME_TO_DESCENT_SEC;
  const double slope = std::tan(vnav.selectedAngleDeg * DEG_TO_RAD_SINGLE);
  const double speedKmh = GroundSpeedKmh();
  if (slope == 0.0 || !std::isfinite(slope) || !(speedKmh > MIN_SPEED_KMH)) return;
  // Horizontal metres the descent covers: -5000 ft at -3 degrees gives -1524 / -0.0524, about
  // 29,080 m.
  const double pathM = FeetToSelected() * M_PER_FT / slope;
  // For example, 50,000 m to the offset point less 29,080 m, at 300 km/h (83.3 m/s), leaves about
  // 251 s.
  vnav.timeToDescentSec = (MetresToOffsetPoint(w) - pathM) / (speedKmh / KMH_PER_MPS_SINGLE);
}

}  // namespace

int32_t RoundTo100Ft(int32_t a) {
  // Division truncates toward zero and the remainder takes a's sign, so a negative value always
  // moves toward zero: -1251 gives -1200.
  const int64_t q = a / 100;
  const int64_t r = a - 100 * q;
  // Only a remainder above 50 rounds up: 1251 gives 1300, 1250 gives 1200.
  const int64_t rounded = r > 50 ? (q + 1) * 100 : q * 100;
  return rounded > INT32_MAX ? static_cast<int32_t>(q * 100) : static_cast<int32_t>(rounded);
}

// For example, 1000 m reads 3280.84 ft, floored to 3280 and rounded to 3300.
int32_t IndicatedAltitude100() { return RoundTo100Ft(FloorToInt(SimAltitudeMeters() / M_PER_FT)); }

int32_t VnavSelectedAltitude() { return vnav.selectedAltitudeFt; }
int32_t VnavOffsetNm() { return vnav.offsetNm; }
int32_t VnavAdvisoryAltitude() { return vnav.advisoryAltitudeFt; }
int32_t VnavStateOf() { return vnav.vnavState; }

double VnavRequiredAngle() {
  const PointRecord* w = VnavWaypoint();
  if (!w) return 0.0;
  const double heightM = static_cast<float>(FeetToSelected()) * M_PER_FT_SINGLE;
  const double d = MetresToOffsetPoint(*w);
  if (d < 0.0) return 0.0;
  if (d < 1.0) return VNAV_ANGLE_LIMIT_DEG;
  // Example: -1524 m over 29,080 m gives atan(-0.0524), about -3 degrees.
  const double a = std::atan(heightM / d) * RAD_TO_DEG_SINGLE;
  if (a > VNAV_ANGLE_LIMIT_DEG) return VNAV_ANGLE_LIMIT_DEG;
  if (a < -VNAV_ANGLE_LIMIT_DEG) return -VNAV_ANGLE_LIMIT_DEG;
  return a;
}

double VnavAngle() { return vnav.vnavState != VNAV_INACTIVE ? vnav.selectedAngleDeg : VnavRequiredAngle(); }

const PointRecord* VnavWaypoint() {
  if (vnav.vnavState != VNAV_INACTIVE) return &vnav.storedWaypoint;
  const ActiveLeg* leg = GetActiveLeg();
  if (!leg || !leg->toIdent) return nullptr;
  // The copy takes the leg's position, so once ArmVnavAtWaypoint stores it, the exact comparison
  // in VnavUpdate holds until the leg's TO position changes.
  vnav.activeToCopy = *leg->toIdent;
  vnav.activeToCopy.lat = leg->toLat;
  vnav.activeToCopy.lon = leg->toLon;
  return &vnav.activeToCopy;
}

const PointRecord* VnavWaypointRecord() {
  if (vnav.vnavState != VNAV_INACTIVE) return &vnav.storedWaypoint;
  const ActiveLeg* leg = GetActiveLeg();
  return leg ? leg->toIdent : nullptr;
}

double VnavTimeToDescent() {
  return vnav.vnavState == VNAV_ARMED ? vnav.timeToDescentSec : VNAV_IDLE_TIME_TO_DESCENT_SEC;
}

int VnavAvailable() { return vnav.vnavState != VNAV_INACTIVE || HasActiveToWaypoint() ? 1 : 0; }

void SetVnavAltitude(int feet) {
  vnav.selectedAltitudeFt = feet;
  ArmingRule();
}

void SetVnavOffset(int nm) {
  vnav.offsetNm = nm;
  ArmingRule();
}

void SetVnavAngle(double degrees) {
  // Selected 3000 ft with 8000 ft indicated turns an entry of 3 into -3; a selected altitude equal
  // to the indicated one keeps the entry's sign.
  vnav.selectedAngleDeg = vnav.selectedAltitudeFt < IndicatedAltitude100() ? -degrees : degrees;
  ArmingRule();
}

void ArmVnavComputedAngle() {
  vnav.selectedAngleDeg = VnavRequiredAngle();
  ArmingRule();
}

void ArmVnavAtWaypoint() {
  const PointRecord* w = VnavWaypoint();
  if (!w) return;
  // A re-arm while armed or descending keeps the angle already selected.
  if (vnav.vnavState == VNAV_INACTIVE) vnav.selectedAngleDeg = VnavRequiredAngle();
  vnav.storedWaypoint = *w;
  vnav.vnavState = VNAV_ARMED;
}

void VnavUpdate() {
  const ActiveLeg* leg = GetActiveLeg();
  if (!leg) {
    vnav.vnavState = VNAV_INACTIVE;
    return;
  }
  // An exact comparison: any change of the leg's TO position drops VNAV.
  if (vnav.vnavState != VNAV_INACTIVE &&
      (vnav.storedWaypoint.lat != leg->toLat || vnav.storedWaypoint.lon != leg->toLon)) {
    vnav.vnavState = VNAV_INACTIVE;
    return;
  }
  const PointRecord& w = vnav.storedWaypoint;
  if (vnav.vnavState == VNAV_ARMED) {
    // Compared in floored tenths: required -2.95 and selected -3.0 both give -30 and start the
    // descent; -3.04 gives -31 and does not.
    if (FloorToInt(VnavRequiredAngle() * 10.0) == FloorToInt(vnav.selectedAngleDeg * 10.0))
      vnav.vnavState = VNAV_DESCENDING;
    UpdateTimeToDescent(w);
  }
  // Not an else, so the tick that starts the descent also computes the advisory altitude.
  if (vnav.vnavState == VNAV_DESCENDING) {
    const double feetToOffset = MetresToOffsetPoint(w) / M_PER_FT;
    if (feetToOffset < END_OF_DESCENT_FT) {
      vnav.vnavState = VNAV_INACTIVE;
      return;
    }
    const double slope = std::tan(vnav.selectedAngleDeg * DEG_TO_RAD_SINGLE);
    // The slope is negative for a descent, so the advisory lies above the selected altitude: 3000
    // ft at -3 degrees with 20,000 ft to go gives 3000 + 1048, reading 4000.
    vnav.advisoryAltitudeFt = RoundTo100Ft(FloorToInt(vnav.selectedAltitudeFt - slope * feetToOffset));
  }
}
