// Look-up of the waypoint pages' records by typed identifier, the distance
// order of duplicates and the SUP index.
#include "pages/waypoint_lookup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "database/ident_key.h"
#include "database/spatial_index.h"
#include "database/user_waypoints.h"
#include "engine/great_circle.h"
#include "engine/sim_vars.h"

namespace {

// One match list per type, each owned by its look-up and overwritten by its next call.
struct MatchLists {
  int ndb[MATCH_LIST_ROOM];
  int vor[MATCH_LIST_ROOM];
  int airport[MATCH_LIST_ROOM];
  int intersection[MATCH_LIST_ROOM];
  int sup[MATCH_LIST_ROOM];
};
MatchLists matchLists;

// A match entry with its distance, computed once and kept: one position and
// one value per entry, so the sort's order is consistent whatever the thread
// and the arithmetic.
struct Keyed {
  double km;
  int entry;
};
struct SortKeys {
  Keyed keyed[MATCH_LIST_ROOM];  // the entries of the running SortMatches
};
SortKeys sortKeys;

using Decoder = bool (*)(DatabaseId id, int* local);

// The ids of the exact identifier that the decoder takes, appended to list;
// answers how many.
int FromIdentIndex(const char* text, Decoder decode, int* list) {
  const IdRun* ids = FindIdentKey(KeyFromIdent(text));
  if (!ids) return 0;
  int n = 0;
  for (DatabaseId id : *ids) {
    if (n >= MATCH_LIST_ROOM) break;
    int local = 0;
    if (decode(id, &local)) list[n++] = local;
  }
  return n;
}

bool BeginsWith(const char* ident, const char* text) {
  return std::strncmp(ident, text, std::strlen(text)) == 0;
}

// The list of n entries, count written, or null without an entry.
int* Answer(int* list, int n, int* count) {
  if (n == 0) return nullptr;
  if (count) *count = n;
  return list;
}

template <typename Record>
int* Find(const char* text, int* count, Decoder decode, const Record* records, int recordCount,
                int* list) {
  if (!text) return nullptr;
  int n = FromIdentIndex(text, decode, list);
  for (int i = 0; n == 0 && records && i < recordCount; ++i)
    if (BeginsWith(records[i].head.ident, text)) {
      list[0] = i;
      n = 1;
    }
  return Answer(list, n, count);
}

// Distance in km from a position; no record, or a position that gives no
// number, counts as farthest.
double DistanceFromKm(double lat, double lon, const PointRecord* record) {
  if (!record) return HUGE_VAL;
  const double km = DistanceKm(lat, lon, record->lat, record->lon);
  return std::isnan(km) ? HUGE_VAL : km;
}

}  // namespace

int* FindNdbsByIdent(const char* text, int* count) {
  return Find(text, count, NdbIndexOf, navDatabase.ndbs, navDatabase.ndbCount, matchLists.ndb);
}

int* FindVorsByIdent(const char* text, int* count) {
  return Find(text, count, VorIndexOf, navDatabase.vors, navDatabase.vorCount, matchLists.vor);
}

int* FindAirportsByIdent(const char* text, int* count) {
  return Find(text, count, AirportIndexOf, navDatabase.airports, navDatabase.airportCount,
              matchLists.airport);
}

int* FindIntersectionsByIdent(const char* text, int* count) {
  return Find(text, count, IntIndexOf, navDatabase.intersections, navDatabase.intersectionCount,
              matchLists.intersection);
}

int* FindSupByIdent(const char* text, int* count) {
  if (!text) return nullptr;
  int* list = matchLists.sup;
  int n = FromIdentIndex(text, SupIndexOf, list);
  const int total = SupTotal();
  for (int p = 0; n == 0 && p < total; ++p) {
    const WaypointRecord* w = SupByIndex(p);
    if (!w || !BeginsWith(w->head.ident, text)) continue;
    list[0] = p < navDatabase.supCount ? p : UserListEntry(WPT_SUP, p - navDatabase.supCount);
    n = 1;
  }
  return Answer(list, n, count);
}

void SortMatches(int* list, int count, const PointRecord* (*recordOf)(int entry)) {
  if (!list || count < 2 || !recordOf) return;
  if (count > MATCH_LIST_ROOM) count = MATCH_LIST_ROOM;
  double lat = 0.0;
  double lon = 0.0;
  PresentPosition(&lat, &lon);
  Keyed* keyed = sortKeys.keyed;
  for (int i = 0; i < count; ++i) keyed[i] = {DistanceFromKm(lat, lon, recordOf(list[i])), list[i]};
  std::stable_sort(keyed, keyed + count, [](const Keyed& a, const Keyed& b) { return a.km < b.km; });
  for (int i = 0; i < count; ++i) list[i] = keyed[i].entry;
}

int SupTotal() { return navDatabase.supCount + UserWaypointCount(WPT_SUP); }

const WaypointRecord* SupByIndex(int supIndex) {
  if (supIndex < 0) return UserWaypointByHandle(supIndex);
  if (supIndex < navDatabase.supCount) return navDatabase.supWaypoints ? &navDatabase.supWaypoints[supIndex] : nullptr;
  const int position = supIndex - navDatabase.supCount;
  if (position >= UserWaypointCount(WPT_SUP)) return nullptr;
  return UserWaypointBySortedIndex(WPT_SUP, position);
}

bool SameWaypoint(const WaypointRecord& a, const WaypointRecord& b) {
  return a.head.lat == b.head.lat && a.head.lon == b.head.lon &&
         std::strncmp(a.head.ident, b.head.ident, IDENT_BYTES) == 0;
}

int IndexOfWaypoint(const int* list, int count, const WaypointRecord* record) {
  if (!list || !record) return -1;
  for (int i = 0; i < count; ++i) {
    const WaypointRecord* w = SupByIndex(list[i]);
    if (w && SameWaypoint(*w, *record)) return i;
  }
  return -1;
}
