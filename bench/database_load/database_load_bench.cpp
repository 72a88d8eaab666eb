// Figures of the database at world scale: test and load time beside a plain
// line read of the same five files, memory after loading beside the records'
// own size, one nearest-list update beside a scan of every record, and
// completion look-ups. database_load_bench <simulator root with ZELTAR\> [RUNS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "bench/memory_sampler.h"

#include "database/database_life.h"
#include "database/db_file_reading.h"
#include "database/db_format.h"
#include "database/db_heap.h"
#include "database/ident_lookup.h"
#include "database/nearest_lists.h"
#include "database/spatial_index.h"
#include "engine/great_circle.h"

namespace {

// Record sizes of the i686 build, the one the simulator loads.
constexpr size_t I686_NDB = 64, I686_VOR = 80, I686_APT = 352, I686_WPT = 48, I686_RWY = 128,
                 I686_COM = 8;
#if defined(__i386__)
// On an i386 build, this checks that the record types really have the i686 sizes. On other targets
// the I686 constants are used as given, so the "i686 sizes" figures and the sizeof figures can
// differ.
static_assert(sizeof(NdbRecord) == I686_NDB && sizeof(VorRecord) == I686_VOR &&
                  sizeof(AirportRecord) == I686_APT && sizeof(WaypointRecord) == I686_WPT &&
                  sizeof(RunwayRecord) == I686_RWY && sizeof(ComRecord) == I686_COM,
              "the figures below use the i686 record sizes");
#endif

using bench::Median;
using bench::Min;
using bench::NowMs;
using bench::PlainLineRead;

// Bytes to binary megabytes: 1048576 bytes give 1.0.
double Mb(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The NDBs, VORs and airports by a scan of the whole arrays; answers the candidates
// within the radius, and the nearest airport's distance.
int ScanAirports(double lat, double lon, double* nearestKm) {
  // Candidates are counted across all three arrays, but only airports update the nearest distance.
  // Airports with no runways are skipped.
  int within = 0;
  *nearestKm = 1e9;
  for (int i = 0; i < navDatabase.airportCount; ++i) {
    const AirportRecord& a = navDatabase.airports[i];
    if (a.runwayCount <= 0) continue;
    const double km = DistanceKm(lat, lon, a.head.lat, a.head.lon);
    // The radius is strict: a record exactly NEAREST_RADIUS_KM away is not counted.
    if (km < NEAREST_RADIUS_KM) {
      ++within;
      if (km < *nearestKm) *nearestKm = km;
    }
  }
  for (int i = 0; i < navDatabase.ndbCount; ++i)
    if (DistanceKm(lat, lon, navDatabase.ndbs[i].head.lat, navDatabase.ndbs[i].head.lon) < NEAREST_RADIUS_KM)
      ++within;
  for (int i = 0; i < navDatabase.vorCount; ++i)
    if (DistanceKm(lat, lon, navDatabase.vors[i].head.lat, navDatabase.vors[i].head.lon) < NEAREST_RADIUS_KM)
      ++within;
  return within;
}

// Times the grid update and the full scan over 50 rounds each and prints the mean of each, plus
// the grid time as a percentage of the scan time. The lists are reset before every update, so no
// round starts from the previous one's results. If the list is empty, -1 is printed for its
// distance. If nothing was within the radius, the scan's 1e9 is printed as the nearest airport.
void NearestFigures(const char* place, double lat, double lon) {
  constexpr int ROUNDS = 50;
  double t0 = NowMs();
  for (int i = 0; i < ROUNDS; ++i) {
    ResetNearestLists();
    UpdateNearestListsAt(0, lat, lon, 0.0, 0);
  }
  const double gridMs = (NowMs() - t0) / ROUNDS;
  double nearestKm = 0.0;
  int within = 0;
  t0 = NowMs();
  // within and nearestKm keep the values from the last round only.
  for (int i = 0; i < ROUNDS; ++i) within = ScanAirports(lat, lon, &nearestKm);
  const double scanMs = (NowMs() - t0) / ROUNDS;
  const NearestList& apt = nearestLists.lists[NEAREST_APT];
  std::printf("nearest update at %-18s grid %.4f ms, scan of every record %.3f ms: %.2f %%; "
              "%d within %.0f km, nearest airport %.2f km (list: %.2f km)\n",
              place, gridMs, scanMs, 100.0 * gridMs / scanMs, within, NEAREST_RADIUS_KM, nearestKm,
              apt.count ? apt.entries[0].distanceKm : -1.0);
}

// Mean microseconds per look-up over 200 rounds (elapsed ms × 1000 / 200). Prints the identifier
// of the first returned id, or "(nothing)" when the look-up returns null.
void CompletionFigures(const char* text) {
  constexpr int ROUNDS = 200;
  int count = 0;
  const DatabaseId* ids = nullptr;
  const double t0 = NowMs();
  for (int i = 0; i < ROUNDS; ++i) ids = LookupIdentCompleting(text, &count);
  const double us = (NowMs() - t0) * 1000.0 / ROUNDS;
  std::printf("completion of \"%s\": %.2f us, %s\n", text, us,
              ids ? RecordOfId(ids[0])->ident : "(nothing)");
}

}  // namespace

// The root is joined to "ZELTAR\\" without a separator, so it must end in a backslash. RUNS is at
// least 1: a missing, zero or non-numeric count becomes 1, or 5 when absent.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: database_load_bench <root ending in a backslash> [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::string folder = std::string(argv[1]) + "ZELTAR\\";
  MemorySampler sampler;
  // The sampler starts before the heap, the test and the first load, so the sampled peaks cover
  // all of them.
  sampler.Start();
  const MemoryNow before = ReadMemoryNow();
  // The heap is created before any preparing or loading, and is destroyed only after the last
  // FreeDatabase at the end.
  DbHeapCreate();
  double t0 = NowMs();
  const int check = PrepareDatabaseFiles(argv[1]);
  const double testMs = NowMs() - t0;
  // The first load, for the memory figures, then runs of a plain read and a load in turn.
  t0 = NowMs();
  // The first load is timed on its own, and memory is read right after it, before the timed runs
  // free and reload.
  LoadDatabase(argv[1]);
  const double firstLoadMs = NowMs() - t0;
  const MemoryNow after = ReadMemoryNow();
  // Two bytes beyond DB_AIRPORT_LINE_BYTES, giving fgets room to store the line end and its
  // terminating NUL.
  std::vector<char> line(DB_AIRPORT_LINE_BYTES + 2);
  std::vector<double> loads, reads;
  long lines = 0;
  // Each run reads the files and then frees and reloads, so the database stays loaded for the
  // figures below.
  for (int r = 0; r < runs; ++r) {
    t0 = NowMs();
    lines = PlainLineRead(folder, line);
    reads.push_back(NowMs() - t0);
    FreeDatabase();
    t0 = NowMs();
    LoadDatabase(argv[1]);
    loads.push_back(NowMs() - t0);
  }
  // Stopped after the last load, so the peaks do not include the touch block or the nearest
  // look-ups below.
  sampler.Stop();
  // What the load's own memory costs to touch for the first time: a fresh
  // block of the size the load grew by, written once.
  const size_t grownBytes = after.commit > before.commit ? after.commit - before.commit : 0;
  // A separate heap holds the block, and HeapDestroy releases it whole. The timing includes
  // HeapAlloc. A size of at least 1 is asked for, and a zero growth writes nothing.
  HANDLE fresh = HeapCreate(0, 0, 0);
  t0 = NowMs();
  char* block = fresh ? static_cast<char*>(HeapAlloc(fresh, 0, grownBytes ? grownBytes : 1)) : nullptr;
  if (block) std::memset(block, 1, grownBytes);
  const double touchMs = NowMs() - t0;
  if (fresh) HeapDestroy(fresh);
  std::printf("test %.1f ms (check %d); first load %.1f ms\n", testMs, check, firstLoadMs);
  // Two ratios: the fastest load over the fastest read, and median over median.
  std::printf("load %.1f ms min, %.1f ms median; plain line read of the five files (%ld lines) %.1f ms "
              "min, %.1f ms median: %.2fx (min), %.2fx (median) over %d runs\n",
              *std::min_element(loads.begin(), loads.end()), Median(loads), lines,
              *std::min_element(reads.begin(), reads.end()), Median(reads),
              *std::min_element(loads.begin(), loads.end()) / *std::min_element(reads.begin(), reads.end()),
              Median(loads) / Median(reads), runs);
  // Sets the load beside a plain read plus the cost of first writing as much memory as the load
  // grew by.
  std::printf("first write of a fresh block as large as the load's growth (%.1f MB): %.1f ms; "
              "plain read + that: %.1f ms, load against it %.2fx (median)\n",
              Mb(grownBytes), touchMs, Median(reads) + touchMs, Median(loads) / (Median(reads) + touchMs));
  // Labels indexed by file kind, the same index used in databaseFiles.report.files.
  const char* names[DB_FILE_COUNT] = {"NDB", "VOR", "APT", "WPT", "SUP"};
  for (int k = 0; k < DB_FILE_COUNT; ++k) {
    const FileLoadReport& f = databaseFiles.report.files[k];
    std::printf("  %s: count line %u, lines %u, loaded %u, damaged %u\n", names[k], f.count,
                f.linesRead, f.loaded, f.damaged);
  }
  std::printf("  ILS lines %u, runway ends given a frequency %u\n", databaseFiles.report.ilsLines,
              databaseFiles.report.ilsApplied);
  // Runway and COM totals come from each airport's own counts; they are needed for the size sums
  // below.
  size_t runways = 0, coms = 0;
  for (int i = 0; i < navDatabase.airportCount; ++i) {
    runways += navDatabase.airports[i].runwayCount;
    coms += navDatabase.airports[i].comCount;
  }
  // Waypoint-sized records include USER_SLOT_COUNT user slots alongside the intersections and
  // supplementary waypoints.
  const size_t i686Records = navDatabase.ndbCount * I686_NDB + navDatabase.vorCount * I686_VOR +
                             navDatabase.airportCount * I686_APT +
                             (navDatabase.intersectionCount + navDatabase.supCount + USER_SLOT_COUNT) *
                                 I686_WPT +
                             runways * I686_RWY + coms * I686_COM;
  // The same sum as above, using this build's sizeof for each record type.
  const size_t ownRecords = navDatabase.ndbCount * sizeof(NdbRecord) + navDatabase.vorCount * sizeof(VorRecord) +
                            navDatabase.airportCount * sizeof(AirportRecord) +
                            (navDatabase.intersectionCount + navDatabase.supCount + USER_SLOT_COUNT) *
                                sizeof(WaypointRecord) +
                            runways * sizeof(RunwayRecord) + coms * sizeof(ComRecord);
  // The total of every grid cell's id list.
  size_t indexed = 0;
  for (auto& column : spatialIndex.cells)
    for (const GridCellIds& cell : column) indexed += cell.size();
  std::printf("records: %d NDB, %d VOR, %d airports (%zu runways, %zu COMs), %d intersections; "
              "%zu ids in the grid, %zu keys\n",
              navDatabase.ndbCount, navDatabase.vorCount, navDatabase.airportCount, runways, coms,
              navDatabase.intersectionCount, indexed, IdentKeyCount());
  const double grownWs = Mb(after.workingSet - before.workingSet);
  const double grownCommit = Mb(after.commit - before.commit);
  std::printf("records' own size: %.1f MB at i686 sizes, %.1f MB in this build (NDB %zu, VOR %zu, APT %zu, "
              "WPT %zu, RWY %zu bytes)\n",
              Mb(i686Records), Mb(ownRecords), sizeof(NdbRecord), sizeof(VorRecord), sizeof(AirportRecord),
              sizeof(WaypointRecord), sizeof(RunwayRecord));
  std::printf("memory (working set: resident bytes; commit: PagefileUsage, the private commit charge; "
              "PrivateUsage reads %.1f MB):\n",
              Mb(after.privateUsage));
  std::printf("  working set %.1f MB before, %.1f MB after the first load: grown %.1f MB = %.2fx the "
              "records' own size at i686 sizes, %.2fx in this build\n",
              Mb(before.workingSet), Mb(after.workingSet), grownWs, grownWs / Mb(i686Records),
              grownWs / Mb(ownRecords));
  std::printf("  commit %.1f MB before, %.1f MB after the first load: grown %.1f MB = %.2fx the records' own "
              "size at i686 sizes, %.2fx in this build\n",
              Mb(before.commit), Mb(after.commit), grownCommit, grownCommit / Mb(i686Records),
              grownCommit / Mb(ownRecords));
  std::printf("  peaks sampled every ms over the loads: working set %.1f MB, commit %.1f MB\n",
              Mb(sampler.PeakWorkingSet()), Mb(sampler.PeakCommit()));
  // After three busy areas come open ocean and points close to both poles and to the antimeridian,
  // where latitude and longitude reach the ends of their ranges.
  NearestFigures("New York", 40.7, -74.0);
  NearestFigures("Chicago", 41.9, -87.7);
  NearestFigures("Frankfurt", 50.03, 8.57);
  NearestFigures("the mid-Pacific", 0.0, -150.0);
  NearestFigures("the north pole", 89.9, 0.0);
  NearestFigures("the south pole", -89.9, 0.0);
  NearestFigures("the antimeridian", -17.75, 179.9);
  // Prefixes of decreasing length, from a full identifier to a single letter, for two starting
  // letters.
  CompletionFigures("KJFK");
  CompletionFigures("KJF");
  CompletionFigures("K");
  CompletionFigures("QQQ");
  CompletionFigures("Q");
  // The database is freed before its heap is destroyed.
  FreeDatabase();
  DbHeapDestroy();
  return 0;
}
