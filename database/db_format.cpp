// Reading and writing the lines of the database text files.
#include "database/db_format.h"

#include "database/fixed_number.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t MIN_ITEM_CHARS = 8;   // "RNW1=[] " or "COM1=[] "
constexpr size_t COUNT_DIGITS = 8;
constexpr size_t LINE_CHUNK_BYTES = 65536;
constexpr size_t WRITE_TEXT_BYTES = 200;   // longest NDB or VOR name written

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Length of the decimal number at the start of text (blanks, sign, digits,
// point, exponent); 0 without a digit.
size_t DecimalPrefix(const char* text, size_t length) {
  size_t i = 0;
  while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < length && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < length && IsDigit(text[i])) ++i, ++digits;
  if (i < length && text[i] == '.') {
    ++i;
    while (i < length && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < length && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < length && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < length && IsDigit(text[j])) {
      while (j < length && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

double DecimalValue(const char* text, size_t length) {
  const size_t n = DecimalPrefix(text, length);
  if (n == 0) return 0.0;
  size_t start = 0;
  while (text[start] == ' ' || text[start] == '\t') ++start;
  // Read by fixed rules: the host process may have set a locale with another point.
  double v = 0.0;
  return ParseDecimal(text + start, n - start, &v) ? v : 0.0;
}

int32_t TruncatedInt32(double v) {
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

// A text value as written: cut to its room, without brackets or line ends.
void CleanText(char* dst, size_t dstBytes, const char* src) {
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
NumberText Fixed(double value, int decimals = 6) {
  NumberText t;
  FormatFixed(value, decimals, t.text, sizeof t.text);
  return t;
}

unsigned long FreqOf(int32_t hz) { return hz > 0 ? static_cast<unsigned long>(hz) : 0ul; }

// Text items with their widths; answers false when the item is absent or too long.
bool TextItem(const char* line, const char* key, char* dst, size_t dstBytes) {
  return ParseBracketField(line, key, FIELD_TEXT, dst, dstBytes, '[', ']') == FIELD_SET;
}

void OptionalText(const char* line, const char* key, char* dst, size_t dstBytes) {
  ParseBracketField(line, key, FIELD_TEXT, dst, dstBytes, '[', ']');
}

void IntItem(const char* line, const char* key, int32_t* dst, char open = '[', char close = ']') {
  ParseBracketField(line, key, FIELD_INT, dst, sizeof *dst, open, close);
}

void DoubleItem(const char* line, const char* key, double* dst, char open = '[',
                char close = ']') {
  ParseBracketField(line, key, FIELD_DOUBLE, dst, sizeof *dst, open, close);
}

// Identifier and position, common to every record line.
bool ReadHead(const char* line, PointRecord* head) {
  if (!TextItem(line, "ICAO_ID=", head->ident, sizeof head->ident)) return false;
  if (head->ident[0] == '\0') return false;
  DoubleItem(line, "Lon=", &head->lon);
  DoubleItem(line, "Lat=", &head->lat);
  return head->lon >= -180.0 && head->lon <= 180.0 && head->lat >= -90.0 && head->lat <= 90.0;
}

// A name read whole, then cut to the record's room and upper-cased.
void ReadName(const char* line, char* dst, size_t dstBytes, size_t maxChars) {
  char value[DB_VALUE_BYTES] = {};
  OptionalText(line, "NAME=", value, sizeof value);
  if (maxChars + 1 < dstBytes) dstBytes = maxChars + 1;
  CopyText(dst, dstBytes, value);
  ToUpperInPlace(dst);
}

bool EqualsIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'a' && x <= 'z') x -= 'a' - 'A';
    if (y >= 'a' && y <= 'z') y -= 'a' - 'A';
    if (x != y) return false;
  }
  return *a == *b;
}

// The first occurrence of key that starts an item: at the start of the text or
// after a blank or tab, so "TYPE=" is never found inside "USRTYPE=".
const char* FindItemKey(const char* text, const char* key) {
  for (const char* at = std::strstr(text, key); at; at = std::strstr(at + 1, key))
    if (at == text || at[-1] == ' ' || at[-1] == '\t') return at;
  return nullptr;
}

// The text of an item from just after its '[' to its ']' or the end, cut to the item room.
void ItemText(const char* value, char* item) {
  size_t n = 0;
  while (value[n] && value[n] != ']' && n + 1 < DB_ITEM_BYTES) ++n;
  std::memcpy(item, value, n);
  item[n] = '\0';
}

// The value of item "<prefix><number>=[" where the key first starts an item; null when absent.
const char* NumberedItem(const char* line, const char* prefix, int number) {
  char key[32];
  std::snprintf(key, sizeof key, "%s%d=", prefix, number);
  const char* at = FindItemKey(line, key);
  if (!at) return nullptr;
  at += std::strlen(key);
  return *at == '[' ? at + 1 : nullptr;
}

uint8_t ByteOf(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }

float FloatOf(double v) {
  constexpr double FLOAT_LIMIT = 3.0e38;
  if (v > FLOAT_LIMIT) return static_cast<float>(FLOAT_LIMIT);
  if (v < -FLOAT_LIMIT) return static_cast<float>(-FLOAT_LIMIT);
  return static_cast<float>(v);
}

}  // namespace

FieldResult ParseBracketField(const char* line, const char* key, FieldKind kind, void* target,
                              size_t targetBytes, char open, char close) {
  if (!line || !key || !target || key[0] == '\0') return FIELD_ABSENT;
  const char* at = FindItemKey(line, key);
  if (!at) return FIELD_ABSENT;
  const char* value = at + std::strlen(key);
  if (*value != open) return FIELD_ABSENT;
  ++value;
  const char* end = value;
  while (*end && *end != close) ++end;
  const size_t length = static_cast<size_t>(end - value);
  switch (kind) {
    case FIELD_TEXT: {
      if (targetBytes == 0) return FIELD_ABSENT;
      char* text = static_cast<char*>(target);
      const size_t n = length < targetBytes - 1 ? length : targetBytes - 1;
      std::memcpy(text, value, n);
      text[n] = '\0';
      return n < length ? FIELD_CUT : FIELD_SET;
    }
    case FIELD_INT: {
      if (targetBytes < sizeof(int32_t)) return FIELD_ABSENT;
      const int32_t v = TruncatedInt32(DecimalValue(value, length));
      std::memcpy(target, &v, sizeof v);
      return FIELD_SET;
    }
    case FIELD_DOUBLE: {
      if (targetBytes < sizeof(double)) return FIELD_ABSENT;
      const double v = DecimalValue(value, length);
      std::memcpy(target, &v, sizeof v);
      return FIELD_SET;
    }
  }
  return FIELD_ABSENT;
}

void StartDbLines(DbLineReader* reader, std::FILE* file) {
  reader->file = file;
  reader->chunk.resize(LINE_CHUNK_BYTES);
  reader->at = reader->end = 0;
}

LineRead ReadDbLine(DbLineReader* reader, char* buffer, size_t bufferBytes) {
  if (!reader || !reader->file || !buffer || bufferBytes < 2) return LINE_END;
  buffer[0] = '\0';
  size_t n = 0;            // bytes of the line kept in buffer
  bool any = false;        // a byte or a line end was read
  bool tooLong = false;
  for (;;) {
    if (reader->at == reader->end) {
      reader->at = 0;
      reader->end = std::fread(reader->chunk.data(), 1, reader->chunk.size(), reader->file);
      if (reader->end == 0) break;   // end of the file
    }
    const char* start = reader->chunk.data() + reader->at;
    const size_t left = reader->end - reader->at;
    const char* lineEnd = static_cast<const char*>(std::memchr(start, '\n', left));
    const size_t take = lineEnd ? static_cast<size_t>(lineEnd - start) : left;
    any = true;
    // Room for the line and its CR; the CR goes again below.
    if (!tooLong && take <= bufferBytes - n) {
      std::memcpy(buffer + n, start, take);
      n += take;
    } else {
      tooLong = true;
    }
    reader->at += take;
    if (lineEnd) {
      ++reader->at;
      break;
    }
  }
  if (!any) return LINE_END;
  if (!tooLong && n > 0 && buffer[n - 1] == '\r') --n;
  if (tooLong || n >= bufferBytes) {
    buffer[0] = '\0';
    return LINE_TOO_LONG;
  }
  buffer[n] = '\0';
  if (std::memchr(buffer, '\0', n)) {
    buffer[0] = '\0';
    return LINE_DAMAGED;
  }
  return LINE_OK;
}

bool ReadRecordCount(std::FILE* file, uint32_t* count) {
  if (count) *count = 0;
  if (!file || !count) return false;
  constexpr long TAIL_BYTES = COUNT_DIGITS + 3;   // line end before, eight digits, CR LF
  char tail[TAIL_BYTES + 1] = {};
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  const long take = size < TAIL_BYTES ? size : TAIL_BYTES;
  const bool read = take > 0 && std::fseek(file, size - take, SEEK_SET) == 0 &&
                    std::fread(tail, 1, static_cast<size_t>(take), file) == static_cast<size_t>(take);
  std::fseek(file, 0, SEEK_SET);
  if (!read) return false;
  // The last line, with or without its line end, is the count and nothing else.
  long end = take;
  if (end > 0 && tail[end - 1] == '\n') --end;
  if (end > 0 && tail[end - 1] == '\r') --end;
  const long start = end - static_cast<long>(COUNT_DIGITS);
  if (start < 0 || (start > 0 && tail[start - 1] != '\n')) return false;
  tail[end] = '\0';
  if (!IsCountLine(tail + start)) return false;
  uint32_t value = 0;
  for (const char* c = tail + start; *c; ++c) {
    const uint32_t d = IsDigit(*c) ? *c - '0' : (*c >= 'a' ? *c - 'a' + 10 : *c - 'A' + 10);
    value = value * 16 + d;
  }
  const uint32_t limit = static_cast<uint32_t>(size);
  *count = value < limit ? value : limit;
  return true;
}

bool IsCountLine(const char* line) {
  if (!line) return false;
  for (size_t i = 0; i < COUNT_DIGITS; ++i)
    if (!IsHexDigit(line[i])) return false;
  return line[COUNT_DIGITS] == '\0';
}

void ToUpperInPlace(char* text) {
  if (!text) return;
  for (; *text; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - ('a' - 'A'));
}

void WriteNdbLine(std::FILE* file, const NdbRecord& ndb, int ndbType) {
  char name[WRITE_TEXT_BYTES];
  CleanText(name, sizeof name, ndb.name);
  std::fprintf(file, "Lon=[%s] Lat=[%s] ICAO_ID=[%s] Type=[%d] ", Fixed(ndb.head.lon).text,
               Fixed(ndb.head.lat).text, Ident(ndb.head.ident).text, ndbType);
  std::fprintf(file, "REGION_ID=[%s] ", Ident(ndb.region).text);
  std::fprintf(file, "APT_ID=[%s] ", Ident(ndb.airport).text);
  if (name[0]) {
    std::fprintf(file, "FREQ=[%.8lu] ", FreqOf(ndb.freqHz));
    std::fprintf(file, "NAME=[%s]\n", name);
  } else {
    std::fprintf(file, "FREQ=[%.8lu]\n", FreqOf(ndb.freqHz));
  }
}

void WriteVorLine(std::FILE* file, const VorRecord& vor, double altM) {
  char name[WRITE_TEXT_BYTES];
  CleanText(name, sizeof name, vor.name);
  std::fprintf(file, "Lon=[%s] Lat=[%s] FREQ=[%lu] TYPE=[%d] ICAO_ID=[%s] Alt=[%s] ",
               Fixed(vor.head.lon).text, Fixed(vor.head.lat).text, FreqOf(vor.freqHz),
               vor.vorClass, Ident(vor.head.ident).text, Fixed(altM).text);
  std::fprintf(file, "REG_ID=[%s] ", Ident(vor.region).text);
  std::fprintf(file, "APT_ID=[%s] ", Ident(vor.airport).text);
  if (name[0]) std::fprintf(file, "NAME=[%s] ", name);
  std::fprintf(file, "DME=[%s] MV=[%s]\n", vor.hasDme ? "YES" : "NO", Fixed(vor.magVar, 2).text);
}

void WriteIlsLine(std::FILE* file, const VorRecord& ils, double altM) {
  VorRecord line = ils;
  line.vorClass = 4;
  WriteVorLine(file, line, altM);
}

void WriteOldVorLine(std::FILE* file, const VorRecord& vor) {
  char name[WRITE_TEXT_BYTES];
  CleanText(name, sizeof name, vor.name);
  std::fprintf(file,
               "Lon=[%s] Lat=[%s] FREQ=[%lu] TYPE=[%d] ICAO_ID=[%s] REG_ID=[0] APT_ID=[0] "
               "NAME=[%s] DME=[%s]\n",
               Fixed(vor.head.lon).text, Fixed(vor.head.lat).text, FreqOf(vor.freqHz),
               vor.vorClass, Ident(vor.head.ident).text, name, vor.hasDme ? "YES" : "NO");
}

void WriteWaypointLine(std::FILE* file, const WaypointRecord& wpt) {
  std::fprintf(file, "Lon=[%s] Lat=[%s] ICAO_ID=[%s] ", Fixed(wpt.head.lon).text,
               Fixed(wpt.head.lat).text, Ident(wpt.head.ident).text);
  std::fprintf(file, "REG_ID=[%s] ", Ident(wpt.region).text);
  std::fprintf(file, "APT_ID=[%s] TYPE=[%d] ROUTES=[%d] SUB_TYPE=[WPT]\n",
               Ident(wpt.airport).text, wpt.type, wpt.routes);
}

void WriteMarkerLine(std::FILE* file, const WaypointRecord& marker) {
  std::fprintf(file, "Lon=[%s] Lat=[%s] ICAO_ID=[%s] ", Fixed(marker.head.lon).text,
               Fixed(marker.head.lat).text, Ident(marker.head.ident).text);
  std::fprintf(file, "REGION_ID=[%s] TYPE=[%d] SUB_TYPE=[MRK]\n", Ident(marker.region).text,
               marker.type);
}

void WriteSupLine(std::FILE* file, const WaypointRecord& sup) {
  std::fprintf(file, "Lon=[%s] Lat=[%s] ICAO_ID=[%s] ", Fixed(sup.head.lon).text,
               Fixed(sup.head.lat).text, Ident(sup.head.ident).text);
  std::fprintf(file, "REG_ID=[%s] ", Ident(sup.region).text);
  std::fprintf(file, "APT_ID=[%s] TYPE=[%d] ROUTES=[%d]\n", Ident(sup.airport).text, sup.type,
               sup.routes);
}

void WriteAirportLine(std::FILE* file, const AirportRecord& airport, double magVar) {
  char name[AIRPORT_TEXT_BYTES], city[AIRPORT_TEXT_BYTES], country[AIRPORT_TEXT_BYTES];
  CleanText(name, sizeof name, airport.name);
  CleanText(city, sizeof city, airport.city);
  CleanText(country, sizeof country, airport.country);
  std::fprintf(file,
               "Lon=[%s] Lat=[%s] Alt=[%s] ICAO_ID=[%s] NAME=[%s] CITY=[%s] COUNTRY=[%s] "
               "MV=[%s]\n",
               Fixed(airport.head.lon).text, Fixed(airport.head.lat).text,
               Fixed(airport.elevationM).text, Ident(airport.head.ident).text, name, city, country,
               Fixed(magVar, 2).text);
}

void WriteRunwayItem(std::FILE* file, int number, const RunwayItem& r) {
  char surface[RUNWAY_TEXT_BYTES];
  CleanText(surface, sizeof surface, r.surface);
  std::fprintf(file,
               "RNW%d=[SRF={%s} rLat={%s} rLon={%s} PN={%d} PD={%d} SN={%d} SD={%d} LEN={%s} "
               "WID={%s} HDG={%s} PF={%d} LF={%d} PI={%s} SI={%s}] ",
               number, surface, Fixed(r.centreLat).text, Fixed(r.centreLon).text,
               r.primaryNumber, r.primarySide, r.secondaryNumber, r.secondarySide,
               Fixed(r.lengthM).text, Fixed(r.widthM).text, Fixed(r.headingDeg).text, r.pattern,
               r.lighting, Ident(r.primaryIls).text, Ident(r.secondaryIls).text);
}

void WriteComItem(std::FILE* file, int number, const ComRecord& com) {
  std::fprintf(file, "COM%d=[TYPE={%d} FREQ={%lu}] ", number, com.comType, FreqOf(com.freqHz));
}

void WriteFacilitiesEnd(std::FILE* file, int runwayItems, int comItems) {
  std::fprintf(file, "RNWS=[%d] COMS=[%d]\n", runwayItems, comItems);
}

void WriteCountLine(std::FILE* file, uint32_t count) {
  std::fprintf(file, "%.8X\n", static_cast<unsigned>(count));
}

bool ParseNdbLine(const char* line, NdbRecord* out) {
  if (!out) return false;
  *out = NdbRecord{};
  if (!line || !ReadHead(line, &out->head)) {
    *out = NdbRecord{};
    return false;
  }
  OptionalText(line, "REGION_ID=", out->region, sizeof out->region);
  OptionalText(line, "APT_ID=", out->airport, sizeof out->airport);
  IntItem(line, "FREQ=", &out->freqHz);
  ReadName(line, out->name, sizeof out->name, DB_NAV_NAME_MAX_CHARS);
  return true;
}

VorLineKind ParseVorLine(const char* line, VorRecord* out) {
  if (!out) return VOR_LINE_BAD;
  *out = VorRecord{};
  if (!line || !ReadHead(line, &out->head)) {
    *out = VorRecord{};
    return VOR_LINE_BAD;
  }
  OptionalText(line, "APT_ID=", out->airport, sizeof out->airport);
  IntItem(line, "FREQ=", &out->freqHz);
  if (std::strlen(out->airport) >= 2) {
    // An ILS line: what the loader needs to find its runway.
    VorRecord ils = {};
    CopyText(ils.head.ident, sizeof ils.head.ident, out->head.ident);
    CopyText(ils.airport, sizeof ils.airport, out->airport);
    ils.freqHz = out->freqHz;
    *out = ils;
    return VOR_LINE_ILS;
  }
  DoubleItem(line, "MV=", &out->magVar);
  IntItem(line, "TYPE=", &out->vorClass);
  OptionalText(line, "REG_ID=", out->region, sizeof out->region);
  ReadName(line, out->name, sizeof out->name, DB_NAV_NAME_MAX_CHARS);
  char dme[8] = {};
  OptionalText(line, "DME=", dme, sizeof dme);
  out->hasDme = EqualsIgnoringCase(dme, "YES") ? 1 : 0;
  return VOR_LINE_VOR;
}

bool ParseWaypointLine(const char* line, WaypointRecord* out) {
  if (!out) return false;
  *out = WaypointRecord{};
  if (!line || !ReadHead(line, &out->head)) {
    *out = WaypointRecord{};
    return false;
  }
  OptionalText(line, "REG_ID=", out->region, sizeof out->region);
  OptionalText(line, "APT_ID=", out->airport, sizeof out->airport);
  IntItem(line, "TYPE=", &out->type);
  IntItem(line, "ROUTES=", &out->routes);
  return true;
}

bool ParseAirportLine(const char* line, AirportRecord* out) {
  if (!out) return false;
  RunwayRecord* runways = out->runways;
  ComRecord* coms = out->coms;
  *out = AirportRecord{};
  out->runways = runways;
  out->coms = coms;
  if (!line || !ReadHead(line, &out->head)) {
    *out = AirportRecord{};
    out->runways = runways;
    out->coms = coms;
    return false;
  }
  DoubleItem(line, "Alt=", &out->elevationM);
  OptionalText(line, "NAME=", out->name, sizeof out->name);
  ToUpperInPlace(out->name);
  out->name[AIRPORT_NAME_MAX_CHARS] = '\0';
  OptionalText(line, "CITY=", out->city, sizeof out->city);
  ToUpperInPlace(out->city);
  OptionalText(line, "COUNTRY=", out->country, sizeof out->country);
  ToUpperInPlace(out->country);
  CopyN(out->head.ident, out->area, 2, sizeof out->area);
  return true;
}

void ParseFacilityCounts(const char* line, int32_t* runways, int32_t* coms) {
  int32_t r = 0, c = 0;
  IntItem(line, "RNWS=", &r);
  IntItem(line, "COMS=", &c);
  const size_t most = line ? std::strlen(line) / MIN_ITEM_CHARS : 0;
  const int32_t limit = most > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(most);
  if (runways) *runways = r < 0 ? 0 : (r > limit ? limit : r);
  if (coms) *coms = c < 0 ? 0 : (c > limit ? limit : c);
}

void ParseRunwayItemAt(const char* value, RunwayItem* out) {
  *out = RunwayItem{};
  static_assert(DB_ITEM_BYTES >= 520, "a runway item holds 519 characters");
  char text[DB_ITEM_BYTES];
  ItemText(value, text);
  ParseBracketField(text, "SRF=", FIELD_TEXT, out->surface, sizeof out->surface, '{', '}');
  DoubleItem(text, "rLat=", &out->centreLat, '{', '}');
  DoubleItem(text, "rLon=", &out->centreLon, '{', '}');
  IntItem(text, "PN=", &out->primaryNumber, '{', '}');
  IntItem(text, "PD=", &out->primarySide, '{', '}');
  IntItem(text, "SN=", &out->secondaryNumber, '{', '}');
  IntItem(text, "SD=", &out->secondarySide, '{', '}');
  DoubleItem(text, "LEN=", &out->lengthM, '{', '}');
  DoubleItem(text, "WID=", &out->widthM, '{', '}');
  DoubleItem(text, "HDG=", &out->headingDeg, '{', '}');
  IntItem(text, "PF=", &out->pattern, '{', '}');
  IntItem(text, "LF=", &out->lighting, '{', '}');
  ParseBracketField(text, "PI=", FIELD_TEXT, out->primaryIls, sizeof out->primaryIls, '{', '}');
  ParseBracketField(text, "SI=", FIELD_TEXT, out->secondaryIls, sizeof out->secondaryIls, '{',
                    '}');
}

void ParseComItemAt(const char* value, ComRecord* out) {
  *out = ComRecord{};
  char text[DB_ITEM_BYTES];
  ItemText(value, text);
  IntItem(text, "TYPE=", &out->comType, '{', '}');
  IntItem(text, "FREQ=", &out->freqHz, '{', '}');
}

bool ParseRunwayItem(const char* line, int number, RunwayItem* out) {
  if (!out) return false;
  *out = RunwayItem{};
  const char* value = line ? NumberedItem(line, "RNW", number) : nullptr;
  if (!value) return false;
  ParseRunwayItemAt(value, out);
  return true;
}

bool ParseComItem(const char* line, int number, ComRecord* out) {
  if (!out) return false;
  *out = ComRecord{};
  const char* value = line ? NumberedItem(line, "COM", number) : nullptr;
  if (!value) return false;
  ParseComItemAt(value, out);
  return true;
}

void FindFacilityItems(const char* line, int32_t runways, int32_t coms, FacilityItems* items) {
  items->runways.assign(runways > 0 ? static_cast<size_t>(runways) : 0, nullptr);
  items->coms.assign(coms > 0 ? static_cast<size_t>(coms) : 0, nullptr);
  // The key of each number where it first starts an item, as ParseBracketField finds it.
  std::vector<char> seenRunway(items->runways.size()), seenCom(items->coms.size());
  for (const char* p = line; p && *p; ++p) {
    if (p != line && p[-1] != ' ' && p[-1] != '\t') continue;
    std::vector<const char*>* values = nullptr;
    std::vector<char>* seen = nullptr;
    if (std::strncmp(p, "RNW", 3) == 0) {
      values = &items->runways;
      seen = &seenRunway;
    } else if (std::strncmp(p, "COM", 3) == 0) {
      values = &items->coms;
      seen = &seenCom;
    } else {
      continue;
    }
    const char* d = p + 3;
    if (*d < '1' || *d > '9') continue;   // "%d" of a number from 1 has no leading zero
    uint64_t n = 0;
    while (IsDigit(*d) && n <= values->size()) n = n * 10 + static_cast<uint64_t>(*d++ - '0');
    if (*d != '=' || n > values->size() || (*seen)[n - 1]) continue;
    (*seen)[n - 1] = 1;
    if (d[1] == '[') (*values)[n - 1] = d + 2;
  }
}

void RunwayFieldsFromItem(const RunwayItem& item, RunwayRecord* out) {
  if (!out) return;
  CopyText(out->surface, sizeof out->surface, item.surface);
  out->primaryNumber = ByteOf(item.primaryNumber);
  out->primarySide = ByteOf(item.primarySide);
  out->secondaryNumber = ByteOf(item.secondaryNumber);
  out->secondarySide = ByteOf(item.secondarySide);
  out->lengthM = FloatOf(item.lengthM);
  out->headingDeg = FloatOf(item.headingDeg);
  out->pattern = ByteOf(item.pattern);
  out->lighting = static_cast<uint8_t>(item.lighting & 0x1F);
  CopyText(out->primaryIls, sizeof out->primaryIls, item.primaryIls);
  CopyText(out->secondaryIls, sizeof out->secondaryIls, item.secondaryIls);
  out->primaryIlsFreqHz = 0;
  out->secondaryIlsFreqHz = 0;
  std::snprintf(out->primaryName, sizeof out->primaryName, "%02d%s", out->primaryNumber,
                RunwaySideText(out->primarySide));
  std::snprintf(out->secondaryName, sizeof out->secondaryName, "%02d%s", out->secondaryNumber,
                RunwaySideText(out->secondarySide));
}
