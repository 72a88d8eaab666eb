// Figures of the database at world scale: test and load time, private memory
// after loading, one nearest-list update beside a scan of every record, and
// completion look-ups. database_load_bench <simulator root with ZELTAR\>.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>

#include "database/database_life.h"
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
static_assert(sizeof(NdbRecord) == I686_NDB && sizeof(VorRecord) == I686_VOR &&
                  sizeof(AirportRecord) == I686_APT && sizeof(WaypointRecord) == I686_WPT &&
                  sizeof(RunwayRecord) == I686_RWY && sizeof(ComRecord) == I686_COM,
              "the figures below use the i686 record sizes");
#endif

double NowMs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

size_t PrivateBytes(size_t* peak) {
  PROCESS_MEMORY_COUNTERS_EX m = {};
  m.cb = sizeof m;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof m);
  *peak = m.PeakPagefileUsage;
  // Private bytes; where the system leaves PrivateUsage empty, the commit charge.
  return m.PrivateUsage ? m.PrivateUsage : m.PagefileUsage;
}

double Mb(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Nearest airports by a scan of the whole array; answers the candidates within the radius.
int ScanAirports(double lat, double lon, double* nearestKm) {
  int within = 0;
  *nearestKm = 1e9;
  for (int i = 0; i < navDatabase.airportCount; ++i) {
    const AirportRecord& a = navDatabase.airports[i];
    if (a.runwayCount <= 0) continue;
    const double km = DistanceKm(lat, lon, a.head.lat, a.head.lon);
    if (km < NEAREST_RADIUS_KM) {
      ++within;
      if (km < *nearestKm) *nearestKm = km;
    }
  }
  for (int i = 0; i < navDatabase.ndbCount; ++i)
    DistanceKm(lat, lon, navDatabase.ndbs[i].head.lat, navDatabase.ndbs[i].head.lon);
  for (int i = 0; i < navDatabase.vorCount; ++i)
    DistanceKm(lat, lon, navDatabase.vors[i].head.lat, navDatabase.vors[i].head.lon);
  return within;
}

void NearestFigures(const char* place, double lat, double lon) {
  constexpr int ROUNDS = 20;
  double t0 = NowMs();
  for (int i = 0; i < ROUNDS; ++i) {
    ResetNearestLists();
    UpdateNearestListsAt(0, lat, lon, 0.0, 0);
  }
  const double gridMs = (NowMs() - t0) / ROUNDS;
  double nearestKm = 0.0;
  int within = 0;
  t0 = NowMs();
  for (int i = 0; i < ROUNDS; ++i) within = ScanAirports(lat, lon, &nearestKm);
  const double scanMs = (NowMs() - t0) / ROUNDS;
  const NearestList& apt = nearestLists.lists[NEAREST_APT];
  std::printf("nearest update at %-22s grid %.3f ms, scan of every record %.3f ms; "
              "%d airports within %.0f km, nearest %.2f km (list: %.2f km)\n",
              place, gridMs, scanMs, within, NEAREST_RADIUS_KM, nearestKm,
              apt.count ? apt.entries[0].distanceKm : -1.0);
}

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

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: database_load_bench <root ending in a backslash>\n");
    return 2;
  }
  size_t peak = 0;
  const size_t before = PrivateBytes(&peak);
  DbHeapCreate();
  double t0 = NowMs();
  const int check = PrepareDatabaseFiles(argv[1]);
  const double testMs = NowMs() - t0;
  t0 = NowMs();
  LoadDatabase(argv[1]);
  const double loadMs = NowMs() - t0;
  const size_t after = PrivateBytes(&peak);
  std::printf("test %.1f ms (check %d), load %.1f ms\n", testMs, check, loadMs);
  const char* names[DB_FILE_COUNT] = {"NDB", "VOR", "APT", "WPT", "SUP"};
  for (int k = 0; k < DB_FILE_COUNT; ++k) {
    const FileLoadReport& f = databaseFiles.report.files[k];
    std::printf("  %s: count line %u, lines %u, loaded %u, damaged %u\n", names[k], f.count,
                f.linesRead, f.loaded, f.damaged);
  }
  std::printf("  ILS lines %u, runway ends given a frequency %u\n", databaseFiles.report.ilsLines,
              databaseFiles.report.ilsApplied);
  size_t runways = 0, coms = 0;
  for (int i = 0; i < navDatabase.airportCount; ++i) {
    runways += navDatabase.airports[i].runwayCount;
    coms += navDatabase.airports[i].comCount;
  }
  const size_t i686Records = navDatabase.ndbCount * I686_NDB + navDatabase.vorCount * I686_VOR +
                             navDatabase.airportCount * I686_APT +
                             (navDatabase.intersectionCount + navDatabase.supCount + USER_SLOT_COUNT) *
                                 I686_WPT +
                             runways * I686_RWY + coms * I686_COM;
  size_t indexed = 0;
  for (auto& column : spatialIndex.cells)
    for (const IdList& cell : column) indexed += cell.size();
  std::printf("records: %d NDB, %d VOR, %d airports (%zu runways, %zu COMs), %d intersections; "
              "%zu ids in the grid, %zu keys\n",
              navDatabase.ndbCount, navDatabase.vorCount, navDatabase.airportCount, runways, coms,
              navDatabase.intersectionCount, indexed, spatialIndex.identIndex.size());
  std::printf("private memory: %.1f MB before, %.1f MB after loading, peak %.1f MB; "
              "records at i686 sizes %.1f MB (this build: NDB %zu, VOR %zu, APT %zu, WPT %zu, "
              "RWY %zu bytes)\n",
              Mb(before), Mb(after), Mb(peak), Mb(i686Records), sizeof(NdbRecord),
              sizeof(VorRecord), sizeof(AirportRecord), sizeof(WaypointRecord),
              sizeof(RunwayRecord));
  NearestFigures("New York", 40.7, -74.0);
  NearestFigures("Chicago", 41.9, -87.7);
  NearestFigures("Frankfurt", 50.03, 8.57);
  NearestFigures("the north pole", 90.0, 0.0);
  NearestFigures("the antimeridian", -17.75, 179.9);
  CompletionFigures("KJFK");
  CompletionFigures("KJF");
  CompletionFigures("K");
  CompletionFigures("QQQ");
  CompletionFigures("Q");
  FreeDatabase();
  DbHeapDestroy();
  return 0;
}
