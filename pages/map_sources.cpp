// The moving map's seam into the engine: the active leg and flight plan 0
// around it, as the model's sources answer them.
#include "database/nav_records.h"
#include "engine/active_leg.h"
#include "engine/flight_plans.h"
#include "engine/leg_sequencing.h"
#include "pages/moving_map.h"

namespace {

// With no active leg this answers 0 and leaves out untouched. The two has-flags record whether
// each identifier exists, kept apart from the copied text.
int ActiveLegView(MapLegView* out) {
  const ActiveLeg* leg = GetActiveLeg();
  if (!leg) return 0;
  out->kind = ActiveLegKind();
  out->fromLat = leg->fromLat;
  out->fromLon = leg->fromLon;
  out->toLat = leg->toLat;
  out->toLon = leg->toLon;
  out->hasFromIdent = leg->fromIdent != nullptr;
  out->hasToIdent = leg->toIdent != nullptr;
  CopyText(out->toIdent, sizeof out->toIdent, leg->toIdent ? leg->toIdent->ident : "");
  out->desiredTrackDeg = leg->desiredTrack;
  out->crossTrackNm = leg->crossTrackNm;
  return 1;
}

int Fpl0LegCount() { return PlanLegCount(Fpl0()); }

// n selects the leg by the number it ends at. When plan 0 has no such leg this answers 0 and out
// stays as the caller left it.
int Fpl0LegEndingAt(int n, MapPlanLeg* out) {
  PlanLegText leg{};
  if (!PlanLegEndingAt(Fpl0(), &leg, n)) return 0;
  out->fromLat = leg.fromLat;
  out->fromLon = leg.fromLon;
  out->toLat = leg.toLat;
  out->toLon = leg.toLon;
  CopyText(out->fromIdent, sizeof out->fromIdent, leg.fromIdent);
  CopyText(out->toIdent, sizeof out->toIdent, leg.toIdent);
  return 1;
}

// The count of empty slots in plan 0 up to slot n; the map subtracts it from the TO index to get a
// leg number.
int Fpl0EmptySlots(int n) { return EmptySlotCount(0, n); }

}  // namespace

const MovingMapSources ENGINE_MAP_SOURCES = {ActiveLegView,  Fpl0LegCount,        Fpl0LegEndingAt, ActiveToIndex,
                                             Fpl0EmptySlots, WaypointAfterActive, IsPositionInFpl0};
// The model reads every source through this non-const table, which starts as the engine's own.
MovingMapSources movingMapSources = ENGINE_MAP_SOURCES;
