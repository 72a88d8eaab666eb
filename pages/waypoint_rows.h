// Rows that the waypoint pages share: the create prompt, the name rows, the
// latitude and longitude rows, the bearing and distance rows of a nearest
// entry and the '>' mark of the active TO waypoint.
#pragma once

#include <cstdint>

#include "database/nav_records.h"

constexpr char DEGREE_SIGN = static_cast<char>(176);
constexpr int WPT_HALF_CELLS = 11;

// Whole degrees, minutes and hundredths of minutes of an angle.
struct DegreesMinutes {
  int degrees;     // truncated toward zero, sign kept
  int minutes;     // 0..59
  int hundredths;  // 0..99
};

// degrees := x truncated; the fraction of |x| in single precision times 6000,
// truncated, gives minutes and hundredths.
DegreesMinutes SplitDegrees(double x);

// A value truncated toward zero into lo..hi; NaN gives 0 (or lo when 0 is outside).
int TruncatedIn(double value, int lo, int hi);

// Rows 0 and 1 blank, rows 2-5 "CREATE NEW ", "WPT AT:    ", "USER POS?  ",
// "PRES POS?  ", the name at row 6 column 18.
void DrawCreatePrompt(const char* name);

// Row 1 the first 11 characters of a text, row 2 the next 11 (or blanks).
void DrawNameRows(const char* text);

// Rows 4 and 5: "N 47°30.00'" and "W122°18.50'".
void DrawLatitudeLongitudeRows(double lat, double lon);

// Row 4 " bearing°TO/FR" against the track a, row 5 the distance in nm with
// its tenths; a value that gives no number shows the dashes of an empty entry.
void DrawBearingRow(double bearingMag, double trackDeg);
void DrawDistanceRow(double distanceKm);
// The same rows of a nearest position beyond the list.
void DrawEmptyBearingRows();
// Both rows from an entry of a nearest list (NearestKind), against the track;
// the empty rows for a position outside the list.
void DrawNearestEntryRows(int nearestKind, int position, double trackDeg);
// "NR n" of a nearest entry's row 0 (columns 19-22) flashing.
void FlashNearestNumber();

// True when the active leg's TO slot holds the record, with the look of the
// '>' mark (WaypointAlertAttr).
bool ActiveLegHoldsTo(const PointRecord* record, uint32_t* markAttr);

// '>' at row 0 column 12 when the record is the active leg's TO waypoint.
void DrawActiveMarker(const PointRecord* record);
