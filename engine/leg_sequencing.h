// Sequencing of FPL 0: the TO slot, passing a waypoint with the course
// message, the active leg re-derived from the plan, and the distances along
// the route from the aircraft.
#pragma once

#include <cstddef>
#include <cstdint>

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
void RecomputeActiveLeg();
void UpdateFpl0Distances();
// A new plan in FPL 0: sequencing starts again at slot 0.
void RestartSequencing();
