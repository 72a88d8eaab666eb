// Nearest lists: a scan of the grid cells within reach of the aircraft,
// nearest cells first, each list keeping its nine nearest in order.
#include "database/nearest_lists.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "database/database_links.h"
#include "database/nav_records.h"
#include "database/spatial_index.h"
#include "engine/great_circle.h"
#include "shell/tick_clock.h"

NearestLists nearestLists = {};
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

// Great-circle kilometres of one degree of latitude, and the margin the lower
// bounds below keep for the rounding of DistanceKm.
constexpr double KM_PER_DEG = 60.0 * KM_PER_ARC_MINUTE;
constexpr double BOUND_MARGIN_KM = 1.0;

// The distance an entry must beat to be kept: the ninth's once nine are kept.
double ListLimitKm(const NearestList& list) {
  return list.count >= NEAREST_SHOWN ? list.entries[NEAREST_SHOWN - 1].distanceKm : NEAREST_RADIUS_KM;
}

// Keeps the nine nearest in order; an equal distance goes after those kept.
// The latitude difference bounds the distance from below, so most candidates
// cost no trigonometry.
void Offer(NearestList& list, int local, const PointRecord& record) {
  const double limit = ListLimitKm(list);
  if (std::fabs(record.lat - scan.aircraftLat) * KM_PER_DEG - BOUND_MARGIN_KM >= limit) return;
  const double km = DistanceKm(scan.aircraftLat, scan.aircraftLon, record.lat, record.lon);
  if (!(km < limit)) return;
  int at = list.count < NEAREST_SHOWN ? list.count : NEAREST_SHOWN - 1;
  for (; at > 0 && list.entries[at - 1].distanceKm > km; --at) list.entries[at] = list.entries[at - 1];
  list.entries[at].localIndex = local;
  list.entries[at].distanceKm = km;
  list.entries[at].bearingMag = 0.0;
  if (list.count < NEAREST_SHOWN) ++list.count;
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

// A cell of the window with the least distance any point of it can have.
struct WindowCell {
  const GridCellIds* ids;
  double boundKm;
};

struct WindowState {
  std::vector<WindowCell> cells;   // the cells of one update with records; kept for its room
};
WindowState window;

// Lower bound of the distance from the aircraft to any point of a cell: the
// latitude gap to its row, and the distance to the meridian of its nearer
// edge (a geodesic to the cell crosses that great circle).
double CellBoundKm(int column, int row) {
  const double south = row - 90.0;
  const double latGap = std::fmax(0.0, std::fmax(south - scan.aircraftLat, scan.aircraftLat - (south + 1.0)));
  const double west = column > 180 ? column - 360.0 : column;
  double east = std::fmod(scan.aircraftLon - west, 360.0);
  if (east < 0.0) east += 360.0;
  const double lonGap = east <= 1.0 ? 0.0 : std::fmin(east - 1.0, 360.0 - east);
  double lonKm = 0.0;
  if (lonGap > 0.0 && lonGap < 90.0) {
    const double s = std::cos(scan.aircraftLat / KERNEL_R3) * std::sin(lonGap / KERNEL_R3);
    lonKm = std::asin(std::fmin(1.0, std::fabs(s))) * KERNEL_R3 * KM_PER_DEG;
  }
  return std::fmax(latGap * KM_PER_DEG, lonKm) - BOUND_MARGIN_KM;
}

void AddCell(int column, int row) {
  const GridCellIds* ids = GridCellAt(column, row);
  if (!ids || ids->empty()) return;
  window.cells.push_back(WindowCell{ids, CellBoundKm(column, row)});
}

void AddRow(int row, int centreColumn, int span) {
  if (2 * span + 1 >= GRID_COLUMNS) {
    for (int column = 0; column < GRID_COLUMNS; ++column) AddCell(column, row);
    return;
  }
  for (int k = -span; k <= span; ++k)
    AddCell(((centreColumn + k) % GRID_COLUMNS + GRID_COLUMNS) % GRID_COLUMNS, row);
}

// The cells nearest first; a cell whose bound no list's limit passes is left.
void ScanWindow() {
  std::stable_sort(window.cells.begin(), window.cells.end(),
                   [](const WindowCell& a, const WindowCell& b) { return a.boundKm < b.boundKm; });
  for (const WindowCell& cell : window.cells) {
    double limit = 0.0;
    for (const NearestList& list : nearestLists.lists) limit = std::fmax(limit, ListLimitKm(list));
    if (cell.boundKm >= limit) break;
    for (DatabaseId id : *cell.ids) OfferId(id);
  }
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
  window.cells.clear();
  if (GridCellOf(lon, lat, &centreColumn, &centreRow)) {
    for (int i = -ROWS_EITHER_SIDE; i <= ROWS_EITHER_SIDE; ++i) {
      const double rowLat = lat + i;
      const int row = static_cast<int>(std::floor(rowLat + 90.0));
      if (row < 0 || row >= GRID_ROWS) continue;   // past a pole: those cells are in the window already
      AddRow(row, centreColumn, NearestColumnSpan(rowLat, lat));
    }
    ScanWindow();
  }
  // Bearings of the kept entries only.
  for (NearestList& list : nearestLists.lists) {
    for (int i = 0; i < list.count; ++i) {
      const int local = list.entries[i].localIndex;
      const PointRecord& head = &list == &nearestLists.lists[NEAREST_NDB]   ? navDatabase.ndbs[local].head
                                : &list == &nearestLists.lists[NEAREST_VOR] ? navDatabase.vors[local].head
                                                                            : navDatabase.airports[local].head;
      list.entries[i].bearingMag = Bearing(lat, lon, head.lat, head.lon, magVar);
    }
  }
  nearestLists.lastUpdateMs = nowMs;
  nearestLists.due = false;
}

void UpdateNearestLists() {
  double lat = 0.0, lon = 0.0;
  databaseToEngine.position(&lat, &lon);
  UpdateNearestListsAt(TickCountMs(), lat, lon, databaseToEngine.magVar(), databaseToPages.minRunwayFt());
}
