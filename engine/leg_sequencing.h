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

// --- FPL 0 around the active leg (a plan leg or an in-plan direct-to) ---
// Navigator thread; a null out-value is not written. The TO slot as last
// sequenced, with its index; null without such a leg.
PlanSlot* ActiveToSlot(int* outIndex);
// The TO slot's index after sequencing, a header stepped over; -1 without such a leg.
int ActiveToIndex();
// The slot after the TO slot, with its index; null without one.
PlanSlot* SlotAfterActive(int* outIndex);
// The position of the waypoint after the TO slot (past slot 0): 1, or 0 without one.
int WaypointAfterActive(double* outLat, double* outLon);
// Sequences FPL 0 and sets the plan leg's TO index; the leg's positions into
// leg: 1, or 0 when FPL 0 has no leg to fly.
int CurrentPlanLeg(ActiveLeg* leg);
// The leg after the TO waypoint: its true course (degrees), the aircraft's
// cross-track from it and its length (nm), its positions into leg; NO_VALUE
// without one.
double NextPlanLeg(double* outXtkNm, double* outLengthNm, ActiveLeg* leg);
// The FPL page's row marker of a slot: 6 the TO slot, 4 after it, 1 before
// it; 0 without such a leg.
int RowMarkerKind(int slot);
