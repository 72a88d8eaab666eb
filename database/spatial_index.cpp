// Filling and emptying the spatial grid and the identifier index, and the
// duplicate test that keeps one record of each navaid and airport indexed.
#include "database/spatial_index.h"

#include "database/radix_sort.h"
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

// The cell above the identifier's bytes up to its end, exactly, in one word.
static_assert(GRID_COLUMNS * GRID_ROWS <= 0x10000 && IDENT_BYTES <= 6, "a cell in 16 bits above 48 of bytes");
uint64_t AirportKey(int32_t cell, int32_t local) {
  const char* ident = navDatabase.airports[local].head.ident;
  uint64_t bytes = 0;
  for (size_t n = 0; n < IDENT_BYTES && ident[n] != '\0'; ++n)
    bytes |= static_cast<uint64_t>(static_cast<unsigned char>(ident[n])) << (8 * n);
  return static_cast<uint64_t>(cell) << 48 | bytes;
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

bool AnyType(int32_t) { return true; }

// Every record of a load of the types taken, in filing order (NDBs, VORs,
// airports, intersections, supplementary waypoints, named user slots, type
// -1), their ids rising along it; stops early once the work is to stop.
template <typename Visit>
void ForEachLoaded(Visit visit, bool (*taken)(int32_t) = AnyType) {
  DatabaseId start = 0;
  bool going = true;
  auto walk = [&](const auto* records, int32_t count, int32_t type) {
    for (int32_t i = 0; going && records && taken(type) && i < count; ++i) {
      going = !DatabaseStopRequested();
      if (going) visit(records[i].head, IndexEntry{start + i, type, i});
    }
    start += count;
  };
  walk(navDatabase.ndbs, navDatabase.ndbCount, WPT_NDB);
  walk(navDatabase.vors, navDatabase.vorCount, WPT_VOR);
  walk(navDatabase.airports, navDatabase.airportCount, WPT_APT);
  walk(navDatabase.intersections, navDatabase.intersectionCount, WPT_INT);
  walk(navDatabase.supWaypoints, navDatabase.supCount, WPT_SUP);
  for (int32_t slot = 0; going && navDatabase.userWaypoints && taken(-1) && slot < navDatabase.userSlotCount;
       ++slot) {
    const PointRecord& head = navDatabase.userWaypoints[slot].head;
    if (head.ident[0] != '\0') visit(head, IndexEntry{start + slot, -1, slot});
  }
}

// The records of one tested type that have a cell, each with its duplicate
// key, grouped by cell and within each cell sorted by key: equal keys, which
// lie in one cell, end up side by side, earliest first.
template <typename Key>
std::vector<std::pair<Key, IndexEntry>> GroupedByKey(bool (*tested)(int32_t),
                                                     Key (*keyOf)(const IndexEntry&, int32_t),
                                                     int64_t most) {
  std::vector<std::pair<Key, IndexEntry>> keyed;
  std::vector<int32_t> cellOf;
  keyed.reserve(most > 0 ? static_cast<size_t>(most) : 0);
  cellOf.reserve(keyed.capacity());
  ForEachLoaded([&](const PointRecord& head, const IndexEntry& entry) {
    int column = 0, row = 0;
    if (!GridCellOf(head.lon, head.lat, &column, &row)) return;
    const int32_t cell = CellNumber(column, row);
    keyed.emplace_back(keyOf(entry, cell), entry);
    cellOf.push_back(cell);
  }, tested);
  // By cell first, a counting sort.
  std::vector<uint32_t> ends(static_cast<size_t>(GRID_COLUMNS) * GRID_ROWS, 0);
  for (int32_t cell : cellOf) ++ends[static_cast<size_t>(cell)];
  uint32_t at = 0;
  for (uint32_t& end : ends) {
    const uint32_t count = end;
    end = at;   // the cell's start until the records are placed, then its end
    at += count;
  }
  std::vector<std::pair<Key, IndexEntry>> grouped(keyed.size());
  for (size_t i = 0; i < keyed.size(); ++i) grouped[ends[static_cast<size_t>(cellOf[i])]++] = keyed[i];
  // Filing order is id order, so ties broken by id keep it.
  uint32_t start = 0;
  for (uint32_t end : ends) {
    if (end - start > 1)
      std::sort(grouped.begin() + start, grouped.begin() + end,
                [](const std::pair<Key, IndexEntry>& a, const std::pair<Key, IndexEntry>& b) {
                  return a.first != b.first ? a.first < b.first : a.second.id < b.second.id;
                });
    start = end;
  }
  return grouped;
}

bool IsNavaid(int32_t type) { return type == WPT_NDB || type == WPT_VOR; }
bool IsAirport(int32_t type) { return type == WPT_APT; }
std::tuple<int32_t, int32_t, double, double> NavaidKeyOf(const IndexEntry& e, int32_t) {
  return NavaidKey(e.type, e.local);
}
uint64_t AirportKeyOf(const IndexEntry& e, int32_t cell) {
  return AirportKey(cell, e.local);
}

int64_t Count(int32_t count) { return count > 0 ? count : 0; }

// Marks, by id, the records the duplicate test keeps out. NDBs and VORs: the
// same type and frequency at exactly the same place as an earlier one.
// Airports: the same identifier in the cell as an earlier one; the earlier
// slot keeps the richer record.
void MarkDuplicates(std::vector<uint8_t>* duplicate) {
  std::vector<uint8_t>& marked = *duplicate;
  const auto navaids =
      GroupedByKey(IsNavaid, NavaidKeyOf, Count(navDatabase.ndbCount) + Count(navDatabase.vorCount));
  for (size_t n = 1; n < navaids.size(); ++n)
    if (navaids[n - 1].first == navaids[n].first) marked[static_cast<size_t>(navaids[n].second.id)] = 1;
  const auto airports = GroupedByKey(IsAirport, AirportKeyOf, Count(navDatabase.airportCount));
  size_t kept = 0;
  for (size_t n = 0; n < airports.size(); ++n) {
    if (n == 0 || airports[kept].first != airports[n].first) {
      kept = n;
      continue;
    }
    AirportRecord& a = navDatabase.airports[airports[n].second.local];
    AirportRecord& b = navDatabase.airports[airports[kept].second.local];
    const int order = CompareAirportRecords(a, b);
    if (order == 2 || order == 4) std::swap(a, b);
    marked[static_cast<size_t>(airports[n].second.id)] = 1;
  }
}

// The records that are no duplicates into their cells (each cell grown once)
// and into the identifier index (one sort), after what both held before.
void FileEntries(const std::vector<uint8_t>& duplicate) {
  auto filed = [&](const IndexEntry& e) { return duplicate[static_cast<size_t>(e.id)] == 0; };
  std::vector<uint32_t> added(static_cast<size_t>(GRID_COLUMNS) * GRID_ROWS, 0);
  size_t count = 0;
  ForEachLoaded([&](const PointRecord& head, const IndexEntry& e) {
    int column = 0, row = 0;
    if (!filed(e)) return;
    ++count;
    if (GridCellOf(head.lon, head.lat, &column, &row)) ++added[static_cast<size_t>(CellNumber(column, row))];
  });
  for (int column = 0; column < GRID_COLUMNS; ++column)
    for (int row = 0; row < GRID_ROWS; ++row) {
      const uint32_t more = added[static_cast<size_t>(CellNumber(column, row))];
      if (more > 0) spatialIndex.cells[column][row].reserve(spatialIndex.cells[column][row].size() + more);
    }
  // Key and id in one number: ids rise in filing order, so the sort keeps
  // each key's ids in the order filed.
  std::vector<uint64_t> pairs;
  pairs.reserve(count);
  ForEachLoaded([&](const PointRecord& head, const IndexEntry& e) {
    int column = 0, row = 0;
    if (!filed(e)) return;
    if (GridCellOf(head.lon, head.lat, &column, &row)) spatialIndex.cells[column][row].push_back(e.id);
    pairs.push_back(static_cast<uint64_t>(KeyFromIdent(head.ident)) << 32 | static_cast<uint32_t>(e.id));
  });
  SortByBitsFrom(&pairs, 32);   // by key; the ids rise along the pairs
  // Merged after the pairs already filed: on equal keys those come first.
  IdentIndex& index = spatialIndex.identIndex;
  IdentIndex merged;
  merged.keys.reserve(index.keys.size() + pairs.size());
  merged.ids.reserve(index.keys.size() + pairs.size());
  size_t old = 0;
  for (uint64_t pair : pairs) {
    const IdentKey key = static_cast<IdentKey>(pair >> 32);
    for (; old < index.keys.size() && !(key < index.keys[old]); ++old) {
      merged.keys.push_back(index.keys[old]);
      merged.ids.push_back(index.ids[old]);
    }
    merged.keys.push_back(key);
    merged.ids.push_back(static_cast<DatabaseId>(static_cast<uint32_t>(pair)));
  }
  for (; old < index.keys.size(); ++old) {
    merged.keys.push_back(index.keys[old]);
    merged.ids.push_back(index.ids[old]);
  }
  index = std::move(merged);
}

}  // namespace

bool GridCellOf(double lon, double lat, int* column, int* row) {
  if (!std::isfinite(lon) || !std::isfinite(lat)) return false;
  if (lon < -180.0 || lon > 180.0 || lat < -90.0 || lat > 90.0) return false;
  const double l = lon < 0.0 ? lon + 360.0 : lon;
  // Both are 0 or more here, where truncation is the floor.
  int c = static_cast<int>(l);
  if (c >= GRID_COLUMNS) c -= GRID_COLUMNS;   // a longitude just below 0 rounding to 360
  *column = c;
  *row = static_cast<int>(lat + 90.0);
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
  // A mark for every id a load can hold.
  const int32_t userSlots = navDatabase.userSlotCount > 0 ? navDatabase.userSlotCount : 0;
  std::vector<uint8_t> duplicate(static_cast<size_t>(UserBlockStart()) + static_cast<size_t>(userSlots), 0);
  MarkDuplicates(&duplicate);
  FileEntries(duplicate);
}

void ClearIndexes() {
  for (auto& column : spatialIndex.cells)
    for (IdList& cell : column) IdList().swap(cell);
  spatialIndex.identIndex = IdentIndex{};
}
