// The leg the navigator flies: its record and kind, its setting, the steering
// outputs and autopilot heading, and the CDI values the drawing reads.
#pragma once

#include <atomic>
#include <cstdint>

#include "database/nav_records.h"
#include "engine/flight_plans.h"

enum LegCourseMode : int32_t {
  COURSE_GREAT_CIRCLE = 0,   // cross-track from the great circle, desired track at the abeam point
  COURSE_OBS = 1,            // activated in OBS mode
  COURSE_HELD = 2,           // OBS mode left: FROM moved to the aircraft, desired track held
};

enum LegKind : int32_t {
  LEG_NONE = -1,
  LEG_DIRECT_TO = 0,
  LEG_PLAN = 1,
  LEG_DIRECT_TO_IN_PLAN = 2,
};

// Kinds of the last activation, read by sequencing.
enum ActivationCode : int32_t {
  ACTIVATED_PLAN = 1,
  ACTIVATED_DIRECT_TO = 2,
  ACTIVATED_IN_PLAN = 3,
};

struct ActiveLeg {
  double fromLon;                  // degrees
  double toLon;
  double fromLat;
  double toLat;
  const PointRecord* toIdent;      // the TO waypoint's record
  const PointRecord* fromIdent;    // the FROM record; null for the present position
  double distanceNm;               // aircraft to TO
  double eteHours;                 // distanceNm / whole knots; infinite at 0 kt
  double bearingMag;               // aircraft to TO, magnetic, 0..360
  double crossTrackNm;             // negative left of the desired course
  double desiredTrack;             // magnetic, 0..360
  double legCourseTrue;            // FROM -> TO, true; NO_VALUE counts as none
  double legLengthKm;              // FROM -> TO
  int32_t toFlag;                  // 1 TO, 0 FROM
  const PlanSlot* toSlot;          // the slot that gave the TO waypoint
  int32_t courseMode;              // LegCourseMode
};

struct TurnAnticipation {
  int32_t armed = 0;               // steering follows nextLeg
  double leadNm = 0.0;             // the lead that armed it; a longer one than the pass threshold passes the waypoint
  ActiveLeg nextLeg = {};          // the next plan leg at arming
  ActiveLeg activeAtArming = {};   // the active leg at arming
};

// Navigator thread, except the copies the drawing reads.
struct ActiveLegState {
  ActiveLeg leg = {};              // valid while legActive
  int32_t legActive = 0;           // a leg is active
  int32_t directToOn = 0;          // LEG_DIRECT_TO
  int32_t planOn = 0;              // LEG_PLAN
  int32_t inPlanOn = 0;            // LEG_DIRECT_TO_IN_PLAN
  int32_t lastActivationCode = 0;  // ActivationCode; only activation writes it
  TurnAnticipation anticipation;
};
extern ActiveLegState activeLeg;

// Copies of the leg's CDI values for the drawing on the simulator thread.
struct ActiveLegShared {
  std::atomic<int32_t> legActive{0};
  std::atomic<double> crossTrackNm{0.0};
  std::atomic<int32_t> toFlag{0};
};
extern ActiveLegShared activeLegShared;

constexpr double TO_FLAG_MAX_DEG = 90.0;     // the TO flag within this of the track
constexpr double STEER_RAD_TO_DEG = 57.295779;

const ActiveLeg* GetActiveLeg();
int ActiveLegKind();
int LastActivationCode();
void ResetActiveLeg();
void SwitchDirectToKind(int kind);
// Both slots set a leg of that kind (true; engine/navigation.h's ActivateLeg
// then runs its first update), both null clear one; one null or a slot
// without record is ignored.
bool SetActiveLeg(const PlanSlot* from, const PlanSlot* to, int kind);
// Power-off: the plan leg, then the direct-to, cleared.
void ClearBothLegs();
// The leg's values for the drawing: a cleared leg at once, an active one's
// flag falls with it; PublishLegValid, after the tick's steering, raises it.
void ShareLegCdi();
void PublishLegValid();
void FillLegDistance(ActiveLeg& leg);
// Cross-track and desired track of a leg by its course mode.
void CrossTrackByMode(ActiveLeg& leg);
void UpdateLegSteering(ActiveLeg& leg);
int ComputeApHeading(double distNm, double desiredTrack, double toLat, double toLon);
int SameLegEndpoints(const ActiveLeg& a, const ActiveLeg& b);
int CdiDeviation(double* outXtkNm, double* outScaleNm);
int ToFromFlag();
uint32_t WaypointAlertAttr();   // ATTR_FLASH near the waypoint, else 0
