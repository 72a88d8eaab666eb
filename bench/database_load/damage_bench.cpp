// What one damaged byte costs a load of the world files: each file damaged
// at seeded places, one byte at a time (a line end put in, a byte made a
// line end, a byte made NUL, a byte lost), loaded alone, and its records held
// against those of the sound file: records lost, and records loaded that the
// sound file does not hold (of them, those at a longitude or latitude of 0).
//   native_damage_bench <folder of the five files> [trials a file and kind, default 211] [seed]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_file_reading.h"
#include "database/db_format.h"
#include "database/nav_records.h"

namespace {

void* ZeroedBlock(size_t bytes) { return std::calloc(1, bytes); }
void FreeBlock(void* block) { std::free(block); }
const DbAllocator HEAP = {ZeroedBlock, FreeBlock};

using Record = std::tuple<std::string, double, double>;   // identifier, latitude, longitude

template <typename R>
void Add(std::vector<Record>* out, const R* records, int32_t count) {
  for (int32_t i = 0; records && i < count; ++i)
    out->emplace_back(records[i].head.ident, records[i].head.lat, records[i].head.lon);
}

// The records of one file's text loaded alone, sorted.
std::vector<Record> LoadAlone(int kind, std::string text) {
  std::FILE* file = text.empty() ? nullptr : fmemopen(&text[0], text.size(), "rb");
  DatabaseLoadInputs in = {};
  in.files[kind] = file;
  in.ilsFreq = 1;
  in.heap = HEAP;
  DatabaseLoadReport report;
  LoadDatabaseFiles(in, &report);
  std::vector<Record> out;
  const NavDatabase& db = navDatabase;
  Add(&out, db.ndbs, db.ndbCount);
  Add(&out, db.vors, db.vorCount);
  Add(&out, db.airports, db.airportCount);
  Add(&out, db.intersections, db.intersectionCount);
  Add(&out, db.supWaypoints, db.supCount);
  FreeDatabaseArrays(HEAP);
  if (file) std::fclose(file);
  std::sort(out.begin(), out.end());
  return out;
}

enum Damage { LINE_END_PUT_IN, BYTE_MADE_LINE_END, BYTE_MADE_NUL, BYTE_LOST, DAMAGE_COUNT };
const char* const DAMAGE_NAMES[DAMAGE_COUNT] = {"line end put in", "byte made a line end",
                                                "byte made NUL", "byte lost"};

std::string Damaged(const std::string& text, size_t at, Damage damage) {
  std::string out = text;
  switch (damage) {
    case LINE_END_PUT_IN: out.insert(at, 1, '\n'); break;
    case BYTE_MADE_LINE_END: out[at] = '\n'; break;
    case BYTE_MADE_NUL: out[at] = '\0'; break;
    default: out.erase(at, 1); break;
  }
  return out;
}

// What the trials of one file and damage came to.
struct Tally {
  long trials = 0;
  long lostNone = 0, lostOne = 0, lostMore = 0;   // trials by the records they lost
  long lost = 0, mostLost = 0;
  long strays = 0, straysAtZero = 0;   // records the sound file does not hold
  void Add(const Tally& t) {
    trials += t.trials;
    lostNone += t.lostNone;
    lostOne += t.lostOne;
    lostMore += t.lostMore;
    lost += t.lost;
    mostLost = std::max(mostLost, t.mostLost);
    strays += t.strays;
    straysAtZero += t.straysAtZero;
  }
};

void Print(const char* file, const char* damage, const Tally& t) {
  std::printf("  %-12s %-22s %5ld trials: lost 0: %5ld, 1: %5ld, 2 or more: %4ld (most %ld); "
              "records lost %5ld; strays %4ld, at 0: %ld\n",
              file, damage, t.trials, t.lostNone, t.lostOne, t.lostMore, t.mostLost, t.lost, t.strays,
              t.straysAtZero);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: native_damage_bench <folder> [trials] [seed]\n");
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';
  const long trials = argc > 2 ? std::atol(argv[2]) : 211;
  std::mt19937_64 random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 39);
  Tally all[DAMAGE_COUNT];
  std::printf("one damaged byte a load, %ld trials a file and damage:\n", trials);
  for (int kind = 0; kind < DB_FILE_COUNT; ++kind) {
    std::ifstream in(folder + DB_FILE_NAMES[kind], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The record lines only: the count line is left whole.
    const size_t countLine = text.size() < 2 ? 0 : text.rfind('\n', text.size() - 2);
    if (text.empty() || countLine == std::string::npos || countLine == 0) {
      std::printf("  %-12s no records\n", DB_FILE_NAMES[kind]);
      continue;
    }
    const std::vector<Record> sound = LoadAlone(kind, text);
    std::uniform_int_distribution<size_t> place(0, countLine - 1);
    for (int d = 0; d < DAMAGE_COUNT; ++d) {
      Tally t;
      for (long n = 0; n < trials; ++n) {
        const std::vector<Record> loaded = LoadAlone(kind, Damaged(text, place(random), static_cast<Damage>(d)));
        std::vector<Record> kept;
        std::set_intersection(sound.begin(), sound.end(), loaded.begin(), loaded.end(), std::back_inserter(kept));
        const long lost = static_cast<long>(sound.size() - kept.size());
        std::vector<Record> strays;
        std::set_difference(loaded.begin(), loaded.end(), kept.begin(), kept.end(), std::back_inserter(strays));
        ++t.trials;
        (lost == 0 ? t.lostNone : lost == 1 ? t.lostOne : t.lostMore) += 1;
        t.lost += lost;
        t.mostLost = std::max(t.mostLost, lost);
        t.strays += static_cast<long>(strays.size());
        for (const Record& r : strays)
          if (std::get<1>(r) == 0.0 || std::get<2>(r) == 0.0) ++t.straysAtZero;
      }
      Print(DB_FILE_NAMES[kind], DAMAGE_NAMES[d], t);
      all[d].Add(t);
    }
    std::printf("  %-12s %zu records\n", DB_FILE_NAMES[kind], sound.size());
  }
  Tally total;
  for (int d = 0; d < DAMAGE_COUNT; ++d) {
    Print("all files", DAMAGE_NAMES[d], all[d]);
    total.Add(all[d]);
  }
  Print("all files", "any of them", total);
  return 0;
}
