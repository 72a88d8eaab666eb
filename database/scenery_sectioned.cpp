// The sectioned scenery format: section and subsection tables, name lists,
// and one converter per record kind (airport, VOR/ILS, NDB, marker, waypoint).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "database/ident_key.h"
#include "database/scenery_convert.h"
#include "database/db_format.h"
#include "database/scenery_text.h"
#include "database/scenery_units.h"
#include "database/work_stop.h"

namespace {

constexpr uint32_t SECTION_AIRPORTS = 0x03;
constexpr uint32_t SECTION_VOR_ILS = 0x13;
constexpr uint32_t SECTION_NDBS = 0x17;
constexpr uint32_t SECTION_MARKERS = 0x18;
constexpr uint32_t SECTION_WAYPOINTS = 0x22;
constexpr uint32_t SECTION_NAME_LIST = 0x27;

constexpr uint64_t FILE_HEADER_BYTES = 24;
constexpr uint64_t SECTION_ENTRY_BYTES = 20;
constexpr uint64_t SUBSECTION_ENTRY_BYTES = 16;
constexpr uint64_t RECORD_HEAD_BYTES = 6;
constexpr uint64_t NAME_LIST_HEAD_BYTES = 42;
constexpr uint64_t ICAO_ENTRY_BYTES = 20;

constexpr uint16_t RECORD_AIRPORT = 0x3C;
constexpr uint16_t SUB_RUNWAY = 0x04;
constexpr uint16_t SUB_COM = 0x12;
constexpr uint16_t SUB_NAME = 0x19;

constexpr uint64_t AIRPORT_FIXED_BYTES = 0x38;
constexpr uint64_t RUNWAY_BYTES = 0x34;   // through the pattern flags
constexpr uint64_t COM_BYTES = 0x0C;
constexpr uint64_t NAVAID_FIXED_BYTES = 0x28;
constexpr uint64_t MARKER_BYTES = 0x1A;
constexpr uint64_t WAYPOINT_BYTES = 0x1C;
constexpr int VOR_TYPE_ILS = 4;
constexpr int WAYPOINT_TYPE_SUP = 2;
constexpr uint8_t VOR_FLAG_DME = 0x10;

// Runway and COM items of one facilities line: each under 600 characters, so
// the line stays below the reader's 1,048,575.
constexpr int FACILITY_ITEMS_MAX = 1700;

struct RecordHead {
  uint16_t id;
  ByteSpan bytes;  // the whole record with its sub-records
};

// The next record at *offset within data; false at the end or at damage
// (a size below the head or past the end), which ends the walk.
bool NextRecord(const ByteSpan& data, uint64_t* offset, RecordHead* record) {
  uint16_t id = 0;
  uint32_t size = 0;
  if (!ReadU16(data, *offset, &id) || !ReadU32(data, *offset + 2, &size)) return false;
  if (size < RECORD_HEAD_BYTES || !SubSpan(data, *offset, size, &record->bytes)) return false;
  record->id = id;
  *offset += size;
  return true;
}

// One name-list subsection: its data and where its tables lie.
struct NameListPart {
  ByteSpan data;
  uint16_t countryCount, cityCount, airportCount, icaoCount;
  uint32_t countryTable, cityTable, airportTable, icaoTable;
};

// Every name list of a file; an airport takes the first ICAO entry of its ident
// in the last part that has one.
struct NameLists {
  std::vector<NameListPart> parts;
  std::unordered_map<IdentKey, std::pair<size_t, uint32_t>> byIdent;  // part, entry offset
};

struct SectionEntry {
  uint32_t type;
  uint32_t subsectionCount;
  uint32_t subsectionTable;
};

void Ident(uint32_t key, char* out) { IdentFromKey(key, out, IDENT_BYTES); }
void RegionOf(uint32_t packed, char* out) { Ident((packed & 0x7FFu) << 5, out); }
void AirportOf(uint32_t packed, char* out) { Ident((packed >> 11) << 5, out); }

// Where a record kind keeps its packed longitude, latitude and ident key.
struct HeadLayout {
  uint64_t lon, lat, ident;   // byte offsets within the record
};
constexpr HeadLayout AIRPORT_HEAD{0x0C, 0x10, 0x28};
constexpr HeadLayout VOR_HEAD{0x08, 0x0C, 0x20};
constexpr HeadLayout NDB_HEAD{0x0C, 0x10, 0x20};
constexpr HeadLayout POINT_HEAD{0x08, 0x0C, 0x14};   // markers and waypoints

// Position and ident as every record kind holds them; false for a position
// off the globe, which makes no line.
bool ReadHead(const ByteSpan& rec, const HeadLayout& at, PointRecord* head) {
  uint32_t lon = 0, lat = 0, ident = 0;
  ReadU32(rec, at.lon, &lon);
  ReadU32(rec, at.lat, &lat);
  ReadU32(rec, at.ident, &ident);
  head->lon = SceneryLonDeg(lon);
  head->lat = SceneryLatDeg(lat);
  Ident(ident, head->ident);
  return OnTheGlobe(head->lat, head->lon);
}

// The text at text, to its NUL or the end of its room of bytes (at most a
// scenery name), cleaned into out of outBytes.
void CleanTextIn(const uint8_t* text, size_t room, char* out, size_t outBytes) {
  const size_t most = std::min({room, SCENERY_TEXT_BYTES - 1, outBytes - 1});
  CleanText(reinterpret_cast<const char*>(text), most, out, outBytes);
}

// Name i of a table of count offsets at position table of data; false when absent or damaged.
bool NameAt(const ByteSpan& data, uint32_t table, uint16_t count, uint32_t index, char* out,
            size_t outBytes) {
  out[0] = '\0';
  uint32_t offset = 0;
  if (index >= count || !ReadU32(data, uint64_t{table} + 4ull * index, &offset)) return false;
  const uint64_t start = uint64_t{table} + 4ull * count + offset;
  if (start >= data.size) return false;
  CleanTextIn(data.data + start, data.size - static_cast<size_t>(start), out, outBytes);
  return true;
}

void ReadNameListPart(const ByteSpan& data, NameLists& names) {
  NameListPart p{};
  p.data = data;
  if (!ReadU16(data, 0x08, &p.countryCount) || !ReadU16(data, 0x0C, &p.cityCount) ||
      !ReadU16(data, 0x0E, &p.airportCount) || !ReadU16(data, 0x10, &p.icaoCount) ||
      !ReadU32(data, 0x16, &p.countryTable) || !ReadU32(data, 0x1E, &p.cityTable) ||
      !ReadU32(data, 0x22, &p.airportTable) || !ReadU32(data, 0x26, &p.icaoTable))
    return;
  const size_t part = names.parts.size();
  names.parts.push_back(p);
  uint32_t entries = 0;
  while (entries < p.icaoCount &&
         Fits(data, uint64_t{p.icaoTable} + ICAO_ENTRY_BYTES * entries, ICAO_ENTRY_BYTES))
    ++entries;
  // A later part replaces what earlier ones said of its idents; within a part
  // the first entry of an ident counts, so the entries are taken last to first.
  for (uint32_t i = entries; i-- > 0;) {
    const uint64_t entry = uint64_t{p.icaoTable} + ICAO_ENTRY_BYTES * i;
    uint32_t ident = 0;
    ReadU32(data, entry + 0x08, &ident);
    names.byIdent[ident] = std::make_pair(part, static_cast<uint32_t>(entry));
  }
}

// NAME, CITY and COUNTRY of an airport ident; empty texts when no list holds it.
void AirportNames(const NameLists& names, IdentKey ident, AirportRecord& airport) {
  airport.name[0] = airport.city[0] = airport.country[0] = '\0';
  const auto found = names.byIdent.find(ident);
  if (found == names.byIdent.end()) return;
  const NameListPart& p = names.parts[found->second.first];
  const uint32_t entry = found->second.second;
  uint8_t country = 0;
  uint16_t city = 0, name = 0;
  ReadU8(p.data, entry + 0x01, &country);
  ReadU16(p.data, entry + 0x04, &city);
  ReadU16(p.data, entry + 0x06, &name);
  NameAt(p.data, p.airportTable, p.airportCount, name, airport.name, sizeof airport.name);
  NameAt(p.data, p.cityTable, p.cityCount, city, airport.city, sizeof airport.city);
  NameAt(p.data, p.countryTable, p.countryCount, country, airport.country, sizeof airport.country);
}

bool HardSurface(uint16_t code) {
  return code == 0 || code == 4 || code == 17 || code == 18 || code == 23;
}

// A float the reader can take back: no "nan" or "inf" texts in the files.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

bool ReadRunway(const ByteSpan& r, RunwayItem* item) {
  if (r.size < RUNWAY_BYTES) return false;
  uint16_t surface = 0;
  uint8_t pn = 0, pd = 0, sn = 0, sd = 0, light = 0, pattern = 0;
  uint32_t pi = 0, si = 0, lon = 0, lat = 0;
  float length = 0, width = 0, heading = 0;
  ReadU16(r, 0x06, &surface);
  ReadU8(r, 0x08, &pn);
  ReadU8(r, 0x09, &pd);
  ReadU8(r, 0x0A, &sn);
  ReadU8(r, 0x0B, &sd);
  ReadU32(r, 0x0C, &pi);
  ReadU32(r, 0x10, &si);
  ReadU32(r, 0x14, &lon);
  ReadU32(r, 0x18, &lat);
  ReadF32(r, 0x20, &length);
  ReadF32(r, 0x24, &width);
  ReadF32(r, 0x28, &heading);
  ReadU8(r, 0x32, &light);
  ReadU8(r, 0x33, &pattern);
  std::strcpy(item->surface, HardSurface(surface) ? "HRD" : "SFT");
  item->centreLat = SceneryLatDeg(lat);
  item->centreLon = SceneryLonDeg(lon);
  if (!OnTheGlobe(item->centreLat, item->centreLon)) return false;
  item->primaryNumber = pn;
  item->primarySide = pd;
  item->secondaryNumber = sn;
  item->secondarySide = sd;
  item->lengthM = Finite(length);
  item->widthM = Finite(width);
  item->headingDeg = Finite(heading);
  item->pattern = pattern;
  item->lighting = light;
  Ident(pi << 5, item->primaryIls);
  Ident(si << 5, item->secondaryIls);
  return true;
}

// Line 2 of an airport: its runway and COM items in file order, then the counts.
void WriteFacilities(const ByteSpan& rec, bool keepSoft, FILE* f) {
  int runways = 0, coms = 0;
  uint64_t offset = AIRPORT_FIXED_BYTES;
  RecordHead sub{};
  while (runways + coms < FACILITY_ITEMS_MAX && NextRecord(rec, &offset, &sub)) {
    RunwayItem runway{};
    uint16_t type = 0;
    uint32_t freqHz = 0;
    switch (sub.id) {
      case SUB_RUNWAY:
        if (ReadRunway(sub.bytes, &runway) && (runway.surface[0] == 'H' || keepSoft))
          WriteRunwayItem(f, ++runways, runway);
        break;
      case SUB_COM:
        if (sub.bytes.size >= COM_BYTES && ReadU16(sub.bytes, 0x06, &type) &&
            ReadU32(sub.bytes, 0x08, &freqHz))
          WriteComItem(f, ++coms, ComRecord{static_cast<int32_t>(freqHz), type});
        break;
      default:
        break;
    }
  }
  WriteFacilitiesEnd(f, runways, coms);
}

void ConvertAirportRecord(const ByteSpan& rec, const NameLists& names, bool keepSoft,
                          SceneryOutput& out) {
  if (rec.size < AIRPORT_FIXED_BYTES) return;
  uint32_t elevation = 0, ident = 0;
  float magVar = 0;
  ReadU32(rec, 0x14, &elevation);
  ReadF32(rec, 0x24, &magVar);
  ReadU32(rec, AIRPORT_HEAD.ident, &ident);
  AirportRecord airport{};
  if (!ReadHead(rec, AIRPORT_HEAD, &airport.head)) return;
  airport.elevationM = AirportElevationM(elevation);
  AirportNames(names, ident, airport);
  FILE* f = out.files[DBF_APT];
  ++out.counts[DBF_APT];
  WriteAirportLine(f, airport, MagVarDeg(magVar));
  WriteFacilities(rec, keepSoft, f);
}

// The first name sub-record's text after the fixed part, cleaned; "" without one.
void FirstName(const ByteSpan& rec, char* name, size_t nameBytes) {
  name[0] = '\0';
  uint64_t offset = NAVAID_FIXED_BYTES;
  RecordHead sub{};
  while (NextRecord(rec, &offset, &sub)) {
    if (sub.id != SUB_NAME) continue;
    CleanTextIn(sub.bytes.data + RECORD_HEAD_BYTES, sub.bytes.size - RECORD_HEAD_BYTES, name, nameBytes);
    return;
  }
}

void ConvertVorRecord(const ByteSpan& rec, bool keepIls, SceneryOutput& out) {
  if (rec.size < NAVAID_FIXED_BYTES) return;
  uint8_t type = 0, flags = 0;
  uint32_t elevation = 0, freq = 0, packed = 0;
  float magVar = 0;
  ReadU8(rec, 0x06, &type);
  ReadU8(rec, 0x07, &flags);
  ReadU32(rec, 0x10, &elevation);
  ReadU32(rec, 0x14, &freq);
  ReadF32(rec, 0x1C, &magVar);
  ReadU32(rec, 0x24, &packed);
  const bool ils = type == VOR_TYPE_ILS;
  if (ils && !keepIls) return;
  VorRecord vor{};
  if (!ReadHead(rec, VOR_HEAD, &vor.head)) return;
  vor.freqHz = static_cast<int32_t>(freq);
  vor.vorClass = type;
  RegionOf(packed, vor.region);
  AirportOf(packed, vor.airport);
  // The reader tells an ILS by an airport of two or more characters.
  if (ils && std::strlen(vor.airport) < 2) return;
  if (!ils) std::strcpy(vor.airport, "0");
  vor.hasDme = (flags & VOR_FLAG_DME) != 0;
  vor.magVar = MagVarDeg(magVar);
  FirstName(rec, vor.name, sizeof vor.name);
  ++out.counts[DBF_VOR];
  WriteVorLine(out.files[DBF_VOR], vor, NavaidElevationM(elevation));
}

void ConvertNdbRecord(const ByteSpan& rec, SceneryOutput& out) {
  if (rec.size < NAVAID_FIXED_BYTES) return;
  uint16_t type = 0;
  uint32_t freq = 0, packed = 0;
  ReadU16(rec, 0x06, &type);
  ReadU32(rec, 0x08, &freq);
  ReadU32(rec, 0x24, &packed);
  NdbRecord ndb{};
  if (!ReadHead(rec, NDB_HEAD, &ndb.head)) return;
  RegionOf(packed, ndb.region);
  AirportOf(packed, ndb.airport);
  ndb.freqHz = static_cast<int32_t>(freq);
  FirstName(rec, ndb.name, sizeof ndb.name);
  ++out.counts[DBF_NDB];
  WriteNdbLine(out.files[DBF_NDB], ndb, type);
}

// Markers and waypoints: position and ident; false for an ident the files
// leave out or a position off the globe.
bool ReadPoint(const ByteSpan& rec, WaypointRecord* point) {
  return ReadHead(rec, POINT_HEAD, &point->head) && point->head.ident[0] != '0' &&
         point->head.ident[1] != '\0';
}

void ConvertMarkerRecord(const ByteSpan& rec, SceneryOutput& out) {
  if (rec.size < MARKER_BYTES) return;
  uint8_t type = 0;
  uint16_t region = 0;
  ReadU8(rec, 0x07, &type);
  ReadU16(rec, 0x18, &region);
  WaypointRecord marker{};
  if (!ReadPoint(rec, &marker)) return;
  Ident(region, marker.region);
  marker.type = type;
  ++out.counts[DBF_WPT];
  WriteMarkerLine(out.files[DBF_WPT], marker);
}

void ConvertWaypointRecord(const ByteSpan& rec, SceneryOutput& out) {
  if (rec.size < WAYPOINT_BYTES) return;
  uint8_t type = 0, routes = 0;
  uint32_t packed = 0;
  ReadU8(rec, 0x06, &type);
  ReadU8(rec, 0x07, &routes);
  ReadU32(rec, 0x18, &packed);
  WaypointRecord wpt{};
  if (!ReadPoint(rec, &wpt)) return;
  RegionOf(packed, wpt.region);
  AirportOf(packed, wpt.airport);
  wpt.type = type;
  wpt.routes = routes;
  if (type == WAYPOINT_TYPE_SUP) {
    ++out.counts[DBF_SUP];
    WriteSupLine(out.files[DBF_SUP], wpt);
  } else {
    ++out.counts[DBF_WPT];
    WriteWaypointLine(out.files[DBF_WPT], wpt);
  }
}

// The settings of a section, read again at every section that uses them.
struct SectionSettings {
  bool keepSoftRunways;
  bool keepIls;
};

void ConvertRecord(uint32_t section, const RecordHead& rec, const NameLists& names,
                   const SectionSettings& settings, SceneryOutput& out) {
  switch (section) {
    case SECTION_AIRPORTS:
      if (rec.id == RECORD_AIRPORT) ConvertAirportRecord(rec.bytes, names, settings.keepSoftRunways, out);
      break;
    case SECTION_VOR_ILS: ConvertVorRecord(rec.bytes, settings.keepIls, out); break;
    case SECTION_NDBS: ConvertNdbRecord(rec.bytes, out); break;
    case SECTION_MARKERS: ConvertMarkerRecord(rec.bytes, out); break;
    case SECTION_WAYPOINTS: ConvertWaypointRecord(rec.bytes, out); break;
    default: break;
  }
}

bool Converted(uint32_t type) {
  return type == SECTION_AIRPORTS || type == SECTION_VOR_ILS || type == SECTION_NDBS ||
         type == SECTION_MARKERS || type == SECTION_WAYPOINTS;
}

// A section that is read, with the data of each of its subsections.
struct SectionData {
  uint32_t type;
  std::vector<ByteSpan> subsections;
};

struct SubsectionEntry {
  uint32_t offset;
  uint32_t size;
};

bool IsRead(uint32_t type) { return type == SECTION_NAME_LIST || Converted(type); }

// The section table, cut to the entries that are there.
bool ReadSectionTable(const ByteSpan& file, uint32_t* table, std::vector<SectionEntry>* sections) {
  uint32_t word = 0, count = 0;
  if (file.size < FILE_HEADER_BYTES || !ReadU32(file, 0, &word) || (word & 0xFFFF) != BGL_SECTIONED_WORD ||
      !ReadU32(file, 4, table) || !ReadU32(file, 20, &count))
    return false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t entry = uint64_t{*table} + SECTION_ENTRY_BYTES * i;
    SectionEntry s{};
    if (!Fits(file, entry, SECTION_ENTRY_BYTES)) break;
    ReadU32(file, entry, &s.type);
    ReadU32(file, entry + 8, &s.subsectionCount);
    ReadU32(file, entry + 12, &s.subsectionTable);
    sections->push_back(s);
  }
  return true;
}

// The sections that are read. A subsection's data ends at its size, at the end
// of the file, or where the next table or subsection data of the file begins,
// whichever comes first: a damaged size never reaches into data not its own.
// A subsection table, or subsection data, that another entry already took ends
// the table holding that entry, so the work stays within the bytes there are.
std::vector<SectionData> MapSections(const ByteSpan& file) {
  uint32_t table = 0;
  std::vector<SectionEntry> sections;
  std::vector<SectionData> mapped;
  if (!ReadSectionTable(file, &table, &sections)) return mapped;
  std::vector<uint64_t> starts{table};
  std::vector<std::vector<SubsectionEntry>> entries;
  Coverage tables, data;
  for (const SectionEntry& s : sections) {
    starts.push_back(s.subsectionTable);
    if (!IsRead(s.type) || s.subsectionCount == 0 || s.subsectionTable >= file.size) continue;
    const uint64_t tableEnd = uint64_t{s.subsectionTable} + SUBSECTION_ENTRY_BYTES * s.subsectionCount;
    if (!Claim(tables, s.subsectionTable, tableEnd < file.size ? tableEnd : file.size)) break;
    mapped.push_back(SectionData{s.type, {}});
    entries.emplace_back();
    for (uint32_t i = 0; i < s.subsectionCount; ++i) {
      const uint64_t entry = uint64_t{s.subsectionTable} + SUBSECTION_ENTRY_BYTES * i;
      SubsectionEntry e{};
      if (!ReadU32(file, entry + 8, &e.offset) || !ReadU32(file, entry + 12, &e.size)) break;
      entries.back().push_back(e);
      starts.push_back(e.offset);
    }
  }
  std::sort(starts.begin(), starts.end());
  for (size_t i = 0; i < mapped.size(); ++i) {
    for (const SubsectionEntry& e : entries[i]) {
      uint64_t end = uint64_t{e.offset} + e.size;
      const auto next = std::upper_bound(starts.begin(), starts.end(), uint64_t{e.offset});
      if (next != starts.end() && *next < end) end = *next;
      const ByteSpan span = ClampedSpan(file, e.offset, end - e.offset);
      if (span.size == 0) continue;
      if (!Claim(data, e.offset, e.offset + span.size)) break;
      mapped[i].subsections.push_back(span);
    }
  }
  return mapped;
}

void ConvertSection(const SectionData& s, const NameLists& names, SceneryOutput& out) {
  SectionSettings settings{true, true};
  if (s.type == SECTION_AIRPORTS) settings.keepSoftRunways = ConversionSetting(out, "RUNWAYS", 1) != 0;
  if (s.type == SECTION_VOR_ILS) settings.keepIls = ConversionSetting(out, "ILSFREQ", 1) != 0;
  for (const ByteSpan& data : s.subsections) {
    uint64_t offset = 0;
    RecordHead rec{};
    while (!DatabaseStopRequested() && NextRecord(data, &offset, &rec))
      ConvertRecord(s.type, rec, names, settings, out);
  }
}

void ReadNameListSection(const SectionData& s, NameLists& names) {
  for (const ByteSpan& data : s.subsections)
    if (data.size >= NAME_LIST_HEAD_BYTES && !DatabaseStopRequested()) ReadNameListPart(data, names);
}

}  // namespace

void ConvertSectionedBytes(const ByteSpan& file, SceneryOutput& out) {
  const std::vector<SectionData> sections = MapSections(file);
  NameLists names;
  for (const SectionData& s : sections)
    if (s.type == SECTION_NAME_LIST) ReadNameListSection(s, names);
  for (const SectionData& s : sections)
    if (Converted(s.type)) ConvertSection(s, names, out);
}
