// Sequencing of FPL 0: the TO slot, passing a waypoint with the course
// message, and FPL 0 around the active leg.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/flight_plans.h"

struct ActiveLeg;   // engine/active_leg.h

constexpr size_t PASSED_IDENT_BYTES = 16;
constexpr int COURSE_MESSAGE_MIN_DEG = 5;   // a larger change of course queues the message

struct SequencingState {
  int32_t fromIndex = 0;                       // FPL 0 slot of the last waypoint reached
  char lastPassedIdent[PASSED_IDENT_BYTES] = {};   // the waypoint whose pass was last handled
};
extern SequencingState sequencing;

// The FPL 0 slot of the TO waypoint, 0 when the plan has no leg (or a direct-to
// to slot 0 has not reached it); may pass a waypoint and queue the message.
int SequenceActiveLeg();
// A new plan in FPL 0: sequencing starts again at slot 0.
void RestartSequencing();
// The aircraft to the slot's record, nm.
double DistanceToSlotNm(const PlanSlot& slot);

// --- FPL 0 around the active leg ---
PlanSlot* ActiveToSlot(int* outIndex);
int ActiveToIndex();
PlanSlot* SlotAfterActive(int* outIndex);
int WaypointAfterActive(double* outLat, double* outLon);
int CurrentPlanLeg(ActiveLeg* leg);
double NextPlanLeg(double* outXtkNm, double* outLengthNm, ActiveLeg* leg);
int RowMarkerKind(int slot);
