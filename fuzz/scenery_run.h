// One scenery conversion over the fuzz input into memory streams, with the
// settings it asks for chosen by the input's size.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "database/scenery_convert.h"
#include "fuzz/fuzz_support.h"

struct SceneryRun {
  std::unique_ptr<MemoryWriteFile> files[DATABASE_FILE_COUNT];
  SceneryOutput out = {};
  int runways = 1;   // RUNWAYS: soft runways kept
  int ilsFreq = 1;   // ILSFREQ: ILS lines written
};

inline int SceneryRunSetting(const char* key, int fallback, void* context) {
  const SceneryRun* run = static_cast<const SceneryRun*>(context);
  if (std::strcmp(key, "RUNWAYS") == 0) return run->runways;
  if (std::strcmp(key, "ILSFREQ") == 0) return run->ilsFreq;
  return fallback;
}

// Converts the bytes with format 0 sectioned, 2 older navaid; the outputs stay in run.
inline void ConvertScenery(const uint8_t* data, size_t size, int format, SceneryRun& run) {
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    run.files[i] = std::make_unique<MemoryWriteFile>();
    run.out.files[i] = run.files[i]->file;
  }
  run.runways = size & 1;
  run.ilsFreq = (size >> 1) & 1;
  run.out.readSetting = SceneryRunSetting;
  run.out.settingContext = &run;
  const ByteSpan span{size ? data : nullptr, size};
  if (format == BGL_SECTIONED) ConvertSectionedBytes(span, run.out);
  if (format == BGL_LEGACY_NAVAID) ConvertLegacyBytes(span, run.out);
  // The work is bound by the bytes there are: no record is made from less than one byte.
  uint64_t total = 0;
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    FUZZ_ASSERT(run.out.counts[i] >= 0);
    total += static_cast<uint64_t>(run.out.counts[i]);
  }
  FUZZ_ASSERT(total <= size);
}
