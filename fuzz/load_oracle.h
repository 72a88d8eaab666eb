// What a load of the database files must keep, worked out apart from the
// loader: each file's text cut into lines here, every line judged by the
// one-line readers, airport lines paired by their kind, and the records held
// to the room the count line gives, a damaged line taking none of it. The
// loaded records must be exactly these.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "database/db_file_reading.h"
#include "database/db_format.h"
#include "fuzz/fuzz_support.h"

// A record as the oracle compares it: identifier and position.
using OracleRecord = std::tuple<std::string, double, double>;

inline OracleRecord OracleRecordOf(const PointRecord& p) {
  return OracleRecord(std::string(p.ident, strnlen(p.ident, sizeof p.ident)), p.lat, p.lon);
}

// The lines of a text, each without its '\n'; a last line without one counts.
inline std::vector<std::string> OracleLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

inline bool OracleHexCount(const std::string& line) {
  if (line.size() != 8) return false;
  for (char c : line)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The count of the file's last line (one CR LF, CR or LF after it allowed),
// never more than the file's bytes; false when that line is no count.
inline bool OracleCount(const std::string& text, uint32_t* count) {
  std::string t = text;
  if (!t.empty() && t.back() == '\n') t.pop_back();
  if (!t.empty() && t.back() == '\r') t.pop_back();
  const size_t cut = t.rfind('\n');
  const std::string last = cut == std::string::npos ? t : t.substr(cut + 1);
  if (!OracleHexCount(last)) return false;
  const unsigned long value = std::stoul(last, nullptr, 16);
  *count = static_cast<uint32_t>(std::min<unsigned long>(value, text.size()));
  return true;
}

// One line as the loader takes it: one CR dropped; sound when it fits the
// buffer with its terminator and holds no NUL byte.
struct OracleLine {
  std::string text;
  bool sound;
};
inline OracleLine OracleLineOf(std::string line, size_t bufferBytes) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const bool sound = line.size() < bufferBytes && line.find('\0') == std::string::npos;
  return OracleLine{line, sound};
}

// The record lines of a file: from its start up to the first sound count line.
inline std::vector<OracleLine> OracleRecordLines(const std::string& text, size_t bufferBytes) {
  std::vector<OracleLine> out;
  for (const std::string& raw : OracleLines(text)) {
    OracleLine line = OracleLineOf(raw, bufferBytes);
    if (line.sound && OracleHexCount(line.text)) break;
    out.push_back(line);
  }
  return out;
}

// Records the count line leaves room for: its number, at most the lines
// before it (pairs of lines for airports); every line without a count line.
inline uint32_t OracleRoom(const std::string& text, uint32_t linesPerRecord) {
  uint32_t count = 0;
  const bool hasCount = OracleCount(text, &count);
  const uint32_t lines = static_cast<uint32_t>(OracleLines(text).size());
  const uint32_t fits = (hasCount && lines > 0 ? lines - 1 : lines) / linesPerRecord;
  return hasCount ? std::min(count, fits) : fits;
}

inline bool OracleHasItem(const std::string& line, const char* key) {
  char value[8];
  return ParseBracketField(line.c_str(), key, FIELD_TEXT, value, sizeof value, '[', ']') != FIELD_ABSENT;
}

// What a one-line reader makes of a line: damage, a record kept, or a line
// the count counts that keeps no record (an ILS line).
enum OracleTake { ORACLE_DAMAGED, ORACLE_KEPT, ORACLE_COUNTED };

// NDB, VOR, waypoint and supplementary files: the record lines up to the
// count line, the first `room` of them that are no damage taken.
template <typename Judge>
std::vector<OracleRecord> OracleOneLineFile(const std::string& text, Judge judge) {
  std::vector<OracleRecord> out;
  const uint32_t room = OracleRoom(text, 1);
  uint32_t taken = 0;
  for (const OracleLine& line : OracleRecordLines(text, DB_LINE_BYTES)) {
    if (taken == room) break;
    PointRecord p = {};
    const OracleTake take = line.sound ? judge(line.text.c_str(), &p) : ORACLE_DAMAGED;
    if (take == ORACLE_DAMAGED) continue;
    ++taken;
    if (take == ORACLE_KEPT) out.push_back(OracleRecordOf(p));
  }
  return out;
}

// Airports: an airport line (an ICAO_ID item, no RNWS item) makes a record
// with the facilities line (RNWS, no ICAO_ID) right after it; any other line
// between them costs that airport only.
inline std::vector<OracleRecord> OracleAirports(const std::string& text) {
  std::vector<OracleRecord> out;
  const uint32_t room = OracleRoom(text, 2);
  const std::vector<OracleLine> lines = OracleRecordLines(text, DB_AIRPORT_LINE_BYTES);
  enum { OTHER, HEAD, FACILITIES };
  auto kindOf = [](const OracleLine& l) {
    if (!l.sound) return OTHER;
    const bool ident = OracleHasItem(l.text, "ICAO_ID="), counts = OracleHasItem(l.text, "RNWS=");
    return ident && !counts ? HEAD : counts && !ident ? FACILITIES : OTHER;
  };
  for (size_t i = 0; i < lines.size() && out.size() < room; ++i) {
    if (kindOf(lines[i]) != HEAD) continue;
    if (i + 1 == lines.size() || kindOf(lines[i + 1]) != FACILITIES) continue;
    AirportRecord airport = {};
    if (ParseAirportLine(lines[i].text.c_str(), &airport)) out.push_back(OracleRecordOf(airport.head));
    ++i;   // the facilities line belongs to this airport line, sound or not
  }
  return out;
}

// isec.txt: every line that is no comment and not blank, no count line.
inline std::vector<OracleRecord> OracleIsec(const std::string& text) {
  std::vector<OracleRecord> out;
  for (const std::string& raw : OracleLines(text)) {
    const OracleLine line = OracleLineOf(raw, DB_LINE_BYTES);
    const size_t first = line.text.find_first_not_of(" \t");
    const bool blank = first == std::string::npos || line.text[first] == '\r';
    if (line.sound && (line.text[0] == ';' || blank)) continue;
    WaypointRecord w = {};
    if (line.sound && ParseIsecLine(line.text.c_str(), &w)) out.push_back(OracleRecordOf(w.head));
  }
  return out;
}

template <typename Record>
std::vector<OracleRecord> OracleLoaded(const Record* records, int32_t count) {
  std::vector<OracleRecord> out;
  for (int32_t i = 0; records && i < count; ++i) out.push_back(OracleRecordOf(records[i].head));
  return out;
}

inline void OracleExpectSame(std::vector<OracleRecord> expected, std::vector<OracleRecord> loaded) {
  std::sort(expected.begin(), expected.end());
  std::sort(loaded.begin(), loaded.end());
  FUZZ_ASSERT(loaded.size() == expected.size());
  FUZZ_ASSERT(loaded == expected);
}

// Holds navDatabase, just loaded from these texts, against the oracle.
inline void CheckLoadAgainstLines(const std::string (&files)[DB_FILE_COUNT], const std::string& isec,
                                  bool extIntDb) {
  const NavDatabase& db = navDatabase;
  auto ndb = [](const char* l, PointRecord* p) {
    NdbRecord r;
    if (!ParseNdbLine(l, &r)) return ORACLE_DAMAGED;
    *p = r.head;
    return ORACLE_KEPT;
  };
  auto vor = [](const char* l, PointRecord* p) {
    VorRecord r;
    const VorLineKind kind = ParseVorLine(l, &r);
    if (kind == VOR_LINE_BAD) return ORACLE_DAMAGED;
    *p = r.head;
    return kind == VOR_LINE_VOR ? ORACLE_KEPT : ORACLE_COUNTED;
  };
  auto waypoint = [](const char* l, PointRecord* p) {
    WaypointRecord r;
    if (!ParseWaypointLine(l, &r)) return ORACLE_DAMAGED;
    *p = r.head;
    return ORACLE_KEPT;
  };
  OracleExpectSame(OracleOneLineFile(files[DB_FILE_NDB], ndb), OracleLoaded(db.ndbs, db.ndbCount));
  OracleExpectSame(OracleOneLineFile(files[DB_FILE_VOR], vor), OracleLoaded(db.vors, db.vorCount));
  OracleExpectSame(OracleAirports(files[DB_FILE_APT]), OracleLoaded(db.airports, db.airportCount));
  OracleExpectSame(extIntDb ? OracleIsec(isec) : OracleOneLineFile(files[DB_FILE_WPT], waypoint),
                   OracleLoaded(db.intersections, db.intersectionCount));
  OracleExpectSame(OracleOneLineFile(files[DB_FILE_SUP], waypoint),
                   OracleLoaded(db.supWaypoints, db.supCount));
}
