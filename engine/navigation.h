// The navigation over the active leg: activation with its first update, the
// update of every tick, the plan leg re-derived from sequencing, the
// distances along FPL 0 and the direct-to from the present position.
#pragma once

#include "engine/flight_plans.h"

// Both slots activate a leg of that kind and run its update; both null clear
// one; one null or a slot without record is ignored.
void ActivateLeg(const PlanSlot* from, const PlanSlot* to, int kind);
// Every operating tick: the active leg's distance, steering and flags, then
// GPS_N1_GOT's flag (PublishLegValid).
void UpdateNavigation();
// FPL 0's leg derived again: a plain direct-to whose target is in FPL 0
// becomes in-plan; else the sequenced plan leg is activated, or the plan leg
// cleared when FPL 0 has none.
void RecomputeActiveLeg();
// Every operating tick: RecomputeActiveLeg, then each record slot after the TO
// slot gets its distance along the route from the aircraft (fromPresentNm).
void UpdateFpl0Distances();
// The slot becomes the direct-to target, flown direct from the present position.
void ActivateDirectTo(const PlanSlot* slot);
