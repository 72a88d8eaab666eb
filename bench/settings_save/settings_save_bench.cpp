// Times the save of one brightness step: TC and TB written into zeltar.cnf
// in one replacement of the file (a copy written, read back whole and moved
// over it), beside the same two keys saved one replacement each and beside a
// plain write of the same bytes (open, write, close: no copy, no check).
// Prints min, median and max of each over the rounds.
// usage: settings_save_bench [rounds, default 200]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "bench/bench_files.h"
#include "shell/settings.h"

namespace {

// A settings file as a user keeps it: every key of the file set.
constexpr const char* SETTINGS_TEXT =
    "[ZELTAR]\r\nFONT=1\r\nTC=32768\r\nTB=723723\r\nRUNWAYS=1\r\nILSFREQ=1\r\nEXTINTDB=0\r\nSIDSTAR=0\r\n"
    "[INTERFACE]\r\nKOHLSMAN=1\r\nOBSOUT=0\r\nAPHDG=1\r\n[ZELTA]\r\nCDPATH=D:\\SCENERY\\\r\n";

const char* const COLOUR_KEYS[] = {"TC", "TB"};

// The colours of round i: each round changes both keys.
void Colours(int i, uint32_t* values) {
  values[0] = 0x008000u + static_cast<uint32_t>(i % 100) * 0x010001u;
  values[1] = 0x0B0B0Bu + static_cast<uint32_t>(i % 100) * 0x020202u;
}

void Print(const char* what, const std::vector<double>& ms) {
  std::printf("  %-44s min %7.3f ms  median %7.3f ms  max %7.3f ms\n", what, bench::Min(ms), bench::Median(ms),
              bench::Max(ms));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  if (rounds <= 0) {
    std::fprintf(stderr, "usage: settings_save_bench [rounds]\n");
    return 2;
  }
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  const std::string simFolder = std::string(temp) + "zeltar-settings-bench-" + std::to_string(GetCurrentProcessId()) + "\\";
  const std::string data = simFolder + "ZELTAR\\";
  const std::string settings = data + "zeltar.cnf";
  const std::string plain = data + "plain.cnf";
  CreateDirectoryA(simFolder.c_str(), nullptr);
  CreateDirectoryA(data.c_str(), nullptr);
  if (!bench::WriteText(settings, SETTINGS_TEXT)) {
    std::fprintf(stderr, "settings_save_bench: cannot write %s\n", settings.c_str());
    return 1;
  }
  SetSimFolderOverride(simFolder.c_str());

  std::vector<double> oneReplacement, twoReplacements, plainWrite;
  uint32_t values[2];
  for (int i = 0; i < rounds; ++i) {
    Colours(i, values);
    double start = bench::NowMs();
    WriteSettings("ZELTAR", COLOUR_KEYS, values, 2);
    oneReplacement.push_back(bench::NowMs() - start);
    const std::string bytes = bench::ReadText(settings);

    Colours(i + 1, values);
    start = bench::NowMs();
    WriteSetting("ZELTAR", "TC", values[0]);
    WriteSetting("ZELTAR", "TB", values[1]);
    twoReplacements.push_back(bench::NowMs() - start);

    start = bench::NowMs();
    const bool written = bench::WriteText(plain, bytes);
    plainWrite.push_back(bench::NowMs() - start);
    if (!written || bytes.find("TC=") == std::string::npos) {
      std::fprintf(stderr, "settings_save_bench: a write failed in round %d\n", i);
      return 1;
    }
  }
  std::printf("save of one brightness step into zeltar.cnf (%zu bytes), %d rounds (%zu-bit)\n",
              bench::ReadText(settings).size(), rounds, sizeof(void*) * 8);
  Print("TC and TB in one replacement (the step)", oneReplacement);
  Print("TC, then TB, one replacement each", twoReplacements);
  Print("plain write of the same bytes (baseline)", plainWrite);
  std::printf("  the step's save is %.1f times the plain write, %.2f of the two replacements (medians)\n",
              bench::Median(oneReplacement) / bench::Median(plainWrite),
              bench::Median(oneReplacement) / bench::Median(twoReplacements));
  SetSimFolderOverride(nullptr);
  DeleteFileA(settings.c_str());
  DeleteFileA(plain.c_str());
  RemoveDirectoryA(data.c_str());
  RemoveDirectoryA(simFolder.c_str());
  return 0;
}
