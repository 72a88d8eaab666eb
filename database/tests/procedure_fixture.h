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
// End B of this runway has the same longitude as end A of 16L, so the first runway runs due south
// from 16L to 34R.
constexpr double R34R_LAT = 47.4316, R34R_LON = -122.3080;
constexpr double R16R_LAT = 47.4638, R16R_LON = -122.3190;
constexpr double R34L_LAT = 47.4400, R34L_LON = -122.3190;

// Five SID sections, where _002 has no Id and _004 has no points, and two STAR sections, where
// _001 has no points, all with CR LF line ends that the tests' expectations depend on.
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
  // The caller must pass at least two records, and zeroing them first leaves every field not set
  // below at 0.
  std::memset(runways, 0, 2 * sizeof(RunwayRecord));
  // Side 1 reads as L and side 2 as R (RunwayEndsByDesignator maps 9 with side 1 to RW09L), so
  // this record is 16L/34R and the next is 16R/34L.
  runways[0].primaryNumber = 16, runways[0].primarySide = 1;
  runways[0].secondaryNumber = 34, runways[0].secondarySide = 2;
  runways[0].endALat = R16L_LAT, runways[0].endALon = R16L_LON;
  runways[0].endBLat = R34R_LAT, runways[0].endBLon = R34R_LON;
  runways[1].primaryNumber = 16, runways[1].primarySide = 2;
  runways[1].secondaryNumber = 34, runways[1].secondarySide = 1;
  runways[1].endALat = R16R_LAT, runways[1].endALon = R16R_LON;
  runways[1].endBLat = R34L_LAT, runways[1].endBLon = R34L_LON;
  // Value-initialised, so the SID and STAR name lists that the loaders fill start out null.
  AirportRecord a = {};
  std::strcpy(a.head.ident, "KSEA");
  a.head.lat = 47.45, a.head.lon = -122.31;
  // The record keeps a pointer into the caller's array, which must outlive it.
  a.runways = runways;
  a.runwayCount = 2;
  return a;
}

// Procedure files by path as INI text, read as the private-profile call reads
// them: names without regard to case, the first section and key of a name
// win, values trimmed and cut to the buffer.
struct MemoryProcedureFiles {
  // Paths are looked up by exact, case-sensitive string, unlike section and key names.
  std::map<std::string, std::string> files;
  // Every call counts and logs its path, even a call whose path has no file.
  int reads = 0;
  std::vector<std::string> paths;
};
inline MemoryProcedureFiles& MemoryFiles() {
  // One instance shared by every test, reset by assigning a fresh value.
  static MemoryProcedureFiles memory;
  return memory;
}

inline std::string TrimmedText(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  // Leading spaces and tabs are dropped, and trailing ones plus CR, so "  k=v \r" gives "k=v".
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

inline bool SameProfileName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

inline void ReadMemoryProfile(const char* path, const char* section, const char* key, char* out, size_t bytes) {
  MemoryProcedureFiles& memory = MemoryFiles();
  ++memory.reads;
  memory.paths.push_back(path);
  // The absent text is written before any lookup, so each early return leaves it as the answer.
  CopyText(out, bytes, PROCEDURE_ABSENT_TEXT);
  auto file = memory.files.find(path);
  if (file == memory.files.end()) return;
  bool inSection = false, seenSection = false;
  size_t at = 0;
  const std::string& text = file->second;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = TrimmedText(text.substr(at, end - at));
    at = end + 1;
    if (!line.empty() && line[0] == '[') {
      // Any header after the matched section ends the search, so keys of a later section of the
      // same name are never read.
      if (inSection) return;
      // seenSection stops a second section of the same name from matching. A header without ']'
      // takes the rest of the line as its name, because npos - 1 is passed as the length.
      inSection = !seenSection && SameProfileName(line.substr(1, line.find(']') - 1), section);
      seenSection = seenSection || inSection;
      continue;
    }
    const size_t eq = line.find('=');
    // Lines outside the section, and lines with no '=', are skipped. The key is compared trimmed
    // and without regard to case, and the first match returns.
    if (inSection && eq != std::string::npos && SameProfileName(TrimmedText(line.substr(0, eq)), key)) {
      CopyText(out, bytes, TrimmedText(line.substr(eq + 1)).c_str());
      return;
    }
  }
}
