// A procedure file of one airport with runways 16L/34R and 16R/34L, as the
// file's text, and the airport record it belongs to.
#pragma once

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "database/nav_records.h"
#include "database/procedures.h"

// Ends of the two runways (end A the 16 end), degrees.
constexpr double R16L_LAT = 47.4638, R16L_LON = -122.3080;
constexpr double R34R_LAT = 47.4316, R34R_LON = -122.3080;
constexpr double R16R_LAT = 47.4638, R16R_LON = -122.3190;
constexpr double R34L_LAT = 47.4400, R34L_LON = -122.3190;

// The procedure file's text, CRLF lines: five SIDs and two STARs of KSEA, one
// SID without an Id and two procedures without points among them.
inline const char* ProcedureFixtureText() {
  return
      "[KSEA_SIDS]\r\n"
      "Count=5\r\n"
      "[KSEA_SID_000]\r\n"
      "Id=SUMMA2\r\n"
      "RNW=16L\r\n"
      "Point00=Name=[SUMMA] Lat=[47.2] Lon=[-122.1]\r\n"
      "Point01=Name=[ALPHA] Lat=[47.0] Lon=[-122.0]\r\n"
      "[KSEA_SID_001]\r\n"
      "Id=SUMMA2\r\n"
      "RNW=16R\r\n"
      "Point00=Name=[BRAVO] Lat=[47.3] Lon=[-122.4]\r\n"
      "[KSEA_SID_002]\r\n"
      "RNW=34R\r\n"
      "Point00=Name=[LOST] Lat=[1] Lon=[1]\r\n"
      "[KSEA_SID_003]\r\n"
      "Id=BANGR9\r\n"
      "RNW=34L\r\n"
      "Point00=Name=[CHARL] Lat=[47.6] Lon=[-122.3]\r\n"
      "[KSEA_SID_004]\r\n"
      "Id=SUMMA2\r\n"
      "RNW=34R\r\n"
      "[KSEA_STARS]\r\n"
      "Count=2\r\n"
      "[KSEA_STAR_000]\r\n"
      "Id=GLASR3\r\n"
      "RNW=16L\r\n"
      "Point00=Name=[GLASR] Lat=[48.0] Lon=[-121.5]\r\n"
      "Point01=Name=[HAWKZ] Lat=[47.8] Lon=[-121.9]\r\n"
      "Point02=Name=[JAWBN] Lat=[47.6] Lon=[-122.2]\r\n"
      "[KSEA_STAR_001]\r\n"
      "Id=GLASR3\r\n"
      "RNW=34L\r\n";
}

// The airport of the fixture; runways points into the caller's two records.
inline AirportRecord ProcedureFixtureAirport(RunwayRecord* runways) {
  std::memset(runways, 0, 2 * sizeof(RunwayRecord));
  runways[0].primaryNumber = 16, runways[0].primarySide = 1;
  runways[0].secondaryNumber = 34, runways[0].secondarySide = 2;
  runways[0].endALat = R16L_LAT, runways[0].endALon = R16L_LON;
  runways[0].endBLat = R34R_LAT, runways[0].endBLon = R34R_LON;
  runways[1].primaryNumber = 16, runways[1].primarySide = 2;
  runways[1].secondaryNumber = 34, runways[1].secondarySide = 1;
  runways[1].endALat = R16R_LAT, runways[1].endALon = R16R_LON;
  runways[1].endBLat = R34L_LAT, runways[1].endBLon = R34L_LON;
  AirportRecord a = {};
  std::strcpy(a.head.ident, "KSEA");
  a.head.lat = 47.45, a.head.lon = -122.31;
  a.runways = runways;
  a.runwayCount = 2;
  return a;
}

// Procedure files by path as INI text, read as the private-profile call reads
// them (held against the real call in profile_imitation_test): lines end at
// CR or LF; names, values and the names asked for trimmed of blanks, tabs,
// CR, LF, VT, FF and ^Z;
// a section line is '[' up to its last ']'; names compared without regard to
// case and up to a NUL; the first section and the first key of a name win,
// a key without '=' giving the default; one pair of quotes taken off a value
// (as the real call does it, also when the value is cut); a UTF-8 byte-order
// mark skipped.
struct MemoryProcedureFiles {
  std::map<std::string, std::string> files;
  int reads = 0;
  std::vector<std::string> paths;
};
// The one store of this program's tests; a test clears what it put in.
inline MemoryProcedureFiles& MemoryFiles() {
  static MemoryProcedureFiles memory;
  return memory;
}

// The white space the real call trims around names and values (tab to CR, space, Ctrl-Z).
inline bool IsProfileSpace(char c) { return (c >= '\t' && c <= '\r') || c == ' ' || c == '\x1a'; }

// s without that white space at either end.
inline std::string ProfileTrimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsProfileSpace(s[a])) ++a;
  while (b > a && IsProfileSpace(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// A name as compared: up to its first NUL, with the name asked for trimmed.
inline bool SameProfileName(const std::string& a, const char* asked) {
  const std::string name = a.substr(0, a.find('\0'));
  const std::string b = ProfileTrimmed(asked);
  if (name.size() != b.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A value into out of bytes: up to a NUL, one pair of matching quotes taken
// off; when the value is cut, the real call still drops its last character.
inline void CopyProfileValue(const std::string& value, char* out, size_t bytes) {
  std::string v = value.substr(0, value.find('\0'));
  const bool quoted = v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0];
  if (quoted) v.erase(0, 1);
  CopyText(out, bytes, v.c_str());
  const size_t n = std::strlen(out);
  if (quoted && bytes >= v.size() && n > 0) out[n - 1] = '\0';
}

// The profile read of the procedure files over MemoryFiles(), counted and its
// path kept: out gets the key's value, or PROCEDURE_ABSENT_TEXT where the file,
// section or key is missing; nothing is written when bytes is 0.
inline void ReadMemoryProfile(const char* path, const char* section, const char* key, char* out, size_t bytes) {
  MemoryProcedureFiles& memory = MemoryFiles();
  ++memory.reads;
  memory.paths.push_back(path);
  if (bytes == 0) return;
  CopyText(out, bytes, PROCEDURE_ABSENT_TEXT);
  auto file = memory.files.find(path);
  if (file == memory.files.end()) return;
  const std::string& text = file->second;
  bool inSection = false, seenSection = false;
  size_t at = text.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = ProfileTrimmed(text.substr(at, end - at));
    at = end + 1;
    if (line.empty()) continue;
    const size_t close = line.rfind(']');
    if (line[0] == '[' && close != std::string::npos && close > 0) {
      if (inSection) return;
      inSection = !seenSection && SameProfileName(ProfileTrimmed(line.substr(1, close - 1)), section);
      seenSection = seenSection || inSection;
      continue;
    }
    if (!inSection) continue;
    const size_t eq = line.find('=');
    if (!SameProfileName(ProfileTrimmed(line.substr(0, eq)), key)) continue;
    if (eq != std::string::npos) CopyProfileValue(ProfileTrimmed(line.substr(eq + 1)), out, bytes);
    return;
  }
}
