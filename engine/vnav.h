// Vertical navigation: a descent from the present altitude to a selected
// altitude, ending a selected distance before the VNAV waypoint along a
// selected angle; its state, required angle, time to descent and advisory
// altitude.
#pragma once

#include <cstdint>

#include "database/nav_records.h"

enum VnavState : int32_t { VNAV_INACTIVE = 0, VNAV_ARMED = 1, VNAV_DESCENDING = 3 };

constexpr double VNAV_IDLE_TIME_TO_DESCENT_SEC = 600.0;
constexpr double VNAV_ANGLE_LIMIT_DEG = static_cast<double>(9.9f);   // 9.899999618530273

// Navigator thread; the NAV 4 page sets it, VnavUpdate runs it.
struct VnavRecord {
  int32_t vnavState = VNAV_INACTIVE;     // VnavState
  int32_t selectedAltitudeFt = 0;        // altitude to descend to
  int32_t offsetNm = 0;                  // the descent ends this far before the VNAV waypoint
  PointRecord storedWaypoint = {};       // the VNAV waypoint taken by ArmVnavAtWaypoint
  int32_t advisoryAltitudeFt = 0;        // altitude on the descent path now, to 100 ft
  double selectedAngleDeg = 0.0;         // descent angle, negative for a descent; 0: no path
  PointRecord activeToCopy = {};         // the active TO waypoint, returned while inactive
  double timeToDescentSec = VNAV_IDLE_TIME_TO_DESCENT_SEC;  // seconds until the descent starts
};
extern VnavRecord vnav;

// The simulator altitude in feet, rounded to 100 (up when the rest is above 50).
int32_t IndicatedAltitude100();
// a rounded to 100 feet by the same rule.
int32_t RoundTo100Ft(int32_t a);

// Navigator thread, as the NAV 4 page reads them: the selected altitude (ft),
// the offset before the waypoint (nm), the advisory altitude (ft, to 100) and
// the VnavState.
int32_t VnavSelectedAltitude();
int32_t VnavOffsetNm();
int32_t VnavAdvisoryAltitude();
int32_t VnavStateOf();
// The angle from here to the selected altitude at the offset point, -9.9..9.9
// degrees: 9.9 within a metre of it, 0 past it or without a waypoint.
double VnavRequiredAngle();
// The selected angle while armed or descending, else the required angle.
double VnavAngle();
// The VNAV waypoint: the stored one while armed or descending, else a copy of
// the active TO waypoint at the leg's position (overwritten by the next call);
// null without a TO waypoint.
const PointRecord* VnavWaypoint();
// The same, but the active TO waypoint's own record rather than a copy.
const PointRecord* VnavWaypointRecord();
// Seconds to the start of the descent while armed; the idle 600 s otherwise.
double VnavTimeToDescent();
// 1 while armed or descending or with an active TO waypoint, else 0.
int VnavAvailable();

// The NAV 4 page's entries: each stores its value (the angle made negative
// when the selected altitude is below the present one) and arms VNAV when it
// is active or a TO waypoint exists.
void SetVnavAltitude(int feet);
void SetVnavOffset(int nm);
void SetVnavAngle(double degrees);
// The required angle becomes the selected one, armed by the same rule.
void ArmVnavComputedAngle();
// The VNAV waypoint is stored and VNAV armed (the required angle taken when it
// was inactive); nothing without a waypoint.
void ArmVnavAtWaypoint();

// Every device tick in the operating state: inactive without a leg or when the
// leg's TO is no longer the stored waypoint; armed turns descending when the
// required angle meets the selected one (to a tenth), descending ends 100 ft
// before the offset point and updates the advisory altitude.
void VnavUpdate();
