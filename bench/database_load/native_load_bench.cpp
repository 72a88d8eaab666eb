// The database load natively: the loader and the index over the five world
// files against glibc's line read of the same files, in turns.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "database/db_file_reading.h"
#include "database/db_format.h"
#include "database/nav_records.h"
#include "database/spatial_index.h"

namespace {

using bench::Median;
using bench::Min;
using bench::NowMs;
using bench::PlainLineRead;

void* ZeroedBlock(size_t bytes) { return std::calloc(1, bytes); }
void FreeBlock(void* block) { std::free(block); }

// The five files loaded into the arrays and indexed, as at power-on.
void Load(const std::string& folder, const DbAllocator& heap, DatabaseLoadReport* report) {
  DatabaseLoadInputs in = {};
  for (int kind = 0; kind < DB_FILE_COUNT; ++kind)
    in.files[kind] = std::fopen((folder + DB_FILE_NAMES[kind]).c_str(), "rb");
  in.heap = heap;
  LoadDatabaseFiles(in, report);
  BuildIndexes();
  for (std::FILE* f : in.files)
    if (f) std::fclose(f);
}

void Free(const DbAllocator& heap) {
  ClearIndexes();
  FreeDatabaseArrays(heap);
}

// The process's resident bytes.
size_t ResidentBytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The first write of as many fresh bytes (a new mapping, as the system gives
// it), in ms.
double FirstWriteMs(size_t bytes) {
  const double t0 = NowMs();
  void* block = mmap(nullptr, bytes ? bytes : 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return 0.0;
  std::memset(block, 1, bytes);
  const double ms = NowMs() - t0;
  munmap(block, bytes ? bytes : 1);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: native_load_bench <folder of the database files> [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  // Every load as the first at power-on, on fresh memory: glibc would raise
  // its mapping threshold as a run's large blocks are freed, and the next run
  // would take them again from its heap, already written.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  const std::string folder = std::string(argv[1]) + "/";
  const DbAllocator heap = {ZeroedBlock, FreeBlock};
  std::vector<char> line(DB_AIRPORT_LINE_BYTES + 2);
  std::vector<double> loads, reads;
  DatabaseLoadReport report = {};
  long lines = 0;
  size_t grown = 0;   // resident bytes the first load added
  for (int r = 0; r < runs; ++r) {
    double t0 = NowMs();
    lines = PlainLineRead(folder, line);
    reads.push_back(NowMs() - t0);
    const size_t before = ResidentBytes();
    t0 = NowMs();
    Load(folder, heap, &report);
    loads.push_back(NowMs() - t0);
    if (r == 0) {
      const size_t after = ResidentBytes();
      grown = after > before ? after - before : 0;
    }
    Free(heap);
  }
  std::vector<double> touches;
  for (int r = 0; r < 5; ++r) touches.push_back(FirstWriteMs(grown));
  const double touchMs = Median(touches);
  // The same loads on memory already written: glibc keeps the freed blocks
  // in its heap and gives them again, zeroing what calloc asks for; a first
  // load writes them. What the loader's own work costs, without the first
  // writes the cold loads pay.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  mallopt(M_TOP_PAD, 64 * 1024 * 1024);
  Load(folder, heap, &report);
  Free(heap);
  std::vector<double> written, writtenReads;
  for (int r = 0; r < runs; ++r) {
    double t0 = NowMs();
    PlainLineRead(folder, line);
    writtenReads.push_back(NowMs() - t0);
    t0 = NowMs();
    Load(folder, heap, &report);
    written.push_back(NowMs() - t0);
    Free(heap);
  }
  long loaded = 0;
  for (const FileLoadReport& f : report.files) loaded += static_cast<long>(f.loaded);
  std::printf("native load %.1f ms min, %.1f ms median; glibc line read of the five files "
              "(%ld lines) %.1f ms min, %.1f ms median: %.2fx (min), %.2fx (median) over %d runs; "
              "%ld records loaded\n",
              Min(loads), Median(loads), lines, Min(reads), Median(reads), Min(loads) / Min(reads),
              Median(loads) / Median(reads), runs, loaded);
  std::printf("first write of a fresh block as large as the first load's resident growth (%.1f MB): "
              "%.1f ms (median of 5); glibc read + that: %.1f ms, load against it %.2fx (median)\n",
              static_cast<double>(grown) / (1024.0 * 1024.0), touchMs, Median(reads) + touchMs,
              Median(loads) / (Median(reads) + touchMs));
  std::printf("the same load on memory already written: %.1f ms min, %.1f ms median; glibc line read "
              "%.1f ms min, %.1f ms median: %.2fx (min), %.2fx (median)\n",
              Min(written), Median(written), Min(writtenReads), Median(writtenReads),
              Min(written) / Min(writtenReads), Median(written) / Median(writtenReads));
  return 0;
}
