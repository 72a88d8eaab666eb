// Times the database build over a scenery library beside the time to only
// read the same bytes, and prints the peak private memory and the records
// written per file.  usage: scenery_build_bench ROOT (ending in a backslash)
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/database_builder.h"
#include "shell/text_screen.h"

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER hz;
  QueryPerformanceFrequency(&hz);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(hz.QuadPart);
}

// Reads every file below folder; answers the bytes read.
unsigned long long ReadTree(const std::string& folder, std::vector<char>& buffer) {
  unsigned long long total = 0;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((folder + "*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == ".." || name == "ZELTAR" || name == "STAGE") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      total += ReadTree(folder + name + "\\", buffer);
      continue;
    }
    FILE* f = std::fopen((folder + name).c_str(), "rb");
    if (!f) continue;
    size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) total += got;
    std::fclose(f);
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return total;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: scenery_build_bench ROOT\\\n");
    return 2;
  }
  const std::string root = argv[1];
  CreateDirectoryA((root + "ZELTAR").c_str(), nullptr);
  // The library's scenery disc is its DISC folder.
  WritePrivateProfileStringA("ZELTA", "CDPATH", (root + "DISC\\").c_str(), (root + "ZELTAR\\zeltar.cnf").c_str());
  TextScreen::CreateDisplayLock();
  std::vector<char> buffer(1 << 20);
  LARGE_INTEGER t0, t1, t2;
  QueryPerformanceCounter(&t0);
  const unsigned long long bytes = ReadTree(root, buffer);
  QueryPerformanceCounter(&t1);
  const bool built = BuildDatabase(root.c_str());
  QueryPerformanceCounter(&t2);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  std::printf("scenery bytes read only: %llu bytes in %.3f s\n", bytes, Seconds(t0, t1));
  std::printf("database build: %s in %.3f s\n", built ? "complete" : "FAILED", Seconds(t1, t2));
  std::printf("peak private memory: %.1f MB (pagefile peak)\n", memory.PeakPagefileUsage / 1048576.0);
  const char* files[] = {"NVD_NDB.DAT", "NVD_VOR.DAT", "NVD_APT.DAT", "NVD_WPT.DAT", "NVD_SUP.DAT"};
  std::printf("records written:");
  for (const char* f : files) std::printf(" %s %ld", f, CountLine(root + "ZELTAR\\" + f));
  std::printf("\n");
  TextScreen::DeleteDisplayLock();
  return built ? 0 : 1;
}
