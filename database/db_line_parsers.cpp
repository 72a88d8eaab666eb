// The readers of the database lines: each line kind's keys, found in one
// pass, into its record; the airport and facilities lines item by item.
#include "database/db_format.h"

#include "database/db_item_scan.h"
#include "database/fixed_number.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

using namespace db_scan;

namespace {

constexpr size_t MIN_ITEM_CHARS = 8;   // "RNW1=[] " or "COM1=[] "
constexpr size_t NUMBERED_PREFIX_CHARS = 3;   // "RNW" or "COM" before an item's number
constexpr int NUMBER_DIGITS_MOST = 9;         // of an item's number, within 32 bits
constexpr int WRITTEN_COUNT_DIGITS_MOST = 7;  // of a count the writer's line can hold
constexpr size_t AREA_CHARS = 2;              // an airport's area: its identifier's first
constexpr int32_t RUNWAY_LIGHTING_BITS = 0x1F;   // the lighting flags a runway keeps

// The characters of a text constant, its terminator not counted.
template <size_t N>
constexpr size_t CharsOf(const char (&)[N]) { return N - 1; }

bool EqualsIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'a' && x <= 'z') x -= 'a' - 'A';
    if (y >= 'a' && y <= 'z') y -= 'a' - 'A';
    if (x != y) return false;
  }
  return *a == *b;
}

uint8_t ByteOf(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }

float FloatOf(double v) {
  constexpr double FLOAT_LIMIT = 3.0e38;
  if (v > FLOAT_LIMIT) return static_cast<float>(FLOAT_LIMIT);
  if (v < -FLOAT_LIMIT) return static_cast<float>(-FLOAT_LIMIT);
  return static_cast<float>(v);
}

// Identifier and position, common to every record line; keys 0, 1 and 2 of
// every line kind below are ICAO_ID=, Lon= and Lat=.
enum HeadKey : int { KEY_IDENT = 0, KEY_LON = 1, KEY_LAT = 2, KEY_NEXT = 3 };

// The value of found key k; closed: every key of the set found with its close
// known, read with nothing searched.
template <bool closed>
[[gnu::always_inline]] inline FieldResult Read(const ItemsFound& found, int k, FieldKind kind,
                                               void* target, size_t targetBytes) {
  return closed ? FoundClosed(found, k, kind, target, targetBytes)
                : Found(found, k, kind, target, targetBytes);
}
template <bool closed, size_t N>
[[gnu::always_inline]] inline void ReadText(const ItemsFound& found, int k, char (&dst)[N]) {
  Read<closed>(found, k, FIELD_TEXT, dst, N);
}
template <bool closed>
[[gnu::always_inline]] inline void ReadInt(const ItemsFound& found, int k, int32_t* dst) {
  Read<closed>(found, k, FIELD_INT, dst, sizeof *dst);
}

// Whether the first count keys were all found, with their closes known.
bool AllClosed(const ItemsFound& found, int count) {
  if (found.closedBy != ']') return false;
  for (int k = 0; k < count; ++k)
    if (!found.at[k]) return false;
  return true;
}

// A line without its longitude or latitude item is damaged (the rest of a
// line cut in two), not a record at a position of 0.
template <bool closed = false>
bool FoundHead(const ItemsFound& found, PointRecord* head) {
  if (Read<closed>(found, KEY_IDENT, FIELD_TEXT, head->ident, sizeof head->ident) != FIELD_SET) return false;
  if (head->ident[0] == '\0') return false;
  if (Read<closed>(found, KEY_LON, FIELD_DOUBLE, &head->lon, sizeof head->lon) != FIELD_SET ||
      Read<closed>(found, KEY_LAT, FIELD_DOUBLE, &head->lat, sizeof head->lat) != FIELD_SET)
    return false;
  return head->lon >= -180.0 && head->lon <= 180.0 && head->lat >= -90.0 && head->lat <= 90.0;
}

// ---------------------------------------------------------------------------
// The line kinds. A kind read by a table of its fields (NDB, waypoint,
// runway item) takes a new field as one row there and its test: the row
// gives the key, how its value reads and where the record keeps it; the
// key set follows from the table. The writer's order beside it (the fast
// walk's) is the writer's layout, a second list because the writer writes
// items no reader keeps; a field the writer adds goes there too, or the
// lines fall to the slower walk. VOR and airport lines are read by hand:
// a VOR line may be an ILS line, known from its first two fields, and its
// DME is a word; an airport keeps its name cut and its area from its
// identifier.
// ---------------------------------------------------------------------------

// One field of a record line: its key, how its value reads and where the
// record keeps it.
struct FieldRow {
  const char* key;
  FieldKind kind;
  size_t offset;   // in the record
  size_t bytes;    // the room; of a text, its terminator included
  bool upper;      // a text kept upper case
};

// The room of a text of at most maxChars in a field of bytes.
constexpr size_t TextRoom(size_t bytes, size_t maxChars) { return maxChars + 1 < bytes ? maxChars + 1 : bytes; }

// The keys of a table's rows, after the head keys with head: row r is key
// KEY_NEXT + r, else key r.
template <size_t N>
constexpr KeyList KeysOf(const FieldRow (&rows)[N], bool head) {
  static_assert(N <= ITEM_KEYS_MOST, "room for every key");   // with the head, a key too many fails to compile
  KeyList list = {};
  if (head) {
    list.keys[KEY_IDENT] = "ICAO_ID=";
    list.keys[KEY_LON] = "Lon=";
    list.keys[KEY_LAT] = "Lat=";
    list.count = KEY_NEXT;
  }
  for (const FieldRow& row : rows) list.keys[list.count++] = row.key;
  return list;
}

// The table's fields of a record from the keys found, row r at key first + r;
// closed: every key found with its close known.
template <bool closed, size_t N>
[[gnu::always_inline]] inline void ReadRows(const ItemsFound& found, const FieldRow (&rows)[N], int first,
                                            void* record) {
#pragma GCC unroll 16
  for (size_t r = 0; r < N; ++r) {
    const FieldRow& f = rows[r];
    char* target = static_cast<char*>(record) + f.offset;
    const int k = first + static_cast<int>(r);
    if (closed)
      FoundClosed(found, k, f.kind, target, f.bytes, f.upper);
    else if (f.upper)
      FoundUpperText(found, k, target, f.bytes);
    else
      Found(found, k, f.kind, target, f.bytes);
  }
}

constexpr FieldRow NDB_FIELDS[] = {
    {"REGION_ID=", FIELD_TEXT, offsetof(NdbRecord, region), sizeof(NdbRecord::region), false},
    {"APT_ID=", FIELD_TEXT, offsetof(NdbRecord, airport), sizeof(NdbRecord::airport), false},
    {"FREQ=", FIELD_INT, offsetof(NdbRecord, freqHz), sizeof(NdbRecord::freqHz), false},
    {"NAME=", FIELD_TEXT, offsetof(NdbRecord, name), TextRoom(sizeof(NdbRecord::name), DB_NAV_NAME_MAX_CHARS), true},
};
constexpr KeyList NDB_KEYS = KeysOf(NDB_FIELDS, true);
constexpr const char* VOR_KEYS[] = {"ICAO_ID=", "Lon=", "Lat=", "APT_ID=", "FREQ=", "MV=",
                                    "TYPE=",    "REG_ID=", "NAME=", "DME="};
enum VorKey : int { VOR_AIRPORT = KEY_NEXT, VOR_FREQ, VOR_MV, VOR_TYPE, VOR_REGION, VOR_NAME, VOR_DME };
constexpr FieldRow WAYPOINT_FIELDS[] = {
    {"REG_ID=", FIELD_TEXT, offsetof(WaypointRecord, region), sizeof(WaypointRecord::region), false},
    {"APT_ID=", FIELD_TEXT, offsetof(WaypointRecord, airport), sizeof(WaypointRecord::airport), false},
    {"TYPE=", FIELD_INT, offsetof(WaypointRecord, type), sizeof(WaypointRecord::type), false},
    {"ROUTES=", FIELD_INT, offsetof(WaypointRecord, routes), sizeof(WaypointRecord::routes), false},
};
constexpr KeyList WAYPOINT_KEYS = KeysOf(WAYPOINT_FIELDS, true);
constexpr const char* AIRPORT_KEYS[] = {"ICAO_ID=", "Lon=", "Lat=", "Alt=", "NAME=", "CITY=", "COUNTRY="};
enum AirportKey : int { APT_ALT = KEY_NEXT, APT_NAME, APT_CITY, APT_COUNTRY };
constexpr const char* COUNT_KEYS[] = {"RNWS=", "COMS="};
enum CountKey : int { COUNT_RUNWAYS, COUNT_COMS, COUNT_KEY_COUNT };
// The airport keys, then the count keys, by AirportLineKey.
constexpr const char* AIRPORT_LINE_KEYS[] = {"ICAO_ID=", "Lon=",     "Lat=",  "Alt=", "NAME=",
                                             "CITY=",    "COUNTRY=", "RNWS=", "COMS="};
// A runway item's fields, in the writer's order too.
constexpr FieldRow RUNWAY_FIELDS[] = {
    {"SRF=", FIELD_TEXT, offsetof(RunwayItem, surface), sizeof(RunwayItem::surface), false},
    {"rLat=", FIELD_DOUBLE, offsetof(RunwayItem, centreLat), sizeof(RunwayItem::centreLat), false},
    {"rLon=", FIELD_DOUBLE, offsetof(RunwayItem, centreLon), sizeof(RunwayItem::centreLon), false},
    {"PN=", FIELD_INT, offsetof(RunwayItem, primaryNumber), sizeof(RunwayItem::primaryNumber), false},
    {"PD=", FIELD_INT, offsetof(RunwayItem, primarySide), sizeof(RunwayItem::primarySide), false},
    {"SN=", FIELD_INT, offsetof(RunwayItem, secondaryNumber), sizeof(RunwayItem::secondaryNumber), false},
    {"SD=", FIELD_INT, offsetof(RunwayItem, secondarySide), sizeof(RunwayItem::secondarySide), false},
    {"LEN=", FIELD_DOUBLE, offsetof(RunwayItem, lengthM), sizeof(RunwayItem::lengthM), false},
    {"WID=", FIELD_DOUBLE, offsetof(RunwayItem, widthM), sizeof(RunwayItem::widthM), false},
    {"HDG=", FIELD_DOUBLE, offsetof(RunwayItem, headingDeg), sizeof(RunwayItem::headingDeg), false},
    {"PF=", FIELD_INT, offsetof(RunwayItem, pattern), sizeof(RunwayItem::pattern), false},
    {"LF=", FIELD_INT, offsetof(RunwayItem, lighting), sizeof(RunwayItem::lighting), false},
    {"PI=", FIELD_TEXT, offsetof(RunwayItem, primaryIls), sizeof(RunwayItem::primaryIls), false},
    {"SI=", FIELD_TEXT, offsetof(RunwayItem, secondaryIls), sizeof(RunwayItem::secondaryIls), false},
};
constexpr KeyList RUNWAY_KEYS = KeysOf(RUNWAY_FIELDS, false);
constexpr const char* COM_KEYS[] = {"TYPE=", "FREQ="};
enum ComKey : int { COM_KEY_TYPE, COM_KEY_FREQ };
constexpr KeySet NDB_KEY_SET = KeySetOf(NDB_KEYS);
constexpr KeySet VOR_KEY_SET = KeySetOf(VOR_KEYS);
constexpr KeySet WAYPOINT_KEY_SET = KeySetOf(WAYPOINT_KEYS);
constexpr KeySet AIRPORT_KEY_SET = KeySetOf(AIRPORT_KEYS);
constexpr KeySet COUNT_KEY_SET = KeySetOf(COUNT_KEYS);
constexpr KeySet AIRPORT_LINE_KEY_SET = KeySetOf(AIRPORT_LINE_KEYS);
constexpr KeySet RUNWAY_KEY_SET = KeySetOf(RUNWAY_KEYS);
constexpr KeySet COM_KEY_SET = KeySetOf(COM_KEYS);
static_assert(EachKeyEndsAtItsEquals(NDB_KEY_SET) && EachKeyEndsAtItsEquals(VOR_KEY_SET) &&
                  EachKeyEndsAtItsEquals(WAYPOINT_KEY_SET) && EachKeyEndsAtItsEquals(AIRPORT_KEY_SET) &&
                  EachKeyEndsAtItsEquals(COUNT_KEY_SET) && EachKeyEndsAtItsEquals(AIRPORT_LINE_KEY_SET) &&
                  EachKeyEndsAtItsEquals(RUNWAY_KEY_SET) && EachKeyEndsAtItsEquals(COM_KEY_SET),
              "one key at most starts an item at one place");
// The items as the project's writer puts them.
constexpr const char* NDB_WRITTEN[] = {"Lon=", "Lat=", "ICAO_ID=", "Type=", "REGION_ID=",
                                       "APT_ID=", "FREQ=", "NAME="};
constexpr const char* VOR_WRITTEN[] = {"Lon=", "Lat=", "FREQ=", "TYPE=", "ICAO_ID=", "Alt=",
                                       "REG_ID=", "APT_ID=", "NAME=", "DME=", "MV="};
constexpr const char* WAYPOINT_WRITTEN[] = {"Lon=", "Lat=", "ICAO_ID=", "REG_ID=", "APT_ID=",
                                            "TYPE=", "ROUTES="};
constexpr WriterOrder NDB_ORDER = WriterOrderOf(NDB_KEY_SET, NDB_WRITTEN, '[');
constexpr WriterOrder VOR_ORDER = WriterOrderOf(VOR_KEY_SET, VOR_WRITTEN, '[');
constexpr WriterOrder WAYPOINT_ORDER = WriterOrderOf(WAYPOINT_KEY_SET, WAYPOINT_WRITTEN, '[');
constexpr WriterOrder RUNWAY_ORDER = WriterOrderOf(RUNWAY_KEY_SET, RUNWAY_KEYS, '{');
constexpr const char* AIRPORT_WRITTEN[] = {"Lon=", "Lat=", "Alt=", "ICAO_ID=", "NAME=",
                                           "CITY=", "COUNTRY=", "MV="};
constexpr WriterOrder AIRPORT_ORDER = WriterOrderOf(AIRPORT_LINE_KEY_SET, AIRPORT_WRITTEN, '[');

}  // namespace

// Not inlined: where a field shorter than a word is seen, the compiler
// warns of the word writes that its length rules out.
[[gnu::noinline]] void ToUpperInPlace(char* text) {
  if (text) CopyUpper(text, text, std::strlen(text));
}

namespace {

// A name cut to the record's room (at most maxChars) and upper-cased.
template <bool closed, size_t N>
void ReadName(const ItemsFound& found, int k, char (&dst)[N], size_t maxChars) {
  const size_t bytes = TextRoom(N, maxChars);
  if (closed)
    FoundClosed(found, k, FIELD_TEXT, dst, bytes, true);
  else
    FoundUpperText(found, k, dst, bytes);
}

template <bool closed>
bool NdbFromItems(const ItemsFound& found, NdbRecord* out) {
  if (!FoundHead<closed>(found, &out->head)) return false;
  ReadRows<closed>(found, NDB_FIELDS, KEY_NEXT, out);
  return true;
}

template <bool closed>
VorLineKind VorFromItems(const ItemsFound& found, VorRecord* out) {
  if (!FoundHead<closed>(found, &out->head)) return VOR_LINE_BAD;
  ReadText<closed>(found, VOR_AIRPORT, out->airport);
  ReadInt<closed>(found, VOR_FREQ, &out->freqHz);
  if (out->airport[0] != '\0' && out->airport[1] != '\0') {
    // An ILS line: what the loader needs to find its runway.
    VorRecord ils = {};
    CopyText(ils.head.ident, sizeof ils.head.ident, out->head.ident);
    CopyText(ils.airport, sizeof ils.airport, out->airport);
    ils.freqHz = out->freqHz;
    *out = ils;
    return VOR_LINE_ILS;
  }
  Read<closed>(found, VOR_MV, FIELD_DOUBLE, &out->magVar, sizeof out->magVar);
  ReadInt<closed>(found, VOR_TYPE, &out->vorClass);
  ReadText<closed>(found, VOR_REGION, out->region);
  ReadName<closed>(found, VOR_NAME, out->name, DB_NAV_NAME_MAX_CHARS);
  char dme[8] = {};
  ReadText<closed>(found, VOR_DME, dme);
  out->hasDme = EqualsIgnoringCase(dme, "YES") ? 1 : 0;
  return VOR_LINE_VOR;
}

template <bool closed>
bool WaypointFromItems(const ItemsFound& found, WaypointRecord* out) {
  if (!FoundHead<closed>(found, &out->head)) return false;
  ReadRows<closed>(found, WAYPOINT_FIELDS, KEY_NEXT, out);
  return true;
}

}  // namespace

namespace {

// One record line of a kind: out reset, the line's keys found (first by the
// line's marks with byMarks, else by the walk in the writer's order, else
// one item start at a time), read on the closed path where every key's close
// is known, else on the searching path; out reset again where the line makes
// no record (answers bad).
template <bool byMarks, typename Record, typename Answer, typename FromItems>
[[gnu::always_inline]] inline Answer ReadRecordLine(const char* line, size_t length, const KeySet& set,
                                                    const WriterOrder& order, Record* out, Answer bad,
                                                    FromItems fromItems) {
  if (!out) return bad;
  *out = Record{};
  if (!line) return bad;
  ItemsFound found;
  if (!byMarks || !FindItemsByMarks(line, length, set, order, &found))
    FindLineItems(line, length, set, order, &found);
  const Answer made = AllClosed(found, set.count) ? fromItems(std::true_type{}, found, out)
                                                  : fromItems(std::false_type{}, found, out);
  if (made == bad) *out = Record{};
  return made;
}

}  // namespace

bool ParseNdbLine(const char* line, NdbRecord* out) {
  return ParseNdbLine(line, line ? std::strlen(line) : 0, out);
}

bool ParseNdbLine(const char* line, size_t length, NdbRecord* out) {
  return ReadRecordLine<false>(line, length, NDB_KEY_SET, NDB_ORDER, out, false,
                               [](auto closed, const ItemsFound& found, NdbRecord* record) {
                                 return NdbFromItems<decltype(closed)::value>(found, record);
                               });
}

VorLineKind ParseVorLine(const char* line, VorRecord* out) {
  return ParseVorLine(line, line ? std::strlen(line) : 0, out);
}

VorLineKind ParseVorLine(const char* line, size_t length, VorRecord* out) {
  return ReadRecordLine<false>(line, length, VOR_KEY_SET, VOR_ORDER, out, VOR_LINE_BAD,
                               [](auto closed, const ItemsFound& found, VorRecord* record) {
                                 return VorFromItems<decltype(closed)::value>(found, record);
                               });
}

bool ParseWaypointLine(const char* line, WaypointRecord* out) {
  return ParseWaypointLine(line, line ? std::strlen(line) : 0, out);
}

bool ParseWaypointLine(const char* line, size_t length, WaypointRecord* out) {
  static_assert(NoKeyHolds(WAYPOINT_ORDER, ']'), "each close after a key ends its value");
  return ReadRecordLine<true>(line, length, WAYPOINT_KEY_SET, WAYPOINT_ORDER, out, false,
                              [](auto closed, const ItemsFound& found, WaypointRecord* record) {
                                return WaypointFromItems<decltype(closed)::value>(found, record);
                              });
}

namespace {

// The airport's fields from the items of its line.
bool AirportFromItems(const ItemsFound& found, AirportRecord* out) {
  RunwayRecord* runways = out->runways;
  ComRecord* coms = out->coms;
  *out = AirportRecord{};
  out->runways = runways;
  out->coms = coms;
  if (!FoundHead(found, &out->head)) {
    *out = AirportRecord{};
    out->runways = runways;
    out->coms = coms;
    return false;
  }
  FoundDouble(found, APT_ALT, &out->elevationM);
  FoundUpperText(found, APT_NAME, out->name, sizeof out->name);
  out->name[AIRPORT_NAME_MAX_CHARS] = '\0';
  FoundUpperText(found, APT_CITY, out->city, sizeof out->city);
  FoundUpperText(found, APT_COUNTRY, out->country, sizeof out->country);
  CopyN(out->head.ident, out->area, AREA_CHARS, sizeof out->area);
  return true;
}

// The most items a line of length characters holds.
int32_t ItemsMost(size_t length) {
  const size_t most = length / MIN_ITEM_CHARS;
  return most > INT32_MAX ? INT32_MAX : static_cast<int32_t>(most);
}

void CountsFromItems(const ItemsFound& found, size_t length, int32_t* runways, int32_t* coms) {
  int32_t r = 0, c = 0;
  FoundInt(found, COUNT_RUNWAYS, &r);
  FoundInt(found, COUNT_COMS, &c);
  const int32_t limit = ItemsMost(length);
  if (runways) *runways = r < 0 ? 0 : (r > limit ? limit : r);
  if (coms) *coms = c < 0 ? 0 : (c > limit ? limit : c);
}

// The first characters of the airport line's keys, and of "RNW<n>=" and
// "COM<n>=": an item start with any other does nothing below.
struct FirstChars {
  char chars[ITEM_KEYS_MOST + 2];
  int count;
};
constexpr FirstChars AirportLineFirsts() {
  FirstChars firsts = {};
  auto add = [&firsts](char c) {
    for (int i = 0; i < firsts.count; ++i)
      if (firsts.chars[i] == c) return;
    firsts.chars[firsts.count++] = c;
  };
  for (const char* key : AIRPORT_LINE_KEYS) add(key[0]);
  add('R');
  add('C');
  return firsts;
}
constexpr FirstChars AIRPORT_LINE_FIRSTS = AirportLineFirsts();
constexpr bool IsAirportLineFirst(char c) {
  for (int i = 0; i < AIRPORT_LINE_FIRSTS.count; ++i)
    if (c == AIRPORT_LINE_FIRSTS.chars[i]) return true;
  return false;
}

// What an item start at p holds: a numbered item up to numberMost, else a key
// of the line not yet found (bits of left).
[[gnu::always_inline]] inline void TakeAirportItemAt(const char* p, const char* end,
                                                     uint64_t numberMost, unsigned* left,
                                                     AirportLineItems* items) {
  const char c = *p;
  const bool runway = c == 'R' && p[1] == 'N' && p[2] == 'W';
  // The digit after the prefix is read only once the prefix is there: the
  // terminator stops the prefix, so nothing past it is read.
  if ((runway || (c == 'C' && p[1] == 'O' && p[2] == 'M')) && p[NUMBERED_PREFIX_CHARS] >= '1' &&
      p[NUMBERED_PREFIX_CHARS] <= '9') {
    // No other key has a digit there.
    const char* d = p + NUMBERED_PREFIX_CHARS;
    uint64_t n = 0;
    while (IsDigit(*d) && n <= numberMost) n = n * 10 + static_cast<uint64_t>(*d++ - '0');
    if (*d == '=' && n <= numberMost)
      items->numbered.push_back({d[1] == '[' ? d + 2 : nullptr, static_cast<uint32_t>(n), runway});
    return;
  }
  TakeKeysAt(p, end, AIRPORT_LINE_KEY_SET, left, items->at);
}

// FindAirportLineItems with the numbered items up to numberMost.
void ScanAirportLine(const char* line, size_t length, uint64_t numberMost, AirportLineItems* items) {
  static_assert(sizeof AIRPORT_LINE_KEYS / sizeof AIRPORT_LINE_KEYS[0] == AIRPORT_KEY_COUNT,
                "a key for every item");
  for (const char*& at : items->at) at = nullptr;
  unsigned left = (1u << AIRPORT_KEY_COUNT) - 1;   // keys not yet found
  items->numbered.clear();
  items->line = line;
  items->length = length;
  const char* end = line + items->length;
  // Item starts are the line's start and every place just past a blank or
  // tab; only those whose first character may begin an item are looked at.
  const char* block = line;
  unsigned carry = 1;   // the block's first character starts an item
#if defined(__SSE2__)
  for (; end - block >= 16; block += 16) {
    const __m128i v = SixteenAt(block);
    const unsigned gaps = ItemGapBits(v);
    unsigned firsts = 0;
    for (int i = 0; i < AIRPORT_LINE_FIRSTS.count; ++i) firsts |= ByteBits(v, AIRPORT_LINE_FIRSTS.chars[i]);
    unsigned starts = ((gaps << 1) | carry) & firsts & 0xFFFFu;
    carry = gaps >> 15;
    while (starts) {
      TakeAirportItemAt(block + LowestBit(starts), end, numberMost, &left, items);
      starts &= starts - 1;
    }
  }
#endif
  for (const char* p = block; p < end; ++p) {
    if (carry && IsAirportLineFirst(*p)) TakeAirportItemAt(p, end, numberMost, &left, items);
    carry = IsItemGap(*p);
  }
}

// Keys first..first+count-1 of the line's items, as FindItems finds them.
ItemsFound FoundOf(const AirportLineItems& items, int first, int count) {
  ItemsFound found;
  found.end = items.line + items.length;
  for (int k = 0; k < count; ++k) found.at[k] = items.at[first + k];
  return found;
}

}  // namespace

bool ParseAirportLine(const char* line, AirportRecord* out) {
  if (!out) return false;
  if (!line) line = "";
  ItemsFound found;
  FindLineItems(line, AIRPORT_KEY_SET, &found);
  return AirportFromItems(found, out);
}

void ParseFacilityCounts(const char* line, int32_t* runways, int32_t* coms) {
  if (!line) line = "";
  ItemsFound found;
  FindLineItems(line, COUNT_KEY_SET, &found);
  CountsFromItems(found, static_cast<size_t>(found.end - line), runways, coms);
}

void FindAirportLineItems(const char* line, AirportLineItems* items) {
  if (!line) line = "";
  FindAirportLineItems(line, std::strlen(line), items);
}

void FindAirportLineItems(const char* line, size_t length, AirportLineItems* items) {
  if (!line) line = "", length = 0;
  ScanAirportLine(line, length, static_cast<uint64_t>(ItemsMost(length)), items);
}

bool ParseAirportLine(const AirportLineItems& items, AirportRecord* out) {
  static_assert(int{AIRPORT_KEY_IDENT} == KEY_IDENT && int{AIRPORT_KEY_LON} == KEY_LON &&
                    int{AIRPORT_KEY_LAT} == KEY_LAT && int{AIRPORT_KEY_ALT} == APT_ALT &&
                    int{AIRPORT_KEY_COUNTRY} == APT_COUNTRY,
                "the airport keys first, in their order");
  if (!out) return false;
  return AirportFromItems(FoundOf(items, AIRPORT_KEY_IDENT, AIRPORT_KEY_COUNTRY + 1), out);
}

bool FindWrittenAirportLine(const char* line, size_t length, ItemsFound* found) {
  // The count keys are never in the order: the walk answers only where the
  // line ends after an item and no blank in a value starts either.
  if (!line || !FindItemsInWriterOrder(line, line + length, AIRPORT_LINE_KEY_SET, AIRPORT_ORDER, ']', found))
    return false;
  return found->at[AIRPORT_KEY_IDENT] != nullptr;
}

bool ParseAirportLine(const ItemsFound& found, AirportRecord* out) {
  if (!out) return false;
  return AirportFromItems(found, out);
}

void ParseFacilityCounts(const AirportLineItems& items, int32_t* runways, int32_t* coms) {
  CountsFromItems(FoundOf(items, AIRPORT_KEY_RUNWAYS, COUNT_KEY_COUNT), items.length, runways, coms);
}

void FindFacilityItems(const AirportLineItems& items, int32_t runways, int32_t coms,
                       FacilityItems* found) {
  found->runways.assign(runways > 0 ? static_cast<size_t>(runways) : 0, nullptr);
  found->coms.assign(coms > 0 ? static_cast<size_t>(coms) : 0, nullptr);
  // The first item of each number decides; one without its '[' is marked
  // seen, and null at the end.
  static const char SEEN = 0;
  for (const NumberedItemStart& item : items.numbered) {
    std::vector<const char*>& values = item.runway ? found->runways : found->coms;
    if (item.number > values.size() || values[item.number - 1]) continue;
    values[item.number - 1] = item.value ? item.value : &SEEN;
  }
  for (auto* values : {&found->runways, &found->coms})
    for (const char*& v : *values)
      if (v == &SEEN) v = nullptr;
}

namespace {

// The runway field of key k from its value's open to its close.
[[gnu::always_inline]] inline void RunwayFieldAt(int k, const char* open, const char* close,
                                                 RunwayItem* out) {
  const FieldRow& f = RUNWAY_FIELDS[k];
  FieldAt(open, close + 1, f.kind, reinterpret_cast<char*>(out) + f.offset, f.bytes, '{', '}', close);
}

// One runway or COM item from its keys found.
void RunwayFromFound(const ItemsFound& found, RunwayItem* out) {
  *out = RunwayItem{};
  for (int k = 0; k < RUNWAY_KEY_SET.count; ++k) {
    const FieldRow& f = RUNWAY_FIELDS[k];
    Found(found, k, f.kind, reinterpret_cast<char*>(out) + f.offset, f.bytes, '{', '}');
  }
}

void ComFromFound(const ItemsFound& found, ComRecord* out) {
  *out = ComRecord{};
  FoundInt(found, COM_KEY_TYPE, &out->comType, '{', '}');
  FoundInt(found, COM_KEY_FREQ, &out->freqHz, '{', '}');
}

// The same over the item's text from value to end.
void RunwayFromItemText(const char* value, const char* end, RunwayItem* out) {
  static_assert(DB_ITEM_BYTES >= 520, "a runway item holds 519 characters");
  ItemsFound found;
  if (!FindItemsInWriterOrder(value, end, RUNWAY_KEY_SET, RUNWAY_ORDER, '}', &found))
    FindItems(value, end, RUNWAY_KEY_SET, &found);
  RunwayFromFound(found, out);
}

void ComFromItemText(const char* value, const char* end, ComRecord* out) {
  ItemsFound found;
  FindItems(value, end, COM_KEY_SET, &found);
  ComFromFound(found, out);
}

// The writer's facilities line, walked once from its first item to its end.

// Whether text [p, end) starts with the n characters of s.
inline bool TextAt(const char* p, const char* end, const char* s, size_t n) {
  return static_cast<size_t>(end - p) >= n && std::memcmp(p, s, n) == 0;
}

// "<prefix><number>=[" at p, the number without a leading zero: answers
// just past its '[', or null.
inline const char* NumberedKeyAt(const char* p, const char* end, const char (&prefix)[4],
                                 uint32_t number) {
  if (!TextAt(p, end, prefix, NUMBERED_PREFIX_CHARS)) return nullptr;
  p += NUMBERED_PREFIX_CHARS;
  if (p == end || *p < '1' || *p > '9') return nullptr;
  uint32_t n = 0;
  for (int i = 0; p < end && IsDigit(*p) && i < NUMBER_DIGITS_MOST; ++i) n = n * 10 + static_cast<uint32_t>(*p++ - '0');
  if (n != number || end - p < 2 || p[0] != '=' || p[1] != '[') return nullptr;
  return p + 2;
}

// The writer's runway item from value (just past its '['), each field read
// as its close is found, as RunwayFromFound reads the keys FindItemsInWriterOrder
// finds within the item's end, which is the ']' just after the last value's
// close: answers that end, or null where the item is laid out otherwise.
inline const char* WrittenRunwayItem(const char* value, const char* lineEnd, RunwayItem* out) {
  *out = RunwayItem{};
  const char* p = value;
#pragma GCC unroll 16
  for (int w = 0; w < RUNWAY_ORDER.count; ++w) {
    const WriterKey& key = RUNWAY_ORDER.keys[w];
    const char* v = nullptr;
    bool foul = false;   // a blank, tab or ']' in the value
    const char* closed = WriterValueAt<true>(p, lineEnd, key, '}', &v, &foul);
    if (!closed || foul) return nullptr;
    RunwayFieldAt(key.setIndex, v - 1, closed, out);
    p = closed + 1;
  }
  // ItemEnd's close: the first ']', within the item's room.
  if (p == lineEnd || *p != ']' || p - value >= static_cast<ptrdiff_t>(DB_ITEM_BYTES - 1)) return nullptr;
  return p;
}

// The writer's COM item "TYPE={t} FREQ={f}" from value, as FindItems finds its keys.
inline const char* WrittenComItem(const char* value, const char* lineEnd, ItemsFound* found) {
  static constexpr char TYPE_OPEN[] = "TYPE={", FREQ_OPEN[] = "} FREQ={";   // FREQ after the type's close
  if (!TextAt(value, lineEnd, TYPE_OPEN, CharsOf(TYPE_OPEN))) return nullptr;
  bool foul = false;
  const char* typeClose = FindBareClose(value + CharsOf(TYPE_OPEN), lineEnd, '}', &foul);
  if (foul || !TextAt(typeClose, lineEnd, FREQ_OPEN, CharsOf(FREQ_OPEN))) return nullptr;
  const char* freqClose = FindBareClose(typeClose + CharsOf(FREQ_OPEN), lineEnd, '}', &foul);
  if (foul || lineEnd - freqClose < 2 || freqClose[1] != ']' ||
      freqClose + 1 - value >= static_cast<ptrdiff_t>(DB_ITEM_BYTES - 1))
    return nullptr;
  // Each key's place is its value's open.
  found->at[COM_KEY_TYPE] = value + CharsOf(TYPE_OPEN) - 1;
  found->closes[COM_KEY_TYPE] = typeClose;
  found->at[COM_KEY_FREQ] = typeClose + CharsOf(FREQ_OPEN) - 1;
  found->closes[COM_KEY_FREQ] = freqClose;
  found->end = freqClose + 1;
  found->closedBy = '}';
  return freqClose + 1;
}

// A count of the line's last items: digits only, up to ']'.
inline const char* WrittenCount(const char* p, const char* end, int32_t* count) {
  int32_t n = 0;
  int digits = 0;
  for (; p < end && IsDigit(*p) && digits < WRITTEN_COUNT_DIGITS_MOST; ++digits) n = n * 10 + (*p++ - '0');
  if (digits == 0 || p == end || *p != ']') return nullptr;
  *count = n;
  return p + 1;
}

}  // namespace

bool ReadWrittenFacilities(const char* line, size_t length, WrittenFacilities* out) {
  out->runwayCount = out->comCount = 0;
  if (!line) return false;
  const char* const end = line + length;
  const char* p = line;
  ItemsFound found;
  // Each item, then "] " before the next.
  for (uint32_t n = 1;; ++n) {
    const char* value = NumberedKeyAt(p, end, "RNW", n);
    if (!value) break;
    if (out->runways.size() < n) out->runways.resize(n + 8);
    const char* close = WrittenRunwayItem(value, end, &out->runways[n - 1]);
    if (!close || end - close < 2 || close[1] != ' ') return false;
    out->runwayCount = static_cast<int32_t>(n);
    p = close + 2;
  }
  for (uint32_t n = 1;; ++n) {
    const char* value = NumberedKeyAt(p, end, "COM", n);
    if (!value) break;
    if (out->coms.size() < n) out->coms.resize(n + 8);
    const char* close = WrittenComItem(value, end, &found);
    if (!close || end - close < 2 || close[1] != ' ') return false;
    ComFromFound(found, &out->coms[n - 1]);
    out->comCount = static_cast<int32_t>(n);
    p = close + 2;
  }
  int32_t runways = 0, coms = 0;
  static constexpr char RUNWAYS_OPEN[] = "RNWS=[", COMS_OPEN[] = " COMS=[";
  if (!TextAt(p, end, RUNWAYS_OPEN, CharsOf(RUNWAYS_OPEN)) ||
      !(p = WrittenCount(p + CharsOf(RUNWAYS_OPEN), end, &runways)) ||
      !TextAt(p, end, COMS_OPEN, CharsOf(COMS_OPEN)) || !(p = WrittenCount(p + CharsOf(COMS_OPEN), end, &coms)) ||
      p != end)
    return false;
  return runways == out->runwayCount && coms == out->comCount &&
         runways <= ItemsMost(length) && coms <= ItemsMost(length);
}

void ParseRunwayItemAt(const char* value, RunwayItem* out) {
  RunwayFromItemText(value, ItemEnd(value), out);
}

void ParseComItemAt(const char* value, ComRecord* out) { ComFromItemText(value, ItemEnd(value), out); }

void ParseRunwayItemIn(const char* value, const char* lineEnd, RunwayItem* out) {
  RunwayFromItemText(value, ItemEnd(value, lineEnd), out);
}

void ParseComItemIn(const char* value, const char* lineEnd, ComRecord* out) {
  ComFromItemText(value, ItemEnd(value, lineEnd), out);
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
  AirportLineItems found;
  const int32_t most = runways > coms ? runways : coms;
  if (!line) line = "";
  ScanAirportLine(line, std::strlen(line), most > 0 ? static_cast<uint64_t>(most) : 0, &found);
  FindFacilityItems(found, runways, coms, items);
}

namespace {
// "%02d%s" of a runway end's number and side, cut to the room of its name:
// two digits and the side, or three digits alone.
void RunwayName(char (&name)[RUNWAY_TEXT_BYTES], uint8_t number, uint8_t side) {
  static_assert(RUNWAY_TEXT_BYTES == 4, "room for three characters");
  size_t n = 0;
  if (number >= 100) name[n++] = static_cast<char>('0' + number / 100);
  name[n++] = static_cast<char>('0' + number / 10 % 10);
  name[n++] = static_cast<char>('0' + number % 10);
  const char* s = RunwaySideText(side);
  if (n < RUNWAY_TEXT_BYTES - 1 && *s) name[n++] = *s;
  name[n] = '\0';
}
}  // namespace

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
  out->lighting = static_cast<uint8_t>(item.lighting & RUNWAY_LIGHTING_BITS);
  CopyText(out->primaryIls, sizeof out->primaryIls, item.primaryIls);
  CopyText(out->secondaryIls, sizeof out->secondaryIls, item.secondaryIls);
  out->primaryIlsFreqHz = 0;
  out->secondaryIlsFreqHz = 0;
  RunwayName(out->primaryName, out->primaryNumber, out->primarySide);
  RunwayName(out->secondaryName, out->secondaryNumber, out->secondarySide);
}
