// Converting scenery bytes written by the scenery writer into the lines of
// the five database files, for the conversion tests.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "database/scenery_convert.h"
#include "tools/scenery_writer/scenery_files.h"

struct ConvertedLines {
  std::array<std::vector<std::string>, DATABASE_FILE_COUNT> lines;  // by DatabaseFile, without line ends
  std::array<int32_t, DATABASE_FILE_COUNT> counts;
};

// Settings as the conversion asks for them: RUNWAYS and ILSFREQ.
struct FixtureSettings {
  int runways = 1;
  int ilsFreq = 1;
};

inline int FixtureSetting(const char* key, int fallback, void* context) {
  const FixtureSettings* s = static_cast<const FixtureSettings*>(context);
  if (std::string(key) == "RUNWAYS") return s->runways;
  if (std::string(key) == "ILSFREQ") return s->ilsFreq;
  return fallback;
}

// Every line of a file from its start, without line ends; a last line
// without one is marked "<no line end>".
inline std::vector<std::string> LinesOf(FILE* f) {
  std::vector<std::string> lines;
  std::rewind(f);
  std::string line;
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) lines.push_back(line + "<no line end>");
  return lines;
}

inline ConvertedLines Convert(const SceneryWriter::Bytes& bytes, bool legacy,
                              FixtureSettings settings = FixtureSettings{}) {
  SceneryOutput out{};
  out.readSetting = FixtureSetting;
  out.settingContext = &settings;
  const char* names[DATABASE_FILE_COUNT] = {"conv_ndb.txt", "conv_wpt.txt", "conv_sup.txt",
                                            "conv_vor.txt", "conv_apt.txt"};
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) out.files[i] = std::fopen(names[i], "w+b");
  const ByteSpan span{bytes.data(), bytes.size()};
  if (legacy) ConvertLegacyBytes(span, out);
  else ConvertSectionedBytes(span, out);
  ConvertedLines result{};
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    result.lines[i] = LinesOf(out.files[i]);
    result.counts[i] = out.counts[i];
    std::fclose(out.files[i]);
    std::remove(names[i]);
  }
  return result;
}
