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

// The cell and the identifier's bytes up to its end, exactly.
std::pair<int32_t, uint64_t> AirportKey(int column, int row, int32_t local) {
  const char* ident = navDatabase.airports[local].head.ident;
  uint64_t bytes = 0;
  for (size_t n = 0; n < IDENT_BYTES && ident[n] != '\0'; ++n)
    bytes |= static_cast<uint64_t>(static_cast<unsigned char>(ident[n])) << (8 * n);
  return {CellNumber(column, row), bytes};
}

// The pairs of a key in the sorted arrays.
std::pair<size_t, size_t> KeyRange(IdentKey key) {
  const auto& keys = spatialIndex.identIndex.keys;
  const auto range = std::equal_range(keys.begin(), keys.end(), key);
  return {static_cast<size_t>(range.first - keys.begin()), static_cast<size_t>(range.second - keys.begin())};
}

// Files one pair: at the end of its key's ids, or, while BuildIndexes runs,
// into the pairs sorted when it ends.
void FileIdent(IdentKey key, DatabaseId id) {
  if (spatialIndex.filing) {
    spatialIndex.filed.emplace_back(key, id);
    return;
  }
  IdentIndex& index = spatialIndex.identIndex;
  const size_t at = KeyRange(key).second;
  index.keys.insert(index.keys.begin() + static_cast<std::ptrdiff_t>(at), key);
  index.ids.insert(index.ids.begin() + static_cast<std::ptrdiff_t>(at), id);
}

// The filed pairs sorted by key, each key's ids in the order filed.
void SortFiledIdents() {
  auto& filed = spatialIndex.filed;
  std::stable_sort(filed.begin(), filed.end(),
                   [](const std::pair<IdentKey, DatabaseId>& a, const std::pair<IdentKey, DatabaseId>& b) {
                     return a.first < b.first;
                   });
  IdentIndex& index = spatialIndex.identIndex;
  index.keys.resize(filed.size());
  index.ids.resize(filed.size());
  for (size_t i = 0; i < filed.size(); ++i) {
    index.keys[i] = filed[i].first;
    index.ids[i] = filed[i].second;
  }
  std::vector<std::pair<IdentKey, DatabaseId>>().swap(filed);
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

const IdRun* FindIdentKey(IdentKey key) {
  const auto range = KeyRange(key);
  if (range.first == range.second) return nullptr;
  spatialIndex.found = IdRun{spatialIndex.identIndex.ids.data() + range.first, range.second - range.first};
  return &spatialIndex.found;
}

size_t IdentKeyCount() {
  const auto& keys = spatialIndex.identIndex.keys;
  size_t count = 0;
  for (size_t i = 0; i < keys.size(); ++i)
    if (i == 0 || keys[i] != keys[i - 1]) ++count;
  return count;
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
  FileIdent(KeyFromIdent(ident), entry.id);
}

void UnindexRecord(double lon, double lat, const IndexEntry& entry, const char* ident) {
  int column = 0, row = 0;
  if (GridCellOf(lon, lat, &column, &row)) {
    if (RemoveFirst(*GridCellAt(column, row), entry.id)) FileForDuplicates(entry, column, row, false);
  }
  const auto range = KeyRange(KeyFromIdent(ident));
  IdentIndex& index = spatialIndex.identIndex;
  for (size_t i = range.first; i < range.second; ++i) {
    if (index.ids[i] != entry.id) continue;
    index.keys.erase(index.keys.begin() + static_cast<std::ptrdiff_t>(i));
    index.ids.erase(index.ids.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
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
  spatialIndex.filing = true;
  spatialIndex.filed.reserve(spatialIndex.identIndex.keys.size() + navDatabase.ndbCount + navDatabase.vorCount +
                             navDatabase.airportCount + navDatabase.intersectionCount + navDatabase.supCount +
                             navDatabase.userSlotCount);
  // Pairs filed before (none after ClearIndexes) keep their place.
  for (size_t i = 0; i < spatialIndex.identIndex.keys.size(); ++i)
    spatialIndex.filed.emplace_back(spatialIndex.identIndex.keys[i], spatialIndex.identIndex.ids[i]);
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
  for (int32_t slot = 0; navDatabase.userWaypoints && slot < navDatabase.userSlotCount; ++slot) {
    const PointRecord& head = navDatabase.userWaypoints[slot].head;
    if (head.ident[0] == '\0') continue;
    IndexRecord(head.lon, head.lat, IndexEntry{start + slot, -1, slot}, head.ident);
  }
  spatialIndex.filing = false;
  SortFiledIdents();
  // The duplicate test is the load's only: its sets go (a tree frees its nodes).
  spatialIndex.navaids.clear();
  spatialIndex.airports.clear();
}

void ClearIndexes() {
  for (auto& column : spatialIndex.cells)
    for (IdList& cell : column) IdList().swap(cell);
  spatialIndex.identIndex = IdentIndex{};
  spatialIndex.navaids.clear();
  spatialIndex.airports.clear();
}
