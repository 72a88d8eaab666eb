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

// Navigator thread unless said otherwise.
// The active leg, or null while none is.
const ActiveLeg* GetActiveLeg();
// The LegKind on, the direct-to kinds before the plan; LEG_NONE without a leg.
int ActiveLegKind();
// The ActivationCode of the last activation; 0 before the first.
int LastActivationCode();
// No leg of any kind, anticipation disarmed; the drawing's copies follow.
void ResetActiveLeg();
// A direct-to on becomes LEG_DIRECT_TO or LEG_DIRECT_TO_IN_PLAN; nothing
// without a direct-to or for another kind.
void SwitchDirectToKind(int kind);
// Both slots set a leg of that kind (true; engine/navigation.h's ActivateLeg
// then runs its first update), both null clear one; one null or a slot
// without record is ignored. A plan leg is refused (false) while a direct-to
// is on, unless that leg holds its course (COURSE_HELD) and reads FROM.
bool SetActiveLeg(const PlanSlot* from, const PlanSlot* to, int kind);
// Power-off: the plan leg, then the direct-to, cleared.
void ClearBothLegs();
// The leg's values for the drawing: a cleared leg at once, an active one's
// flag falls with it; PublishLegValid, after the tick's steering, raises it
// (release order, after the steering it stands for).
void ShareLegCdi();
void PublishLegValid();
// The aircraft to the leg's TO waypoint, nm, into distanceNm.
void FillLegDistance(ActiveLeg& leg);
// Cross-track and desired track of a leg by its course mode.
void CrossTrackByMode(ActiveLeg& leg);
// The leg's cross-track, the steering outputs (cross-track in metres, its rate
// in knots, track-angle error in degrees) and the autopilot heading.
void UpdateLegSteering(ActiveLeg& leg);
// The autopilot heading to the TO waypoint, whole magnetic degrees 0..360: the
// course with an intercept toward the desired track beyond 11 nm, corrected
// for the wind; stored in the steering outputs, or the last one kept (and
// answered) when no number comes out.
int ComputeApHeading(double distNm, double desiredTrack, double toLat, double toLon);
// 1 when both legs have the same FROM and TO positions, else 0.
int SameLegEndpoints(const ActiveLeg& a, const ActiveLeg& b);
// Any thread (the drawing): the cross-track (nm) and the CDI scale (nm); 1
// while a leg is active or in the self test (its fixed figure), else 0 with
// nothing written. Null out-values are not written.
int CdiDeviation(double* outXtkNm, double* outScaleNm);
// Any thread (the drawing): 1 TO, 0 FROM or without a leg.
int ToFromFlag();
// ATTR_FLASH within 20 s (plan leg) or 36 s (direct-to) of the TO waypoint at
// 30 kt or more in the air, else 0.
uint32_t WaypointAlertAttr();
