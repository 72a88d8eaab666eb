// Writes the five database files from the world tables (airports, runways,
// frequencies, navaids, fixes as plain CSV): world_to_database <csv folder> <out folder>.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "database/db_format.h"
#include "database/nav_records.h"
#include "engine/great_circle.h"
#include "tools/scenery_writer/csv_line.h"

namespace {

constexpr double EARTH_RADIUS_M = 6371000.0;
constexpr double FT_TO_M = 0.3048;

using Row = std::vector<std::string>;

std::vector<Row> ReadCsv(const std::string& path) {
  std::vector<Row> rows;
  std::ifstream in(path);
  std::string line;
  // Skips the header line; an unreadable or missing file makes getline fail at once, giving an
  // empty table with no error reported.
  std::getline(in, line);   // header
  while (std::getline(in, line))
    if (!line.empty()) rows.push_back(SplitCsv(line));
  return rows;
}

// Missing columns read as 0 or empty text, and atof also gives 0 for non-numeric fields, so short
// or malformed rows still go through.
double Num(const Row& r, size_t i) { return i < r.size() ? std::atof(r[i].c_str()) : 0.0; }
std::string Text(const Row& r, size_t i) { return i < r.size() ? r[i] : ""; }

std::FILE* Open(const std::string& folder, const char* name) {
  // Binary mode keeps the writers' line endings byte for byte on hosts that would otherwise
  // translate newlines.
  std::FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");   // the writers end lines in CR LF
  if (!f) std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name);
  return f;
}

// Runway end "04L": number 4, side 1.
void EndOf(const std::string& end, int32_t* number, int32_t* side) {
  *number = std::atoi(end.c_str());
  *side = 0;
  // The guard keeps back() off an empty string. Only the last character sets the side, so "04L"
  // gives 1 and "36" gives 0, while atoi reads just the leading digits.
  if (!end.empty()) {
    const char s = end.back();
    *side = s == 'L' ? 1 : s == 'R' ? 2 : s == 'C' ? 3 : 0;
  }
}

double DistanceM(double lat1, double lon1, double lat2, double lon2) {
  // The haversine distance: the coordinates are scaled by KERNEL_R3, and the central angle is
  // multiplied by the mean earth radius.
  const double p1 = lat1 / KERNEL_R3, p2 = lat2 / KERNEL_R3;
  const double dp = p2 - p1, dl = (lon2 - lon1) / KERNEL_R3;
  const double a = std::sin(dp / 2) * std::sin(dp / 2) +
                   std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2 * EARTH_RADIUS_M * std::asin(std::sqrt(a));
}

double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 / KERNEL_R3, p2 = lat2 / KERNEL_R3, dl = (lon2 - lon1) / KERNEL_R3;
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  double c = std::atan2(y, x) * KERNEL_R3;
  // atan2 gives values in (-180, 180], so negative courses are lifted into [0, 360); a course of
  // -90 becomes 270.
  return c < 0 ? c + 360.0 : c;
}

// Maps the frequency code to a COM_ type; any other code gives 0, which the airport loop treats as
// "write nothing".
int ComTypeOf(int code) {
  switch (code) {
    case 50: return COM_ATIS;
    case 51: return COM_UNIC;
    case 52: return COM_CLR;
    case 53: return COM_GRND;
    case 54: return COM_TWR;
    case 55: return COM_APR;
    case 56: return COM_DEP;
    default: return 0;
  }
}

// Range in nautical miles to class: 130 or more gives 3, 50 gives 2, 25 gives 1.
int VorClassOf(double rangeNm) { return rangeNm >= 130 ? 3 : rangeNm >= 40 ? 2 : 1; }

struct Counts {
  uint32_t ndb, vor, apt, wpt, sup;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: world_to_database <csv folder> <out folder>\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  const std::vector<Row> airports = ReadCsv(in + "/airports.csv");
  const std::vector<Row> runways = ReadCsv(in + "/runways.csv");
  const std::vector<Row> freqs = ReadCsv(in + "/frequencies.csv");
  const std::vector<Row> navaids = ReadCsv(in + "/navaids.csv");
  const std::vector<Row> fixes = ReadCsv(in + "/fixes.csv");

  // The pointers point into runways and freqs, which are const and never resized afterwards, so
  // they stay valid. The key is column 0 of each row.
  std::map<std::string, std::vector<const Row*>> runwaysOf, freqsOf;
  for (const Row& r : runways) runwaysOf[Text(r, 0)].push_back(&r);
  for (const Row& r : freqs) freqsOf[Text(r, 0)].push_back(&r);
  // Filled only in the navaid pass, so that pass must run before the airport pass for runway ends
  // to find their localizer.
  std::map<std::string, std::string> ilsOfEnd;   // "airport runway" -> localizer ident

  std::FILE* ndbFile = Open(out, "NVD_NDB.DAT");
  std::FILE* vorFile = Open(out, "NVD_VOR.DAT");
  std::FILE* aptFile = Open(out, "NVD_APT.DAT");
  std::FILE* wptFile = Open(out, "NVD_WPT.DAT");
  std::FILE* supFile = Open(out, "NVD_SUP.DAT");
  if (!ndbFile || !vorFile || !aptFile || !wptFile || !supFile) return 1;
  Counts counts = {};

  // Column 7 holds the ident and column 8 the rest of the text. Code 2 writes an NDB line, code 3
  // a VOR line, and codes 4 and 5 an ILS line; any other code is ignored.
  for (const Row& r : navaids) {
    const int code = static_cast<int>(Num(r, 0));
    const std::string ident = Text(r, 7), rest = Text(r, 8);
    if (code == 2) {
      NdbRecord ndb = {};
      CopyText(ndb.head.ident, sizeof ndb.head.ident, ident.c_str());
      ndb.head.lat = Num(r, 1);
      ndb.head.lon = Num(r, 2);
      CopyText(ndb.region, sizeof ndb.region, "0");
      CopyText(ndb.airport, sizeof ndb.airport, "0");
      // Multiplies the frequency column by 1000 and truncates, so 350 becomes 350000.
      ndb.freqHz = static_cast<int32_t>(Num(r, 4) * 1000);
      CopyText(ndb.name, sizeof ndb.name, rest.c_str());
      WriteNdbLine(ndbFile, ndb, 1);
      ++counts.ndb;
    } else if (code == 3 || code == 4 || code == 5) {
      VorRecord vor = {};
      CopyText(vor.head.ident, sizeof vor.head.ident, ident.c_str());
      vor.head.lat = Num(r, 1);
      vor.head.lon = Num(r, 2);
      // lround rather than truncation: 113.9 × 10000 can come out just below 1139000 in floating
      // point.
      vor.freqHz = static_cast<int32_t>(std::lround(Num(r, 4) * 10000));
      CopyText(vor.region, sizeof vor.region, "0");
      if (code == 3) {
        vor.vorClass = VorClassOf(Num(r, 5));
        CopyText(vor.airport, sizeof vor.airport, "0");
        CopyText(vor.name, sizeof vor.name, rest.c_str());
        vor.hasDme = rest.find("DME") != std::string::npos || rest.find("TAC") != std::string::npos;
        vor.magVar = -Num(r, 6);
        WriteVorLine(vorFile, vor, Num(r, 3) * FT_TO_M);
      } else {
        // The airport is the text before the first space (all of it if there is no space), and the
        // end is the text between the first and second spaces. For example, "KJFK 04L ILS" gives
        // "KJFK" and "04L".
        const std::string airport = rest.substr(0, rest.find(' '));
        const size_t at = rest.find(' ');
        const std::string end = at == std::string::npos ? "" : rest.substr(at + 1, rest.find(' ', at + 1) - at - 1);
        // Lines whose airport is shorter than 2 or longer than IDENT_MAX_CHARS are dropped before
        // writing and are not counted.
        if (airport.size() < 2 || airport.size() > IDENT_MAX_CHARS) continue;
        CopyText(vor.airport, sizeof vor.airport, airport.c_str());
        WriteIlsLine(vorFile, vor, Num(r, 3) * FT_TO_M);
        // The key has the same "airport end" form as the lookups in the runway loop, so a match
        // needs identical end text.
        ilsOfEnd[airport + " " + end] = ident;
      }
      ++counts.vor;
    }
  }

  for (const Row& r : airports) {
    const std::string ident = Text(r, 0);
    // Airports with an empty or over-long ident are skipped and not counted.
    if (ident.empty() || ident.size() > IDENT_MAX_CHARS) continue;
    AirportRecord apt = {};
    CopyText(apt.head.ident, sizeof apt.head.ident, ident.c_str());
    apt.head.lat = Num(r, 3);
    apt.head.lon = Num(r, 4);
    apt.elevationM = Num(r, 5) * FT_TO_M;
    CopyText(apt.name, sizeof apt.name, Text(r, 2).c_str());
    // The airport line comes first, then its runway and com items, then WriteFacilitiesEnd with
    // the item totals.
    WriteAirportLine(aptFile, apt, 0.0);
    int rnw = 0, com = 0;
    for (const Row* rw : runwaysOf[ident]) {
      const Row& w = *rw;
      const double lat1 = Num(w, 4), lon1 = Num(w, 5), lat2 = Num(w, 7), lon2 = Num(w, 8);
      RunwayItem item = {};
      const int surface = static_cast<int>(Num(w, 2));
      // Surface codes 1 and 2 become "HRD"; every other code, including a missing one (0), becomes
      // "SFT".
      CopyText(item.surface, sizeof item.surface, surface == 1 || surface == 2 ? "HRD" : "SFT");
      // The centre is the plain average of the two end coordinates.
      item.centreLat = (lat1 + lat2) / 2;
      item.centreLon = (lon1 + lon2) / 2;
      EndOf(Text(w, 3), &item.primaryNumber, &item.primarySide);
      EndOf(Text(w, 6), &item.secondaryNumber, &item.secondarySide);
      item.lengthM = DistanceM(lat1, lon1, lat2, lon2);
      item.widthM = Num(w, 1);
      item.headingDeg = CourseDeg(lat1, lon1, lat2, lon2);
      const auto pi = ilsOfEnd.find(ident + " " + Text(w, 3));
      const auto si = ilsOfEnd.find(ident + " " + Text(w, 6));
      CopyText(item.primaryIls, sizeof item.primaryIls, pi == ilsOfEnd.end() ? "0" : pi->second.c_str());
      CopyText(item.secondaryIls, sizeof item.secondaryIls, si == ilsOfEnd.end() ? "0" : si->second.c_str());
      // Runway items are numbered 1, 2, … per airport; the final rnw is the total passed to
      // WriteFacilitiesEnd.
      WriteRunwayItem(aptFile, ++rnw, item);
    }
    for (const Row* fr : freqsOf[ident]) {
      ComRecord c = {};
      c.comType = ComTypeOf(static_cast<int>(Num(*fr, 1)));
      // MHz to Hz, rounded: 118.7 gives 118700000.
      c.freqHz = static_cast<int32_t>(std::lround(Num(*fr, 2) * 1e6));
      // Unknown types are skipped without using up a number, so com numbering stays consecutive.
      if (c.comType) WriteComItem(aptFile, ++com, c);
    }
    WriteFacilitiesEnd(aptFile, rnw, com);
    ++counts.apt;
  }

  for (const Row& r : fixes) {
    WaypointRecord w = {};
    const std::string ident = Text(r, 0);
    if (ident.empty() || ident.size() > IDENT_MAX_CHARS) continue;
    CopyText(w.head.ident, sizeof w.head.ident, ident.c_str());
    w.head.lat = Num(r, 1);
    w.head.lon = Num(r, 2);
    CopyText(w.region, sizeof w.region, "0");
    CopyText(w.airport, sizeof w.airport, "0");
    w.type = 1;
    WriteWaypointLine(wptFile, w);
    ++counts.wpt;
  }

  // Each file's count line is written after all its records. counts.sup is never raised, so its
  // file gets a count of 0.
  WriteCountLine(ndbFile, counts.ndb);
  WriteCountLine(vorFile, counts.vor);
  WriteCountLine(aptFile, counts.apt);
  WriteCountLine(wptFile, counts.wpt);
  WriteCountLine(supFile, counts.sup);
  bool closed = true;
  // CloseWrittenFile is called before the && so that every file is still closed after an earlier
  // one fails.
  for (std::FILE* f : {ndbFile, vorFile, aptFile, wptFile, supFile}) closed = CloseWrittenFile(f) && closed;
  if (!closed) {
    std::fprintf(stderr, "world_to_database: a database file could not be written whole\n");
    return 1;
  }
  std::printf("written: %u NDB, %u VOR and ILS lines, %u airports, %u waypoints, %u supplementary\n",
              counts.ndb, counts.vor, counts.apt, counts.wpt, counts.sup);
  return 0;
}
