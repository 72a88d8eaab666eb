// The database load natively: the loader and the index over the five world
// files against glibc's line read of the same files, in turns.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: native_load_bench <folder of the database files> [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  const std::string folder = std::string(argv[1]) + "/";
  const DbAllocator heap = {ZeroedBlock, FreeBlock};
  std::vector<char> line(DB_AIRPORT_LINE_BYTES + 2);
  std::vector<double> loads, reads;
  DatabaseLoadReport report = {};
  long lines = 0;
  for (int r = 0; r < runs; ++r) {
    double t0 = NowMs();
    lines = PlainLineRead(folder, line);
    reads.push_back(NowMs() - t0);
    t0 = NowMs();
    Load(folder, heap, &report);
    loads.push_back(NowMs() - t0);
    Free(heap);
  }
  long loaded = 0;
  for (const FileLoadReport& f : report.files) loaded += static_cast<long>(f.loaded);
  std::printf("native load %.1f ms min, %.1f ms median; glibc line read of the five files "
              "(%ld lines) %.1f ms min, %.1f ms median: %.2fx (min), %.2fx (median) over %d runs; "
              "%ld records loaded\n",
              Min(loads), Median(loads), lines, Min(reads), Median(reads), Min(loads) / Min(reads),
              Median(loads) / Median(reads), runs, loaded);
  return 0;
}
