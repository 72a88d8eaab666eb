// The in-memory private-profile reader that the fuzz targets and the native
// tests read users.dat, fpls.dat and the procedure files through, held
// against the real GetPrivateProfileStringA: every section and key named in
// each text of the fuzz corpora, in variants of them and in a table of
// texts at the edges of the format, with the module's buffers and small
// ones, must read the same.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/files.h"
#include "testing/procedure_fixture.h"

namespace {

struct ProfileText {
  std::string name;   // where it came from
  std::string text;
};

// The seeds of the fuzz targets that read private-profile files.
std::vector<ProfileText> CorpusTexts() {
  std::vector<ProfileText> out;
  for (const char* target : {"users_file", "plan_file", "procedure_file"}) {
    const std::string folder = std::string("Z:") + ZELTAR_FUZZ_CORPUS + "/" + target + "/";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      out.push_back({std::string(target) + "/" + found.cFileName, test_files::ReadWholeFile(folder + found.cFileName)});
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return out;
}

// Texts at the edges of the format, and the settings file and the scenery
// list, which the module reads through the same call.
std::vector<ProfileText> EdgeTexts() {
  const std::string nul(1, '\0');
  return {
      {"quotes", "[S]\r\na=\"abc\"\r\nb='abc'\r\nc=\"abc\r\nd=\"\r\ne=\"\"\r\nf=\"a'\r\ng=\" a \" \r\nh=\"a\"\r\n"},
      {"key without value first", "[S]\r\nk\r\nk=v\r\n k \r\nj=1\r\n"},
      {"CR alone ends a line", "[S]\r\nk=a\rj=b\r\n[T]\rk=c\r"},
      {"section lines", "[S]x]\r\nk=v\r\n[T\r\nk=w\r\n[ U ]\r\nk=u\r\n[V] junk\r\nk=x\r\n[]\r\nk=y\r\n[\r\n"},
      {"spaces", "[S]\r\n\x1ak = \x0b v \x0c\r\n\tj\t=\t1\t\r\nl=a\tb\r\nm=   \r\nn=a\xa0\r\n"},
      {"first section and key win", "[S]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\nj=4\r\n"},
      {"byte-order mark", "\xef\xbb\xbf[S]\r\nk=v\r\n"},
      {"NUL bytes", "[S]\r\nk=a" + nul + "b\r\nj" + nul + "x=v\r\n"},
      {"names and letter case", "k=top\r\n[s]\r\nK=v\r\n=w\r\nk=v=w\r\n;k=c\r\n"},
      {"high bytes", "[S]\r\nk=\xe9t\xe9\x80\x81\x8d\x8f\x90\x9d\r\n"},
      {"no line end", "[S]\nk=v"},
      {"settings", "[ZELTAR]\r\nILSFREQ=0\r\nEXTINTDB = 1 \r\nCDPATH=D:\\\r\n[INTERFACE]\r\nFONT=\"Courier New\"\r\n"
                   "APHDG=1\r\n[ZELTA]\r\nTEXTCOLOR=0,128,0\r\n"},
      {"scenery list", "[General]\r\nTitle=FS Scenery\r\n[Area.001]\r\nTitle=Default Terrain\r\nLocal=Scenery\\World\r\n"
                       "Layer=1\r\nActive=TRUE\r\n[Area.002]\r\nLocal=\"Addon Scenery\"\r\nRemote=\r\nActive=FALSE\r\n"},
  };
}

// A fixed stream of variants: bytes of the format's syntax put in, bytes
// taken out, lines doubled.
std::vector<ProfileText> Variants(const ProfileText& from, int count) {
  static const char SYNTAX[] = "[]=\"' \t\r\n;\x1a\x0bxK0.";
  std::vector<ProfileText> out;
  uint32_t state = 12345u;
  for (const char c : from.name) state = state * 31u + static_cast<unsigned char>(c);
  auto next = [&state](uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return below ? (state >> 8) % below : 0u;
  };
  for (int v = 0; v < count; ++v) {
    std::string text = from.text;
    for (int edit = 1 + static_cast<int>(next(3)); edit > 0 && !text.empty(); --edit) {
      const size_t at = next(static_cast<uint32_t>(text.size()));
      switch (next(3)) {
        case 0: text.insert(at, 1, SYNTAX[next(sizeof SYNTAX - 1)]); break;
        case 1: text.erase(at, 1); break;
        default: {
          const size_t start = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
          const size_t end = text.find('\n', at);
          const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
          text.insert(start, line);
        }
      }
    }
    out.push_back({from.name + " variant " + std::to_string(v), text});
  }
  return out;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Every section and key name the text holds (loosely: any line's bracketed
// text and any text before a '='), and the names the module reads.
void NamesOf(const std::string& text, std::set<std::string>* sections, std::set<std::string>* keys) {
  *sections = {"User Points", "FPL.0", "KSEA_SIDS", "S"};
  *keys = {"Point.0", "PointsCount", "Count", "k"};
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    for (std::string part; !line.empty();) {
      const size_t cr = line.find('\r');
      part = line.substr(0, cr);
      line = cr == std::string::npos ? "" : line.substr(cr + 1);
      const std::string t = Trim(part);
      const size_t close = t.rfind(']');
      if (!t.empty() && t[0] == '[' && close != std::string::npos && close > 1)
        sections->insert(Trim(t.substr(1, close - 1)));
      const size_t eq = t.find('=');
      if (eq != std::string::npos && eq > 0) keys->insert(Trim(t.substr(0, eq)));
    }
  }
  for (auto* names : {sections, keys}) {
    std::set<std::string> usable;
    for (const std::string& n : *names)
      if (!n.empty() && n.find('\0') == std::string::npos && n.size() < 64) usable.insert(n);
    *names = usable;
  }
}

std::string Shown(const std::string& s) {
  std::string out;
  for (const unsigned char c : s) {
    char hex[8];
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

struct Comparison {
  int reads = 0;        // calls compared
  int found = 0;        // of them, answered with a value of the file
  std::vector<std::string> differences;
};

// Reads every name of one text both ways, at each buffer size.
void Compare(const ProfileText& input, int number, Comparison* result) {
  char folder[MAX_PATH];
  ASSERT_GT(GetTempPathA(sizeof folder, folder), 0u);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "%szeltar_profile_%lu_%d.ini", folder, GetCurrentProcessId(), number);
  {
    std::ofstream out(path, std::ios::binary);
    out << input.text;
  }
  MemoryFiles() = MemoryProcedureFiles{};
  MemoryFiles().files[path] = input.text;
  std::set<std::string> sections, keys;
  NamesOf(input.text, &sections, &keys);
  constexpr DWORD SIZES[] = {259, 5, 1};
  for (const std::string& section : sections) {
    for (const std::string& key : keys) {
      for (const DWORD size : SIZES) {
        char real[260], imitated[260];
        std::memset(real, '#', sizeof real);
        std::memset(imitated, '#', sizeof imitated);
        GetPrivateProfileStringA(section.c_str(), key.c_str(), PROCEDURE_ABSENT_TEXT, real, size, path);
        ReadMemoryProfile(path, section.c_str(), key.c_str(), imitated, size);
        ++result->reads;
        if (std::strcmp(real, PROCEDURE_ABSENT_TEXT) != 0 && size > 4) ++result->found;
        if (std::strcmp(real, imitated) != 0)
          result->differences.push_back(input.name + ": [" + Shown(section) + "] " + Shown(key) + " size " +
                                        std::to_string(size) + ": real \"" + Shown(real) + "\", imitation \"" +
                                        Shown(imitated) + "\"\n  text \"" + Shown(input.text) + "\"");
      }
    }
  }
  DeleteFileA(path);
}

TEST(ProfileImitation, ReadsWhatTheRealCallReads) {
  std::vector<ProfileText> inputs = CorpusTexts();
  ASSERT_GE(inputs.size(), 4u) << "no fuzz corpora at " << ZELTAR_FUZZ_CORPUS;
  for (const ProfileText& edge : EdgeTexts()) inputs.push_back(edge);
  const size_t originals = inputs.size();
  for (size_t i = 0; i < originals; ++i)
    for (const ProfileText& v : Variants(inputs[i], 12)) inputs.push_back(v);
  Comparison result;
  for (size_t i = 0; i < inputs.size(); ++i) Compare(inputs[i], static_cast<int>(i), &result);
  std::printf("profile imitation: %zu texts, %d reads compared, %d found a value, %zu differ\n", inputs.size(),
              result.reads, result.found, result.differences.size());
  EXPECT_GT(result.found, 500);
  std::string shown;
  for (size_t i = 0; i < result.differences.size() && i < 40; ++i) shown += result.differences[i] + "\n";
  EXPECT_TRUE(result.differences.empty()) << result.differences.size() << " reads differ, the first:\n" << shown;
}

}  // namespace
