// Times the database build over a scenery library beside reading the same
// scenery bytes and writing as many bytes as the build writes, for the first
// eighth, quarter, half and all of the library's areas; several runs each,
// with the minimum and the median. Prints the peak memory (sampled) and the
// records written per file.
// usage: scenery_build_bench ROOT (ending in a backslash) [RUNS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/memory_sampler.h"
#include "database/database_builder.h"
#include "shell/text_screen.h"

namespace {

constexpr size_t CHUNK_BYTES = 1 << 20;
const char* const FILES[] = {"NVD_NDB.DAT", "NVD_VOR.DAT", "NVD_APT.DAT", "NVD_WPT.DAT", "NVD_SUP.DAT"};

double NowS() {
  LARGE_INTEGER hz, c;
  QueryPerformanceFrequency(&hz);
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(hz.QuadPart);
}

std::string ReadText(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return text;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
  std::fclose(f);
  return text;
}

bool WriteText(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

long long FileBytes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return 0;
  return (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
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

// The baseline: reads every file whole and writes `outBytes` into one file; answers the bytes read.
long long ReadAndWrite(const std::vector<std::string>& files, long long outBytes,
                       const std::string& outPath, std::vector<char>& buffer) {
  long long read = 0;
  for (const std::string& path : files) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) continue;
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) read += got;
    std::fclose(f);
  }
  FILE* out = std::fopen(outPath.c_str(), "wb");
  for (long long left = outBytes; out && left > 0;) {
    const size_t n = static_cast<size_t>(std::min<long long>(left, static_cast<long long>(buffer.size())));
    std::fwrite(buffer.data(), 1, n, out);
    left -= static_cast<long long>(n);
  }
  if (out) std::fclose(out);
  DeleteFileA(outPath.c_str());
  return read;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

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
  double buildMin, buildMedian, baseMin, baseMedian;
  long long inBytes, outBytes;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: scenery_build_bench ROOT\\ [RUNS]\n");
    return 2;
  }
  const std::string root = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::string data = root + "ZELTAR\\";
  const std::string cfg = root + "scenery.cfg";
  CreateDirectoryA(data.c_str(), nullptr);
  // The library's scenery disc is its DISC folder.
  WritePrivateProfileStringA("ZELTA", "CDPATH", (root + "DISC\\").c_str(), (data + "zeltar.cnf").c_str());
  TextScreen::CreateDisplayLock();
  const std::string whole = ReadText(cfg);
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
    WriteText(cfg, text);
    std::vector<std::string> files;
    for (size_t i = 0; i < areas; ++i) {
      const size_t open = list.areas[i].find('['), close = list.areas[i].find(']');
      AreaFiles(root, cfg, list.areas[i].substr(open + 1, close - open - 1), &files);
    }
    // A first build, untimed, gives the bytes written and warms the file cache for both.
    built = BuildDatabase(root.c_str()) && built;
    f.outBytes = 0;
    for (const char* name : FILES) f.outBytes += FileBytes(data + name);
    std::vector<double> base, build;
    for (int r = 0; r < runs; ++r) {
      double t0 = NowS();
      f.inBytes = ReadAndWrite(files, f.outBytes, data + "BASELINE.TMP", buffer);
      base.push_back(NowS() - t0);
      t0 = NowS();
      built = BuildDatabase(root.c_str()) && built;
      build.push_back(NowS() - t0);
    }
    f.buildMin = Min(build);
    f.buildMedian = Median(build);
    f.baseMin = Min(base);
    f.baseMedian = Median(base);
    std::printf("%-3s of the areas (%zu): %.1f MB in, %.1f MB out; read+write %.3f s min %.3f s median, "
                "build %.3f s min %.3f s median: %.1fx (min) %.1fx (median)\n",
                f.name, areas, f.inBytes / 1048576.0, f.outBytes / 1048576.0, f.baseMin, f.baseMedian,
                f.buildMin, f.buildMedian, f.buildMin / f.baseMin, f.buildMedian / f.baseMedian);
    std::fflush(stdout);
  }
  WriteText(cfg, whole);
  memory.Stop();
  const Fraction& first = fractions[0];
  std::printf("build time growth (median, against the eighth): ");
  for (const Fraction& f : fractions)
    std::printf("%s %.2fx (input %.2fx)  ", f.name, f.buildMedian / first.buildMedian,
                static_cast<double>(f.inBytes) / static_cast<double>(first.inBytes));
  std::printf("\nbuild speed (median): ");
  for (const Fraction& f : fractions)
    std::printf("%s %.1f MB/s in  ", f.name, f.inBytes / 1048576.0 / f.buildMedian);
  std::printf("\nruns per figure: %d (each build and baseline alternate)\n", runs);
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
