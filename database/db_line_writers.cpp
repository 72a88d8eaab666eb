// The writers of the database lines: each line or item built in memory and
// written with one call, its texts cut to the rooms the readers hold.
#include "database/db_format.h"

#include "database/fixed_number.h"

#include <cstdio>

namespace {

// Names are cut to 199 characters, leaving one byte for the terminator.
constexpr size_t WRITE_TEXT_BYTES = 200;   // longest NDB or VOR name written

// A text value as written: cut to its room, without brackets or line ends.
void CleanText(char* dst, size_t dstBytes, const char* src) {
  // A null source reads as empty. Skipped characters take no room, so the kept characters fill up
  // to dstBytes - 1. dstBytes must be at least 1, because the terminator is always written.
  size_t n = 0;
  for (const char* p = src ? src : ""; *p && n + 1 < dstBytes; ++p) {
    const char c = *p;
    if (c == '[' || c == ']' || c == '{' || c == '}' || c == '\r' || c == '\n') continue;
    dst[n++] = c;
  }
  dst[n] = '\0';
}

struct IdentText {
  char text[IDENT_BYTES];
};
// The identifier comes back in a fixed-size struct so it can go straight into a chained Add. It is
// cut to IDENT_BYTES - 1 characters.
IdentText Ident(const char* src) {
  IdentText t;
  CleanText(t.text, sizeof t.text, src);
  return t;
}

// A stored number: six decimals ("%f" form) or two (MV), with a '.' whatever
// locale the process has set.
struct NumberText {
  char text[FIXED_NUMBER_BYTES];
};
// Coordinates, altitudes and runway sizes use the default six decimals; magnetic variation asks
// for two.
NumberText Fixed(double value, int decimals = 6) {
  NumberText t;
  FormatFixed(value, decimals, t.text, sizeof t.text);
  return t;
}

// A zero or negative frequency is written as 0.
unsigned long FreqOf(int32_t hz) { return hz > 0 ? static_cast<unsigned long>(hz) : 0ul; }

// A line or item built in memory and written with one call. Every text it
// takes is cut to its record's room, so the longest line fits.
constexpr size_t LINE_TEXT_BYTES = 1024;
// Checked at compile time: the buffer must exceed three airport texts, ten numbers and 200 bytes
// of item names, and also two written names.
static_assert(LINE_TEXT_BYTES > 3 * AIRPORT_TEXT_BYTES + 10 * FIXED_NUMBER_BYTES + 200 &&
                  LINE_TEXT_BYTES > 2 * WRITE_TEXT_BYTES,
              "the longest line fits");
// The buffer is never terminated. WriteTo writes exactly n bytes, and every append stops one byte
// short of the end.
struct LineText {
  char text[LINE_TEXT_BYTES];
  size_t n = 0;

  LineText& Add(const char* s) {
    while (*s && n + 1 < LINE_TEXT_BYTES) text[n++] = *s++;
    return *this;
  }
  // Decimal digits, at least `digits` of them ("%.Nlu").
  LineText& Unsigned(unsigned long long v, int digits = 1) {
    char d[24];
    int k = ReversedDigits(v, digits < 20 ? digits : 20, d);
    while (k > 0 && n + 1 < LINE_TEXT_BYTES) text[n++] = d[--k];
    return *this;
  }
  LineText& Int(long long v) {
    if (v < 0) {
      Add("-");
      // Negating in unsigned arithmetic gives the magnitude even for the most negative value,
      // where negating the signed number would overflow; -5 writes "-" then 5.
      return Unsigned(0ull - static_cast<unsigned long long>(v));
    }
    return Unsigned(static_cast<unsigned long long>(v));
  }
  // Eight upper-case hexadecimal digits ("%.8X").
  LineText& Hex8(uint32_t v) {
    // Digits are written from the top nibble down, so 255 writes "000000FF".
    for (int shift = 28; shift >= 0 && n + 1 < LINE_TEXT_BYTES; shift -= 4)
      text[n++] = "0123456789ABCDEF"[(v >> shift) & 0xF];
    return *this;
  }
  void WriteTo(std::FILE* file) const { std::fwrite(text, 1, n, file); }
};

}  // namespace

void WriteNdbLine(std::FILE* file, const NdbRecord& ndb, int ndbType) {
  char name[WRITE_TEXT_BYTES];
  CleanText(name, sizeof name, ndb.name);
  LineText l;
  l.Add("Lon=[").Add(Fixed(ndb.head.lon).text).Add("] Lat=[").Add(Fixed(ndb.head.lat).text);
  l.Add("] ICAO_ID=[").Add(Ident(ndb.head.ident).text).Add("] Type=[").Int(ndbType);
  l.Add("] REGION_ID=[").Add(Ident(ndb.region).text).Add("] APT_ID=[").Add(Ident(ndb.airport).text);
  // NDB frequencies are zero-padded to eight digits, so 350000 writes "00350000".
  l.Add("] FREQ=[").Unsigned(FreqOf(ndb.freqHz), 8);
  // The NAME item is left out when the cleaned name is empty, including a name made only of
  // brackets or line ends.
  if (name[0]) l.Add("] NAME=[").Add(name);
  l.Add("]\r\n").WriteTo(file);
}

void WriteVorLine(std::FILE* file, const VorRecord& vor, double altM) {
  char name[WRITE_TEXT_BYTES];
  CleanText(name, sizeof name, vor.name);
  LineText l;
  l.Add("Lon=[").Add(Fixed(vor.head.lon).text).Add("] Lat=[").Add(Fixed(vor.head.lat).text);
  l.Add("] FREQ=[").Unsigned(FreqOf(vor.freqHz)).Add("] TYPE=[").Int(vor.vorClass);
  l.Add("] ICAO_ID=[").Add(Ident(vor.head.ident).text).Add("] Alt=[").Add(Fixed(altM).text);
  l.Add("] REG_ID=[").Add(Ident(vor.region).text).Add("] APT_ID=[").Add(Ident(vor.airport).text);
  if (name[0]) l.Add("] NAME=[").Add(name);
  // DME is written as YES or NO, and MV keeps two decimals.
  l.Add("] DME=[").Add(vor.hasDme ? "YES" : "NO").Add("] MV=[").Add(Fixed(vor.magVar, 2).text);
  l.Add("]\r\n").WriteTo(file);
}

void WriteIlsLine(std::FILE* file, const VorRecord& ils, double altM) {
  // The ILS is written from a copy with class 4, so the caller's record keeps its own class.
  VorRecord line = ils;
  line.vorClass = 4;
  WriteVorLine(file, line, altM);
}

void WriteOldVorLine(std::FILE* file, const VorRecord& vor) {
  char name[WRITE_TEXT_BYTES];
  CleanText(name, sizeof name, vor.name);
  LineText l;
  l.Add("Lon=[").Add(Fixed(vor.head.lon).text).Add("] Lat=[").Add(Fixed(vor.head.lat).text);
  l.Add("] FREQ=[").Unsigned(FreqOf(vor.freqHz)).Add("] TYPE=[").Int(vor.vorClass);
  // The old form writes fixed 0 region and airport values and always writes NAME, even when it is
  // empty.
  l.Add("] ICAO_ID=[").Add(Ident(vor.head.ident).text).Add("] REG_ID=[0] APT_ID=[0] NAME=[").Add(name);
  l.Add("] DME=[").Add(vor.hasDme ? "YES" : "NO").Add("]\r\n").WriteTo(file);
}

namespace {
// The items of a waypoint or supplementary line up to the ROUTES value.
void AddWaypointItems(LineText& l, const WaypointRecord& wpt) {
  // The ROUTES item is left open. Each caller closes it, and WriteWaypointLine adds SUB_TYPE
  // before the line end.
  l.Add("Lon=[").Add(Fixed(wpt.head.lon).text).Add("] Lat=[").Add(Fixed(wpt.head.lat).text);
  l.Add("] ICAO_ID=[").Add(Ident(wpt.head.ident).text).Add("] REG_ID=[").Add(Ident(wpt.region).text);
  l.Add("] APT_ID=[").Add(Ident(wpt.airport).text).Add("] TYPE=[").Int(wpt.type);
  l.Add("] ROUTES=[").Int(wpt.routes);
}
}  // namespace

void WriteWaypointLine(std::FILE* file, const WaypointRecord& wpt) {
  LineText l;
  AddWaypointItems(l, wpt);
  l.Add("] SUB_TYPE=[WPT]\r\n").WriteTo(file);
}

void WriteMarkerLine(std::FILE* file, const WaypointRecord& marker) {
  LineText l;
  l.Add("Lon=[").Add(Fixed(marker.head.lon).text).Add("] Lat=[").Add(Fixed(marker.head.lat).text);
  l.Add("] ICAO_ID=[").Add(Ident(marker.head.ident).text);
  l.Add("] REGION_ID=[").Add(Ident(marker.region).text).Add("] TYPE=[").Int(marker.type);
  l.Add("] SUB_TYPE=[MRK]\r\n").WriteTo(file);
}

void WriteSupLine(std::FILE* file, const WaypointRecord& sup) {
  LineText l;
  AddWaypointItems(l, sup);
  l.Add("]\r\n").WriteTo(file);
}

void WriteAirportLine(std::FILE* file, const AirportRecord& airport, double magVar) {
  char name[AIRPORT_TEXT_BYTES], city[AIRPORT_TEXT_BYTES], country[AIRPORT_TEXT_BYTES];
  CleanText(name, sizeof name, airport.name);
  CleanText(city, sizeof city, airport.city);
  CleanText(country, sizeof country, airport.country);
  LineText l;
  l.Add("Lon=[").Add(Fixed(airport.head.lon).text).Add("] Lat=[").Add(Fixed(airport.head.lat).text);
  l.Add("] Alt=[").Add(Fixed(airport.elevationM).text);
  l.Add("] ICAO_ID=[").Add(Ident(airport.head.ident).text).Add("] NAME=[").Add(name);
  l.Add("] CITY=[").Add(city).Add("] COUNTRY=[").Add(country);
  l.Add("] MV=[").Add(Fixed(magVar, 2).text).Add("]\r\n").WriteTo(file);
}

void WriteRunwayItem(std::FILE* file, int number, const RunwayItem& r) {
  char surface[RUNWAY_TEXT_BYTES];
  CleanText(surface, sizeof surface, r.surface);
  LineText l;
  // Runway items end in a space rather than a line end. The items of one airport share a line that
  // WriteFacilitiesEnd closes with the counts.
  l.Add("RNW").Int(number).Add("=[SRF={").Add(surface).Add("} rLat={").Add(Fixed(r.centreLat).text);
  l.Add("} rLon={").Add(Fixed(r.centreLon).text).Add("} PN={").Int(r.primaryNumber);
  l.Add("} PD={").Int(r.primarySide).Add("} SN={").Int(r.secondaryNumber);
  l.Add("} SD={").Int(r.secondarySide).Add("} LEN={").Add(Fixed(r.lengthM).text);
  l.Add("} WID={").Add(Fixed(r.widthM).text).Add("} HDG={").Add(Fixed(r.headingDeg).text);
  l.Add("} PF={").Int(r.pattern).Add("} LF={").Int(r.lighting);
  l.Add("} PI={").Add(Ident(r.primaryIls).text).Add("} SI={").Add(Ident(r.secondaryIls).text);
  l.Add("}] ").WriteTo(file);
}

void WriteComItem(std::FILE* file, int number, const ComRecord& com) {
  LineText l;
  // FREQ is not zero-padded here, unlike on the NDB line.
  l.Add("COM").Int(number).Add("=[TYPE={").Int(com.comType).Add("} FREQ={");
  l.Unsigned(FreqOf(com.freqHz)).Add("}] ").WriteTo(file);
}

void WriteFacilitiesEnd(std::FILE* file, int runwayItems, int comItems) {
  LineText l;
  l.Add("RNWS=[").Int(runwayItems).Add("] COMS=[").Int(comItems).Add("]\r\n").WriteTo(file);
}

void WriteCountLine(std::FILE* file, uint32_t count) {
  LineText l;
  // The count is written as eight upper-case hex digits, so 300 writes "0000012C".
  l.Hex8(count).Add("\r\n").WriteTo(file);
}

bool CloseWrittenFile(std::FILE* file) {
  // A null file answers false without touching anything.
  if (!file) return false;
  // The flush runs first so that buffered write errors show up through ferror. fclose runs even
  // when the flush failed, and either failure answers false.
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  return std::fclose(file) == 0 && flushed;
}
