// The navigation over the active leg: activation with its first update, the
// update of every tick, the plan leg re-derived from sequencing, the
// distances along FPL 0 and the direct-to from the present position.
#pragma once

#include "engine/flight_plans.h"

// Both slots activate a leg of that kind and run its update; both null clear
// one; one null or a slot without record is ignored.
void ActivateLeg(const PlanSlot* from, const PlanSlot* to, int kind);
// The tick's navigation, then GPS_N1_GOT's flag.
void UpdateNavigation();
void RecomputeActiveLeg();
void UpdateFpl0Distances();
// The slot becomes the direct-to target, flown direct from the present position.
void ActivateDirectTo(const PlanSlot* slot);
