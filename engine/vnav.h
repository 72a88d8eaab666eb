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

int32_t VnavSelectedAltitude();
int32_t VnavOffsetNm();
int32_t VnavAdvisoryAltitude();
int32_t VnavStateOf();
// The angle from here to the selected altitude at the offset point, -9.9..9.9 degrees.
double VnavRequiredAngle();
double VnavAngle();
const PointRecord* VnavWaypoint();
const PointRecord* VnavWaypointRecord();
double VnavTimeToDescent();
int VnavAvailable();

void SetVnavAltitude(int feet);
void SetVnavOffset(int nm);
void SetVnavAngle(double degrees);
void ArmVnavComputedAngle();
void ArmVnavAtWaypoint();

// Every device tick in the operating state.
void VnavUpdate();
