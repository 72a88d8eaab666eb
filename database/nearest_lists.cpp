// Nearest lists: a scan of the grid cells within reach of the aircraft, the
// candidates kept in fixed arrays, sorted and cut to nine.
#include "database/nearest_lists.h"

#include <cmath>
#include <cstdlib>

#include "database/nav_records.h"
#include "database/spatial_index.h"
#include "engine/great_circle.h"

NearestLists nearestLists = {};
namespace {

uint32_t NoClockMs() { return 0; }
void NoPosition(double* lat, double* lon) { *lat = *lon = std::nan(""); }
double NoVariation() { return 0.0; }
int NoMinimumRunwayFt() { return 0; }

}  // namespace

constexpr NearestSources DEFAULT_NEAREST_SOURCES = {NoClockMs, NoPosition, NoVariation, NoMinimumRunwayFt};
NearestSources nearestSources = DEFAULT_NEAREST_SOURCES;

namespace {

constexpr double SCAN_REACH_KM = 400.0;   // beyond the list radius, so no record within it is missed
constexpr int ROWS_EITHER_SIDE = 4;

// What one update works with; set at its start.
struct ScanState {
  double aircraftLat;
  double aircraftLon;
  double magVar;
  double minRunwayFt;
  DatabaseId vorStart;       // first VOR id
  DatabaseId airportStart;   // first airport id
  DatabaseId airportEnd;     // one past the last airport id
};
ScanState scan = {};

bool ListedAirport(const AirportRecord& airport) {
  if (airport.runwayCount <= 0 || !airport.runways) return false;
  return airport.runways[0].lengthM * RUNWAY_M_TO_FT >= scan.minRunwayFt;
}

// Index of the farthest entry of a full list.
int FarthestEntry(const NearestList& list) {
  int farthest = 0;
  for (int i = 1; i < list.count; ++i)
    if (list.entries[i].distanceKm > list.entries[farthest].distanceKm) farthest = i;
  return farthest;
}

// A full list gives up its farthest entry for a nearer one, so the nearest
// are kept however many candidates the cells hold.
void Offer(NearestList& list, int local, const PointRecord& record) {
  const double km = DistanceKm(scan.aircraftLat, scan.aircraftLon, record.lat, record.lon);
  if (!(km < NEAREST_RADIUS_KM)) return;
  int at = list.count;
  if (at >= NEAREST_ROOM) {
    at = FarthestEntry(list);
    if (!(km < list.entries[at].distanceKm)) return;
  } else {
    ++list.count;
  }
  list.entries[at].localIndex = local;
  list.entries[at].distanceKm = km;
  list.entries[at].bearingMag =
      Bearing(scan.aircraftLat, scan.aircraftLon, record.lat, record.lon, scan.magVar);
}

void OfferId(DatabaseId id) {
  if (id < 0) return;
  if (id < scan.vorStart) {
    Offer(nearestLists.lists[NEAREST_NDB], id, navDatabase.ndbs[id].head);
  } else if (id < scan.airportStart) {
    const int local = id - scan.vorStart;
    Offer(nearestLists.lists[NEAREST_VOR], local, navDatabase.vors[local].head);
  } else if (id < scan.airportEnd) {
    const int local = id - scan.airportStart;
    const AirportRecord& airport = navDatabase.airports[local];
    if (ListedAirport(airport)) Offer(nearestLists.lists[NEAREST_APT], local, airport.head);
  }
}

void ScanRow(int row, int centreColumn, int span) {
  if (2 * span + 1 >= GRID_COLUMNS) {
    for (int column = 0; column < GRID_COLUMNS; ++column)
      CollectNearestInCell(column > 180 ? column - 360 : column, row - 90, scan.aircraftLon,
                           scan.aircraftLat);
    return;
  }
  for (int k = -span; k <= span; ++k) {
    const int column = ((centreColumn + k) % GRID_COLUMNS + GRID_COLUMNS) % GRID_COLUMNS;
    CollectNearestInCell(column > 180 ? column - 360 : column, row - 90, scan.aircraftLon,
                         scan.aircraftLat);
  }
}

void SortAndCut(NearestList& list) {
  std::qsort(list.entries, static_cast<size_t>(list.count), sizeof list.entries[0],
             CompareNearestDistance);
  if (list.count > NEAREST_SHOWN) list.count = NEAREST_SHOWN;
}

}  // namespace

int NearestColumnSpan(double rowLat, double aircraftLat) {
  // The row's own reach along its parallel, as the grid was laid out for.
  const double kmPerDegree = DistanceKm(rowLat, 0.0, rowLat, 1.0);
  double span = kmPerDegree > 0.0 ? 1.0 - std::trunc(-SCAN_REACH_KM / kmPerDegree) : GRID_COLUMNS;
  // The widest longitude difference of any point within reach of the aircraft
  // (all of them when the reach takes in a pole).
  const double reachRad = SCAN_REACH_KM / (KM_PER_ARC_MINUTE * 60.0 * KERNEL_R3);
  const double s = std::sin(reachRad) / std::cos(aircraftLat / KERNEL_R3);
  const double widest = (s >= 1.0 || !(s >= 0.0)) ? 180.0 : std::asin(s) * KERNEL_R3;
  span = std::fmax(span, std::ceil(widest));
  if (!(span < GRID_COLUMNS)) return GRID_COLUMNS;
  return static_cast<int>(span);
}

void CollectNearestInCell(double cellLon, double cellLat, double aircraftLon, double aircraftLat) {
  const IdList* cell = GridCell(cellLon, cellLat);
  if (!cell) return;
  for (DatabaseId id : *cell) OfferId(id);
}

int CompareNearestDistance(const void* a, const void* b) {
  const double x = static_cast<const NearestEntry*>(a)->distanceKm;
  const double y = static_cast<const NearestEntry*>(b)->distanceKm;
  return x < y ? -1 : (x > y ? 1 : 0);
}

void ResetNearestLists() {
  for (NearestList& list : nearestLists.lists) list.count = 0;
  nearestLists.due = true;
}

void UpdateNearestListsAt(uint32_t nowMs, double lat, double lon, double magVar, int minRunwayFt) {
  if (!nearestLists.due && nowMs - nearestLists.lastUpdateMs < NEAREST_PERIOD_MS) return;
  for (NearestList& list : nearestLists.lists) list.count = 0;
  scan = ScanState{lat,
                   lon,
                   magVar,
                   static_cast<double>(minRunwayFt),
                   navDatabase.ndbCount,
                   navDatabase.ndbCount + navDatabase.vorCount,
                   navDatabase.ndbCount + navDatabase.vorCount + navDatabase.airportCount};
  int centreColumn = 0, centreRow = 0;
  if (GridCellOf(lon, lat, &centreColumn, &centreRow)) {
    for (int i = -ROWS_EITHER_SIDE; i <= ROWS_EITHER_SIDE; ++i) {
      const double rowLat = lat + i;
      const int row = static_cast<int>(std::floor(rowLat + 90.0));
      if (row < 0 || row >= GRID_ROWS) continue;   // past a pole: those cells are in the window already
      ScanRow(row, centreColumn, NearestColumnSpan(rowLat, lat));
    }
  }
  for (NearestList& list : nearestLists.lists) SortAndCut(list);
  nearestLists.lastUpdateMs = nowMs;
  nearestLists.due = false;
}

void UpdateNearestLists() {
  double lat = 0.0, lon = 0.0;
  nearestSources.position(&lat, &lon);
  UpdateNearestListsAt(nearestSources.nowMs(), lat, lon, nearestSources.magVar(), nearestSources.minRunwayFt());
}
