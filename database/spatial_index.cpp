// Filling and emptying the spatial grid and the identifier index, and the
// duplicate test that keeps one record of each navaid and airport indexed.
#include "database/spatial_index.h"

#include "database/work_stop.h"

#include <algorithm>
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

constexpr int32_t CELL_COUNT = GRID_COLUMNS * GRID_ROWS;
// A record's place in a build: its cell number, or one of these.
constexpr uint16_t NO_CELL = 0xFFFF;    // filed under its identifier only
constexpr uint16_t LEFT_OUT = 0xFFFE;   // not filed: a duplicate or a free user slot
static_assert(CELL_COUNT <= LEFT_OUT, "a cell number in 16 bits");

// GridCellOf's work, inlined into the build's walk over every record.
[[gnu::always_inline]] inline bool CellOf(double lon, double lat, int* column, int* row) {
  // Not finite fails the comparisons too.
  if (!(lon >= -180.0 && lon <= 180.0 && lat >= -90.0 && lat <= 90.0)) return false;
  const double l = lon < 0.0 ? lon + 360.0 : lon;
  // Both are 0 or more here, where truncation is the floor.
  int c = static_cast<int>(l);
  if (c >= GRID_COLUMNS) c -= GRID_COLUMNS;   // a longitude just below 0 rounding to 360
  *column = c;
  *row = static_cast<int>(lat + 90.0);
  return true;
}

bool RemoveFirst(IdList& list, DatabaseId id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

int32_t CellNumber(int column, int row) { return column * GRID_ROWS + row; }

int32_t Count(int32_t count) { return count > 0 ? count : 0; }

GridCellIds& CellAt(int32_t cell) { return spatialIndex.cells[cell / GRID_ROWS][cell % GRID_ROWS]; }

// The cell's own list, made from its run of the block at its first change.
IdList& OwnIds(GridCellIds& cell) {
  if (!cell.own) cell.own.reset(new IdList(cell.begin(), cell.end()));
  return *cell.own;
}

void ShowOwnIds(GridCellIds& cell) {
  cell.ids = cell.own->data();
  cell.count = static_cast<uint32_t>(cell.own->size());
}

std::tuple<int32_t, int32_t, double, double> NavaidKey(int32_t type, int32_t local) {
  const PointRecord& head = type == WPT_NDB ? navDatabase.ndbs[local].head : navDatabase.vors[local].head;
  const int32_t freqHz = type == WPT_NDB ? navDatabase.ndbs[local].freqHz : navDatabase.vors[local].freqHz;
  return {type, freqHz, head.lat, head.lon};
}

// The identifier's bytes up to its end, exactly, in one word.
static_assert(IDENT_BYTES <= 8, "an identifier in one word");
uint64_t IdentBytes(const char* ident) {
  uint64_t bytes = 0;
  for (size_t n = 0; n < IDENT_BYTES && ident[n] != '\0'; ++n)
    bytes |= static_cast<uint64_t>(static_cast<unsigned char>(ident[n])) << (8 * n);
  return bytes;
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

// Every id a load can hold with its cell and identifier key, read once from
// the records; the keys filed; then the ids with a cell grouped by cell, in
// id order, in the block that held the keys.
struct BuildRecords {
  std::vector<uint16_t> cell;           // by id: a cell number, NO_CELL or LEFT_OUT
  IdList key;                           // by id: the key's bits, until byCell takes the block
  IdentKey keyBits = 0;                 // every bit set in some key
  std::vector<uint64_t> airportIdent;   // by airport: IdentBytes
  std::vector<uint32_t> ends;           // by cell: its count, then the end of its run of byCell
  IdList byCell;
  IdentIndex pairs;                     // the pairs of the build, sorted
  bool leftOut = false;                 // some id left out by the duplicate test
  DatabaseId airportStart = 0, airportEnd = 0;
};

// The build's arrays sized for every id the load holds, every id left out
// until read.
void StartBuild(BuildRecords* build) {
  const int32_t userSlots = Count(navDatabase.userSlotCount);
  const DatabaseId total = UserBlockStart() + userSlots;
  build->cell.assign(static_cast<size_t>(std::max<DatabaseId>(0, total)), LEFT_OUT);
  build->key.assign(build->cell.size(), 0);
  build->ends.assign(static_cast<size_t>(CELL_COUNT), 0);
  build->airportIdent.resize(navDatabase.airports ? static_cast<size_t>(Count(navDatabase.airportCount)) : 0);
  build->airportStart = navDatabase.ndbCount + navDatabase.vorCount;
  build->airportEnd = build->airportStart + navDatabase.airportCount;
}

// The records in filing order (NDBs, VORs, airports, intersections,
// supplementary waypoints, named user slots), their ids rising along it;
// false once the work is to stop.
bool ReadRecords(BuildRecords* build) {
  StartBuild(build);
  const int32_t userSlots = Count(navDatabase.userSlotCount);
  uint16_t* cells = build->cell.data();
  DatabaseId* keys = build->key.data();
  uint32_t* counts = build->ends.data();
  uint64_t* airportIdent = build->airportIdent.data();
  IdentKey keyBits = 0;
  auto note = [&](const PointRecord& head, DatabaseId id) {
    int column = 0, row = 0;
    if (CellOf(head.lon, head.lat, &column, &row)) {
      const int32_t cell = CellNumber(column, row);
      cells[id] = static_cast<uint16_t>(cell);
      ++counts[cell];
    } else {
      cells[id] = NO_CELL;
    }
    const IdentKey key = KeyFromIdent(head.ident);
    keys[id] = static_cast<DatabaseId>(key);
    keyBits |= key;
  };
  auto nothing = [](int32_t, const PointRecord&) {};
  auto airport = [&](int32_t local, const PointRecord& head) { airportIdent[local] = IdentBytes(head.ident); };
  DatabaseId start = 0;
  bool going = true;
  auto walk = [&](const auto* records, int32_t count, auto also) {
    for (int32_t i = 0; going && records && i < count; ++i) {
      going = !DatabaseStopRequested();
      if (!going) break;
      // The head eight records on asked for now: the walk reads a few bytes
      // of each large record, and so spares about a seventh of the build.
      __builtin_prefetch(&records[i + 8 < count ? i + 8 : i].head);
      note(records[i].head, start + i);
      also(i, records[i].head);
    }
    start += count;
  };
  walk(navDatabase.ndbs, navDatabase.ndbCount, nothing);
  walk(navDatabase.vors, navDatabase.vorCount, nothing);
  walk(navDatabase.airports, navDatabase.airportCount, airport);
  walk(navDatabase.intersections, navDatabase.intersectionCount, nothing);
  walk(navDatabase.supWaypoints, navDatabase.supCount, nothing);
  for (int32_t slot = 0; going && navDatabase.userWaypoints && slot < userSlots; ++slot) {
    going = !DatabaseStopRequested();
    const PointRecord& head = navDatabase.userWaypoints[slot].head;
    if (going && head.ident[0] != '\0') note(head, start + slot);
  }
  build->keyBits = keyBits;
  return going;
}

// A counting sort of the ids with a cell by cell.
void GroupByCell(BuildRecords* build) {
  const std::vector<uint16_t>& cells = build->cell;
  std::vector<uint32_t>& ends = build->ends;
  uint32_t at = 0;
  for (uint32_t& end : ends) {
    const uint32_t count = end;
    end = at;   // the cell's start until its ids are placed, then its end
    at += count;
  }
  build->byCell.swap(build->key);   // the keys are filed: its block is free
  build->byCell.resize(at);
  DatabaseId* byCell = build->byCell.data();
  for (size_t id = 0; id < cells.size(); ++id)
    if (cells[id] < CELL_COUNT) byCell[ends[cells[id]]++] = static_cast<DatabaseId>(id);
}

// For each id of a run (rising) whose key an earlier id of the run has,
// later(first, id) with the earliest id of that key; in id order within a key.
template <typename Key, typename KeyOf, typename Later>
void FindRepeats(const DatabaseId* ids, size_t count, KeyOf keyOf, Later later,
                 std::vector<std::pair<Key, DatabaseId>>* scratch) {
  if (count < 2) return;
  std::vector<std::pair<Key, DatabaseId>>& keyed = *scratch;
  keyed.clear();
  for (size_t i = 0; i < count; ++i) keyed.emplace_back(keyOf(ids[i]), ids[i]);
  constexpr size_t FEW = 16;   // up to this many, each is compared with those before it
  if (count <= FEW) {
    for (size_t i = 1; i < count; ++i)
      for (size_t j = 0; j < i; ++j)
        if (keyed[j].first == keyed[i].first) {
          later(keyed[j].second, keyed[i].second);
          break;
        }
    return;
  }
  std::sort(keyed.begin(), keyed.end());   // ties broken by id
  size_t first = 0;
  for (size_t i = 1; i < count; ++i) {
    if (keyed[i].first != keyed[first].first)
      first = i;
    else
      later(keyed[first].second, keyed[i].second);
  }
}

// Cells still showing the last build's block copy their runs, so that the
// block can give way to the new one.
void OwnLastBuildRuns() {
  if (spatialIndex.cellBlock.empty()) return;
  for (auto& column : spatialIndex.cells)
    for (GridCellIds& cell : column)
      if (cell.count > 0 && !cell.own) {
        OwnIds(cell);
        ShowOwnIds(cell);
      }
}

// The scratch of the searches for repeats, kept across the cells of a build.
struct RepeatScratch {
  std::vector<std::pair<std::tuple<int32_t, int32_t, double, double>, DatabaseId>> navaids;
  std::vector<std::pair<uint64_t, DatabaseId>> airports;
};

// Marks LEFT_OUT the repeats among a cell's ids [start, end) of byCell:
// NDBs and VORs with the same type and frequency at exactly the same place
// as an earlier one; airports with the same identifier in the cell as an
// earlier one, whose slot keeps the richer record. True when any was left out.
bool LeaveOutRepeats(BuildRecords* build, uint32_t start, uint32_t end, RepeatScratch* scratch) {
  const DatabaseId ndbEnd = navDatabase.ndbCount;
  const DatabaseId airportStart = build->airportStart, airportEnd = build->airportEnd;
  uint16_t* cells = build->cell.data();
  const DatabaseId* byCell = build->byCell.data();
  auto navaidKey = [&](DatabaseId id) {
    return id < ndbEnd ? NavaidKey(WPT_NDB, id) : NavaidKey(WPT_VOR, id - ndbEnd);
  };
  const uint64_t* airportIdent = build->airportIdent.data();
  auto airportKey = [&](DatabaseId id) { return airportIdent[id - airportStart]; };
  // A run whose identifiers' bytes rise (read as text, the first byte
  // highest) holds none twice: so are most cells' airports, which lie in
  // identifier order, passed without a search for repeats.
  auto risingAirports = [&](const DatabaseId* ids, size_t count) {
    for (size_t i = 1; i < count; ++i)
      if (__builtin_bswap64(airportKey(ids[i - 1])) >= __builtin_bswap64(airportKey(ids[i]))) return false;
    return true;
  };
  bool left = false;
  auto leaveOut = [&](DatabaseId, DatabaseId later) {
    cells[later] = LEFT_OUT;
    left = true;
  };
  auto leaveOutAirport = [&](DatabaseId first, DatabaseId later) {
    AirportRecord& a = navDatabase.airports[later - airportStart];
    AirportRecord& b = navDatabase.airports[first - airportStart];
    const AirportComparison order = CompareAirportRecords(a, b);
    if (order == AIRPORT_MORE_RUNWAYS || order == AIRPORT_MORE_COMS) std::swap(a, b);
    cells[later] = LEFT_OUT;
    left = true;
  };
  // In id order a cell's navaids come first, then its airports.
  uint32_t navaidEnd = start;
  while (navaidEnd < end && byCell[navaidEnd] < airportStart) ++navaidEnd;
  uint32_t airportsEnd = navaidEnd;
  while (airportsEnd < end && byCell[airportsEnd] < airportEnd) ++airportsEnd;
  FindRepeats(byCell + start, navaidEnd - start, navaidKey, leaveOut, &scratch->navaids);
  if (!risingAirports(byCell + navaidEnd, airportsEnd - navaidEnd))
    FindRepeats(byCell + navaidEnd, airportsEnd - navaidEnd, airportKey, leaveOutAirport, &scratch->airports);
  return left;
}

// Cell by cell, leaves out the records the duplicate test keeps out, then
// files the ids left in into the cell, after what it held before: a cell
// that was empty shows its run of the new block, which keeps the room of
// those left out at its end.
void FileCells(BuildRecords* build) {
  OwnLastBuildRuns();
  const uint16_t* cells = build->cell.data();
  DatabaseId* byCell = build->byCell.data();
  RepeatScratch scratch;
  uint32_t start = 0;
  for (int32_t c = 0; c < CELL_COUNT; ++c) {
    const uint32_t end = build->ends[static_cast<size_t>(c)];
    if (end == start) continue;
    uint32_t kept = end;
    if (LeaveOutRepeats(build, start, end, &scratch)) {
      build->leftOut = true;
      kept = start;
      for (uint32_t i = start; i < end; ++i)
        if (cells[byCell[i]] != LEFT_OUT) byCell[kept++] = byCell[i];
    }
    GridCellIds& cell = CellAt(c);
    if (cell.count == 0) {
      cell.own.reset();
      cell.ids = byCell + start;
      cell.count = kept - start;
    } else {
      OwnIds(cell).insert(cell.own->end(), byCell + start, byCell + kept);
      ShowOwnIds(cell);
    }
    start = end;
  }
  spatialIndex.cellBlock = std::move(build->byCell);   // the storage the cells show
}

constexpr int TOP_BITS = 14;       // of the bits some key has, that bucket the pairs
constexpr size_t FEW_PAIRS = 24;   // a bucket of up to this many sorted by insertion
constexpr size_t FEW_RUNS = 8;     // a bucket of up to this many runs in order merged
// The pairs [from, to) in order by key, those before `sorted` in order
// already; each after those of its key before it.
void SortPairsByInsertion(IdentKey* keys, DatabaseId* ids, size_t from, size_t sorted, size_t to) {
  for (size_t i = sorted; i < to; ++i) {
    const IdentKey key = keys[i];
    const DatabaseId id = ids[i];
    size_t at = i;
    for (; at > from && keys[at - 1] > key; --at) {
      keys[at] = keys[at - 1];
      ids[at] = ids[at - 1];
    }
    keys[at] = key;
    ids[at] = id;
  }
}

// The pairs [from, to) of one bucket, ids rising, sorted by key, then id.
void SortBucket(IdentKey* keys, DatabaseId* ids, size_t from, size_t to, std::vector<uint64_t>* scratch) {
  size_t i = from + 1;
  while (i < to && keys[i - 1] <= keys[i]) ++i;
  if (i >= to) return;   // in order already
  if (to - from <= FEW_PAIRS) {
    SortPairsByInsertion(keys, ids, from, i, to);
    return;
  }
  // Ids are never negative: a pair as one word orders as key, then id.
  std::vector<uint64_t>& pairs = *scratch;
  pairs.clear();
  size_t runs = 1;   // of rising keys
  for (size_t n = from; n < to; ++n) {
    pairs.push_back(uint64_t{keys[n]} << 32 | static_cast<uint32_t>(ids[n]));
    if (n > from && keys[n] < keys[n - 1]) ++runs;
  }
  // The records of each kind lie in identifier order, so a bucket is mostly
  // a few rising runs: each is merged into those before it. Any other bucket
  // is sorted.
  if (runs <= FEW_RUNS) {
    const auto begin = pairs.begin();
    size_t end = i - from;   // of the first run
    while (end < pairs.size()) {
      size_t next = end + 1;
      while (next < pairs.size() && pairs[next - 1] <= pairs[next]) ++next;
      std::inplace_merge(begin, begin + static_cast<std::ptrdiff_t>(end), begin + static_cast<std::ptrdiff_t>(next));
      end = next;
    }
  } else {
    std::sort(pairs.begin(), pairs.end());
  }
  for (size_t n = from; n < to; ++n) {
    keys[n] = static_cast<IdentKey>(pairs[n - from] >> 32);
    ids[n] = static_cast<DatabaseId>(static_cast<uint32_t>(pairs[n - from]));
  }
}

// The shift that leaves a key's top bits (at most TOP_BITS of those from
// the lowest to the highest bit some key has, keyBits) as its bucket; whole:
// the top bits are all the bits, and a bucket holds one key.
int BucketShift(IdentKey keyBits, bool* whole) {
  int low = 0, high = 0;
  while (low < 32 && (keyBits >> low & 1) == 0) ++low;
  while (high < 32 && (keyBits >> high) != 0) ++high;
  const int shift = high - low > TOP_BITS ? high - TOP_BITS : low;
  *whole = shift == low;
  return shift;
}

// The build's pairs of every id but the free user slots, sorted by key, ids
// rising within a key. The keys' top bits bucket the pairs in id order; each
// bucket is then put in order by its whole keys, ids breaking ties.
void FileKeys(BuildRecords* build) {
  bool whole = false;
  const int shift = BucketShift(build->keyBits, &whole);
  const uint16_t* cells = build->cell.data();
  const DatabaseId* keyOf = build->key.data();
  auto keyAt = [keyOf](size_t id) { return static_cast<IdentKey>(keyOf[id]); };
  const size_t total = build->cell.size();
  constexpr uint32_t BUCKETS = uint32_t{1} << TOP_BITS;
  auto bucket = [shift](IdentKey key) { return shift < 32 ? (key >> shift) & (BUCKETS - 1) : 0; };
  std::vector<uint32_t> starts(BUCKETS + 1, 0);
  size_t count = 0;
  for (size_t id = 0; id < total; ++id) {
    if (cells[id] == LEFT_OUT) continue;
    ++count;
    ++starts[bucket(keyAt(id)) + 1];
  }
  for (uint32_t b = 1; b <= BUCKETS; ++b) starts[b] += starts[b - 1];
  IdentIndex& out = build->pairs;
  out.keys.resize(count);
  out.ids.resize(count);
  IdentKey* outKeys = out.keys.data();
  DatabaseId* outIds = out.ids.data();
  {
    std::vector<uint32_t> at(starts.begin(), starts.end() - 1);
    for (size_t id = 0; id < total; ++id) {
      if (cells[id] == LEFT_OUT) continue;
      const uint32_t i = at[bucket(keyAt(id))]++;
      outKeys[i] = keyAt(id);
      outIds[i] = static_cast<DatabaseId>(id);
    }
  }
  if (!whole) {
    std::vector<uint64_t> scratch;
    for (uint32_t b = 0; b < BUCKETS; ++b)
      if (starts[b + 1] - starts[b] > 1) SortBucket(outKeys, outIds, starts[b], starts[b + 1], &scratch);
  }
}

// The build's pairs into the index, but for those of the ids the duplicate
// test left out.
void FilePairs(BuildRecords* build) {
  IdentIndex& pairs = build->pairs;
  if (build->leftOut) {
    const uint16_t* cells = build->cell.data();
    size_t kept = 0;
    for (size_t i = 0; i < pairs.ids.size(); ++i) {
      if (cells[pairs.ids[i]] == LEFT_OUT) continue;
      pairs.keys[kept] = pairs.keys[i];
      pairs.ids[kept] = pairs.ids[i];
      ++kept;
    }
    pairs.keys.resize(kept);
    pairs.ids.resize(kept);
  }
  IdentIndex& index = spatialIndex.identIndex;
  if (index.empty()) {
    index = std::move(pairs);
    return;
  }
  // Merged after the pairs already filed: on equal keys those come first.
  const size_t count = pairs.keys.size();
  IdentIndex merged;
  merged.keys.reserve(index.keys.size() + count);
  merged.ids.reserve(index.keys.size() + count);
  size_t old = 0;
  for (size_t i = 0; i < count; ++i) {
    for (; old < index.keys.size() && !(pairs.keys[i] < index.keys[old]); ++old) {
      merged.keys.push_back(index.keys[old]);
      merged.ids.push_back(index.ids[old]);
    }
    merged.keys.push_back(pairs.keys[i]);
    merged.ids.push_back(pairs.ids[i]);
  }
  for (; old < index.keys.size(); ++old) {
    merged.keys.push_back(index.keys[old]);
    merged.ids.push_back(index.ids[old]);
  }
  index = std::move(merged);
}

}  // namespace

bool GridCellOf(double lon, double lat, int* column, int* row) { return CellOf(lon, lat, column, row); }

const GridCellIds* GridCellAt(int column, int row) {
  if (column < 0 || column >= GRID_COLUMNS || row < 0 || row >= GRID_ROWS) return nullptr;
  return &spatialIndex.cells[column][row];
}

const GridCellIds* GridCell(double lon, double lat) {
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

AirportComparison CompareAirportRecords(const AirportRecord& a, const AirportRecord& b) {
  if (std::strncmp(a.head.ident, b.head.ident, IDENT_BYTES) != 0) return AIRPORTS_OTHER_IDENT;
  if (a.runwayCount == b.runwayCount && a.comCount == b.comCount) return AIRPORTS_ALIKE;
  if (a.runwayCount > b.runwayCount) return AIRPORT_MORE_RUNWAYS;
  if (a.runwayCount < b.runwayCount) return AIRPORT_FEWER_RUNWAYS;
  return a.comCount > b.comCount ? AIRPORT_MORE_COMS : AIRPORT_FEWER_COMS;
}

void IndexRecord(double lon, double lat, const IndexEntry& entry, const char* ident) {
  // A position without a cell is found by identifier only.
  int column = 0, row = 0;
  if (GridCellOf(lon, lat, &column, &row)) {
    GridCellIds& cell = spatialIndex.cells[column][row];
    OwnIds(cell).push_back(entry.id);
    ShowOwnIds(cell);
  }
  FileIdent(KeyFromIdent(ident), entry.id);
}

void UnindexRecord(double lon, double lat, const IndexEntry& entry, const char* ident) {
  int column = 0, row = 0;
  if (GridCellOf(lon, lat, &column, &row)) {
    GridCellIds& cell = spatialIndex.cells[column][row];
    RemoveFirst(OwnIds(cell), entry.id);
    ShowOwnIds(cell);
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
  BuildRecords build;
  if (!ReadRecords(&build)) return;
  FileKeys(&build);
  GroupByCell(&build);
  FileCells(&build);
  FilePairs(&build);
}

void ClearIndexes() {
  for (auto& column : spatialIndex.cells)
    for (GridCellIds& cell : column) cell = GridCellIds{};
  IdList().swap(spatialIndex.cellBlock);
  spatialIndex.identIndex = IdentIndex{};
}
