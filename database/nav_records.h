// The in-memory navigation database: waypoint records, the six record arrays,
// global record numbers, user handles and the small helpers on records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/line_xy.h"

enum WaypointType : int32_t {
  WPT_NDB = 0,
  WPT_VOR = 1,
  WPT_APT = 2,
  WPT_INT = 3,
  WPT_SUP = 4,
};
constexpr int WAYPOINT_TYPE_COUNT = 5;   // values of WaypointType

constexpr size_t IDENT_BYTES = 6;         // 5 characters and the terminator
constexpr size_t IDENT_MAX_CHARS = IDENT_BYTES - 1;   // characters of an identifier
constexpr size_t NAV_NAME_BYTES = 23;     // NDB and VOR names: 22 characters
constexpr size_t AIRPORT_TEXT_BYTES = 72; // airport name, city, country, area
constexpr size_t AIRPORT_NAME_MAX_CHARS = 22;   // characters of an airport name kept
constexpr size_t RUNWAY_TEXT_BYTES = 4;   // "09L", "HRD"
constexpr int USER_SLOT_COUNT = 250;     // user waypoint slots, 0..249

// Head of every database record; alone the form of procedure and runway-end points.
struct PointRecord {
  char ident[IDENT_BYTES];  // identifier, up to 5 characters
  double lon;               // degrees, east positive
  double lat;               // degrees, north positive
};

struct NdbRecord {
  PointRecord head;             // identifier and position
  char region[IDENT_BYTES];     // ICAO region code
  char airport[IDENT_BYTES];    // owning airport, "0" when none
  int32_t freqHz;               // frequency, Hz
  char name[NAV_NAME_BYTES];    // upper case, at most 22 characters
};

struct VorRecord {
  PointRecord head;             // identifier and position
  int32_t freqHz;               // frequency, Hz
  int32_t vorClass;             // 1 terminal, 2 low, 3 high, 0 unknown
  char region[IDENT_BYTES];     // ICAO region code
  char airport[IDENT_BYTES];    // airport of the line, "0" when none
  char name[NAV_NAME_BYTES];    // upper case, at most 22 characters
  int32_t hasDme;               // 1 with DME, else 0
  double magVar;                // station variation, degrees, negative west
};

struct RunwayRecord {
  double endALat;               // primary threshold, degrees
  double endALon;
  double endBLat;               // secondary threshold, degrees
  double endBLon;
  float lengthM;                // length, metres
  uint8_t primaryNumber;        // 1..36
  uint8_t primarySide;          // 1 left, 2 right, other none
  uint8_t secondaryNumber;
  uint8_t secondarySide;
  float headingDeg;             // true heading from end A towards end B
  uint8_t lighting;             // scenery lighting flags, low five bits
  uint8_t pattern;              // scenery traffic-pattern flags
  LineXY line;                  // the runway in the airport's local frame, nm
  char primaryName[RUNWAY_TEXT_BYTES];    // "09L"
  char secondaryName[RUNWAY_TEXT_BYTES];  // "27R"
  char surface[RUNWAY_TEXT_BYTES];        // "HRD" or "SFT"
  char primaryIls[IDENT_BYTES];           // ILS of the primary end, "0" when none
  char secondaryIls[IDENT_BYTES];         // ILS of the secondary end, "0" when none
  int32_t primaryIlsFreqHz;     // 0 when no ILS line gave one
  int32_t secondaryIlsFreqHz;
};

// Communication frequency types, in the order the APT page lists their texts.
enum ComType : int32_t {
  COM_ATIS = 1, COM_MCOM, COM_UNIC, COM_CTAF, COM_GRND, COM_TWR, COM_CLR,
  COM_APR, COM_DEP, COM_CTR, COM_FSS, COM_ASOS, COM_AWOS,
};

struct ComRecord {
  int32_t freqHz;    // Hz
  int32_t comType;   // ComType, 1..13
};

struct NameList;     // SID or STAR names, made by the procedure reader

struct AirportRecord {
  PointRecord head;                   // identifier and reference position
  double elevationM;                  // metres
  char name[AIRPORT_TEXT_BYTES];      // upper case, at most 22 characters kept
  char city[AIRPORT_TEXT_BYTES];      // upper case
  char country[AIRPORT_TEXT_BYTES];   // upper case
  char area[AIRPORT_TEXT_BYTES];      // first two characters of the identifier
  int32_t runwayCount;
  RunwayRecord* runways;              // owned, on the database heap, longest first
  int32_t comCount;
  ComRecord* coms;                    // owned, on the database heap, file order
  double diagramSpan;                 // twice the largest |x| or |y| of a runway end, nm
  NameList* sidNames;                 // null after loading; owned
  NameList* starNames;                // null after loading; owned
};

// Intersections, supplementary waypoints and user waypoints.
struct WaypointRecord {
  PointRecord head;             // identifier and position
  char region[IDENT_BYTES];     // ICAO region, empty for user waypoints
  char airport[IDENT_BYTES];    // owning airport, empty for user waypoints
  int32_t type;                 // file's type; user slots: WaypointType, -1 when empty
  int32_t routes;               // airways through the waypoint
};

struct WaypointRef {
  int32_t type;                 // WaypointType
  const PointRecord* record;    // the record's head; null when empty
};

// The variation table: a value a whole degree, longitude 0..359 east, latitude -90..90.
constexpr int MAGVAR_LON_CELLS = 360;
constexpr int MAGVAR_LAT_CELLS = 181;
using MagVarTable = float[MAGVAR_LON_CELLS][MAGVAR_LAT_CELLS];

struct NavDatabase {
  NdbRecord* ndbs;                   // sorted by identifier; set by the loader
  int32_t ndbCount;
  VorRecord* vors;
  int32_t vorCount;
  AirportRecord* airports;
  int32_t airportCount;
  WaypointRecord* intersections;
  int32_t intersectionCount;
  WaypointRecord* supWaypoints;
  int32_t supCount;
  WaypointRecord* userWaypoints;     // by slot number
  int32_t userSlotCount;             // USER_SLOT_COUNT when loaded
  void* heap;                        // the private heap, set by DbHeapCreate
  MagVarTable magVarTable;           // degrees, east positive; set by LoadMagVarTable
};

// The loaded database: filled by LoadDatabase, emptied by FreeDatabase.
extern NavDatabase navDatabase;

// Global record number across the six arrays; user handle: -1 - slot.
using DatabaseId = int32_t;
using UserHandle = int32_t;

// A slot 0..249 to its handle -1..-250, and back.
constexpr UserHandle UserHandleOfSlot(int slot) { return -1 - slot; }
constexpr int SlotOfUserHandle(UserHandle handle) { return -1 - handle; }

// Id decoders: true when the id lies in the block of the arrays as loaded,
// with the index in that array in *local (local may be null); false outside.
bool NdbIndexOf(DatabaseId id, int* local);
bool VorIndexOf(DatabaseId id, int* local);
bool AirportIndexOf(DatabaseId id, int* local);
bool IntIndexOf(DatabaseId id, int* local);
bool SupIndexOf(DatabaseId id, int* local);   // beyond the block: the user handle
// The block of any id; supplementary, user and unknown ids answer WPT_SUP
// (*local then as SupIndexOf gives it).
WaypointType RecordTypeOf(DatabaseId id, int* local);

// The record at a local index of the array of a type (4: supplementary); null outside.
const PointRecord* RecordByType(int local, int32_t type);

// The side letter of a runway number: "L" for 1, "R" for 2, "" for any other value.
const char* RunwaySideText(int side);

// qsort comparator of PointRecords (or records they head): identifiers
// without regard to ASCII case, negative, 0 or positive.
int CompareIdent(const void* a, const void* b);
// The same order of two identifier texts of IDENT_BYTES.
int CompareIdentText(const char* x, const char* y);
// A number for an identifier text of IDENT_BYTES that orders as CompareIdentText:
// two numbers compare as their texts do.
uint64_t IdentOrder(const char* ident);
// qsort comparator of RunwayRecords: the longer first, equal lengths 0.
int CompareRunwayLength(const void* a, const void* b);

// Copies at most n characters of src (fewer at its end) and a terminator into
// dst of dstBytes, or, with dst null, into CopyN's own buffer of COPYN_BUFFER_BYTES.
// Answers where the copy went; a null src or n of 0 or less gives "".
constexpr size_t COPYN_BUFFER_BYTES = 260;
const char* CopyN(const char* src, char* dst, int n, size_t dstBytes);

// Bounded text copy into a fixed field: always terminated, cut to the room;
// a null src gives "", a dstBytes of 0 writes nothing.
void CopyText(char* dst, size_t dstBytes, const char* src);

// How pure code is handed the database heap.
using DbAllocFn = void* (*)(size_t bytes);   // zero-filled block or null
using DbFreeFn = void (*)(void* block);      // ignores null
struct DbAllocator {
  DbAllocFn alloc;
  DbFreeFn free;
};

// count * size in bytes, false when it does not fit in a size_t.
bool ArrayBytes(size_t count, size_t size, size_t* bytes);

// Whether a position in degrees lies on the globe: latitude -90..90,
// longitude -180..180, both ends in; false for any value not a number.
inline bool OnTheGlobe(double latDeg, double lonDeg) {
  return latDeg >= -90.0 && latDeg <= 90.0 && lonDeg >= -180.0 && lonDeg <= 180.0;
}
