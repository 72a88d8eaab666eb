// The scenery fixture library as the tests that run under Windows reach it,
// and the whole-file read they hold the files it makes to.
#pragma once

#include <string>

#include "testing/files.h"

// The library's folder (ZELTAR_SCENERY_FIXTURES) on Windows' drive Z:, with
// backslashes and one at the end.
inline std::string FixtureRoot() {
  std::string root = std::string("Z:") + ZELTAR_SCENERY_FIXTURES + "/";
  for (char& c : root)
    if (c == '/') c = '\\';
  return root;
}

// The file's bytes, "<missing>" when it cannot be read.
inline std::string ReadAll(const std::string& path) { return test_files::ReadWholeFile(path, "<missing>"); }
