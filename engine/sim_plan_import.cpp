// Matching the simulator's flight plan against the database and handing it to FPL 0.
#include "engine/sim_plan_import.h"

#include <cmath>
#include <cstring>

#include "database/ident_key.h"
#include "database/spatial_index.h"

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

double LongitudeApartDeg(double a, double b) {
  double d = a - b;
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return std::fabs(d);
}

bool IsNear(double lonDeg, double latDeg, const PointRecord& record) {
  if (lonDeg == 0.0 && latDeg == 0.0) return true;
  return LongitudeApartDeg(lonDeg, record.lon) <= IMPORT_MATCH_DEG &&
         std::fabs(latDeg - record.lat) <= IMPORT_MATCH_DEG;
}

}  // namespace

const WaypointRef* FindWaypointNear(double lonDeg, double latDeg, const char* ident) {
  if (!ident || std::strlen(ident) > IDENT_MAX_CHARS) return nullptr;
  const IdList* ids = FindIdentKey(KeyFromIdent(ident));
  if (!ids) return nullptr;
  for (DatabaseId id : *ids) {
    for (int type = 0; type < WAYPOINT_TYPE_COUNT; ++type) {
      int local = 0;
      if (!ID_DECODERS[type](id, &local)) continue;
      const PointRecord* record = RecordByType(local, type);
      if (record && IsNear(lonDeg, latDeg, *record)) {
        finder.found = WaypointRef{type, record};
        return &finder.found;
      }
    }
  }
  return nullptr;
}
