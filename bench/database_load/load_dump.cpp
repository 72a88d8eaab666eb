// Every record the load gives, one line a record with every field, and the
// order the look-ups see (each identifier key's ids, each cell's ids), so that
// two builds of the loader can be held against each other with cmp.
//   load_dump <folder of the five files> [SEED]
// With a seed, each file is first damaged at seeded places (a line end put
// in, a byte made a line end, a NUL, a blank or a bracket, a byte lost), so
// that the readers' slower paths for damaged lines are dumped too.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "database/db_file_reading.h"
#include "database/db_format.h"
#include "database/ident_key.h"
#include "database/nav_records.h"
#include "database/spatial_index.h"

namespace {

// Allocator for the loader: calloc gives zeroed blocks, and FreeBlock gives them back; both go
// together into in.heap.
void* ZeroedBlock(size_t bytes) { return std::calloc(1, bytes); }
void FreeBlock(void* block) { std::free(block); }

// Reads the whole file as bytes. A missing or unreadable file yields an empty string, which leaves
// that file's stream null below.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Damages of one byte each at places drawn from the seed.
void Damage(std::string* text, std::mt19937* random) {
  if (text->empty()) return;
  const int damages = 400;
  // The loop also stops if erasures empty the text, so the modulo on the next line never divides
  // by zero.
  for (int d = 0; d < damages && !text->empty(); ++d) {
    // A place anywhere in the current text. For example, a size of 1000 and a draw of 123456 give
    // 456; an insertion there goes before that byte.
    const size_t at = (*random)() % text->size();
    // Seven kinds are drawn. Case 0 and the erase in default change the length, while the others
    // overwrite one byte in place.
    switch ((*random)() % 7) {
      case 0: text->insert(at, 1, '\n'); break;
      case 1: (*text)[at] = '\n'; break;
      case 2: (*text)[at] = '\0'; break;
      case 3: (*text)[at] = ' '; break;
      case 4: (*text)[at] = ']'; break;
      case 5: (*text)[at] = '['; break;
      default: text->erase(at, 1); break;
    }
  }
}

// %a prints each double in exact hexadecimal, so a difference in the last bit between two builds
// shows up under cmp.
void Head(const PointRecord& head) { std::printf("%s %a %a", head.ident, head.lon, head.lat); }

// Each array is walked in its stored order with its index printed, so a record that moves or
// changes makes the dumps differ at that line.
void DumpRecords() {
  for (int32_t i = 0; i < navDatabase.ndbCount; ++i) {
    const NdbRecord& r = navDatabase.ndbs[i];
    std::printf("NDB %d ", i);
    Head(r.head);
    std::printf(" |%s|%s| %d |%s|\n", r.region, r.airport, r.freqHz, r.name);
  }
  for (int32_t i = 0; i < navDatabase.vorCount; ++i) {
    const VorRecord& r = navDatabase.vors[i];
    std::printf("VOR %d ", i);
    Head(r.head);
    std::printf(" %d %d |%s|%s|%s| %d %a\n", r.freqHz, r.vorClass, r.region, r.airport, r.name,
                r.hasDme, r.magVar);
  }
  for (int32_t i = 0; i < navDatabase.airportCount; ++i) {
    const AirportRecord& r = navDatabase.airports[i];
    std::printf("APT %d ", i);
    Head(r.head);
    std::printf(" %a |%s|%s|%s|%s| %d %d %a %p %p\n", r.elevationM, r.name, r.city, r.country,
                r.area, r.runwayCount, r.comCount, r.diagramSpan, static_cast<void*>(r.sidNames),
                static_cast<void*>(r.starNames));
    // The null check keeps the loop from reading runways when the array is absent, even if
    // runwayCount is not zero.
    for (int32_t n = 0; r.runways && n < r.runwayCount; ++n) {
      const RunwayRecord& w = r.runways[n];
      std::printf(" RWY %d %a %a %a %a %a %u %u %u %u %a %u %u %a %a %a %a %a %a |%s|%s|%s|%s|%s| %d %d\n",
                  n, w.endALat, w.endALon, w.endBLat, w.endBLon, static_cast<double>(w.lengthM),
                  w.primaryNumber, w.primarySide, w.secondaryNumber, w.secondarySide,
                  static_cast<double>(w.headingDeg), w.lighting, w.pattern, w.line.x1, w.line.y1,
                  w.line.x2, w.line.y2, w.line.slope, w.line.intercept, w.primaryName, w.secondaryName, w.surface, w.primaryIls,
                  w.secondaryIls, w.primaryIlsFreqHz, w.secondaryIlsFreqHz);
    }
    for (int32_t n = 0; r.coms && n < r.comCount; ++n)
      std::printf(" COM %d %d %d\n", n, r.coms[n].freqHz, r.coms[n].comType);
  }
  // Intersections and supplementary waypoints share WaypointRecord, so one loop over this
  // two-entry table dumps both under their own tags.
  const struct {
    const char* kind;
    const WaypointRecord* records;
    int32_t count;
  } waypoints[] = {{"INT", navDatabase.intersections, navDatabase.intersectionCount},
                   {"SUP", navDatabase.supWaypoints, navDatabase.supCount}};
  for (const auto& w : waypoints)
    for (int32_t i = 0; i < w.count; ++i) {
      const WaypointRecord& r = w.records[i];
      std::printf("%s %d ", w.kind, i);
      Head(r.head);
      std::printf(" |%s|%s| %d %d\n", r.region, r.airport, r.type, r.routes);
    }
}

void DumpIndexes() {
  // keys and ids are read at the same index, as parallel arrays of one look-up order.
  const IdentIndex& index = spatialIndex.identIndex;
  for (size_t i = 0; i < index.keys.size(); ++i)
    std::printf("KEY %u %d\n", index.keys[i], index.ids[i]);
  // Columns outer and rows inner, so the output order is fixed whatever order the cells were
  // filled in.
  for (int column = 0; column < GRID_COLUMNS; ++column)
    for (int row = 0; row < GRID_ROWS; ++row) {
      const GridCellIds* cell = GridCellAt(column, row);
      // Null and empty cells are skipped, so only occupied cells produce lines.
      if (!cell || cell->empty()) continue;
      std::printf("CELL %d %d:", column, row);
      for (DatabaseId id : *cell) std::printf(" %d", id);
      std::printf("\n");
    }
}

void DumpReport(const DatabaseLoadReport& report) {
  for (int kind = 0; kind < DB_FILE_COUNT; ++kind) {
    const FileLoadReport& f = report.files[kind];
    std::printf("FILE %s %d %d %u %u %u %u\n", DB_FILE_NAMES[kind], f.opened, f.hasCount, f.count,
                f.linesRead, f.loaded, f.damaged);
  }
  // The fell-short verdict is printed as an integer, 0 or 1, beside the ILS line counts.
  std::printf("ILS %u %u fell short %d\n", report.ilsLines, report.ilsApplied,
              LoadFellShort(report));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: load_dump <folder of the database files> [SEED]\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  // Without a seed the engine starts at 0, but Damage runs only when a seed is given. A seed that
  // does not parse also gives 0.
  std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 0);
  // The texts must outlive the streams, because fmemopen reads straight from their buffers until
  // the fclose calls below.
  std::vector<std::string> texts(DB_FILE_COUNT);
  DatabaseLoadInputs in = {};
  for (int kind = 0; kind < DB_FILE_COUNT; ++kind) {
    texts[kind] = FileText(folder + DB_FILE_NAMES[kind]);
    if (argc > 2) Damage(&texts[kind], &random);
    // An empty text gets no stream, so the loader sees that file as not opened.
    if (!texts[kind].empty()) in.files[kind] = fmemopen(&texts[kind][0], texts[kind].size(), "rb");
  }
  in.ilsFreq = 1;
  in.heap = {ZeroedBlock, FreeBlock};
  DatabaseLoadReport report = {};
  // Indexes are built only after all five files are loaded, and everything is dumped after that,
  // so the dump shows the final state.
  LoadDatabaseFiles(in, &report);
  BuildIndexes();
  DumpReport(report);
  DumpRecords();
  DumpIndexes();
  // Streams are closed before the arrays are freed. The arrays go back through the same heap pair
  // that allocated them.
  for (std::FILE* f : in.files)
    if (f) std::fclose(f);
  ClearIndexes();
  FreeDatabaseArrays(in.heap);
  return 0;
}
