// Loading the database files: every count checked against the lines there
// are, every line read whole or skipped whole, each record kind by its reader.
#include "database/db_file_reading.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "database/byte_scan.h"
#include "database/db_format.h"
#include "database/db_item_scan.h"
#include "database/fixed_number.h"
#include "database/procedures.h"
#include "database/radix_sort.h"
#include "database/runway_geometry.h"
#include "database/work_stop.h"

namespace {

constexpr size_t COUNT_CHUNK_BYTES = 65536;
// The fewest bytes a record line of the project's own writer takes: a count
// line that promises more records than that allows is not believed.
constexpr uint32_t PLAUSIBLE_LINE_BYTES = 32;
constexpr size_t ISEC_LINE_BYTES = 259;   // 258 characters and the terminator
constexpr uint32_t AIRPORT_RECORD_LINES = 2;   // an airport line and its facilities line
// The fields of an isec.txt line, in line order.
enum IsecField : int { ISEC_IDENT, ISEC_LAT, ISEC_LON, ISEC_FIELD_COUNT };

// The facilities line of an airport, too large for the stack.
struct AirportLineBuffers {
  std::unique_ptr<char[]> line;   // DB_AIRPORT_LINE_BYTES while loading airports (only
                                  // the pages a line reaches are touched), else null
  AirportLineItems found;    // the items of the last line
  FacilityItems items;       // the runway and COM items of the last facilities line
  WrittenFacilities written;   // the items of the last facilities line of the writer's layout
};
AirportLineBuffers airportBuffers;

// The runway and COM arrays of the airports, carved in file order from large
// blocks of the database heap and returned with the airport array.
constexpr size_t FACILITY_BLOCK_BYTES = 256 * 1024;
constexpr size_t FACILITY_ALIGN_BYTES = 16;
struct FacilityBlocks {
  std::vector<void*> blocks;   // every block taken, freed by FreeDatabaseArrays
  char* next = nullptr;        // room left in the last block
  size_t left = 0;             // bytes of that room
};
FacilityBlocks facilityBlocks;

// Bytes of the file; the read position goes back to the start.
uint32_t FileBytes(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  std::rewind(file);
  if (size <= 0) return 0;
  return static_cast<unsigned long>(size) > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

// Line ends in the file; the read position goes back to the start.
uint32_t CountLineEnds(std::FILE* file) {
  std::rewind(file);
  std::vector<char> chunk(COUNT_CHUNK_BYTES);
  uint32_t lines = 0;
  bool pending = false;   // bytes after the last line end
  size_t n = 0;
  while (!DatabaseStopRequested() && (n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) {
    lines += static_cast<uint32_t>(CountByte(chunk.data(), n, '\n'));
    pending = chunk[n - 1] != '\n';
  }
  if (pending) ++lines;
  std::rewind(file);
  return lines;
}

// Records to allocate: the count line's number when the file's bytes can hold
// that many of the writer's lines (no pass over the file then); else never more
// than the lines the file holds before its count line; all the lines when it
// has none.
uint32_t RecordRoom(std::FILE* file, uint32_t count, bool hasCount, uint32_t linesPerRecord) {
  if (hasCount &&
      uint64_t{count} * linesPerRecord * PLAUSIBLE_LINE_BYTES <= uint64_t{FileBytes(file)})
    return count;
  const uint32_t lines = CountLineEnds(file);
  const uint32_t recordLines = hasCount && lines > 0 ? lines - 1 : lines;
  const uint32_t fits = recordLines / linesPerRecord;
  return hasCount && count < fits ? count : fits;
}

template <typename Record>
Record* AllocArray(const DbAllocator& heap, uint32_t count) {
  size_t bytes = 0;
  if (count == 0 || !heap.alloc || !ArrayBytes(count, sizeof(Record), &bytes)) return nullptr;
  return static_cast<Record*>(heap.alloc(bytes));
}

// An array of count records from the facility blocks (zeroed, as the heap gives
// them); null when count is 0 or the heap gives no block.
template <typename Record>
Record* CarveArray(const DbAllocator& heap, uint32_t count) {
  size_t bytes = 0;
  if (count == 0 || !heap.alloc || !ArrayBytes(count, sizeof(Record), &bytes)) return nullptr;
  if (bytes > SIZE_MAX - FACILITY_ALIGN_BYTES) return nullptr;
  bytes = (bytes + FACILITY_ALIGN_BYTES - 1) / FACILITY_ALIGN_BYTES * FACILITY_ALIGN_BYTES;
  FacilityBlocks& f = facilityBlocks;
  if (bytes > f.left) {
    const size_t blockBytes = bytes > FACILITY_BLOCK_BYTES ? bytes : FACILITY_BLOCK_BYTES;
    void* block = heap.alloc(blockBytes);
    if (!block) return nullptr;
    f.blocks.push_back(block);
    f.next = static_cast<char*>(block);
    f.left = blockBytes;
  }
  Record* records = reinterpret_cast<Record*>(f.next);
  f.next += bytes;
  f.left -= bytes;
  return records;
}

// The next record line: false at the end of the records (end of file or the
// count line) or when the work is to stop. A line too long for the buffer or holding a NUL byte is read
// past and counted damaged.
// *line: the line read, in buffer or in the reader's chunk.
bool NextRecordLine(DbLineReader* lines, char* buffer, size_t bytes, FileLoadReport* report,
                    bool* sound, const char** line) {
  if (DatabaseStopRequested()) return false;
  const LineRead read = ReadDbLineInPlace(lines, buffer, bytes, line);
  if (read == LINE_END) return false;
  if (read == LINE_OK && IsCountLine(*line)) return false;
  ++report->linesRead;
  *sound = read == LINE_OK;
  if (!*sound) ++report->damaged;
  return true;
}

// The records of a file of one record a line: at most room kept, read up to
// the count line; a damaged line takes none of the count's places, so one
// line cut in two costs no record after it.
template <typename Record, typename Parse>
int32_t LoadLines(std::FILE* file, uint32_t room, Record* records, FileLoadReport* report,
                  Parse parse) {
  DbLineReader lines;
  StartDbLines(&lines, file);
  char buffer[DB_LINE_BYTES];
  const char* line = buffer;
  uint32_t kept = 0;
  bool sound = false;
  while (records && kept < room && NextRecordLine(&lines, buffer, sizeof buffer, report, &sound, &line)) {
    if (!sound) continue;
    if (parse(line, lines.length, &records[kept]))
      ++kept;
    else
      ++report->damaged;
  }
  report->loaded = kept;
  return static_cast<int32_t>(kept);
}

// Records in order but for a few put in order by insertion, while the bytes
// moved stay within those of the keys a radix sort would take: true when they
// are in order. When the moves run out, those moved lie in order before the
// rest, which keep their file order: of any two of equal order, the earlier
// in the file is still the earlier, as a stable sort from there wants.
// orders: null, or each record's IdentOrder, moved with it.
template <typename Record>
bool SortedByInsertion(Record* records, uint64_t* orders, size_t n) {
  size_t movesLeft = n * sizeof(uint64_t) / sizeof(Record);
  auto orderAt = [records, orders](size_t i) {
    return orders ? orders[i] : IdentOrder(records[i].head.ident);
  };
  uint64_t highest = orderAt(0);   // of the records before i
  for (size_t i = 1; i < n; ++i) {
    const uint64_t order = orderAt(i);
    if (highest <= order) {
      highest = order;
      continue;
    }
    // After every record of the same order: the file order kept. Searched
    // back from i by growing steps first, as most go only a few places back
    // and the records far before are no longer at hand.
    size_t to = 0, above = i - 1;   // orderAt(above) > order
    for (size_t step = 1; step <= above; step *= 2) {
      const size_t probe = above - step;
      if (orderAt(probe) <= order) {
        to = probe + 1;
        break;
      }
      above = probe;
    }
    while (to < above) {
      const size_t mid = to + (above - to) / 2;
      if (orderAt(mid) <= order)
        to = mid + 1;
      else
        above = mid;
    }
    if (i - to > movesLeft) return false;
    movesLeft -= i - to;
    const Record held = records[i];
    std::memmove(static_cast<void*>(&records[to + 1]), &records[to], (i - to) * sizeof(Record));
    records[to] = held;
    if (orders) {
      std::memmove(&orders[to + 1], &orders[to], (i - to) * sizeof(uint64_t));
      orders[to] = order;
    }
  }
  return true;
}

constexpr int PLACE_BITS = 24;   // room for the records of a file
constexpr size_t CACHE_LINE_BYTES = 64;
constexpr int CYCLE_FETCH_AHEAD = 8;   // moves of a cycle whose records are asked for early

// The records' places in identifier order, stable: keys[i] holds, below
// the answered mask, the place of the record that belongs at i. Each key is
// the identifier's order above its place, radix-sorted; the identifiers'
// orders in std::sort where they leave no room for the place. orders: null,
// or each record's IdentOrder, which then becomes the keys.
template <typename Record>
uint64_t PlacesInOrder(const Record* records, size_t n, std::vector<uint64_t>* orders,
                       std::vector<uint64_t>* ownKeys) {
  // A loaded identifier holds at most five characters: its order's lowest
  // byte, the terminator's, is 0 and leaves room for the place.
  if (!orders) ownKeys->resize(n);
  std::vector<uint64_t>& keys = orders ? *orders : *ownKeys;
  bool packed = n <= (size_t{1} << PLACE_BITS);
  for (size_t i = 0; i < n && packed; ++i) {
    const uint64_t order = orders ? keys[i] : IdentOrder(records[i].head.ident);
    packed = (order & 0xFF) == 0;
    keys[i] = (order >> 8) << PLACE_BITS | i;
  }
  if (packed) {
    SortByBitsFrom(&keys, PLACE_BITS);   // the places rise along the keys
    return (uint64_t{1} << PLACE_BITS) - 1;
  }
  std::vector<std::pair<uint64_t, uint32_t>> wide(n);
  for (size_t i = 0; i < n; ++i) wide[i] = {IdentOrder(records[i].head.ident), static_cast<uint32_t>(i)};
  std::sort(wide.begin(), wide.end());
  for (size_t i = 0; i < n; ++i) keys[i] = wide[i].second;
  return ~uint64_t{0};
}

// Each record moved once to its place (keys[at] & placeMask: the place of
// the record that belongs at at), following each cycle of the order.
template <typename Record>
void MoveToPlaces(Record* records, size_t n, const std::vector<uint64_t>& keys, uint64_t placeMask) {
  auto placeOf = [&](size_t at) { return static_cast<size_t>(keys[at] & placeMask); };
  // Every cache line of a record, to be read and then written over.
  auto fetch = [records](size_t at) {
    const char* first = reinterpret_cast<const char*>(&records[at]);
    for (size_t line = 0; line < sizeof(Record); line += CACHE_LINE_BYTES) __builtin_prefetch(first + line, 1);
    __builtin_prefetch(first + sizeof(Record) - 1, 1);
  };
  std::vector<char> placed(n, 0);
  for (size_t start = 0; start < n; ++start) {
    if (placed[start] || placeOf(start) == start) continue;
    Record held = records[start];
    size_t at = start;
    // The records some moves ahead along the cycle, asked for from memory
    // meanwhile; past the cycle's end it goes round again, only a hint.
    size_t ahead = start;
    for (int k = 0; k < CYCLE_FETCH_AHEAD; ++k) fetch(ahead = placeOf(ahead));
    while (placeOf(at) != start) {
      const size_t from = placeOf(at);
      fetch(ahead = placeOf(ahead));
      records[at] = records[from];
      placed[at] = 1;
      at = from;
    }
    records[at] = held;
    placed[at] = 1;
  }
}

// Sorted by ident as a stable sort of the whole records with CompareIdent
// would order them. Records nearly in order are put right by insertion; any
// others by their places in order, then each record moved once to its place.
// orders: null, or each record's IdentOrder taken as it was loaded, which
// spares a pass over the records.
template <typename Record>
void SortRecords(Record* records, int32_t count, std::vector<uint64_t>* orders = nullptr) {
  if (!records || count < 2) return;
  const size_t n = static_cast<size_t>(count);
  if (orders && orders->size() != n) orders = nullptr;
  if (SortedByInsertion(records, orders ? orders->data() : nullptr, n)) return;
  std::vector<uint64_t> ownKeys;
  const uint64_t placeMask = PlacesInOrder(records, n, orders, &ownKeys);
  MoveToPlaces(records, n, orders ? *orders : ownKeys, placeMask);
}

// A file of one record a line: room as its count allows, the sound lines
// parsed, sorted by ident; no records when the heap gave none.
template <typename Record, typename Parse>
void LoadSortedLines(std::FILE* file, uint32_t count, const DbAllocator& heap,
                     FileLoadReport* report, Parse parse, Record** records, int32_t* recordCount) {
  const uint32_t room = RecordRoom(file, count, report->hasCount, 1);
  Record* loaded = AllocArray<Record>(heap, room);
  const int32_t kept = LoadLines(file, room, loaded, report, parse);
  SortRecords(loaded, kept);
  *records = loaded;
  *recordCount = loaded ? kept : 0;
}

// The airport's runway and COM arrays, carved for the counts of its line.
void CarveFacilities(int32_t runways, int32_t coms, AirportRecord* airport, const DbAllocator& heap) {
  airport->runways = CarveArray<RunwayRecord>(heap, static_cast<uint32_t>(runways));
  airport->runwayCount = airport->runways ? runways : 0;
  airport->coms = CarveArray<ComRecord>(heap, static_cast<uint32_t>(coms));
  airport->comCount = airport->coms ? coms : 0;
}

void RunwayFromItem(const RunwayItem& item, RunwayRecord* runway) {
  RunwayFieldsFromItem(item, runway);
  HoldRunwayCentre(item.centreLat, item.centreLon, runway);
}

// Whether each runway is longer than the next: no sort moves any of them.
bool StrictlyLongestFirst(const RunwayRecord* runways, int32_t count) {
  for (int32_t i = 1; i < count; ++i)
    if (!(runways[i - 1].lengthM > runways[i].lengthM)) return false;
  return true;
}

// The runways longest first; their ends and frames wait for the first page
// that shows them, the procedures for the first that asks.
void FinishFacilities(AirportRecord* airport) {
  airport->diagramSpan = airport->runwayCount > 0 ? RUNWAY_GEOMETRY_PENDING : 0.0;
  if (airport->runwayCount > 1 && !StrictlyLongestFirst(airport->runways, airport->runwayCount))
    std::qsort(airport->runways, static_cast<size_t>(airport->runwayCount), sizeof(RunwayRecord),
               CompareRunwayLength);
  airport->sidNames = nullptr;
  airport->starNames = nullptr;
}

void LoadFacilities(const AirportLineItems& line, AirportRecord* airport, const DbAllocator& heap) {
  int32_t runways = 0, coms = 0;
  ParseFacilityCounts(line, &runways, &coms);
  CarveFacilities(runways, coms, airport, heap);
  FacilityItems& items = airportBuffers.items;
  FindFacilityItems(line, airport->runwayCount, airport->comCount, &items);
  const char* lineEnd = line.line + line.length;
  for (int32_t n = 1; n <= airport->runwayCount; ++n) {
    RunwayItem item = {};   // an absent item leaves a zeroed runway
    if (items.runways[n - 1]) ParseRunwayItemIn(items.runways[n - 1], lineEnd, &item);
    RunwayFromItem(item, &airport->runways[n - 1]);
  }
  for (int32_t n = 1; n <= airport->comCount; ++n) {
    if (items.coms[n - 1]) ParseComItemIn(items.coms[n - 1], lineEnd, &airport->coms[n - 1]);
  }
  FinishFacilities(airport);
}

// LoadFacilities for a facilities line of the writer's layout, read in one
// walk: false, with nothing done, for any other line.
bool LoadWrittenFacilities(const char* line, size_t length, AirportRecord* airport,
                           const DbAllocator& heap) {
  WrittenFacilities& w = airportBuffers.written;
  if (!ReadWrittenFacilities(line, length, &w)) return false;
  CarveFacilities(w.runwayCount, w.comCount, airport, heap);
  for (int32_t i = 0; i < airport->runwayCount; ++i)
    RunwayFromItem(w.runways[static_cast<size_t>(i)], &airport->runways[i]);
  if (airport->comCount > 0)
    std::memcpy(airport->coms, w.coms.data(), static_cast<size_t>(airport->comCount) * sizeof(ComRecord));
  FinishFacilities(airport);
  return true;
}

// The runway and COM arrays go with their blocks.
void FreeAirportParts(AirportRecord& airport, const DbAllocator& heap) {
  FreeProcedureLists(&airport, heap);
  airport.runways = nullptr;
  airport.coms = nullptr;
  airport.runwayCount = airport.comCount = 0;
}

// The two lines of an airport: the airport line with its identifier, then the
// facilities line with its counts. A line with both or neither is damage.
enum AirportLineKind : int { AIRPORT_LINE_HEAD, AIRPORT_LINE_FACILITIES, AIRPORT_LINE_OTHER };

AirportLineKind KindOfAirportLine(const AirportLineItems& items) {
  const char* identAt = items.at[AIRPORT_KEY_IDENT];
  const char* countsAt = items.at[AIRPORT_KEY_RUNWAYS];
  const bool ident = identAt && *identAt == '[';
  const bool counts = countsAt && *countsAt == '[';
  if (ident && !counts) return AIRPORT_LINE_HEAD;
  if (counts && !ident) return AIRPORT_LINE_FACILITIES;
  return AIRPORT_LINE_OTHER;
}

void ApplyIls(const VorRecord& ils, DatabaseLoadReport* report) {
  ++report->ilsLines;
  AirportRecord* airport = FindAirportExact(ils.airport);
  if (!airport) return;
  for (int32_t i = 0; i < airport->runwayCount; ++i) {
    RunwayRecord& runway = airport->runways[i];
    if (std::strcmp(runway.primaryIls, ils.head.ident) == 0) {
      runway.primaryIlsFreqHz = ils.freqHz;
      ++report->ilsApplied;
    }
    if (std::strcmp(runway.secondaryIls, ils.head.ident) == 0) {
      runway.secondaryIlsFreqHz = ils.freqHz;
      ++report->ilsApplied;
    }
  }
}

void SkipBlanks(const char*& p) {
  while (*p == ' ' || *p == '\t') ++p;
}

// The field at p up to a blank, tab or the end; answers its length.
size_t FieldLength(const char* p) {
  size_t n = 0;
  while (p[n] && p[n] != ' ' && p[n] != '\t' && p[n] != '\r' && p[n] != '\n') ++n;
  return n;
}

bool IsFieldGap(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\0' || c == '\r' || c == '\n'; }

// A line of blanks and tabs only, or none at all.
bool IsBlankLine(const char* line) {
  SkipBlanks(line);
  return IsLineEnd(*line);
}

// The airport file read pair by pair into the airport array.
struct AirportPairs {
  AirportRecord* records = nullptr;
  uint32_t kept = 0;              // records made
  std::vector<uint64_t> orders;   // each kept airport's IdentOrder for the sort, taken while at hand
  bool head = false;              // an airport line read and waiting for its facilities line
  bool headSound = false;         // that line made a record in records[kept]
};

void KeepAirport(AirportPairs* pairs) {
  pairs->orders.push_back(IdentOrder(pairs->records[pairs->kept].head.ident));
  ++pairs->kept;
}

// One line of the airport file (sound: read whole, without a NUL): the
// facilities of the airport line before it, an airport line, or damage.
void TakeAirportLine(const char* line, size_t length, bool sound, const DbAllocator& heap,
                     AirportPairs* pairs, FileLoadReport* report) {
  AirportRecord* const records = pairs->records;
  const uint32_t kept = pairs->kept;
  if (pairs->head && pairs->headSound && sound && LoadWrittenFacilities(line, length, &records[kept], heap)) {
    pairs->head = false;
    KeepAirport(pairs);
    return;
  }
  AirportLineItems& items = airportBuffers.found;
  // An airport line of the writer's layout is read from its walk.
  db_scan::ItemsFound written;
  const bool isWritten = sound && FindWrittenAirportLine(line, length, &written);
  if (sound && !isWritten) FindAirportLineItems(line, length, &items);
  const AirportLineKind kind =
      isWritten ? AIRPORT_LINE_HEAD : (sound ? KindOfAirportLine(items) : AIRPORT_LINE_OTHER);
  if (pairs->head) {
    pairs->head = false;
    if (kind == AIRPORT_LINE_FACILITIES) {
      if (pairs->headSound) {
        LoadFacilities(items, &records[kept], heap);
        KeepAirport(pairs);
      }
      return;
    }
    if (pairs->headSound) ++report->damaged;   // an airport line without its facilities line
    records[kept] = AirportRecord{};
  }
  if (kind == AIRPORT_LINE_HEAD) {
    // Takes its facilities line with it, also when it makes no record.
    pairs->head = true;
    // Its arrays set to none before the reader keeps them: a fresh page of
    // the array read before it is written would be mapped twice.
    AirportRecord& record = records[kept];
    record.runways = nullptr;
    record.coms = nullptr;
    pairs->headSound = isWritten ? ParseAirportLine(written, &record) : ParseAirportLine(items, &record);
    if (!pairs->headSound) ++report->damaged;
  } else if (sound) {
    ++report->damaged;   // a facilities line without its airport, or neither
  }
}

// The readers over a line of known length, by one name for the loaders.
bool ParseNdb(const char* line, size_t length, NdbRecord* out) { return ParseNdbLine(line, length, out); }
bool ParseWaypoint(const char* line, size_t length, WaypointRecord* out) {
  return ParseWaypointLine(line, length, out);
}

}  // namespace

void LoadNdbs(std::FILE* file, uint32_t count, const DbAllocator& heap, FileLoadReport* report) {
  LoadSortedLines(file, count, heap, report, ParseNdb, &navDatabase.ndbs,
                  &navDatabase.ndbCount);
}

void LoadVors(std::FILE* file, uint32_t count, const DbAllocator& heap, int ilsFreq,
              FileLoadReport* report, DatabaseLoadReport* ils) {
  const uint32_t room = RecordRoom(file, count, report->hasCount, 1);
  VorRecord* records = AllocArray<VorRecord>(heap, room);
  DbLineReader lines;
  StartDbLines(&lines, file);
  char buffer[DB_LINE_BYTES];
  const char* line = buffer;
  uint32_t kept = 0;
  uint32_t taken = 0;   // VOR and ILS lines, as the count counts them
  bool sound = false;
  while (records && taken < room && NextRecordLine(&lines, buffer, sizeof buffer, report, &sound, &line)) {
    if (!sound) continue;
    VorRecord vor = {};
    switch (ParseVorLine(line, lines.length, &vor)) {
      case VOR_LINE_VOR:
        records[kept++] = vor;
        ++taken;
        break;
      case VOR_LINE_ILS:
        ++taken;
        if (ilsFreq) ApplyIls(vor, ils);
        break;
      case VOR_LINE_BAD: ++report->damaged; break;
    }
  }
  report->loaded = kept;
  SortRecords(records, static_cast<int32_t>(kept));
  navDatabase.vors = records;
  navDatabase.vorCount = records ? static_cast<int32_t>(kept) : 0;
}

void LoadAirports(std::FILE* file, uint32_t count, const DbAllocator& heap, FileLoadReport* report) {
  const uint32_t room = RecordRoom(file, count, report->hasCount, AIRPORT_RECORD_LINES);
  AirportPairs pairs;
  pairs.records = AllocArray<AirportRecord>(heap, room);
  airportBuffers.line.reset(new (std::nothrow) char[DB_AIRPORT_LINE_BYTES]);
  char* const buffer = airportBuffers.line.get();
  const char* line = buffer;
  DbLineReader lines;
  StartDbLines(&lines, file);
  if (pairs.records) pairs.orders.reserve(room);
  bool sound = false;
  while (pairs.records && buffer && (pairs.head || pairs.kept < room)) {
    if (!NextRecordLine(&lines, buffer, DB_AIRPORT_LINE_BYTES, report, &sound, &line)) break;
    TakeAirportLine(line, lines.length, sound, heap, &pairs, report);
  }
  if (pairs.head) {
    if (pairs.headSound) ++report->damaged;
    pairs.records[pairs.kept] = AirportRecord{};
  }
  airportBuffers.line.reset();
  airportBuffers.found = AirportLineItems{};
  airportBuffers.items = FacilityItems{};
  airportBuffers.written = WrittenFacilities{};
  report->linesRead /= AIRPORT_RECORD_LINES;   // a pair counts once
  report->loaded = pairs.kept;
  SortRecords(pairs.records, static_cast<int32_t>(pairs.kept), &pairs.orders);
  navDatabase.airports = pairs.records;
  navDatabase.airportCount = pairs.records ? static_cast<int32_t>(pairs.kept) : 0;
}

void LoadIntersections(std::FILE* file, uint32_t count, const DbAllocator& heap,
                       FileLoadReport* report) {
  LoadSortedLines(file, count, heap, report, ParseWaypoint, &navDatabase.intersections,
                  &navDatabase.intersectionCount);
}

void LoadSupplementaryWaypoints(std::FILE* file, uint32_t count, const DbAllocator& heap,
                                FileLoadReport* report) {
  LoadSortedLines(file, count, heap, report, ParseWaypoint, &navDatabase.supWaypoints,
                  &navDatabase.supCount);
}

bool ParseIsecLine(const char* line, WaypointRecord* out) {
  *out = WaypointRecord{};
  if (!line || line[0] == ';') return false;
  const char* p = line;
  SkipBlanks(p);
  const char* fields[ISEC_FIELD_COUNT];
  size_t lengths[ISEC_FIELD_COUNT];
  for (int f = 0; f < ISEC_FIELD_COUNT; ++f) {
    if (f > 0) SkipBlanks(p);
    fields[f] = p;
    lengths[f] = FieldLength(p);
    p += lengths[f];
    if (lengths[f] == 0) return false;
    // The identifier and the latitude need a field after them; the longitude may end the line.
    if (!IsFieldGap(*p) && !(f == ISEC_LON && IsLineEnd(*p))) return false;
  }
  if (lengths[ISEC_IDENT] > IDENT_MAX_CHARS) return false;
  WaypointRecord record = {};
  std::memcpy(record.head.ident, fields[ISEC_IDENT], lengths[ISEC_IDENT]);
  if (!ParseDecimal(fields[ISEC_LAT], lengths[ISEC_LAT], &record.head.lat) ||
      !ParseDecimal(fields[ISEC_LON], lengths[ISEC_LON], &record.head.lon))
    return false;
  if (record.head.lat < -90.0 || record.head.lat > 90.0 || record.head.lon < -180.0 ||
      record.head.lon > 180.0)
    return false;
  *out = record;
  return true;
}

void LoadIsecFile(std::FILE* file, const DbAllocator& heap, FileLoadReport* report) {
  std::vector<WaypointRecord> read;
  DbLineReader lines;
  StartDbLines(&lines, file);
  char line[ISEC_LINE_BYTES];
  LineRead state;
  while (!DatabaseStopRequested() && (state = ReadDbLine(&lines, line, sizeof line)) != LINE_END) {
    if (state == LINE_OK && (line[0] == ';' || IsBlankLine(line))) continue;   // no damage
    ++report->linesRead;
    WaypointRecord record = {};
    if (state == LINE_OK && ParseIsecLine(line, &record))
      read.push_back(record);
    else
      ++report->damaged;
  }
  WaypointRecord* records = AllocArray<WaypointRecord>(heap, static_cast<uint32_t>(read.size()));
  if (records) std::memcpy(records, read.data(), read.size() * sizeof(WaypointRecord));
  const int32_t kept = records ? static_cast<int32_t>(read.size()) : 0;
  report->loaded = static_cast<uint32_t>(kept);
  SortRecords(records, kept);
  navDatabase.intersections = records;
  navDatabase.intersectionCount = kept;
}

AirportRecord* FindAirportExact(const char* ident) {
  if (!ident || !navDatabase.airports || navDatabase.airportCount <= 0) return nullptr;
  PointRecord key = {};
  CopyText(key.ident, sizeof key.ident, ident);
  // The array is sorted without regard to case: find the run of equal
  // identifiers, then the one that matches exactly.
  int32_t low = 0, high = navDatabase.airportCount;
  while (low < high) {
    const int32_t mid = low + (high - low) / 2;
    if (CompareIdent(&navDatabase.airports[mid].head, &key) < 0)
      low = mid + 1;
    else
      high = mid;
  }
  for (int32_t i = low; i < navDatabase.airportCount; ++i) {
    AirportRecord& airport = navDatabase.airports[i];
    if (CompareIdent(&airport.head, &key) != 0) break;
    if (std::strcmp(airport.head.ident, ident) == 0) return &airport;
  }
  return nullptr;
}

void LoadDatabaseFiles(const DatabaseLoadInputs& in, DatabaseLoadReport* report) {
  *report = DatabaseLoadReport{};
  for (int kind = 0; kind < DB_FILE_COUNT; ++kind) {
    FileLoadReport& file = report->files[kind];
    file.opened = in.files[kind] != nullptr;
    if (!file.opened) continue;
    file.hasCount = ReadRecordCount(in.files[kind], &file.count);
    if (!file.hasCount) file.count = 0;
  }
  // Each file in turn, none once the work is to stop.
  auto fileOf = [&](DbFileKind kind) { return DatabaseStopRequested() ? nullptr : in.files[kind]; };
  if (fileOf(DB_FILE_NDB))
    LoadNdbs(fileOf(DB_FILE_NDB), report->files[DB_FILE_NDB].count, in.heap,
             &report->files[DB_FILE_NDB]);
  if (fileOf(DB_FILE_APT))
    LoadAirports(fileOf(DB_FILE_APT), report->files[DB_FILE_APT].count, in.heap,
                 &report->files[DB_FILE_APT]);
  if (fileOf(DB_FILE_VOR))
    LoadVors(fileOf(DB_FILE_VOR), report->files[DB_FILE_VOR].count, in.heap, in.ilsFreq,
             &report->files[DB_FILE_VOR], report);
  if (in.extIntDb) {
    FileLoadReport& isec = report->files[DB_FILE_WPT];
    isec = FileLoadReport{};
    isec.opened = in.isec != nullptr;
    isec.hasCount = true;   // isec.txt has no count line
    if (in.isec && !DatabaseStopRequested()) LoadIsecFile(in.isec, in.heap, &isec);
    isec.count = isec.linesRead;
  } else if (fileOf(DB_FILE_WPT)) {
    LoadIntersections(fileOf(DB_FILE_WPT), report->files[DB_FILE_WPT].count, in.heap,
                      &report->files[DB_FILE_WPT]);
  }
  if (fileOf(DB_FILE_SUP))
    LoadSupplementaryWaypoints(fileOf(DB_FILE_SUP), report->files[DB_FILE_SUP].count, in.heap,
                               &report->files[DB_FILE_SUP]);
}

bool LoadFellShort(const DatabaseLoadReport& report) {
  for (const FileLoadReport& file : report.files) {
    if (!file.opened) continue;
    if (!file.hasCount || file.damaged > 0 || file.linesRead < file.count) return true;
  }
  return report.userDamaged > 0;
}

void FreeDatabaseArrays(const DbAllocator& heap) {
  for (int32_t i = 0; navDatabase.airports && i < navDatabase.airportCount; ++i)
    FreeAirportParts(navDatabase.airports[i], heap);
  for (void* block : facilityBlocks.blocks)
    if (heap.free) heap.free(block);
  facilityBlocks = FacilityBlocks{};
  auto release = [&heap](auto*& records, int32_t& count) {
    if (heap.free) heap.free(records);
    records = nullptr;
    count = 0;
  };
  release(navDatabase.airports, navDatabase.airportCount);
  release(navDatabase.intersections, navDatabase.intersectionCount);
  release(navDatabase.vors, navDatabase.vorCount);
  release(navDatabase.ndbs, navDatabase.ndbCount);
  release(navDatabase.supWaypoints, navDatabase.supCount);
}

bool DatabaseFileHasCountLine(std::FILE* file) {
  uint32_t count = 0;
  return ReadRecordCount(file, &count);
}
