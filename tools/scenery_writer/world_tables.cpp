// Reading the reference data's CSV tables into scenery tables.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/scenery_writer/csv_line.h"
#include "tools/scenery_writer/world_tables.h"

namespace SceneryWriter {
namespace {

constexpr double FT_TO_M = 0.3048;
constexpr double EARTH_RADIUS_M = 6371000.0;
constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;

// Rows are appended to rows, after the header line has been skipped. Rows with fewer than columns
// fields are dropped, so callers can index up to columns-1 without checking. A file that cannot be
// opened sets error and returns false.
bool ReadCsv(const std::string& path, size_t columns, std::vector<std::vector<std::string>>* rows,
             std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    std::vector<std::string> f = SplitCsv(line);
    if (f.size() >= columns) rows->push_back(f);
  }
  return true;
}

// atof gives 0 for empty or non-numeric text.
double Num(const std::string& s) { return std::atof(s.c_str()); }

// Accepts 1 to 5 upper-case letters or digits: "KJFK" passes, while "kjfk" and "ABCDEF" do not.
bool UsableIdent(const std::string& s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Scenery surface code of the data's surface: hard ones on codes the conversion calls hard.
int SurfaceCode(int surface) {
  // Any surface code not listed maps to 7.
  switch (surface) {
    case 1: return 4;    // asphalt
    case 2: return 0;    // concrete
    case 3: return 1;    // turf
    case 4: return 5;    // dirt
    case 5: return 6;    // gravel
    case 13: return 2;   // water
    case 14: return 8;   // snow or ice
    default: return 7;
  }
}

// "09L" -> 9 and 1; "27" -> 27 and 0; "H1" -> 0 and 0.
void RunwayEnd(const std::string& end, int* number, int* designator) {
  *number = std::atoi(end.c_str());
  *designator = 0;
  // atoi stops at the first non-digit. An empty end gives 0 and 0, because ' ' matches no
  // designator letter.
  const char last = end.empty() ? ' ' : end.back();
  if (last == 'L') *designator = 1;
  if (last == 'R') *designator = 2;
  if (last == 'C') *designator = 3;
}

double DistanceM(double lat1, double lon1, double lat2, double lon2) {
  // Uses the haversine formula on a sphere of radius 6371 km, where one degree of latitude comes
  // to about 111195 m.
  const double a = std::sin((lat2 - lat1) * DEG_TO_RAD / 2), b = std::sin((lon2 - lon1) * DEG_TO_RAD / 2);
  const double h = a * a + std::cos(lat1 * DEG_TO_RAD) * std::cos(lat2 * DEG_TO_RAD) * b * b;
  return 2 * EARTH_RADIUS_M * std::asin(std::sqrt(h));
}

double BearingDeg(double lat1, double lon1, double lat2, double lon2) {
  const double dl = (lon2 - lon1) * DEG_TO_RAD;
  const double y = std::sin(dl) * std::cos(lat2 * DEG_TO_RAD);
  const double x = std::cos(lat1 * DEG_TO_RAD) * std::sin(lat2 * DEG_TO_RAD) -
                   std::sin(lat1 * DEG_TO_RAD) * std::cos(lat2 * DEG_TO_RAD) * std::cos(dl);
  // atan2 returns -180..180, which is shifted into 0..360, so due west is 270.
  const double deg = std::atan2(y, x) / DEG_TO_RAD;
  return deg < 0 ? deg + 360 : deg;
}

// Codes outside 50..56 give 0, and AddFrequencies skips those.
int ComTypeOf(int code) {
  switch (code) {
    case 50: return 1;   // ATIS
    case 51: return 3;   // unicom
    case 52: return 7;   // clearance
    case 53: return 5;   // ground
    case 54: return 6;   // tower
    case 55: return 8;   // approach
    case 56: return 9;   // departure
    default: return 0;
  }
}

// Rounds to the nearest 10 kHz: "118.3" becomes 11830 and then 118300000 Hz.
uint32_t MhzToHz(const std::string& mhz) { return static_cast<uint32_t>(std::llround(Num(mhz) * 100.0)) * 10000u; }

// Stored variation is west positive over 0..360.
float StoredVariation(double eastDeg) {
  // 5 east becomes 355, 3 west (-3) becomes 3, and 0 stays 0.
  double west = -eastDeg;
  if (west < 0) west += 360.0;
  return static_cast<float>(west);
}

void AddAirports(const std::vector<std::vector<std::string>>& rows, World* w,
                 std::map<std::string, size_t>* index) {
  for (const auto& r : rows) {
    // Rows with an unusable ident are skipped. An empty name is replaced by the ident, so every
    // airport read here gets a name-list entry. A repeated ident points the index at the later
    // row, while both airports are kept.
    if (!UsableIdent(r[0])) continue;
    Airport a;
    a.ident = r[0];
    a.name = r[2].empty() ? r[0] : r[2];
    a.latDeg = Num(r[3]);
    a.lonDeg = Num(r[4]);
    a.elevationM = Num(r[5]) * FT_TO_M;
    (*index)[a.ident] = w->airports.size();
    w->airports.push_back(a);
  }
}

void AddRunways(const std::vector<std::vector<std::string>>& rows, World* w,
                const std::map<std::string, size_t>& index) {
  // Runways of unknown airports are skipped. Column 1 is the width, 2 the surface, 3..5 the first
  // end (name, lat, lon) and 6..8 the second end.
  for (const auto& r : rows) {
    const auto at = index.find(r[0]);
    if (at == index.end()) continue;
    Facility f;
    Runway& rw = f.runway;
    const double lat1 = Num(r[4]), lon1 = Num(r[5]), lat2 = Num(r[7]), lon2 = Num(r[8]);
    rw.surface = SurfaceCode(std::atoi(r[2].c_str()));
    RunwayEnd(r[3], &rw.primaryNumber, &rw.primaryDesignator);
    RunwayEnd(r[6], &rw.secondaryNumber, &rw.secondaryDesignator);
    // The centre is the plain average of the two ends. The length is the great-circle distance,
    // and the heading is the bearing from the first end to the second.
    rw.latDeg = (lat1 + lat2) / 2;
    rw.lonDeg = (lon1 + lon2) / 2;
    rw.lengthM = static_cast<float>(DistanceM(lat1, lon1, lat2, lon2));
    rw.widthM = static_cast<float>(Num(r[1]));
    rw.headingDeg = static_cast<float>(BearingDeg(lat1, lon1, lat2, lon2));
    rw.primaryIls = r[3];    // runway end names until the ILS are attached
    rw.secondaryIls = r[6];
    w->airports[at->second].facilities.push_back(f);
  }
}

void AddFrequencies(const std::vector<std::vector<std::string>>& rows, World* w,
                    const std::map<std::string, size_t>& index) {
  for (const auto& r : rows) {
    const auto at = index.find(r[0]);
    const int type = ComTypeOf(std::atoi(r[1].c_str()));
    // Rows for unknown airports or unmapped codes are skipped.
    if (at == index.end() || type == 0) continue;
    Facility f;
    f.isRunway = false;
    f.com.type = type;
    f.com.freqHz = MhzToHz(r[2]);
    w->airports[at->second].facilities.push_back(f);
  }
}

// The ILS idents on the runway ends they serve; every other end gets none.
void AttachIls(World* w) {
  // Keys are (airport, runway end name); a later ILS for the same end overwrites an earlier one.
  // This must run after AddRunways and AddNavaids, which put the end names in place. Clearing ILS
  // names afterwards leaves their records without name sub-records.
  std::map<std::pair<std::string, std::string>, std::string> ilsOfEnd;
  for (const Navaid& v : w->vors)
    if (v.type == 4 && !v.names.empty()) ilsOfEnd[{v.airport, v.names[0]}] = v.ident;
  for (Airport& a : w->airports) {
    for (Facility& f : a.facilities) {
      if (!f.isRunway) continue;
      const auto p = ilsOfEnd.find({a.ident, f.runway.primaryIls});
      const auto s = ilsOfEnd.find({a.ident, f.runway.secondaryIls});
      f.runway.primaryIls = p == ilsOfEnd.end() ? "" : p->second;
      f.runway.secondaryIls = s == ilsOfEnd.end() ? "" : s->second;
    }
  }
  for (Navaid& v : w->vors)
    if (v.type == 4) v.names.clear();
}

// Ranges of 25 give 1, 30 give 2 and 130 give 3.
int VorClass(double rangeNm) { return rangeNm <= 25 ? 1 : rangeNm <= 40 ? 2 : 3; }

void AddNavaids(const std::vector<std::vector<std::string>>& rows, World* w) {
  std::map<std::string, bool> dmeIdents;
  // A first pass collects keys built as ident + "/" + frequency text, so a VOR or ILS counts as
  // DME only when a code-12 row has the same ident and exactly the same frequency text.
  for (const auto& r : rows)
    if (r[0] == "12") dmeIdents[r[7] + "/" + r[4]] = true;
  for (const auto& r : rows) {
    const int code = std::atoi(r[0].c_str());
    Navaid n;
    n.ident = r[7];
    n.latDeg = Num(r[1]);
    n.lonDeg = Num(r[2]);
    n.elevationM = Num(r[3]) * FT_TO_M;
    if (code == 2) {
      // The frequency column is multiplied by 1000: 350 gives 350000.
      n.freqHz = static_cast<uint32_t>(std::llround(Num(r[4]) * 1000.0));
      if (!r[8].empty()) n.names.push_back(r[8]);
      if (UsableIdent(n.ident)) w->ndbs.push_back(n);
    } else if (code == 3) {
      n.type = VorClass(Num(r[5]));
      // The frequency column is rounded and multiplied by 10000: 11370 gives 113700000.
      n.freqHz = static_cast<uint32_t>(std::llround(Num(r[4]))) * 10000u;
      n.dme = dmeIdents.count(r[7] + "/" + r[4]) != 0;
      n.storedMagVarDeg = StoredVariation(Num(r[6]));
      if (!r[8].empty()) n.names.push_back(r[8]);
      if (UsableIdent(n.ident)) w->vors.push_back(n);
    } else if (code == 4 || code == 5) {
      std::istringstream rest(r[8]);
      std::string airport, runway;
      // Column 8 is split on whitespace: the first word is the airport and the second the runway
      // end.
      rest >> airport >> runway;
      n.type = 4;
      n.freqHz = static_cast<uint32_t>(std::llround(Num(r[4]))) * 10000u;
      n.dme = dmeIdents.count(r[7] + "/" + r[4]) != 0;
      // Airport words longer than 4 characters are dropped.
      n.airport = airport.size() <= 4 ? airport : "";
      n.names.push_back(runway);  // the runway end, for AttachIls
      if (UsableIdent(n.ident)) w->vors.push_back(n);
    } else if (code >= 7 && code <= 9) {
      Marker m;
      // Codes 7, 8 and 9 become marker types 2, 1 and 0. Markers are kept whatever their ident,
      // and their region stays empty.
      m.type = code == 7 ? 2 : code == 8 ? 1 : 0;
      m.ident = r[7];
      m.latDeg = n.latDeg;
      m.lonDeg = n.lonDeg;
      w->markers.push_back(m);
    }
  }
}

}  // namespace

bool ReadWorld(const std::string& folder, World* w, std::string* error) {
  std::vector<std::vector<std::string>> airports, runways, freqs, navaids, fixes;
  // The files are read in this order, and the first failure stops with error naming that file. w
  // is left untouched unless all five are read.
  if (!ReadCsv(folder + "/airports.csv", 6, &airports, error) ||
      !ReadCsv(folder + "/runways.csv", 9, &runways, error) ||
      !ReadCsv(folder + "/frequencies.csv", 4, &freqs, error) ||
      !ReadCsv(folder + "/navaids.csv", 9, &navaids, error) ||
      !ReadCsv(folder + "/fixes.csv", 3, &fixes, error))
    return false;
  std::map<std::string, size_t> index;
  // Order matters: the index built from airports is used by runways and frequencies, and AttachIls
  // needs both the runways and the ILS navaids.
  AddAirports(airports, w, &index);
  AddRunways(runways, w, index);
  AddFrequencies(freqs, w, index);
  AddNavaids(navaids, w);
  AttachIls(w);
  for (const auto& r : fixes) {
    // Fixes keep their default type 1 and zero routes, with no region or airport.
    if (!UsableIdent(r[0])) continue;
    Fix f;
    f.ident = r[0];
    f.latDeg = Num(r[1]);
    f.lonDeg = Num(r[2]);
    w->fixes.push_back(f);
  }
  return true;
}

}  // namespace SceneryWriter
