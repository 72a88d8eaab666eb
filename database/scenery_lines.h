// The database lines the scenery conversion writes, one writer per line kind,
// and the cleaning of scenery texts so that they stay inside their items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "database/nav_records.h"

constexpr size_t SCENERY_TEXT_BYTES = 260;     // a scenery name: 259 characters
constexpr size_t AIRPORT_TEXT_MAX_CHARS = 71;  // NAME, CITY, COUNTRY of the airport line
constexpr size_t NAVAID_NAME_MAX_CHARS = 64;   // keeps an NDB or VOR line within 258 characters
constexpr size_t FACILITY_LINE_MAX_CHARS = 1000000;  // below the reader's 1,048,575

// Copies at most maxChars characters of src (ending at its NUL) into dst of
// dstBytes, every item delimiter "[]{}=" and control character made a blank.
void CleanText(const char* src, size_t maxChars, char* dst, size_t dstBytes);

struct NdbLine {
  double lonDeg, latDeg;
  char ident[IDENT_BYTES];
  int type;
  char region[IDENT_BYTES];
  char airport[IDENT_BYTES];
  uint32_t freqHz;
};

struct VorLine {
  double lonDeg, latDeg;
  uint32_t freqHz;
  int type;                  // 4: ILS
  char ident[IDENT_BYTES];
  float elevationM;
  char region[IDENT_BYTES];
  char airport[IDENT_BYTES];
  bool hasDme;
  double magVarDeg;
};

struct AirportLine {
  double lonDeg, latDeg, elevationM;
  char ident[IDENT_BYTES];
  char name[AIRPORT_TEXT_MAX_CHARS + 1];
  char city[AIRPORT_TEXT_MAX_CHARS + 1];
  char country[AIRPORT_TEXT_MAX_CHARS + 1];
  double magVarDeg;
};

struct RunwayItem {
  bool hard;
  double centreLatDeg, centreLonDeg;
  int primaryNumber, primaryDesignator, secondaryNumber, secondaryDesignator;
  float lengthM, widthM, headingDeg;
  int patternFlags, lightingFlags;
  char primaryIls[IDENT_BYTES];
  char secondaryIls[IDENT_BYTES];
};

struct WaypointLine {
  double lonDeg, latDeg;
  char ident[IDENT_BYTES];
  char region[IDENT_BYTES];
  char airport[IDENT_BYTES];
  int type;
  int routes;
};

struct MarkerLine {
  double lonDeg, latDeg;
  char ident[IDENT_BYTES];
  char region[IDENT_BYTES];
  int type;
};

struct LegacyVorLine {
  double lonDeg, latDeg;
  uint32_t freqHz;
  int type;
  char ident[IDENT_BYTES];
  char name[NAVAID_NAME_MAX_CHARS + 1];
  bool hasDme;
};

// NDB and VOR lines are written in three steps: head, a NAME item per name, end.
// Every writer answers the characters it wrote (0 on a stream error).
int WriteNdbHead(FILE* f, const NdbLine& line);
int WriteNdbName(FILE* f, const char* name, bool first);
int WriteNdbEnd(FILE* f);
int WriteVorHead(FILE* f, const VorLine& line);
int WriteVorName(FILE* f, const char* name);
int WriteVorEnd(FILE* f, const VorLine& line);
int WriteAirportLine(FILE* f, const AirportLine& line);
int WriteRunwayItem(FILE* f, int number, const RunwayItem& runway);
int WriteComItem(FILE* f, int number, int type, uint32_t freqHz);
int WriteFacilityEnd(FILE* f, int runways, int coms);
int WriteMarkerLine(FILE* f, const MarkerLine& line);
int WriteWaypointLine(FILE* f, const WaypointLine& line);
int WriteSupLine(FILE* f, const WaypointLine& line);
int WriteLegacyVorLine(FILE* f, const LegacyVorLine& line);
