// The stored files' formats, read line by line: the private-profile files as
// sections of keys, the database files as record lines above a count line.
#include "standins/simulator/stored_file_rules.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int PLAN_COUNT = 26;       // FPL.0 .. FPL.25
// A plan's PointsCount may be from 0 to this, and each Point.N below the count must then be
// present.
constexpr int PLAN_MAX_POINTS = 30;
// User waypoint keys run from Point.0 to Point.249.
constexpr int USER_SLOTS = 250;
// TYPE in plans and USRTYPE in user waypoints must be 0 to 4.
constexpr int WAYPOINT_TYPES = 5;

// Each fault is followed by a line feed, so an empty text means well formed and callers can search
// the text for a fault's words.
struct Faults {
  std::string text;
  void Add(const std::string& fault) { text += fault + "\n"; }
};

// The lines of a file. The database files end each line with CR LF; the
// private-profile files, which people edit too, with CR LF or LF. Any other
// CR or LF, or a last line without its line end, is a fault.
std::vector<std::string> Lines(const std::string& text, bool lineFeedAlone, Faults& faults) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t feed = text.find('\n', start);
    // Text that does not end in a line feed keeps its tail as a last line and adds a fault; an
    // empty text gives no lines and no fault.
    if (feed == std::string::npos) {
      faults.Add("the last line has no line end");
      lines.push_back(text.substr(start));
      break;
    }
    const bool pair = feed > start && text[feed - 1] == '\r';
    std::string line = text.substr(start, feed - start - (pair ? 1 : 0));
    if ((!pair && !lineFeedAlone) || line.find('\r') != std::string::npos)
      faults.Add("line " + std::to_string(lines.size() + 1) + ": a line end other than CR LF");
    lines.push_back(line);
    start = feed + 1;
  }
  return lines;
}

// A whole number written as "%d" (no sign, no leading zero), in low..high.
bool WholeNumber(const std::string& text, int low, int high, int* out) {
  // At most nine digits keeps atoi within int. A leading zero is refused except in "0" itself, so
  // "07" fails while "0" and "7" pass.
  if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return false;
  for (char c : text)
    if (!isdigit(static_cast<unsigned char>(c))) return false;
  *out = atoi(text.c_str());
  return *out >= low && *out <= high;
}

// A number written as "%f": an optional minus, digits, a point, six digits; within limit.
bool SixDecimals(const std::string& text, double limit) {
  // i skips a leading minus, and point == i refuses a number with no digit before the point.
  // Example: "-122.312320" has its point at 4 and six digits after it, so it passes with limit
  // 180; "90.500000" fails with limit 90.
  size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  const size_t point = text.find('.');
  if (point == std::string::npos || point == i || text.size() - point - 1 != 6) return false;
  // Every character after the sign, except the first point, must be a digit, so a second point or
  // a second minus fails.
  for (size_t k = i; k < text.size(); ++k)
    if (k != point && !isdigit(static_cast<unsigned char>(text[k]))) return false;
  const double value = atof(text.c_str());
  return value >= -limit && value <= limit;
}

// Items "KEY=[value]" one after another, separated by single blanks, with
// exactly the keys given in that order; their values in out.
bool Items(const std::string& line, const std::vector<std::string>& keys, std::vector<std::string>* out) {
  // at walks the line. Each key must start exactly where the previous item's ']' ended, after one
  // blank for every key but the first.
  size_t at = 0;
  out->clear();
  for (size_t k = 0; k < keys.size(); ++k) {
    if (k > 0 && (at >= line.size() || line[at++] != ' ')) return false;
    const std::string head = keys[k] + "=[";
    if (line.compare(at, head.size(), head) != 0) return false;
    // A value runs to the first ']', so a value cannot hold one; the brackets are not kept in out.
    const size_t close = line.find(']', at + head.size());
    if (close == std::string::npos) return false;
    out->push_back(line.substr(at + head.size(), close - at - head.size()));
    at = close + 1;
  }
  // Text after the last item fails the whole line. Example: "TYPE=[2] ICAO_ID=[KSEA]
  // Lat=[47.450188]" against four keys runs out of line at the fourth separator and answers false.
  return at == line.size();
}

// A private-profile file: sections of key=value lines, blank lines between.
struct Profile {
  std::vector<std::string> order;                               // section names as they come
  // Keys are kept in a map, so later checks walk them in key order rather than as written; order
  // lists a repeated section twice.
  std::map<std::string, std::map<std::string, std::string>> sections;
};

Profile ReadProfile(const std::vector<std::string>& lines, bool commentsAllowed, Faults& faults) {
  Profile profile;
  std::string section;
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    // Blank lines are skipped everywhere; lines starting with ';' are skipped only when comments
    // are allowed, as for zeltar.cnf.
    if (line.empty() || (commentsAllowed && line[0] == ';')) continue;
    if (line[0] == '[') {
      // A section line needs at least one character between its brackets, so "[]" is refused.
      if (line.back() != ']' || line.size() < 3) {
        faults.Add(where + "a section line without its name in brackets: " + line);
        continue;
      }
      section = line.substr(1, line.size() - 2);
      // A repeated section is a fault, yet its keys still merge into the same map as the first
      // one's.
      if (profile.sections.count(section)) faults.Add(where + "section [" + section + "] a second time");
      profile.order.push_back(section);
      // This creates the section's map even when no key follows, so a section without keys still
      // gets checked by the callers.
      profile.sections[section];
      inSection = true;
      continue;
    }
    // The key ends at the first '='. The value keeps any later '=', so "Point.0=TYPE=[2] ..."
    // gives key "Point.0" and value "TYPE=[2] ...".
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      faults.Add(where + "neither a section nor a key: " + line);
      continue;
    }
    if (!inSection) {
      faults.Add(where + "a key before any section: " + line);
      continue;
    }
    const std::string key = line.substr(0, equals);
    auto& keys = profile.sections[section];
    // A repeated key is a fault, and its later value replaces the earlier one.
    if (keys.count(key)) faults.Add(where + "key " + key + " a second time in [" + section + "]");
    keys[key] = line.substr(equals + 1);
  }
  return profile;
}

// "Point.N" with N written as "%d" in 0..high.
bool PointKey(const std::string& key, int high, int* n) {
  // A key shorter than "Point." fails the compare before substr runs. Example: "Point.250" with
  // high 249 fails.
  return key.compare(0, 6, "Point.") == 0 && WholeNumber(key.substr(6), 0, high, n);
}

void PlanFaults(const std::vector<std::string>& lines, Faults& faults) {
  const Profile profile = ReadProfile(lines, false, faults);
  for (const std::string& name : profile.order) {
    int plan = 0;
    // Section names must run from FPL.0 to FPL.25 with no leading zero; any other section is a
    // fault and its keys go unchecked.
    if (name.compare(0, 4, "FPL.") != 0 || !WholeNumber(name.substr(4), 0, PLAN_COUNT - 1, &plan)) {
      faults.Add("[" + name + "]: not a plan's section");
      continue;
    }
    const auto& keys = profile.sections.at(name);
    int count = -1;
    for (const auto& [key, value] : keys) {
      int n = 0;
      if (key == "PointsCount") {
        if (!WholeNumber(value, 0, PLAN_MAX_POINTS, &count)) faults.Add("[" + name + "] PointsCount=" + value);
      } else if (!PointKey(key, 1 << 20, &n)) {
        faults.Add("[" + name + "]: key " + key);
      } else {
        std::vector<std::string> items;
        int type = 0;
        // The || order makes Items succeed before items[0..3] are read. Each point needs a type
        // from 0 to 4, a non-empty identifier, and a latitude and longitude in "%f" form within 90
        // and 180.
        if (!Items(value, {"TYPE", "ICAO_ID", "Lat", "Lon"}, &items) ||
            !WholeNumber(items[0], 0, WAYPOINT_TYPES - 1, &type) || items[1].empty() ||
            !SixDecimals(items[2], 90) || !SixDecimals(items[3], 180))
          faults.Add("[" + name + "] " + key + "=" + value);
      }
    }
    // A PointsCount key with a bad value already has its own fault above, so "no PointsCount" is
    // given only to a plan that lacks the key.
    if (count < 0 && !keys.count("PointsCount")) faults.Add("[" + name + "]: no PointsCount");
    // Each Point.0 up to the count less one must be present. Example: Point.1 alone with
    // PointsCount=2 reports "no Point.0".
    for (int n = 0; n < count; ++n)
      if (!keys.count("Point." + std::to_string(n))) faults.Add("[" + name + "]: no Point." + std::to_string(n));
  }
}

void UserFaults(const std::vector<std::string>& lines, Faults& faults) {
  const Profile profile = ReadProfile(lines, false, faults);
  for (const std::string& name : profile.order) {
    // Only the "User Points" section is known; any other section is a fault and its keys go
    // unchecked.
    if (name != "User Points") {
      faults.Add("[" + name + "]: not the user waypoints' section");
      continue;
    }
    for (const auto& [key, value] : profile.sections.at(name)) {
      int n = 0;
      std::vector<std::string> items;
      int type = 0;
      // A slot is Point.0 to Point.249, and its value is either NULL for a cleared slot or the
      // four items. Unlike plans, no count is needed.
      if (!PointKey(key, USER_SLOTS - 1, &n)) faults.Add("[" + name + "]: key " + key);
      else if (value != "NULL" && (!Items(value, {"Lat", "Lon", "ICAO_ID", "USRTYPE"}, &items) ||
                                   !SixDecimals(items[0], 90) || !SixDecimals(items[1], 180) ||
                                   items[2].empty() || !WholeNumber(items[3], 0, WAYPOINT_TYPES - 1, &type)))
        faults.Add("[" + name + "] " + key + "=" + value);
    }
  }
}

// Record lines, then the count line: eight hexadecimal digits, the number of
// records (each a line that starts "Lon=["; an airport's is followed by its
// runway and frequency line).
// name in lower case.
void DatabaseFaults(const std::string& name, const std::vector<std::string>& lines, Faults& faults) {
  // An empty file has no count line, and no record is checked.
  if (lines.empty()) {
    faults.Add("no count line");
    return;
  }
  // The last line must be exactly eight hex digits; otherwise no record is checked, and the fault
  // quotes at most the line's first 40 characters.
  const std::string& countLine = lines.back();
  bool hex = countLine.size() == 8;
  for (char c : countLine) hex = hex && isxdigit(static_cast<unsigned char>(c));
  if (!hex) {
    faults.Add("the last line is no count line: " + countLine.substr(0, 40));
    return;
  }
  // Only in nvd_apt.dat must each record be followed by an RNW or COM line.
  const bool airports = name == "nvd_apt.dat";
  unsigned long records = 0;
  bool facilitiesDue = false;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    // A "Lon=[" line counts as a record unless an airport is still waiting for its facilities
    // line. An RNW or COM line is accepted only right after an airport record, so a second
    // facilities line, or one in another database file, is a fault.
    const bool record = line.compare(0, 5, "Lon=[") == 0;
    const bool facilities = line.compare(0, 3, "RNW") == 0 || line.compare(0, 3, "COM") == 0;
    if (record && !facilitiesDue) {
      ++records;
      facilitiesDue = airports;
    } else if (facilities && facilitiesDue) {
      facilitiesDue = false;
    } else {
      faults.Add("line " + std::to_string(i + 1) + ": not a record line in its place: " + line.substr(0, 40));
    }
  }
  if (facilitiesDue) faults.Add("the last airport has no runway and frequency line");
  // Eight hex digits fit in unsigned long, so base 16 reads them exactly. Example: "0000000A" is
  // 10 and must equal the number of record lines.
  const unsigned long count = strtoul(countLine.c_str(), nullptr, 16);
  if (count != records)
    faults.Add("count line " + countLine + " over " + std::to_string(records) + " record(s)");
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string StoredFileFaults(const std::string& name, const std::string& text) {
  Faults faults;
  // Names match in any letter case, and a database file is any name starting with "nvd_" and
  // ending with ".dat".
  const std::string lower = Lower(name);
  const bool database = lower.compare(0, 4, "nvd_") == 0 && EndsWith(lower, ".dat");
  // A name of no stored kind has no rules and gives no faults, whatever its text.
  if (lower != "fpls.dat" && lower != "users.dat" && lower != "zeltar.cnf" && !database) return "";
  // Database files need CR LF on every line, while the profile files also accept LF alone.
  const std::vector<std::string> lines = Lines(text, !database, faults);
  if (lower == "fpls.dat") PlanFaults(lines, faults);
  else if (lower == "users.dat") UserFaults(lines, faults);
  else if (lower == "zeltar.cnf") ReadProfile(lines, true, faults);
  else DatabaseFaults(lower, lines, faults);
  return faults.text;
}

bool IsAsideName(const std::string& name) {
  const std::string lower = Lower(name);
  // Only the endings are checked, so "newton.dat" is not an aside name even though it starts with
  // "new".
  return (!lower.empty() && lower[0] == '~') || EndsWith(lower, ".new") || EndsWith(lower, ".old") ||
         EndsWith(lower, ".tmp");
}
