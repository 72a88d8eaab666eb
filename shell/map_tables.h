// The moving map as the drawing reads it: lines and point symbols in nautical
// miles around the aircraft, built by the map model on the navigator thread.
#pragma once

#include <cstdint>

constexpr int MAP_TABLE_ROOM = 30;  // entries of each table
constexpr int MAP_IDENT_BYTES = 6;  // 5 characters and the terminator
constexpr int MAP_LABEL_BYTES = 4;  // runway end names: 3 characters and the terminator

// Which way is up on the map.
enum MapOrientation : int32_t {
  MAP_TRACK_UP = 0,
  MAP_DTK_UP = 1,
  MAP_HEADING_UP = 2,
  MAP_NORTH_UP = 3,
  MAP_ORIENTATION_COUNT
};

// How a leg is drawn.
enum MapLegStyle : int32_t {
  MAP_LEG_PLAN = 0,            // a leg of flight plan 0
  MAP_LEG_SINGLE = 1,          // the active leg from the present position
  MAP_LEG_DIRECT_IN_PLAN = 2,  // the same, to a waypoint of flight plan 0
};

// The station symbols.
enum MapSymbolKind : int32_t { MAP_SYMBOL_NDB = 0, MAP_SYMBOL_VOR = 1, MAP_SYMBOL_APT = 2 };

// One line of the map. x is to the right of the map's up direction, y along
// it, the aircraft at (0, 0). The first six fields have the layout of a LineXY.
struct MapSegment {
  double x1 = 0.0;         // end 1: a leg's FROM point, a runway's end A
  double x2 = 0.0;         // end 2: a leg's TO point, a runway's end B
  double y1 = 0.0;
  double y2 = 0.0;
  double slope = 0.0;      // (y2 - y1) / (x2 - x1) of the unclipped ends; 1.2964e8 when vertical
  double intercept = 0.0;  // y1 - slope x1 of the unclipped ends
  int32_t end1Number = 0;  // plan leg: its number when end 1 lay inside, else 0; runway: 0 inside, -1 outside
  int32_t end2Number = 0;  // plan leg: number + 1 when end 2 lay inside, else 0; runway as end 1
  char end1Ident[MAP_IDENT_BYTES] = {};  // plan leg: FROM identifier
  char end2Ident[MAP_IDENT_BYTES] = {};  // legs: TO identifier
  int32_t arrow = 0;       // legs: 1 = an arrow head at end 2
  int32_t legStyle = MAP_LEG_PLAN;       // legs: a MapLegStyle
  int32_t aux = 0;         // plan leg: 1 = the line is not drawn; runway: 1 = its ends are labelled
  char end1Label[MAP_LABEL_BYTES] = {};  // runway end names
  char end2Label[MAP_LABEL_BYTES] = {};
};

// One station symbol of the map.
struct MapSymbol {
  double x = 0.0;  // nm, as MapSegment
  double y = 0.0;
  char ident[MAP_IDENT_BYTES] = {};
  int32_t kind = MAP_SYMBOL_NDB;  // a MapSymbolKind
};

// One complete map: what a paint draws. Entries past a count are stale.
struct MapTables {
  MapSegment mapLegs[MAP_TABLE_ROOM];     // plan legs, then the active leg drawn by itself
  int32_t mapLegCount = 0;
  MapSegment mapRunways[MAP_TABLE_ROOM];  // runways of the nearest airport
  int32_t mapRunwayCount = 0;
  MapSymbol mapSymbols[MAP_TABLE_ROOM];   // nearby NDBs, VORs and airports
  int32_t mapSymbolCount = 0;
  double mapRangeNm = 20.0;               // the range R the window was made for
  int32_t mapOrientation = MAP_TRACK_UP;  // a MapOrientation
};
