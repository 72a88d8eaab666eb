// The round trip of a database build: every line the conversion writes from
// any scenery bytes loads again, each file whole with its count line.
#include "database/db_format.h"
#include "fuzz/load_run.h"
#include "fuzz/scenery_run.h"

namespace {

// Where each stream of a build lands among the files a load reads.
constexpr DbFileKind LOADED_AS[DATABASE_FILE_COUNT] = {DB_FILE_NDB, DB_FILE_WPT, DB_FILE_SUP,
                                                        DB_FILE_VOR, DB_FILE_APT};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint16_t word = 0;
  if (size >= 2) word = static_cast<uint16_t>(data[0] | (data[1] << 8));
  const int kind = BglKindOfWord(word) == BGL_LEGACY_NAVAID ? BGL_LEGACY_NAVAID : BGL_SECTIONED;
  SceneryRun run;
  ConvertScenery(data, size, kind, run);
  LoadTexts texts;
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    WriteCountLine(run.out.files[i], static_cast<uint32_t>(run.out.counts[i]));
    texts.files[LOADED_AS[i]] = run.files[i]->Text();
  }
  texts.ilsFreq = run.ilsFreq;
  DatabaseLoadReport report;
  LoadAndCheck(texts, &report);
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    const FileLoadReport& f = report.files[LOADED_AS[i]];
    const uint32_t written = static_cast<uint32_t>(run.out.counts[i]);
    if (written == 0) continue;
    FUZZ_ASSERT(f.opened && f.hasCount && f.count == written);
    FUZZ_ASSERT(f.damaged == 0 && f.linesRead == written);
    const uint32_t ils = LOADED_AS[i] == DB_FILE_VOR ? report.ilsLines : 0;
    FUZZ_ASSERT(f.loaded + ils == written);
  }
  FUZZ_ASSERT(!LoadFellShort(report));
  return 0;
}
