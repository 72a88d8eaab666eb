// The whole database load: the five files and isec.txt, cut from one input at
// the part marks, loaded and indexed; every record kept is a record whole.
#include "fuzz/load_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = SplitParts(data, size, DB_FILE_COUNT + 1);
  LoadTexts texts;
  for (int k = 0; k < DB_FILE_COUNT; ++k) texts.files[k] = parts[k];
  texts.isec = parts[DB_FILE_COUNT];
  texts.hasIsec = true;
  texts.ilsFreq = size & 1;
  texts.extIntDb = (size >> 1) & 1;
  DatabaseLoadReport report;
  LoadAndCheck(texts, &report);
  for (int k = 0; k < DB_FILE_COUNT; ++k) {
    const FileLoadReport& f = report.files[k];
    FUZZ_ASSERT(f.damaged <= f.linesRead * (k == DB_FILE_APT ? 2u : 1u) + 1);
  }
  return 0;
}
