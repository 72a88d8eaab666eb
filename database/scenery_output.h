// Where the scenery conversion writes: the five database streams of a build,
// their record counters and the settings the conversion asks for.
#pragma once

#include <cstdint>
#include <cstdio>

// The five database files, in the order a build opens them.
enum DatabaseFile : int {
  DBF_NDB = 0,
  DBF_WPT = 1,
  DBF_SUP = 2,
  DBF_VOR = 3,
  DBF_APT = 4,
};
constexpr int DATABASE_FILE_COUNT = 5;   // values of DatabaseFile

// Answers the setting's value, or fallback when the key is absent.
using ConversionSettingFn = int (*)(const char* key, int fallback, void* context);

struct SceneryOutput {
  FILE* files[DATABASE_FILE_COUNT];     // open streams, by DatabaseFile; set by the build
  int32_t counts[DATABASE_FILE_COUNT];  // record lines written, by DatabaseFile
  ConversionSettingFn readSetting;      // RUNWAYS, ILSFREQ; null: every setting at its default
  void* settingContext;                 // handed to readSetting
};

// The value of a setting through out.readSetting; fallback without one.
int ConversionSetting(const SceneryOutput& out, const char* key, int fallback);
