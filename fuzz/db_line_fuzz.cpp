// One line of the database files, of the kind the first byte chooses: each
// reader's promises on what it answers, the facilities line's one-pass item
// search beside the search item by item, and the waypoint line's and the
// runway item's readers beside each of their keys read alone.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "database/db_file_reading.h"
#include "database/db_format.h"
#include "database/db_item_scan.h"
#include "fuzz/fuzz_support.h"

namespace {

// The bounds are inclusive; a NaN coordinate fails every comparison and so is off the globe.
bool OnGlobe(const PointRecord& p) {
  return p.lat >= -90.0 && p.lat <= 90.0 && p.lon >= -180.0 && p.lon <= 180.0;
}

// A record made: an identifier of one to five characters on the globe.
void CheckMade(const PointRecord& p) {
  // strnlen stops at the array's size, so an identifier that fills the array without a terminator
  // is still counted without reading past it.
  const size_t n = strnlen(p.ident, sizeof p.ident);
  FUZZ_ASSERT(n >= 1 && n <= IDENT_MAX_CHARS);
  FUZZ_ASSERT(OnGlobe(p));
}

// No record: the output reset.
void CheckReset(const PointRecord& p) {
  FUZZ_ASSERT(p.ident[0] == '\0' && p.lat == 0.0 && p.lon == 0.0);
}

// Field by field rather than memcmp, so padding bytes and the bytes after each text's terminator
// play no part.
bool SameRunwayItem(const RunwayItem& a, const RunwayItem& b) {
  return std::strcmp(a.surface, b.surface) == 0 && a.centreLat == b.centreLat &&
         a.centreLon == b.centreLon && a.primaryNumber == b.primaryNumber &&
         a.primarySide == b.primarySide && a.secondaryNumber == b.secondaryNumber &&
         a.secondarySide == b.secondarySide && a.lengthM == b.lengthM && a.widthM == b.widthM &&
         a.headingDeg == b.headingDeg && a.pattern == b.pattern && a.lighting == b.lighting &&
         std::strcmp(a.primaryIls, b.primaryIls) == 0 && std::strcmp(a.secondaryIls, b.secondaryIls) == 0;
}

// The waypoint reader against its keys read alone, by the key-by-key search.
void Waypoint(const char* line) {
  // Left uninitialised, so CheckReset on failure checks that the reader itself cleared the head.
  WaypointRecord r;
  const bool made = ParseWaypointLine(line, &r);
  WaypointRecord alone = {};
  // Generic over the target, so one lambda serves text, int and double keys, all bracketed by '['
  // and ']'.
  auto field = [&](const char* key, FieldKind kind, auto* target, size_t bytes) {
    return ParseBracketField(line, key, kind, target, bytes, '[', ']');
  };
  const FieldResult ident = field("ICAO_ID=", FIELD_TEXT, alone.head.ident, sizeof alone.head.ident);
  const FieldResult lon = field("Lon=", FIELD_DOUBLE, &alone.head.lon, sizeof(double));
  const FieldResult lat = field("Lat=", FIELD_DOUBLE, &alone.head.lat, sizeof(double));
  // The reader succeeds exactly when all three keys are set, the identifier is not empty and the
  // position is on the globe.
  FUZZ_ASSERT(made == (ident == FIELD_SET && lon == FIELD_SET && lat == FIELD_SET &&
                       alone.head.ident[0] != '\0' && OnGlobe(alone.head)));
  if (!made) {
    CheckReset(r.head);
    return;
  }
  CheckMade(r.head);
  // The results are ignored: an absent key leaves alone's zero, so the assertions below require
  // the reader to leave such fields zero too.
  field("REG_ID=", FIELD_TEXT, alone.region, sizeof alone.region);
  field("APT_ID=", FIELD_TEXT, alone.airport, sizeof alone.airport);
  field("TYPE=", FIELD_INT, &alone.type, sizeof(int32_t));
  field("ROUTES=", FIELD_INT, &alone.routes, sizeof(int32_t));
  FUZZ_ASSERT(std::strcmp(r.head.ident, alone.head.ident) == 0);
  FUZZ_ASSERT(r.head.lon == alone.head.lon && r.head.lat == alone.head.lat);
  FUZZ_ASSERT(std::strcmp(r.region, alone.region) == 0 && std::strcmp(r.airport, alone.airport) == 0);
  FUZZ_ASSERT(r.type == alone.type && r.routes == alone.routes);
}

// A runway item's reader against its keys read alone in the item's text.
void RunwayAlone(const char* at, const RunwayItem& read) {
  // The copy ends at the item's end, so a key search cannot pick up the same key from a later
  // item.
  const std::string text(at, db_scan::ItemEnd(at));
  const char* t = text.c_str();
  RunwayItem alone = {};
  auto field = [&](const char* key, FieldKind kind, auto* target, size_t bytes) {
    ParseBracketField(t, key, kind, target, bytes, '{', '}');
  };
  field("SRF=", FIELD_TEXT, alone.surface, sizeof alone.surface);
  field("rLat=", FIELD_DOUBLE, &alone.centreLat, sizeof(double));
  field("rLon=", FIELD_DOUBLE, &alone.centreLon, sizeof(double));
  field("PN=", FIELD_INT, &alone.primaryNumber, sizeof(int32_t));
  field("PD=", FIELD_INT, &alone.primarySide, sizeof(int32_t));
  field("SN=", FIELD_INT, &alone.secondaryNumber, sizeof(int32_t));
  field("SD=", FIELD_INT, &alone.secondarySide, sizeof(int32_t));
  field("LEN=", FIELD_DOUBLE, &alone.lengthM, sizeof(double));
  field("WID=", FIELD_DOUBLE, &alone.widthM, sizeof(double));
  field("HDG=", FIELD_DOUBLE, &alone.headingDeg, sizeof(double));
  field("PF=", FIELD_INT, &alone.pattern, sizeof(int32_t));
  field("LF=", FIELD_INT, &alone.lighting, sizeof(int32_t));
  field("PI=", FIELD_TEXT, alone.primaryIls, sizeof alone.primaryIls);
  field("SI=", FIELD_TEXT, alone.secondaryIls, sizeof alone.secondaryIls);
  FUZZ_ASSERT(SameRunwayItem(read, alone));
}

constexpr int32_t ITEMS_COMPARED = 24;   // items compared with the search item by item

void Facilities(const char* line) {
  // Starting at -1, a count the reader never writes fails the assertion below.
  int32_t runways = -1, coms = -1;
  ParseFacilityCounts(line, &runways, &coms);
  FUZZ_ASSERT(runways >= 0 && coms >= 0);
  const size_t length = std::strlen(line);
  // No count may exceed the line's length, which bounds the loops and the vectors below.
  FUZZ_ASSERT(static_cast<size_t>(runways) <= length && static_cast<size_t>(coms) <= length);
  FacilityItems items;
  FindFacilityItems(line, runways, coms, &items);
  FUZZ_ASSERT(items.runways.size() == static_cast<size_t>(runways));
  FUZZ_ASSERT(items.coms.size() == static_cast<size_t>(coms));
  for (int32_t n = 1; n <= runways; ++n) {
    const char* at = items.runways[n - 1];
    // A found item points just past its '[' and within the line; a missing one is null.
    FUZZ_ASSERT(!at || (at > line && at <= line + length && at[-1] == '['));
    RunwayItem one = {}, other = {}, inLine = {};
    // Both readers start at the item: the first finds its end alone, the second is bounded by the
    // line's end; they must agree, and both stay zeroed when the item is missing.
    if (at) ParseRunwayItemAt(at, &one);
    if (at) ParseRunwayItemIn(at, line + length, &inLine);
    FUZZ_ASSERT(SameRunwayItem(one, inLine));
    if (at && n <= ITEMS_COMPARED) RunwayAlone(at, one);
    if (n <= ITEMS_COMPARED) {
      // The nth-item search must report found for exactly the items the one-pass search found;
      // only surface, primary number and lighting are compared with it.
      FUZZ_ASSERT(ParseRunwayItem(line, n, &other) == (at != nullptr));
      FUZZ_ASSERT(std::memcmp(one.surface, other.surface, sizeof one.surface) == 0);
      FUZZ_ASSERT(one.primaryNumber == other.primaryNumber && one.lighting == other.lighting);
    }
    RunwayRecord record = {};
    // The result is not checked; the conversion runs so the sanitizers see it.
    RunwayFieldsFromItem(one, &record);
  }
  for (int32_t n = 1; n <= coms; ++n) {
    const char* at = items.coms[n - 1];
    FUZZ_ASSERT(!at || (at > line && at <= line + length && at[-1] == '['));
    ComRecord one = {}, other = {}, inLine = {};
    if (at) ParseComItemAt(at, &one);
    if (at) ParseComItemIn(at, line + length, &inLine);
    // Com items are compared by frequency and type here, and with the nth-item search by frequency
    // alone.
    FUZZ_ASSERT(one.freqHz == inLine.freqHz && one.comType == inLine.comType);
    if (n <= ITEMS_COMPARED) {
      FUZZ_ASSERT(ParseComItem(line, n, &other) == (at != nullptr));
      FUZZ_ASSERT(one.freqHz == other.freqHz);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the line kind: a byte of 12, for example, gives 4, a facilities line; the
  // remaining bytes are the line.
  const int kind = data[0] % 8;
  // The loader hands each reader a line without NUL bytes and without its line end.
  const size_t room = kind == 4 ? DB_AIRPORT_LINE_BYTES : DB_LINE_BYTES;
  // A NUL byte in the input stays in the string, but c_str hands the readers only the text before
  // it.
  const std::string text = TextOf(data + 1, size - 1, room);
  const char* line = text.c_str();
  switch (kind) {
    case 0: {
      NdbRecord r;
      if (ParseNdbLine(line, &r)) CheckMade(r.head); else CheckReset(r.head);
      break;
    }
    case 1: {
      VorRecord r;
      const VorLineKind k = ParseVorLine(line, &r);
      // An ILS line is neither made nor reset; it is only held to being one of the three kinds.
      FUZZ_ASSERT(k == VOR_LINE_BAD || k == VOR_LINE_VOR || k == VOR_LINE_ILS);
      if (k == VOR_LINE_VOR) CheckMade(r.head);
      if (k == VOR_LINE_BAD) CheckReset(r.head);
      break;
    }
    case 2: Waypoint(line); break;
    case 3: {
      AirportRecord r = {};
      if (ParseAirportLine(line, &r)) CheckMade(r.head); else CheckReset(r.head);
      break;
    }
    case 4: Facilities(line); break;
    case 5: {
      WaypointRecord r;
      if (ParseIsecLine(line, &r)) CheckMade(r.head); else CheckReset(r.head);
      break;
    }
    case 6: {
      // A count line is eight hexadecimal digits and nothing else.
      bool hex = std::strlen(line) == 8;
      // The cast keeps isxdigit's argument in the unsigned char range for bytes above 127.
      for (size_t i = 0; hex && i < 8; ++i) hex = std::isxdigit(static_cast<unsigned char>(line[i]));
      FUZZ_ASSERT(IsCountLine(line) == hex);
      break;
    }
    case 7: {
      // Any key: a text always terminated within its room, numbers finite or not, never more.
      char value[16];
      // Filled with 'x' and offered only 8 of its 16 bytes, so value[8] shows any write beyond the
      // given size.
      std::memset(value, 'x', sizeof value);
      const FieldResult r = ParseBracketField(line, "NAME=", FIELD_TEXT, value, 8, '[', ']');
      // Unless the key is absent, the text must be terminated within the 8 bytes given.
      FUZZ_ASSERT(r == FIELD_ABSENT || std::memchr(value, '\0', 8) != nullptr);
      FUZZ_ASSERT(value[8] == 'x');
      int32_t i = 0;
      // Results unchecked: these readings run for the sanitizers only.
      ParseBracketField(line, "FREQ=", FIELD_INT, &i, sizeof i, '[', ']');
      double d = 0.0;
      ParseBracketField(line, "Lat=", FIELD_DOUBLE, &d, sizeof d, '[', ']');
      break;
    }
  }
  return 0;
}
