// Tables the scenery writer turns into scenery files: airports with runways
// and frequencies, navaids, markers, fixes and older-format VORs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SceneryWriter {

// An ident given as "#" and hexadecimal digits is written as that raw key.
struct Runway {
  int surface = 0;            // scenery surface code
  int primaryNumber = 0, primaryDesignator = 0;
  int secondaryNumber = 0, secondaryDesignator = 0;
  std::string primaryIls, secondaryIls;  // empty: none
  double latDeg = 0, lonDeg = 0;         // centre
  float lengthM = 0, widthM = 0, headingDeg = 0;
  int lighting = 0, pattern = 0;
};

struct Com {
  int type = 0;
  uint32_t freqHz = 0;
};

// Runways and frequencies in the order the airport record holds them.
struct Facility {
  bool isRunway = true;
  Runway runway;
  Com com;
};

struct Airport {
  std::string ident, name, city, country;  // empty name: no ICAO entry in the name list
  double latDeg = 0, lonDeg = 0, elevationM = 0;
  float storedMagVarDeg = 0;               // as the file stores it: west positive, 0..360
  std::vector<Facility> facilities;
};

struct Navaid {
  int type = 0;                  // VOR class, 4 for an ILS; NDB type
  std::string ident, region, airport;
  double latDeg = 0, lonDeg = 0, elevationM = 0;
  uint32_t freqHz = 0;
  bool dme = false;
  float storedMagVarDeg = 0;
  std::vector<std::string> names;
};

struct Marker {
  int type = 0;
  std::string ident, region;
  double latDeg = 0, lonDeg = 0;
};

struct Fix {
  int type = 1;                  // 2: supplementary waypoint
  int routes = 0;
  std::string ident, region, airport;
  double latDeg = 0, lonDeg = 0;
};

struct SceneryTables {
  std::vector<Airport> airports;
  std::vector<Navaid> vors;      // VORs and ILS
  std::vector<Navaid> ndbs;
  std::vector<Marker> markers;
  std::vector<Fix> fixes;
  int namePartCount = 1;         // name-list subsections the ICAO entries are spread over
  int recordsPerSubsection = 64;
};

// A VOR of the older navaid format.
struct LegacyVor {
  int channel = 0;               // 108.00 MHz + channel x 50 kHz
  int kind = 4;                  // 4: VOR
  int rangeClass = 0;
  bool dme = false;
  double latDeg = 0, lonDeg = 0;
  std::string ident, name;       // blank-padded to 5 and 24 characters
};

}  // namespace SceneryWriter
