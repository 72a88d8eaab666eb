// Matching the simulator's flight plan against the database and handing it to FPL 0.
#include "engine/sim_plan_import.h"

#include <cmath>
#include <cstring>

#include "database/ident_key.h"
#include "database/spatial_index.h"
#include "engine/active_leg.h"
#include "engine/gps_data_block.h"
#include "engine/great_circle.h"
#include "engine/leg_sequencing.h"
#include "engine/navigation.h"
#include "shell/device_state.h"
#include "shell/panel_services.h"
#include "shell/plan_import_lock.h"

PendingImportState pendingImport;

namespace {

using IdDecoder = bool (*)(DatabaseId id, int* local);
// By WaypointType.
constexpr IdDecoder ID_DECODERS[WAYPOINT_TYPE_COUNT] = {NdbIndexOf, VorIndexOf, AirportIndexOf, IntIndexOf,
                                                        SupIndexOf};

// FindWaypointNear's answer.
struct FinderState {
  WaypointRef found = {};   // the last match
};
FinderState finder;

bool IsNear(double lonDeg, double latDeg, const PointRecord& record) {
  // A waypoint at 0,0 matches any record with the identifier, so the first candidate that decodes
  // wins.
  if (lonDeg == 0.0 && latDeg == 0.0) return true;
  // The longitude difference goes through FoldDifferenceDeg before the comparison. Both axes must
  // be within IMPORT_MATCH_DEG, which makes the match a box rather than a distance.
  return std::fabs(FoldDifferenceDeg(lonDeg - record.lon)) <= IMPORT_MATCH_DEG &&
         std::fabs(latDeg - record.lat) <= IMPORT_MATCH_DEG;
}

}  // namespace

const WaypointRef* FindWaypointNear(double lonDeg, double latDeg, const char* ident) {
  // Null or overlong identifiers are refused before the key lookup.
  if (!ident || std::strlen(ident) > IDENT_MAX_CHARS) return nullptr;
  const IdRun* ids = FindIdentKey(KeyFromIdent(ident));
  if (!ids) return nullptr;
  for (DatabaseId id : *ids) {
    // Each id is tried against every type in table order. The first type that decodes it and whose
    // record lies near wins.
    for (int type = 0; type < WAYPOINT_TYPE_COUNT; ++type) {
      int local = 0;
      if (!ID_DECODERS[type](id, &local)) continue;
      const PointRecord* record = RecordByType(local, type);
      if (record && IsNear(lonDeg, latDeg, *record)) {
        // The returned pointer always points at finder.found, whose content is replaced by the
        // next successful match.
        finder.found = WaypointRef{type, record};
        return &finder.found;
      }
    }
  }
  return nullptr;
}

void ImportSimFlightPlan() {
  // An import happens only while the device is operating.
  if (deviceState.load() != DEVICE_OPERATING) return;
  GpsPlan gps = {};
  if (!ReadGpsPlan(NamedSimVarPointer(GPS_DATA_VAR_NAME), &gps)) return;
  const uint32_t taken = gps.count < PLAN_MAX_SLOTS ? gps.count : PLAN_MAX_SLOTS;
  EnterPlanImportLock();
  FlightPlan matched = {};
  for (uint32_t i = 0; i < taken && matched.count < PLAN_MAX_SLOTS; ++i) {
    // The 30th place takes the simulator plan's last waypoint.
    const uint32_t j = i == PLAN_MAX_SLOTS - 1 && gps.count > PLAN_MAX_SLOTS ? gps.count - 1 : i;
    const GpsWaypoint w = GpsWaypointAt(gps, j);
    const WaypointRef* found = FindWaypointNear(w.lonDeg, w.latDeg, w.ident);
    if (!found) continue;
    PlanSlot& slot = matched.slots[matched.count++];
    slot.slotType = found->type;
    slot.record = found->record;
  }
  // A plan with fewer than IMPORT_MIN_MATCHES resolved waypoints is dropped, and any earlier
  // pending import stays as it was.
  if (matched.count >= IMPORT_MIN_MATCHES) {
    pendingImport.plan = matched;
    RestartSequencing();
    // The request flag is set only after the plan is stored, and all of it happens under the
    // import lock.
    pendingImport.requested = 1;
  }
  LeavePlanImportLock();
}

int ApplyPendingImport() {
  const int applying = pendingImport.requested == 1;
  if (applying) {
    EnterPlanImportLock();
    // An in-plan direct-to is cleared first, because its index refers to the FPL 0 being replaced.
    if (ActiveLegKind() == LEG_DIRECT_TO_IN_PLAN) ActivateLeg(nullptr, nullptr, LEG_DIRECT_TO_IN_PLAN);
    CopyPlan(Fpl0(), pendingImport.plan);
    // Sequencing may have moved on the old FPL 0 since the import was prepared.
    RestartSequencing();
    // SaveFlightPlan also computes the leg values, so this runs before the active leg is derived
    // again.
    SaveFlightPlan(Fpl0(), 0);
    RecomputeActiveLeg();
    LeavePlanImportLock();
  }
  // The flag is cleared whether or not a plan was applied. The result is 1 only when one was
  // applied.
  pendingImport.requested = 0;
  return applying;
}

void ClearImportRequest() {
  // Cancelling under the lock keeps the pending plan, but it is not applied unless a later import
  // sets the request again.
  EnterPlanImportLock();
  pendingImport.requested = 0;
  LeavePlanImportLock();
}
