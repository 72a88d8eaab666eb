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
  // A damaged line costs itself: one damage a line, and an airport line may
  // also cost the airport line before it (the airport count is of pairs).
  for (int k = 0; k < DB_FILE_COUNT; ++k) {
    const FileLoadReport& f = report.files[k];
    if (k == DB_FILE_APT)
      FUZZ_ASSERT(f.damaged <= 2 * f.linesRead + 2);
    else
      FUZZ_ASSERT(f.damaged <= f.linesRead);
  }
  return 0;
}
