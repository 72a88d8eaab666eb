// Times the database build over a scenery library beside reading the same
// scenery bytes and writing the bytes the build wrote aside, then moving them
// over the old files as the build does, for the first eighth, quarter, half
// and all of the library's areas; several runs each, build and baseline in
// turn, with the minimum, the median and the baseline's spread. Prints the
// peak memory (sampled) and the records written per file.
// usage: scenery_build_bench ROOT (ending in a backslash) [RUNS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "bench/bench_files.h"
#include "bench/memory_sampler.h"
#include "database/database_builder.h"
#include "shell/stored_file_steps.h"
#include "shell/text_screen.h"

namespace {

using bench::Max;
using bench::Median;
using bench::Min;

constexpr size_t CHUNK_BYTES = 1 << 20;
const char* const FILES[] = {"NVD_NDB.DAT", "NVD_VOR.DAT", "NVD_APT.DAT", "NVD_WPT.DAT", "NVD_SUP.DAT"};
constexpr int FILE_COUNT = sizeof FILES / sizeof FILES[0];

double NowS() {
  LARGE_INTEGER hz, c;
  QueryPerformanceFrequency(&hz);
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(hz.QuadPart);
}

// The scenery list split at its area sections: the text before the first and one text per area.
struct SceneryList {
  std::string head;
  std::vector<std::string> areas;
};

SceneryList SplitList(const std::string& text) {
  SceneryList list;
  const std::string mark = "\r\n[Area.";
  size_t at = text.find(mark);
  list.head = text.substr(0, at);
  while (at != std::string::npos) {
    const size_t next = text.find(mark, at + 1);
    list.areas.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return list;
}

// The scenery files an area's build reads: the local area's *.BGL, or the cabinet.
void AreaFiles(const std::string& root, const std::string& cfg, const std::string& section,
               std::vector<std::string>* files) {
  char value[MAX_PATH];
  GetPrivateProfileStringA(section.c_str(), "Local", "", value, sizeof value, cfg.c_str());
  if (value[0]) {
    const std::string folder = root + value + "\\Scenery\\";
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "*.BGL").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files->push_back(folder + found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    return;
  }
  GetPrivateProfileStringA(section.c_str(), "Remote", "", value, sizeof value, cfg.c_str());
  const char* tag = "[FS_DISC4]";
  if (std::strncmp(value, tag, std::strlen(tag)) == 0)
    files->push_back(root + "DISC\\" + (value + std::strlen(tag)));
}

// The baseline's own files beside the database files, one for each.
std::string BaselinePath(const std::string& data, int i) { return data + "BASE_" + FILES[i]; }

// The baseline's files gone, with any left aside.
void DiscardBaseline(const std::string& data) {
  for (int i = 0; i < FILE_COUNT; ++i)
    for (const char* suffix : {"", ".NEW", ".OLD"}) DiscardStoredFile((BaselinePath(data, i) + suffix).c_str());
}

// One file replaced as the build replaces its files: the bytes written aside
// (over any file left there) and flushed, the size checked, the old file moved away, the new one moved
// over it and the old one deleted. False when a step failed.
bool ReplaceFile(const std::string& path, const std::string& bytes) {
  const std::string aside = path + ".NEW", old = path + ".OLD";
  if (!DiscardStoredFile(aside.c_str())) return false;
  FILE* f = storedFileSteps.open(aside.c_str(), "w+b");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = storedFileSteps.flush(f) == 0 && ok;
  ok = storedFileSteps.close(f) == 0 && ok;
  ok = ok && StoredFileBytes(aside.c_str()) == static_cast<long long>(bytes.size());
  const bool hadOld = StoredFileBytes(path.c_str()) >= 0;
  ok = ok && (!hadOld || storedFileSteps.move(path.c_str(), old.c_str()));
  ok = ok && storedFileSteps.move(aside.c_str(), path.c_str());
  if (hadOld) DiscardStoredFile(old.c_str());
  return ok;
}

// The baseline: reads every scenery file whole and replaces the baseline's
// files with the bytes the build wrote; answers the bytes read, or -1 when a
// write failed.
long long ReadAndReplace(const std::vector<std::string>& files, const std::string (&outputs)[FILE_COUNT],
                         const std::string& data, std::vector<char>& buffer) {
  long long read = 0;
  for (const std::string& path : files) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) continue;
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) read += static_cast<long long>(got);
    std::fclose(f);
  }
  for (int i = 0; i < FILE_COUNT; ++i)
    if (!ReplaceFile(BaselinePath(data, i), outputs[i])) return -1;
  return read;
}

long CountLine(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  char tail[16] = {};
  std::fseek(f, -10, SEEK_END);
  std::fread(tail, 1, 8, f);
  std::fclose(f);
  return std::strtol(tail, nullptr, 16);
}

struct Fraction {
  const char* name;
  int divisor;
  double buildMin = 0, buildMedian = 0, baseMin = 0, baseMedian = 0, baseMax = 0;
  long long inBytes = 0, outBytes = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: scenery_build_bench ROOT\\ [RUNS]\n");
    return 2;
  }
  const std::string root = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  const std::string data = root + "ZELTAR\\";
  const std::string cfg = root + "scenery.cfg";
  CreateDirectoryA(data.c_str(), nullptr);
  // The library's scenery disc is its DISC folder.
  WritePrivateProfileStringA("ZELTA", "CDPATH", (root + "DISC\\").c_str(), (data + "zeltar.cnf").c_str());
  TextScreen::CreateDisplayLock();
  const std::string whole = bench::ReadText(cfg);
  const SceneryList list = SplitList(whole);
  if (list.areas.empty()) {
    std::fprintf(stderr, "no areas in %s\n", cfg.c_str());
    return 1;
  }
  std::vector<char> buffer(CHUNK_BYTES, 'x');
  MemorySampler memory;
  memory.Start();
  Fraction fractions[] = {{"1/8", 8}, {"1/4", 4}, {"1/2", 2}, {"all", 1}};
  bool built = true;
  for (Fraction& f : fractions) {
    const size_t areas = (list.areas.size() + f.divisor - 1) / f.divisor;
    std::string text = list.head;
    for (size_t i = 0; i < areas; ++i) text += list.areas[i];
    bench::WriteText(cfg, text);
    std::vector<std::string> files;
    for (size_t i = 0; i < areas; ++i) {
      const size_t open = list.areas[i].find('['), close = list.areas[i].find(']');
      AreaFiles(root, cfg, list.areas[i].substr(open + 1, close - open - 1), &files);
    }
    // A first build and baseline, untimed, give the bytes written and the
    // files each replaces, and warm the file cache for both.
    built = BuildDatabase(root.c_str()) && built;
    std::string outputs[FILE_COUNT];
    f.outBytes = 0;
    for (int i = 0; i < FILE_COUNT; ++i) {
      outputs[i] = bench::ReadText(data + FILES[i]);
      f.outBytes += static_cast<long long>(outputs[i].size());
    }
    bool replaced = ReadAndReplace(files, outputs, data, buffer) >= 0;
    std::vector<double> base, build;
    // Build and baseline in turn, each first in every other run.
    for (int r = 0; r < 2 * runs; ++r) {
      const double t0 = NowS();
      if ((r + r / 2) % 2 == 0) {
        f.inBytes = ReadAndReplace(files, outputs, data, buffer);
        replaced = f.inBytes >= 0 && replaced;
        base.push_back(NowS() - t0);
      } else {
        built = BuildDatabase(root.c_str()) && built;
        build.push_back(NowS() - t0);
      }
    }
    if (!replaced) {
      std::fprintf(stderr, "the baseline's files could not be replaced in %s\n", data.c_str());
      DiscardBaseline(data);
      return 1;
    }
    f.buildMin = Min(build);
    f.buildMedian = Median(build);
    f.baseMin = Min(base);
    f.baseMedian = Median(base);
    f.baseMax = Max(base);
    std::printf("%-3s of the areas (%zu): %.1f MB in, %.1f MB out; read+replace %.3f s min %.3f s median, "
                "build %.3f s min %.3f s median: %.2fx (min) %.2fx (median)\n",
                f.name, areas, f.inBytes / 1048576.0, f.outBytes / 1048576.0, f.baseMin, f.baseMedian,
                f.buildMin, f.buildMedian, f.buildMin / f.baseMin, f.buildMedian / f.baseMedian);
    std::printf("    read+replace spread: min %.3f s, median %.3f s, max %.3f s (max/min %.2fx); "
                "build max %.3f s (max/min %.2fx)\n",
                f.baseMin, f.baseMedian, f.baseMax, f.baseMax / f.baseMin, Max(build), Max(build) / f.buildMin);
    std::fflush(stdout);
  }
  bench::WriteText(cfg, whole);
  DiscardBaseline(data);
  memory.Stop();
  const Fraction& first = fractions[0];
  std::printf("build time growth (median, against the eighth): ");
  for (const Fraction& f : fractions)
    std::printf("%s %.2fx (input %.2fx)  ", f.name, f.buildMedian / first.buildMedian,
                static_cast<double>(f.inBytes) / static_cast<double>(first.inBytes));
  std::printf("\nbuild speed (median): ");
  for (const Fraction& f : fractions)
    std::printf("%s %.1f MB/s in  ", f.name, f.inBytes / 1048576.0 / f.buildMedian);
  std::printf("\nruns per figure: %d of each (build and baseline in turn, each first in every other pair)\n", runs);
  const MemoryNow now = ReadMemoryNow();
  std::printf("memory: working set %.1f MB now, %.1f MB peak (sampled every ms); commit charge %.1f MB "
              "now, %.1f MB peak (sampled)\n",
              now.workingSet / 1048576.0, memory.PeakWorkingSet() / 1048576.0, now.commit / 1048576.0,
              memory.PeakCommit() / 1048576.0);
  std::printf("database build: %s; records written:", built ? "complete" : "FAILED");
  for (const char* name : FILES) std::printf(" %s %ld", name, CountLine(data + name));
  std::printf("\n");
  TextScreen::DeleteDisplayLock();
  return built ? 0 : 1;
}
