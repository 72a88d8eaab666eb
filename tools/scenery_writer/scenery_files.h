// Writing scenery in the simulator's layouts: sectioned and older navaid
// files, the scenery library list, the variation file and cabinets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/scenery_writer/scenery_tables.h"

namespace SceneryWriter {

using Bytes = std::vector<uint8_t>;

// Section types of the sectioned format.
constexpr uint32_t SEC_AIRPORTS = 0x03;
constexpr uint32_t SEC_VORS = 0x13;
constexpr uint32_t SEC_NDBS = 0x17;
constexpr uint32_t SEC_MARKERS = 0x18;
constexpr uint32_t SEC_FIXES = 0x22;
constexpr uint32_t SEC_NAMES = 0x27;

// Packed forms.
uint32_t PackIdent(const std::string& ident);                 // base 38, shifted left by 5
uint32_t PackRegionAirport(const std::string& region, const std::string& airport);
uint32_t PackLon(double lonDeg);
uint32_t PackLat(double latDeg);

// One record each, with its sub-records.
Bytes AirportRecord(const Airport& a);
Bytes VorRecord(const Navaid& v);
Bytes NdbRecord(const Navaid& n);
Bytes MarkerRecord(const Marker& m);
Bytes FixRecord(const Fix& f);
// A name-list subsection holding the ICAO entries of these airports.
Bytes NameListPart(const std::vector<const Airport*>& airports);

// A section as it goes into a file: its subsections' data, records end to end.
struct Section {
  uint32_t type = 0;
  std::vector<Bytes> subsections;
  std::vector<uint32_t> recordCounts;
};

// Where the assembler put things, for fixtures that damage a file.
struct Layout {
  uint32_t sectionTable = 0;
  std::vector<uint32_t> subsectionTables;  // per section
  std::vector<std::vector<uint32_t>> dataOffsets;  // per section, per subsection
};

// A sectioned file: AssembleSectioned lays the sections out after the header
// and the section table (layout, when given, gets where); SectionsOf makes
// the tables' sections (names, airports, VORs, NDBs, markers, waypoints, only
// those with records); SectionedFile is the two in turn.
Bytes AssembleSectioned(const std::vector<Section>& sections, Layout* layout = nullptr);
std::vector<Section> SectionsOf(const SceneryTables& tables);
Bytes SectionedFile(const SceneryTables& tables, Layout* layout = nullptr);

// The older navaid format, first word 3.
Bytes LegacyNavaidFile(const std::vector<LegacyVor>& vors);

// Little-endian patches for damaged fixtures.
void Put16(Bytes& b, size_t at, uint16_t v);
void Put32(Bytes& b, size_t at, uint32_t v);

// One area of a scenery library list.
struct Area {
  int number = 1;                // Area.%.3d
  std::string title;
  std::string local;             // folder below the root; empty: none
  std::string remote;            // "[FS_DISC4]..." cabinet; empty: none
  bool active = true;
  int layer = 1;
};
// The library list's text, CRLF lines: its [General] section, then the areas in order.
std::string SceneryCfgText(const std::vector<Area>& areas);

// The variation file: 136 header bytes, 360 x 181 values, 12 spare bytes.
Bytes MagdecFile(double (*eastDegAt)(int lonDeg, int latDeg));

// Writes the file whole in place (host path); false when it cannot be
// opened, written, flushed or closed.
bool WriteFile(const std::string& path, const Bytes& bytes);
bool WriteText(const std::string& path, const std::string& text);

}  // namespace SceneryWriter
