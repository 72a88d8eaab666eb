// The five database text files: item parsing, line and count reading
// (db_item_scan.cpp), the writers of every line kind (db_line_writers.cpp)
// and the readers of their records (db_line_parsers.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "database/nav_records.h"

constexpr size_t DB_LINE_BYTES = 259;            // NDB, VOR, waypoint and supplementary lines
constexpr size_t DB_AIRPORT_LINE_BYTES = 1048575;
constexpr size_t DB_ITEM_BYTES = 520;            // one runway or COM item
constexpr size_t DB_VALUE_BYTES = 1040;          // any value
constexpr size_t DB_NAV_NAME_MAX_CHARS = 22;       // NDB and VOR names kept

// How a value is read: a text cut to its room, an int32_t, a double.
enum FieldKind : int { FIELD_TEXT = 0, FIELD_INT = 1, FIELD_DOUBLE = 2 };

// What a value read into its target gave.
enum FieldResult : int {
  FIELD_ABSENT,   // no such item: the target is unchanged
  FIELD_SET,      // stored (a value without a number stores 0)
  FIELD_CUT,      // a text longer than its room, stored cut to the room
};

// Finds "key" (ending in '=') at the start of an item (the line's start or
// after a blank or tab) followed by `open`; takes the value up to `close`
// or the end. Text: into target of targetBytes; int: int32_t, truncated toward
// zero and held inside its range; double: double. Non-numbers read 0.
FieldResult ParseBracketField(const char* line, const char* key, FieldKind kind, void* target,
                              size_t targetBytes, char open, char close);

// The lines of a file, read in chunks from where the file stands when the
// reader starts; every other read of the file must wait until it is done.
struct DbLineReader {
  std::FILE* file;
  std::vector<char> chunk;   // bytes read ahead
  size_t at;                 // next byte of chunk
  size_t end;                // bytes in chunk
  size_t length;             // characters of the last line read, 0 unless LINE_OK
};
// Starts a reader at where file stands (a null file reads LINE_END).
void StartDbLines(DbLineReader* reader, std::FILE* file);

// One line without its CR LF into buffer, terminated, measured by its line
// end whatever bytes it holds. A line longer than the buffer (LINE_TOO_LONG),
// or one holding a NUL byte (LINE_DAMAGED), is read to its end and reported,
// with the buffer empty; LINE_END at the file's end or without a reader,
// file or buffer of two bytes.
enum LineRead : int { LINE_OK, LINE_TOO_LONG, LINE_DAMAGED, LINE_END };
LineRead ReadDbLine(DbLineReader* reader, char* buffer, size_t bufferBytes);

// The count from the file's last line, eight hexadecimal digits with or
// without a line end: false without one. Every record takes a line, so a
// count beyond the file's bytes is cut to them.
// The file stands at its start afterwards.
bool ReadRecordCount(std::FILE* file, uint32_t* count);
// A line of exactly eight hexadecimal digits (either case); false for null.
bool IsCountLine(const char* line);

// 'a'..'z' of a terminated text made 'A'..'Z', every other byte kept; null does nothing.
void ToUpperInPlace(char* text);

// Writers: one line each, ending in CR LF, into a binary stream (a text-mode
// stream on Windows would double the CR); numbers with a '.' whatever the
// locale. Texts are cut to the widths the reader holds and lose brackets and
// line ends. A failed write is seen by CloseWrittenFile.
struct RunwayItem {
  char surface[RUNWAY_TEXT_BYTES];   // "HRD" or "SFT"
  double centreLat;                  // degrees
  double centreLon;
  int32_t primaryNumber;
  int32_t primarySide;
  int32_t secondaryNumber;
  int32_t secondarySide;
  double lengthM;
  double widthM;
  double headingDeg;                 // true heading of the primary end
  int32_t pattern;                   // scenery traffic-pattern flags
  int32_t lighting;                  // scenery lighting flags
  char primaryIls[IDENT_BYTES];      // "0" when none
  char secondaryIls[IDENT_BYTES];
};

// One line each; ndbType: the scenery's NDB type, written as Type.
void WriteNdbLine(std::FILE* file, const NdbRecord& ndb, int ndbType);
void WriteVorLine(std::FILE* file, const VorRecord& vor, double altM);   // TYPE from vorClass
void WriteIlsLine(std::FILE* file, const VorRecord& ils, double altM);   // TYPE 4
void WriteOldVorLine(std::FILE* file, const VorRecord& vor);
void WriteWaypointLine(std::FILE* file, const WaypointRecord& wpt);
void WriteMarkerLine(std::FILE* file, const WaypointRecord& marker);      // region as REGION_ID
void WriteSupLine(std::FILE* file, const WaypointRecord& sup);
// The airport line; magVar: the airport's variation in degrees, negative west.
void WriteAirportLine(std::FILE* file, const AirportRecord& airport, double magVar);
// The facilities line, in pieces: "RNW<number>=[...] " and "COM<number>=[...] "
// items (numbers from 1), then the counts and the line's CR LF.
void WriteRunwayItem(std::FILE* file, int number, const RunwayItem& runway);
void WriteComItem(std::FILE* file, int number, const ComRecord& com);
void WriteFacilitiesEnd(std::FILE* file, int runwayItems, int comItems);
// The file's last line: count in eight upper-case hexadecimal digits.
void WriteCountLine(std::FILE* file, uint32_t count);
// Flushes and closes a stream written whole: true only when every byte
// reached the file (the Windows runtime's close hides a failed flush).
bool CloseWrittenFile(std::FILE* file);

// Readers: each resets its output, fills it from the line's items and answers
// false for a line that makes no record (no identifier, an identifier beyond
// five characters, no Lon or no Lat item, a position outside the globe); the
// output is then reset.
bool ParseNdbLine(const char* line, NdbRecord* out);
enum VorLineKind : int { VOR_LINE_BAD, VOR_LINE_VOR, VOR_LINE_ILS };
// An ILS line fills only ident, airport and freqHz.
VorLineKind ParseVorLine(const char* line, VorRecord* out);
bool ParseWaypointLine(const char* line, WaypointRecord* out);   // waypoint, marker, supplementary
bool ParseAirportLine(const char* line, AirportRecord* out);     // leaves runways and COMs alone
// The same over a line of known length, its terminator at line[length].
bool ParseNdbLine(const char* line, size_t length, NdbRecord* out);
VorLineKind ParseVorLine(const char* line, size_t length, VorRecord* out);
bool ParseWaypointLine(const char* line, size_t length, WaypointRecord* out);
// RNWS and COMS, never negative and never more items than the line can hold;
// 0 for an absent or damaged count. runways or coms may be null.
void ParseFacilityCounts(const char* line, int32_t* runways, int32_t* coms);
// Item RNW<number> or COM<number> of a facilities line: false, out reset,
// where the line has none with its '['; fields absent or damaged read 0 or "".
bool ParseRunwayItem(const char* line, int number, RunwayItem* out);
bool ParseComItem(const char* line, int number, ComRecord* out);
// The runway and COM items of a facilities line: for RNW1..RNW<runways> and
// COM1..COM<coms>, the text just after the '[' of the item ParseBracketField
// would find, or null when it finds none.
struct FacilityItems {
  std::vector<const char*> runways;   // by number - 1
  std::vector<const char*> coms;
};
void FindFacilityItems(const char* line, int32_t runways, int32_t coms, FacilityItems* items);

// Every item the loader reads of an airport line or a facilities line, found
// in one pass over the line: where each key first starts an item, as
// ParseBracketField finds it (just past the key, null when absent), and every
// item start "RNW<n>=" and "COM<n>=" (n from 1, no leading zero, at most the
// largest count ParseFacilityCounts gives for the line), in line order.
enum AirportLineKey : int {
  AIRPORT_KEY_IDENT, AIRPORT_KEY_LON, AIRPORT_KEY_LAT, AIRPORT_KEY_ALT, AIRPORT_KEY_NAME,
  AIRPORT_KEY_CITY, AIRPORT_KEY_COUNTRY, AIRPORT_KEY_RUNWAYS, AIRPORT_KEY_COMS, AIRPORT_KEY_COUNT
};
struct NumberedItemStart {
  const char* value;   // just after the '[' of "RNW<n>=[", null without the '['
  uint32_t number;
  bool runway;         // "RNW", else "COM"
};
struct AirportLineItems {
  const char* line;
  size_t length;                          // characters of the line
  const char* at[AIRPORT_KEY_COUNT];      // by AirportLineKey
  std::vector<NumberedItemStart> numbered;
};
void FindAirportLineItems(const char* line, AirportLineItems* items);
// The same over a line of known length, its terminator at line[length].
void FindAirportLineItems(const char* line, size_t length, AirportLineItems* items);
// The readers above over the items found: the same results.
bool ParseAirportLine(const AirportLineItems& items, AirportRecord* out);
void ParseFacilityCounts(const AirportLineItems& items, int32_t* runways, int32_t* coms);
// runways and coms at most the counts ParseFacilityCounts gives.
void FindFacilityItems(const AirportLineItems& items, int32_t runways, int32_t coms,
                       FacilityItems* found);
// One runway or COM item from the text just after its '['.
void ParseRunwayItemAt(const char* value, RunwayItem* out);
void ParseComItemAt(const char* value, ComRecord* out);
// The same in a line whose terminator is at lineEnd, with no NUL before it.
void ParseRunwayItemIn(const char* value, const char* lineEnd, RunwayItem* out);
void ParseComItemIn(const char* value, const char* lineEnd, ComRecord* out);
// The record fields of a runway item: surface, numbers, sides, names, length,
// heading, flags and ILS identifiers (end positions and frame are the loader's).
void RunwayFieldsFromItem(const RunwayItem& item, RunwayRecord* out);
