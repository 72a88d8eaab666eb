// Writes the waypoint pages' fixture database into a simulator folder:
// page_fixture_db <root> <magdec.bgl>. ZELTAR\ gets the five database files,
// Scenery\Base\Scenery\ a copy of the variation file. A handful of records
// around 47N 122W: one identifier twice among the NDBs and again as a VOR,
// an airport with three runways (an ILS on one end, none on another), seven
// COM frequencies, an airport without runways, two intersections. KCCC's one
// runway (2952 ft) is a nearest airport only below SET 3's 5000 ft.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "database/db_format.h"
#include "database/nav_records.h"
#include "testing/small_database.h"

namespace {

// One NDB line; WriteNdbs turns each into an NdbRecord placed in region K1 with no airport.
struct NdbRow {
  const char* ident;
  double lat, lon;
  int32_t freqHz;
  const char* name;
};

// One VOR or ILS line; VorOf copies every field of it into a VorRecord.
struct VorRow {
  const char* ident;
  double lat, lon;
  int32_t freqHz;
  int32_t vorClass;
  int32_t hasDme;
  double magVar;
  const char* name;
};

// One runway with both of its ends; the rows use "0" for an end without an ILS identifier, and
// WriteAirports supplies the width and the centre itself.
struct RunwayRow {
  int32_t primaryNumber, primarySide, secondaryNumber, secondarySide;
  double lengthM, headingDeg;
  const char* surface;
  int32_t pattern, lighting;
  const char* primaryIls;
  const char* secondaryIls;
};

// One airport, written by WriteAirports as an airport line followed by its numbered runway and COM
// items.
struct AirportRow {
  const char* ident;
  double lat, lon, elevationM;
  const char* name;
  const char* city;
  std::vector<RunwayRow> runways;
  std::vector<ComRecord> coms;
};

// The two "DUP" rows lie at different distances from the fixture area and, with the "DUP" VOR,
// give one identifier three times; ZZZ lies near 52N, far north of the rest.
const NdbRow NDBS[] = {
    {"ABC", 47.125, -122.0, 350000, "ALPHA BRAVO CHARLIE NDB"},
    {"DUP", 47.25, -122.125, 415500, "DUPLICATE NEAR"},
    {"DUP", 47.625, -122.5, 260000, "DUPLICATE FAR"},
    {"EFG", 46.75, -121.75, 280000, "ECHO FOXTROT"},
    {"ZZZ", 52.0, -122.0, 300000, "ZULU FAR AWAY"},
};

const VorRow VORS[] = {
    {"DUP", 47.375, -121.875, 112050000, 2, 0, 15.0, "DUP VOR"},
    {"VOA", 47.125, -122.25, 117300000, 3, 1, -5.2, "VICTOR ALPHA VORTAC"},
};

// The ILS line of runway end 27R of KAAA; 09L names an ILS that has no line.
const VorRow ILS = {"IKAA", 47.0625, -122.0, 110300000, 4, 0, 0.0, ""};

const AirportRow AIRPORTS[] = {
    {"KAAA", 47.0625, -122.0625, 100.0, "ALPHA INTERNATIONAL", "ALPHAVILLE", {
         {9, 1, 27, 2, 1524.0, 90.0, "HRD", 0x04, 1, "IXX", "IKAA"},
         {16, 0, 34, 0, 1000.0, 160.0, "SFT", 0x20, 0, "0", "0"},
         {4, 0, 22, 0, 800.0, 40.0, "HRD", 0, 0, "0", "0"},
     }, {
         {118050000, COM_ATIS}, {121900000, COM_GRND}, {119900000, COM_TWR}, {124200000, COM_APR},
         {120400000, COM_DEP}, {128500000, COM_CLR}, {122950000, COM_UNIC},
     }},
    {"KBBB", 47.5, -122.5, 50.0, "BRAVO FIELD", "BRAVO", {}, {}},
    {"KCCC", 46.875, -122.25, 20.0, "CHARLIE STRIP", "CHARLIE", {
         {18, 0, 36, 0, 900.0, 180.0, "SFT", 0, 0, "0", "0"},
     }, {}},
};

const PointRecord INTERSECTIONS[] = {
    {"INTAA", -122.125, 47.125},
    {"INTBB", -122.25, 47.25},
};

// Binary mode lets the CR LF that the writers emit reach the file unchanged; on failure it reports
// the path and returns null, which each writer turns into false.
std::FILE* Open(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");   // the writers end lines in CR LF
  if (!f) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return f;
}

// The navaids and intersections all lie in region K1 and belong to no airport.
template <typename Record>
void InRegionK1(Record& record) {
  // "0" in the airport field marks no airport, the same marker the runway rows use for a missing
  // ILS.
  CopyText(record.region, sizeof record.region, "K1");
  CopyText(record.airport, sizeof record.airport, "0");
}

// Shared by WriteVors for the two VORs and the ILS; the ILS then gets airport KAAA, replacing the
// "0" that InRegionK1 wrote.
VorRecord VorOf(const VorRow& row) {
  VorRecord vor = {};
  vor.head = Point(row.ident, row.lat, row.lon);
  vor.freqHz = row.freqHz;
  vor.vorClass = row.vorClass;
  vor.hasDme = row.hasDme;
  vor.magVar = row.magVar;
  InRegionK1(vor);
  CopyText(vor.name, sizeof vor.name, row.name);
  return vor;
}

bool WriteNdbs(const std::string& folder) {
  std::FILE* f = Open(folder + "NVD_NDB.DAT");
  if (!f) return false;
  for (const NdbRow& row : NDBS) {
    NdbRecord ndb = {};
    ndb.head = Point(row.ident, row.lat, row.lon);
    ndb.freqHz = row.freqHz;
    InRegionK1(ndb);
    CopyText(ndb.name, sizeof ndb.name, row.name);
    WriteNdbLine(f, ndb, 1);
  }
  // The count line closes the file: 5 here, the number of NDBS rows with both DUPs included.
  WriteCountLine(f, sizeof NDBS / sizeof NDBS[0]);
  return CloseWrittenFile(f);
}

bool WriteVors(const std::string& folder) {
  std::FILE* f = Open(folder + "NVD_VOR.DAT");
  if (!f) return false;
  for (const VorRow& row : VORS) WriteVorLine(f, VorOf(row), 100.0);
  VorRecord ils = VorOf(ILS);
  CopyText(ils.airport, sizeof ils.airport, "KAAA");
  WriteIlsLine(f, ils, 100.0);
  // The count covers the ILS line too: two VORs plus one gives 3.
  WriteCountLine(f, sizeof VORS / sizeof VORS[0] + 1);
  return CloseWrittenFile(f);
}

bool WriteAirports(const std::string& folder) {
  std::FILE* f = Open(folder + "NVD_APT.DAT");
  if (!f) return false;
  for (const AirportRow& row : AIRPORTS) {
    AirportRecord apt = {};
    apt.head = Point(row.ident, row.lat, row.lon);
    apt.elevationM = row.elevationM;
    CopyText(apt.name, sizeof apt.name, row.name);
    CopyText(apt.city, sizeof apt.city, row.city);
    CopyText(apt.country, sizeof apt.country, "FIXTURE");
    WriteAirportLine(f, apt, 0.0);
    // Runway items are numbered from 1 within each airport, and WriteFacilitiesEnd gets both
    // totals: 3 and 7 for KAAA, 0 and 0 for KBBB, 1 and 0 for KCCC.
    int n = 0;
    for (const RunwayRow& r : row.runways) {
      RunwayItem item = {};
      CopyText(item.surface, sizeof item.surface, r.surface);
      // Every runway is centred on its airport's own position and given a fixed width of 45 m.
      item.centreLat = row.lat;
      item.centreLon = row.lon;
      item.primaryNumber = r.primaryNumber;
      item.primarySide = r.primarySide;
      item.secondaryNumber = r.secondaryNumber;
      item.secondarySide = r.secondarySide;
      item.lengthM = r.lengthM;
      item.widthM = 45.0;
      item.headingDeg = r.headingDeg;
      item.pattern = r.pattern;
      item.lighting = r.lighting;
      CopyText(item.primaryIls, sizeof item.primaryIls, r.primaryIls);
      CopyText(item.secondaryIls, sizeof item.secondaryIls, r.secondaryIls);
      WriteRunwayItem(f, ++n, item);
    }
    int c = 0;
    for (const ComRecord& com : row.coms) WriteComItem(f, ++c, com);
    WriteFacilitiesEnd(f, n, c);
  }
  WriteCountLine(f, sizeof AIRPORTS / sizeof AIRPORTS[0]);
  return CloseWrittenFile(f);
}

bool WriteIntersections(const std::string& folder) {
  std::FILE* f = Open(folder + "NVD_WPT.DAT");
  if (!f) return false;
  for (const PointRecord& p : INTERSECTIONS) {
    WaypointRecord w = {};
    w.head = p;
    InRegionK1(w);
    // Every intersection is written with type 1.
    w.type = 1;
    WriteWaypointLine(f, w);
  }
  WriteCountLine(f, sizeof INTERSECTIONS / sizeof INTERSECTIONS[0]);
  return CloseWrittenFile(f);
}

// The supplementary file holds only a count line of 0.
bool WriteNoSupplementary(const std::string& folder) {
  std::FILE* f = Open(folder + "NVD_SUP.DAT");
  if (!f) return false;
  WriteCountLine(f, 0);
  return CloseWrittenFile(f);
}

// Streams in 64 KiB blocks until a read gives 0 or a write falls short; the destination is never
// opened when the source cannot be, and a failed close of the destination also counts as failure.
bool Copy(const std::string& from, const std::string& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  std::FILE* out = in ? std::fopen(to.c_str(), "wb") : nullptr;
  bool ok = in && out;
  char buffer[65536];
  size_t n = 0;
  while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) ok = std::fwrite(buffer, 1, n, out) == n;
  if (in) std::fclose(in);
  if (out && !CloseWrittenFile(out)) ok = false;
  if (!ok) std::fprintf(stderr, "cannot copy %s to %s\n", from.c_str(), to.c_str());
  return ok;
}

// Makes both folder chains under root; a folder that already exists is no error.
bool MakeFolders(const std::string& root) {
  std::error_code error;
  std::filesystem::create_directories(root + "ZELTAR", error);
  std::filesystem::create_directories(root + "Scenery/Base/Scenery", error);
  if (error) std::fprintf(stderr, "cannot make the folders under %s\n", root.c_str());
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: page_fixture_db <root> <magdec.bgl>\n");
    return 2;
  }
  std::string root = argv[1];
  // A separator is added unless one ends the root already, so "C:\sim" and "C:\sim\" give the same
  // paths; an empty root stays empty and the paths become relative to the working folder.
  if (!root.empty() && root.back() != '\\' && root.back() != '/') root += '/';
  const std::string data = root + "ZELTAR/";
  // The && chain stops at the first failing step, so later files are not written; the exit status
  // is 0 on success, 1 on any failure and 2 on wrong usage.
  const bool ok = MakeFolders(root) && WriteNdbs(data) && WriteVors(data) && WriteAirports(data) && WriteIntersections(data) &&
                  WriteNoSupplementary(data) && Copy(argv[2], root + "Scenery/Base/Scenery/magdec.bgl");
  if (ok) std::printf("page fixture written to %s\n", root.c_str());
  return ok ? 0 : 1;
}
