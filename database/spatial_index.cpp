// Filling and emptying the spatial grid and the identifier index, and the
// duplicate test that keeps one record of each navaid and airport indexed.
#include "database/spatial_index.h"

#include "database/work_stop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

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

// Files one pair at the end of its key's ids.
void FileIdent(IdentKey key, DatabaseId id) {
  IdentIndex& index = spatialIndex.identIndex;
  const size_t at = KeyRange(key).second;
  index.keys.insert(index.keys.begin() + static_cast<std::ptrdiff_t>(at), key);
  index.ids.insert(index.ids.begin() + static_cast<std::ptrdiff_t>(at), id);
}

// One record of a load as BuildIndexes files it.
struct LoadEntry {
  IndexEntry entry;
  int32_t column;   // its cell; -1: none (found by identifier only)
  int32_t row;
  IdentKey key;
  bool duplicate;   // set by the duplicate test: not filed
};

LoadEntry EntryOf(const PointRecord& head, const IndexEntry& entry) {
  LoadEntry e{entry, -1, -1, KeyFromIdent(head.ident), false};
  int column = 0, row = 0;
  if (GridCellOf(head.lon, head.lat, &column, &row)) {
    e.column = column;
    e.row = row;
  }
  return e;
}

template <typename Record>
void CollectArray(const Record* records, int32_t count, int32_t type, DatabaseId start,
                  std::vector<LoadEntry>* entries) {
  for (int32_t i = 0; i < count && !DatabaseStopRequested(); ++i)
    entries->push_back(EntryOf(records[i].head, IndexEntry{start + i, type, i}));
}

// The entries of one tested type with a cell, in filing order, stably sorted
// by their duplicate key: equal keys end up side by side, earliest first.
template <typename Key>
std::vector<size_t> GroupedByKey(const std::vector<LoadEntry>& entries, bool (*tested)(int32_t),
                                 Key (*keyOf)(const LoadEntry&)) {
  std::vector<size_t> order;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].column >= 0 && tested(entries[i].entry.type)) order.push_back(i);
  std::vector<std::pair<Key, size_t>> keyed;
  keyed.reserve(order.size());
  for (size_t i : order) keyed.emplace_back(keyOf(entries[i]), i);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const std::pair<Key, size_t>& a, const std::pair<Key, size_t>& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) order[i] = keyed[i].second;
  return order;
}

bool IsNavaid(int32_t type) { return type == WPT_NDB || type == WPT_VOR; }
bool IsAirport(int32_t type) { return type == WPT_APT; }
std::tuple<int32_t, int32_t, double, double> NavaidKeyOf(const LoadEntry& e) {
  return NavaidKey(e.entry.type, e.entry.local);
}
std::pair<int32_t, uint64_t> AirportKeyOf(const LoadEntry& e) { return AirportKey(e.column, e.row, e.entry.local); }

// NDBs and VORs: the same type and frequency at exactly the same place as an
// earlier one. Airports: the same identifier in the cell as an earlier one;
// the earlier slot keeps the richer record.
void MarkDuplicates(std::vector<LoadEntry>* entries) {
  std::vector<LoadEntry>& all = *entries;
  const std::vector<size_t> navaids = GroupedByKey(all, IsNavaid, NavaidKeyOf);
  for (size_t n = 1; n < navaids.size(); ++n)
    if (!(NavaidKeyOf(all[navaids[n - 1]]) < NavaidKeyOf(all[navaids[n]]))) all[navaids[n]].duplicate = true;
  const std::vector<size_t> airports = GroupedByKey(all, IsAirport, AirportKeyOf);
  size_t kept = 0;
  for (size_t n = 0; n < airports.size(); ++n) {
    LoadEntry& e = all[airports[n]];
    if (n == 0 || AirportKeyOf(all[airports[kept]]) < AirportKeyOf(e)) {
      kept = n;
      continue;
    }
    AirportRecord& a = navDatabase.airports[e.entry.local];
    AirportRecord& b = navDatabase.airports[all[airports[kept]].entry.local];
    const int order = CompareAirportRecords(a, b);
    if (order == 2 || order == 4) std::swap(a, b);
    e.duplicate = true;
  }
}

// The entries that are no duplicates into their cells (each cell grown once)
// and into the identifier index (one sort), after what both held before.
void FileEntries(const std::vector<LoadEntry>& entries) {
  std::vector<uint32_t> added(static_cast<size_t>(GRID_COLUMNS) * GRID_ROWS, 0);
  for (const LoadEntry& e : entries)
    if (!e.duplicate && e.column >= 0) ++added[static_cast<size_t>(CellNumber(e.column, e.row))];
  for (int column = 0; column < GRID_COLUMNS; ++column)
    for (int row = 0; row < GRID_ROWS; ++row) {
      const uint32_t more = added[static_cast<size_t>(CellNumber(column, row))];
      if (more > 0) spatialIndex.cells[column][row].reserve(spatialIndex.cells[column][row].size() + more);
    }
  IdentIndex& index = spatialIndex.identIndex;
  std::vector<std::pair<IdentKey, DatabaseId>> filed;
  filed.reserve(index.keys.size() + entries.size());
  for (size_t i = 0; i < index.keys.size(); ++i) filed.emplace_back(index.keys[i], index.ids[i]);
  for (const LoadEntry& e : entries) {
    if (e.duplicate) continue;
    if (e.column >= 0) spatialIndex.cells[e.column][e.row].push_back(e.entry.id);
    filed.emplace_back(e.key, e.entry.id);
  }
  // Each key's ids in the order filed.
  std::stable_sort(filed.begin(), filed.end(),
                   [](const std::pair<IdentKey, DatabaseId>& a, const std::pair<IdentKey, DatabaseId>& b) {
                     return a.first < b.first;
                   });
  index.keys.resize(filed.size());
  index.ids.resize(filed.size());
  for (size_t i = 0; i < filed.size(); ++i) {
    index.keys[i] = filed[i].first;
    index.ids[i] = filed[i].second;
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

void IndexRecord(double lon, double lat, const IndexEntry& entry, const char* ident) {
  // A position without a cell is found by identifier only.
  int column = 0, row = 0;
  if (GridCellOf(lon, lat, &column, &row)) GridCellAt(column, row)->push_back(entry.id);
  FileIdent(KeyFromIdent(ident), entry.id);
}

void UnindexRecord(double lon, double lat, const IndexEntry& entry, const char* ident) {
  int column = 0, row = 0;
  if (GridCellOf(lon, lat, &column, &row)) {
    RemoveFirst(*GridCellAt(column, row), entry.id);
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

void BuildIndexes() {
  std::vector<LoadEntry> entries;
  entries.reserve(static_cast<size_t>(navDatabase.ndbCount) + navDatabase.vorCount + navDatabase.airportCount +
                  navDatabase.intersectionCount + navDatabase.supCount + navDatabase.userSlotCount);
  DatabaseId start = 0;
  CollectArray(navDatabase.ndbs, navDatabase.ndbCount, WPT_NDB, start, &entries);
  start += navDatabase.ndbCount;
  CollectArray(navDatabase.vors, navDatabase.vorCount, WPT_VOR, start, &entries);
  start += navDatabase.vorCount;
  CollectArray(navDatabase.airports, navDatabase.airportCount, WPT_APT, start, &entries);
  start += navDatabase.airportCount;
  CollectArray(navDatabase.intersections, navDatabase.intersectionCount, WPT_INT, start, &entries);
  start += navDatabase.intersectionCount;
  CollectArray(navDatabase.supWaypoints, navDatabase.supCount, WPT_SUP, start, &entries);
  start += navDatabase.supCount;
  for (int32_t slot = 0; navDatabase.userWaypoints && slot < navDatabase.userSlotCount; ++slot) {
    const PointRecord& head = navDatabase.userWaypoints[slot].head;
    if (head.ident[0] != '\0') entries.push_back(EntryOf(head, IndexEntry{start + slot, -1, slot}));
  }
  MarkDuplicates(&entries);
  FileEntries(entries);
}

void ClearIndexes() {
  for (auto& column : spatialIndex.cells)
    for (IdList& cell : column) IdList().swap(cell);
  spatialIndex.identIndex = IdentIndex{};
}
