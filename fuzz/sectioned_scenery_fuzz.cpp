// The sectioned scenery format: any bytes converted without a fault, the
// records bound by the file's size.
#include "fuzz/scenery_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SceneryRun run;
  ConvertScenery(data, size, BGL_SECTIONED, run);
  return 0;
}
