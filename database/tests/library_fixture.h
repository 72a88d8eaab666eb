// The scenery fixture library as the tests that run under Windows reach it,
// the files a build makes of it, and the whole-file read they are held to.
#pragma once

#include <string>

#include "testing/files.h"

// The five files a build writes, in the order it opens them.
constexpr const char* DATABASE_FILES[] = {"NVD_NDB.DAT", "NVD_WPT.DAT", "NVD_SUP.DAT", "NVD_VOR.DAT", "NVD_APT.DAT"};

// What a database file of an old set holds: "OLD", with the file's name when
// named, and a count of 0.
inline std::string OldDatabaseBytes(const char* f, bool named) {
  return (named ? std::string("OLD ") + f : std::string("OLD")) + "\r\n00000000\r\n";
}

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
