// Filling and emptying the spatial grid and the identifier index, and the
// duplicate test that keeps one record of each navaid and airport indexed.
#include "database/spatial_index.h"

#include "database/work_stop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

SpatialIndexState spatialIndex;

int NdbDiffers(const NdbRecord& a, const NdbRecord& b) {
  return a.freqHz == b.freqHz && a.head.lat == b.head.lat && a.head.lon == b.head.lon ? 0 : 1;
}

int VorDiffers(const VorRecord& a, const VorRecord& b) {
  return a.freqHz == b.freqHz && a.head.lat == b.head.lat && a.head.lon == b.head.lon ? 0 : 1;
}

namespace {

bool RemoveFirst(IdList& list, DatabaseId id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

bool IsTested(int32_t type) { return type == WPT_NDB || type == WPT_VOR || type == WPT_APT; }

int32_t CellNumber(int column, int row) { return column * GRID_ROWS + row; }

std::tuple<int32_t, int32_t, double, double> NavaidKey(int32_t type, int32_t local) {
  const PointRecord& head = type == WPT_NDB ? navDatabase.ndbs[local].head : navDatabase.vors[local].head;
  const int32_t freqHz = type == WPT_NDB ? navDatabase.ndbs[local].freqHz : navDatabase.vors[local].freqHz;
  return {type, freqHz, head.lat, head.lon};
}

std::pair<int32_t, std::string> AirportKey(int column, int row, int32_t local) {
  const char* ident = navDatabase.airports[local].head.ident;
  size_t n = 0;
  while (n < IDENT_BYTES && ident[n] != '\0') ++n;
  return {CellNumber(column, row), std::string(ident, n)};
}

// Files a record of the grid with the duplicate test, or takes it out again.
void FileForDuplicates(const IndexEntry& entry, int column, int row, bool add) {
  if (!IsTested(entry.type)) return;
  if (entry.type == WPT_APT) {
    const auto key = AirportKey(column, row, entry.local);
    if (add) spatialIndex.airports.emplace(key, entry.local);
    else spatialIndex.airports.erase(key);
  } else if (add) {
    spatialIndex.navaids.insert(NavaidKey(entry.type, entry.local));
  } else {
    spatialIndex.navaids.erase(NavaidKey(entry.type, entry.local));
  }
}

}  // namespace

bool GridCellOf(double lon, double lat, int* column, int* row) {
  if (!std::isfinite(lon) || !std::isfinite(lat)) return false;
  if (lon < -180.0 || lon > 180.0 || lat < -90.0 || lat > 90.0) return false;
  const double l = lon < 0.0 ? lon + 360.0 : lon;
  int c = static_cast<int>(std::floor(l));
  if (c >= GRID_COLUMNS) c -= GRID_COLUMNS;   // a longitude just below 0 rounding to 360
  *column = c;
  *row = static_cast<int>(std::floor(lat + 90.0));
  return true;
}

IdList* GridCellAt(int column, int row) {
  if (column < 0 || column >= GRID_COLUMNS || row < 0 || row >= GRID_ROWS) return nullptr;
  return &spatialIndex.cells[column][row];
}

IdList* GridCell(double lon, double lat) {
  int column = 0, row = 0;
  if (!GridCellOf(lon, lat, &column, &row)) return nullptr;
  return GridCellAt(column, row);
}

const IdList* FindIdentKey(IdentKey key) {
  auto it = spatialIndex.identIndex.find(key);
  return it == spatialIndex.identIndex.end() ? nullptr : &it->second;
}

int CompareAirportRecords(const AirportRecord& a, const AirportRecord& b) {
  if (std::strncmp(a.head.ident, b.head.ident, IDENT_BYTES) != 0) return 1;
  if (a.runwayCount == b.runwayCount && a.comCount == b.comCount) return 0;
  if (a.runwayCount > b.runwayCount) return 2;
  if (a.runwayCount < b.runwayCount) return 3;
  return a.comCount > b.comCount ? 4 : 5;
}

bool IsDuplicateInCell(double lat, double lon, const IndexEntry& entry) {
  int column = 0, row = 0;
  if (!IsTested(entry.type) || !GridCellOf(lon, lat, &column, &row)) return false;
  // NDBs and VORs: the same frequency at exactly the same place.
  if (entry.type != WPT_APT) return spatialIndex.navaids.count(NavaidKey(entry.type, entry.local)) > 0;
  // Airports: the same identifier in the cell; the indexed slot keeps the richer one.
  const auto found = spatialIndex.airports.find(AirportKey(column, row, entry.local));
  if (found == spatialIndex.airports.end()) return false;
  AirportRecord& a = navDatabase.airports[entry.local];
  AirportRecord& b = navDatabase.airports[found->second];
  const int order = CompareAirportRecords(a, b);
  if (order == 2 || order == 4) std::swap(a, b);
  return true;
}

void IndexRecord(double lon, double lat, const IndexEntry& entry, const char* ident) {
  if (entry.type != -1 && IsDuplicateInCell(lat, lon, entry)) return;
  // A position without a cell is found by identifier only.
  int column = 0, row = 0;
  if (GridCellOf(lon, lat, &column, &row)) {
    GridCellAt(column, row)->push_back(entry.id);
    FileForDuplicates(entry, column, row, true);
  }
  spatialIndex.identIndex[KeyFromIdent(ident)].push_back(entry.id);
}

void UnindexRecord(double lon, double lat, const IndexEntry& entry, const char* ident) {
  int column = 0, row = 0;
  if (GridCellOf(lon, lat, &column, &row)) {
    if (RemoveFirst(*GridCellAt(column, row), entry.id)) FileForDuplicates(entry, column, row, false);
  }
  auto it = spatialIndex.identIndex.find(KeyFromIdent(ident));
  if (it == spatialIndex.identIndex.end()) return;
  RemoveFirst(it->second, entry.id);
  if (it->second.empty()) spatialIndex.identIndex.erase(it);
}

DatabaseId UserBlockStart() {
  return navDatabase.ndbCount + navDatabase.vorCount + navDatabase.airportCount +
         navDatabase.intersectionCount + navDatabase.supCount;
}

const PointRecord* RecordOfId(DatabaseId id) {
  int local = 0;
  if (NdbIndexOf(id, &local)) return &navDatabase.ndbs[local].head;
  if (VorIndexOf(id, &local)) return &navDatabase.vors[local].head;
  if (AirportIndexOf(id, &local)) return &navDatabase.airports[local].head;
  if (IntIndexOf(id, &local)) return &navDatabase.intersections[local].head;
  if (!SupIndexOf(id, &local)) return nullptr;
  if (local >= 0) return &navDatabase.supWaypoints[local].head;
  return &navDatabase.userWaypoints[SlotOfUserHandle(local)].head;
}

namespace {

template <typename Record>
void IndexArray(const Record* records, int32_t count, WaypointType type, DatabaseId start) {
  for (int32_t i = 0; i < count && !DatabaseStopRequested(); ++i) {
    const PointRecord& head = records[i].head;
    IndexRecord(head.lon, head.lat, IndexEntry{start + i, type, i}, head.ident);
  }
}

}  // namespace

void BuildIndexes() {
  DatabaseId start = 0;
  IndexArray(navDatabase.ndbs, navDatabase.ndbCount, WPT_NDB, start);
  start += navDatabase.ndbCount;
  IndexArray(navDatabase.vors, navDatabase.vorCount, WPT_VOR, start);
  start += navDatabase.vorCount;
  IndexArray(navDatabase.airports, navDatabase.airportCount, WPT_APT, start);
  start += navDatabase.airportCount;
  IndexArray(navDatabase.intersections, navDatabase.intersectionCount, WPT_INT, start);
  start += navDatabase.intersectionCount;
  IndexArray(navDatabase.supWaypoints, navDatabase.supCount, WPT_SUP, start);
  start += navDatabase.supCount;
  if (!navDatabase.userWaypoints) return;
  for (int32_t slot = 0; slot < navDatabase.userSlotCount; ++slot) {
    const PointRecord& head = navDatabase.userWaypoints[slot].head;
    if (head.ident[0] == '\0') continue;
    IndexRecord(head.lon, head.lat, IndexEntry{start + slot, -1, slot}, head.ident);
  }
}

void ClearIndexes() {
  for (auto& column : spatialIndex.cells)
    for (IdList& cell : column) IdList().swap(cell);
  spatialIndex.identIndex.clear();
  spatialIndex.navaids.clear();
  spatialIndex.airports.clear();
}
