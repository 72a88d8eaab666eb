// The sectioned scenery format: records, name lists, section and subsection
// tables laid out after a 0x38-byte header.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "tools/scenery_writer/scenery_files.h"

namespace SceneryWriter {
namespace {

// These are the header size, the section-table entry size, the subsection-table entry size and the
// name-list head size.
constexpr uint32_t HEADER_BYTES = 0x38;
constexpr uint32_t SECTION_ENTRY = 20;
constexpr uint32_t SUBSECTION_ENTRY = 16;
constexpr uint32_t NAME_HEAD = 42;

// Appends v as four bytes, least significant first.
void Add32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Copies the float's bit pattern into a word and appends that word little-endian.
void AddFloat(Bytes& b, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  Add32(b, v);
}
// A record of the given id and fixed size, its head filled in later by Close.
Bytes Open(uint16_t id, size_t fixedBytes) {
  Bytes b(fixedBytes, 0);
  Put16(b, 0, id);
  return b;
}
// Stores the record's total size, including any appended sub-records, as a 32-bit word after the
// 16-bit id. It must run after the last Append, or the size misses the sub-records.
void Close(Bytes& b) { Put32(b, 2, static_cast<uint32_t>(b.size())); }
// Grown first and then copied into: GCC 12 reads a range insert of a vector
// just made as a read past its end (-Wstringop-overread).
void Append(Bytes& b, const Bytes& more) {
  const size_t at = b.size();
  b.resize(at + more.size());
  std::copy(more.begin(), more.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// The text follows the 6-byte head with no terminator, so "ABC" gives a 9-byte sub-record.
Bytes NameSubrecord(const std::string& name) {
  Bytes b = Open(0x19, 6);
  b.insert(b.end(), name.begin(), name.end());
  Close(b);
  return b;
}

Bytes RunwaySubrecord(const Runway& r) {
  Bytes b = Open(0x04, 0x34);
  Put16(b, 0x06, static_cast<uint16_t>(r.surface));
  b[0x08] = static_cast<uint8_t>(r.primaryNumber);
  b[0x09] = static_cast<uint8_t>(r.primaryDesignator);
  b[0x0A] = static_cast<uint8_t>(r.secondaryNumber);
  b[0x0B] = static_cast<uint8_t>(r.secondaryDesignator);
  // The ILS idents are stored with PackIdent's shift undone, so an empty ident is stored as 0.
  Put32(b, 0x0C, PackIdent(r.primaryIls) >> 5);
  Put32(b, 0x10, PackIdent(r.secondaryIls) >> 5);
  Put32(b, 0x14, PackLon(r.lonDeg));
  Put32(b, 0x18, PackLat(r.latDeg));
  Bytes floats;
  AddFloat(floats, r.lengthM);
  AddFloat(floats, r.widthM);
  AddFloat(floats, r.headingDeg);
  // Length, width and heading occupy 0x20..0x2B, in that order.
  std::memcpy(&b[0x20], floats.data(), floats.size());
  b[0x32] = static_cast<uint8_t>(r.lighting);
  b[0x33] = static_cast<uint8_t>(r.pattern);
  Close(b);
  return b;
}

Bytes ComSubrecord(const Com& c) {
  Bytes b = Open(0x12, 0x0C);
  Put16(b, 0x06, static_cast<uint16_t>(c.type));
  Put32(b, 0x08, c.freqHz);
  Close(b);
  return b;
}

uint32_t Millimetres(double metres) {
  // Rounds to the nearest millimetre, and the int32 step keeps negative values in two's
  // complement: -1.5 m gives -1500, stored as 0xFFFFFA24.
  return static_cast<uint32_t>(static_cast<int32_t>(std::lround(metres * 1000.0)));
}

void PutFloat(Bytes& b, size_t at, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  Put32(b, at, v);
}

// A string table: count offsets, then the NUL-terminated texts.
Bytes StringTable(const std::vector<std::string>& texts) {
  Bytes offsets, chars;
  for (const std::string& t : texts) {
    Add32(offsets, static_cast<uint32_t>(chars.size()));
    chars.insert(chars.end(), t.begin(), t.end());
    chars.push_back(0);
  }
  Append(offsets, chars);
  return offsets;
}

// Index of text in list, added when new.
uint16_t IndexOf(std::vector<std::string>& list, const std::string& text) {
  // The search is linear, so repeated texts share one index. The index is cut to 16 bits.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<uint16_t>(i);
  list.push_back(text);
  return static_cast<uint16_t>(list.size() - 1);
}

// No records means no section at all. Every perPart records start a new subsection, so 130 records
// with perPart 64 give subsections of 64, 64 and 2. perPart must be positive, which SectionsOf
// ensures.
void AddSection(std::vector<Section>& out, uint32_t type, const std::vector<Bytes>& records, int perPart) {
  if (records.empty()) return;
  Section s;
  s.type = type;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i % perPart == 0) {
      s.subsections.emplace_back();
      s.recordCounts.push_back(0);
    }
    Append(s.subsections.back(), records[i]);
    ++s.recordCounts.back();
  }
  out.push_back(s);
}

}  // namespace

// Both Put functions overwrite bytes in place, so b must already be long enough.
void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = v >> 8;
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

uint32_t PackIdent(const std::string& ident) {
  // A '#' ident is taken as hexadecimal and returned unshifted: "#1F" gives 31.
  if (!ident.empty() && ident[0] == '#') return static_cast<uint32_t>(std::strtoul(ident.c_str() + 1, nullptr, 16));
  uint32_t v = 0;
  for (char c : ident) {
    uint32_t d = 0;
    // Each character is one base-38 digit: digits map to 2..11, letters to 12..37, '/' to 1, and
    // anything else (lower case, spaces) to 0. For example, "A1" gives 12*38+3 = 459, and 459<<5 =
    // 14688.
    if (c >= '0' && c <= '9') d = 2 + (c - '0');
    else if (c >= 'A' && c <= 'Z') d = 12 + (c - 'A');
    else if (c == '/') d = 1;
    v = v * 38 + d;
  }
  return v << 5;
}

uint32_t PackRegionAirport(const std::string& region, const std::string& airport) {
  // The region's packed value keeps only its low 11 bits, and the airport's packed value sits from
  // bit 11 up. Region "K" with no airport gives 22.
  return ((PackIdent(region) >> 5) & 0x7FF) | ((PackIdent(airport) >> 5) << 11);
}

uint32_t PackLon(double lonDeg) {
  // Maps -180..180 onto 0..805306368 (3*2^28), so 0 degrees gives 402653184.
  return static_cast<uint32_t>(std::llround((lonDeg + 180.0) * (3.0 * 268435456.0) / 360.0));
}
uint32_t PackLat(double latDeg) {
  // Maps 90 north to 0 and 90 south to 2^29, so the equator gives 268435456.
  return static_cast<uint32_t>(std::llround((90.0 - latDeg) * 536870912.0 / 180.0));
}

Bytes AirportRecord(const Airport& a) {
  // The fixed part is followed by the name sub-record, when there is a name, and then the runways
  // and frequencies in facility order.
  Bytes b = Open(0x3C, 0x38);
  Put32(b, 0x0C, PackLon(a.lonDeg));
  Put32(b, 0x10, PackLat(a.latDeg));
  Put32(b, 0x14, Millimetres(a.elevationM));
  PutFloat(b, 0x24, a.storedMagVarDeg);
  Put32(b, 0x28, PackIdent(a.ident));
  if (!a.name.empty()) Append(b, NameSubrecord(a.name));  // the airport's own name, passed over
  for (const Facility& f : a.facilities) Append(b, f.isRunway ? RunwaySubrecord(f.runway) : ComSubrecord(f.com));
  Close(b);
  return b;
}

Bytes VorRecord(const Navaid& v) {
  Bytes b = Open(0x13, 0x28);
  b[0x06] = static_cast<uint8_t>(v.type);
  // DME is marked by the 0x10 flag in byte 0x07.
  b[0x07] = v.dme ? 0x10 : 0x00;
  Put32(b, 0x08, PackLon(v.lonDeg));
  Put32(b, 0x0C, PackLat(v.latDeg));
  Put32(b, 0x10, Millimetres(v.elevationM));
  Put32(b, 0x14, v.freqHz);
  PutFloat(b, 0x1C, v.storedMagVarDeg);
  Put32(b, 0x20, PackIdent(v.ident));
  Put32(b, 0x24, PackRegionAirport(v.region, v.airport));
  for (const std::string& n : v.names) Append(b, NameSubrecord(n));
  Close(b);
  return b;
}

Bytes NdbRecord(const Navaid& n) {
  Bytes b = Open(0x17, 0x28);
  Put16(b, 0x06, static_cast<uint16_t>(n.type));
  Put32(b, 0x08, n.freqHz);
  Put32(b, 0x0C, PackLon(n.lonDeg));
  Put32(b, 0x10, PackLat(n.latDeg));
  Put32(b, 0x20, PackIdent(n.ident));
  Put32(b, 0x24, PackRegionAirport(n.region, n.airport));
  for (const std::string& name : n.names) Append(b, NameSubrecord(name));
  Close(b);
  return b;
}

Bytes MarkerRecord(const Marker& m) {
  Bytes b = Open(0x18, 0x1C);
  b[0x07] = static_cast<uint8_t>(m.type);
  Put32(b, 0x08, PackLon(m.lonDeg));
  Put32(b, 0x0C, PackLat(m.latDeg));
  Put32(b, 0x14, PackIdent(m.ident));
  // The region's packed value, still shifted left by 5, keeps only its low 16 bits here.
  Put16(b, 0x18, static_cast<uint16_t>(PackIdent(m.region)));
  Close(b);
  return b;
}

Bytes FixRecord(const Fix& f) {
  // Each airway through the fix is a 0x1C-byte route entry after the fixed part.
  Bytes b = Open(0x22, 0x1C + 0x1C * static_cast<size_t>(f.routes));
  b[0x06] = static_cast<uint8_t>(f.type);
  // The route count goes in byte 0x07; each route entry after the fixed part stays zero.
  b[0x07] = static_cast<uint8_t>(f.routes);
  Put32(b, 0x08, PackLon(f.lonDeg));
  Put32(b, 0x0C, PackLat(f.latDeg));
  Put32(b, 0x14, PackIdent(f.ident));
  Put32(b, 0x18, PackRegionAirport(f.region, f.airport));
  Close(b);
  return b;
}

Bytes NameListPart(const std::vector<const Airport*>& airports) {
  // The region table always holds exactly one entry, "R". Countries, cities and names are
  // deduplicated through IndexOf, and each airport's 20-byte ICAO entry refers to them by index.
  // The country index keeps only 8 bits.
  std::vector<std::string> regions{"R"}, countries, cities, names;
  Bytes icao;
  for (const Airport* a : airports) {
    Bytes e(20, 0);
    e[0x01] = static_cast<uint8_t>(IndexOf(countries, a->country));
    Put16(e, 0x04, IndexOf(cities, a->city));
    Put16(e, 0x06, IndexOf(names, a->name));
    Put32(e, 0x08, PackIdent(a->ident));
    Append(icao, e);
  }
  const Bytes regionTable = StringTable(regions), countryTable = StringTable(countries),
              cityTable = StringTable(cities), nameTable = StringTable(names);
  // All offsets in the head count from the start of this subsection. The tables follow in this
  // order: region, country, city, name, ICAO. The single-entry region table takes 6 bytes, so
  // countries start at 48.
  Bytes b(NAME_HEAD, 0);
  Put16(b, 0x06, static_cast<uint16_t>(regions.size()));
  Put16(b, 0x08, static_cast<uint16_t>(countries.size()));
  Put16(b, 0x0C, static_cast<uint16_t>(cities.size()));
  Put16(b, 0x0E, static_cast<uint16_t>(names.size()));
  Put16(b, 0x10, static_cast<uint16_t>(airports.size()));
  const uint32_t regionAt = NAME_HEAD;
  const uint32_t countryAt = regionAt + static_cast<uint32_t>(regionTable.size());
  const uint32_t cityAt = countryAt + static_cast<uint32_t>(countryTable.size());
  const uint32_t nameAt = cityAt + static_cast<uint32_t>(cityTable.size());
  const uint32_t icaoAt = nameAt + static_cast<uint32_t>(nameTable.size());
  Put32(b, 0x12, regionAt);
  Put32(b, 0x16, countryAt);
  Put32(b, 0x1E, cityAt);
  Put32(b, 0x22, nameAt);
  Put32(b, 0x26, icaoAt);
  Append(b, regionTable);
  Append(b, countryTable);
  Append(b, cityTable);
  Append(b, nameTable);
  Append(b, icao);
  return b;
}

std::vector<Section> SectionsOf(const SceneryTables& t) {
  std::vector<Section> out;
  // A count of zero or less is treated as 1, so AddSection never divides by zero.
  const int per = t.recordsPerSubsection > 0 ? t.recordsPerSubsection : 1;
  std::vector<const Airport*> named;
  for (const Airport& a : t.airports)
    if (!a.name.empty()) named.push_back(&a);
  // The name section is written only when some airport has a name, and it always comes first.
  if (!named.empty()) {
    Section s;
    s.type = SEC_NAMES;
    const size_t parts = static_cast<size_t>(t.namePartCount > 0 ? t.namePartCount : 1);
    // The part size is rounded up: 10 named airports over 3 parts gives 4, 4 and 2. With 4
    // airports over 3 parts, each part holds 2, so only 2 subsections are made.
    const size_t each = (named.size() + parts - 1) / parts;
    for (size_t at = 0; at < named.size(); at += each) {
      std::vector<const Airport*> part(named.begin() + at, named.begin() + std::min(named.size(), at + each));
      s.subsections.push_back(NameListPart(part));
      s.recordCounts.push_back(static_cast<uint32_t>(part.size()));
    }
    out.push_back(s);
  }
  std::vector<Bytes> records;
  // Every airport gets a record, named or not. After the names, sections follow in this order:
  // airports, VORs, NDBs, markers, fixes.
  for (const Airport& a : t.airports) records.push_back(AirportRecord(a));
  AddSection(out, SEC_AIRPORTS, records, per);
  records.clear();
  for (const Navaid& v : t.vors) records.push_back(VorRecord(v));
  AddSection(out, SEC_VORS, records, per);
  records.clear();
  for (const Navaid& n : t.ndbs) records.push_back(NdbRecord(n));
  AddSection(out, SEC_NDBS, records, per);
  records.clear();
  for (const Marker& m : t.markers) records.push_back(MarkerRecord(m));
  AddSection(out, SEC_MARKERS, records, per);
  records.clear();
  for (const Fix& f : t.fixes) records.push_back(FixRecord(f));
  AddSection(out, SEC_FIXES, records, per);
  return out;
}

Bytes AssembleSectioned(const std::vector<Section>& sections, Layout* layout) {
  Bytes b(HEADER_BYTES, 0);
  // The header holds this first word, its own size at offset 4 and the section count at offset 20;
  // every other header byte stays zero.
  Put32(b, 0, 0x19920201);
  Put32(b, 4, HEADER_BYTES);
  Put32(b, 20, static_cast<uint32_t>(sections.size()));
  Layout l;
  l.sectionTable = HEADER_BYTES;
  // The whole section table is reserved before any subsection table. Each section's subsection
  // table is then followed directly by its subsections' data. One section with one subsection puts
  // the table at 0x4C and the data at 0x5C.
  b.resize(b.size() + SECTION_ENTRY * sections.size(), 0);
  for (size_t i = 0; i < sections.size(); ++i) {
    const Section& s = sections[i];
    // All offsets written here count from the start of the file.
    const uint32_t table = static_cast<uint32_t>(b.size());
    const size_t entry = HEADER_BYTES + SECTION_ENTRY * i;
    Put32(b, entry, s.type);
    Put32(b, entry + 4, 1);
    Put32(b, entry + 8, static_cast<uint32_t>(s.subsections.size()));
    Put32(b, entry + 12, table);
    // Written as the byte size of the subsection table, 16 per subsection.
    Put32(b, entry + 16, static_cast<uint32_t>(SUBSECTION_ENTRY * s.subsections.size()));
    l.subsectionTables.push_back(table);
    l.dataOffsets.emplace_back();
    b.resize(b.size() + SUBSECTION_ENTRY * s.subsections.size(), 0);
    for (size_t j = 0; j < s.subsections.size(); ++j) {
      const uint32_t data = static_cast<uint32_t>(b.size());
      const size_t sub = table + SUBSECTION_ENTRY * j;
      // The first word of each subsection entry stays zero. recordCounts needs one value for each
      // subsection.
      Put32(b, sub + 4, s.recordCounts[j]);
      Put32(b, sub + 8, data);
      Put32(b, sub + 12, static_cast<uint32_t>(s.subsections[j].size()));
      l.dataOffsets.back().push_back(data);
      Append(b, s.subsections[j]);
    }
  }
  // The caller's layout is written only at the end, as a copy of everything recorded.
  if (layout) *layout = l;
  return b;
}

Bytes SectionedFile(const SceneryTables& tables, Layout* layout) {
  return AssembleSectioned(SectionsOf(tables), layout);
}

}  // namespace SceneryWriter
