// The moving map's model: range with AUTO, orientation, the window around the
// aircraft, legs clipped to it, the nearest airport's runways and the station
// symbols, built into the tables the drawing reads.
#pragma once

#include <cstdint>

#include "database/nav_records.h"
#include "shell/map_tables.h"

// The ranges the knob steps through, in nm; the last slot is AUTO.
constexpr int MAP_RANGE_SLOTS = 19;
constexpr int32_t MAP_RANGES_NM[MAP_RANGE_SLOTS] = {1,  2,  3,   5,   7,   10,  15,  20,   30, 40,
                                                    60, 80, 120, 160, 240, 360, 480, 1000, 0};
constexpr int MAP_RANGE_AUTO = 18;         // the final 0: AUTO, and the end of every search
constexpr int MAP_RANGE_START_INDEX = 7;   // 20 NM
constexpr double MAP_FALLBACK_RANGE_NM = 1000.0;  // RangeToFit when no range holds the point
constexpr double MAP_LABEL_ALL_RUNWAYS_NM = 1.0;  // every runway end labelled
constexpr double MAP_LABEL_LONGEST_NM = 2.0;      // only the longest runway labelled; above: no runways
constexpr int MAP_MIN_TRACK_UP_KT = 2;            // track up below this ground speed: an empty map

// The orientations' names on the NAV 5 texts, ended by a null entry.
constexpr const char* ORIENTATION_NAMES[MAP_ORIENTATION_COUNT + 1] = {"TK^ ", "DTK^", "HDG^", "N^  ", nullptr};

// The four window edges in the order the clipping tries them.
enum MapEdge { MAP_EDGE_TOP = 0, MAP_EDGE_BOTTOM = 1, MAP_EDGE_LEFT = 2, MAP_EDGE_RIGHT = 3, MAP_EDGE_COUNT };

// The visible area in nm around the aircraft.
struct MapWindow {
  double xmin = 0.0;
  double ymin = 0.0;
  double xmax = 0.0;
  double ymax = 0.0;
  MapSegment edges[MAP_EDGE_COUNT];  // only the six line fields are used
};

// A point on the map.
struct MapPoint {
  double x;  // nm, as MapSegment
  double y;
};

// The map's settings and what one Update built; navigator thread.
struct MovingMapState {
  int32_t mapRangeIndex = MAP_RANGE_START_INDEX;  // into MAP_RANGES_NM; MAP_RANGE_AUTO = AUTO
  double mapRangeNm = 20.0;                       // the range R; under AUTO the one last chosen
  int32_t mapOrientation = MAP_TRACK_UP;          // a MapOrientation
  MapWindow window;                               // set by SetupWindow
  MapTables tables;                               // rebuilt by every Update
};
extern MovingMapState movingMap;

// What the map takes of the active leg.
struct MapLegView {
  int32_t kind = -1;         // 0 direct-to, 1 plan leg, 2 direct-to a plan waypoint, -1 none
  double fromLat = 0.0;      // degrees
  double fromLon = 0.0;
  double toLat = 0.0;
  double toLon = 0.0;
  int32_t hasFromIdent = 0;  // the leg starts at a named waypoint, not the present position
  int32_t hasToIdent = 0;
  char toIdent[MAP_IDENT_BYTES] = {};
  double desiredTrackDeg = 0.0;  // magnetic
  double crossTrackNm = 0.0;     // negative left of the course
};

// One leg of flight plan 0 ending at a waypoint.
struct MapPlanLeg {
  double fromLat = 0.0;  // degrees
  double fromLon = 0.0;
  double toLat = 0.0;
  double toLon = 0.0;
  char fromIdent[MAP_IDENT_BYTES] = {};
  char toIdent[MAP_IDENT_BYTES] = {};
};

// Where the map reads the engine: the active leg and flight plan 0 around it.
// Filled with the engine's own calls (pages/map_sources.cpp); a
// test puts its own in.
struct MovingMapSources {
  int (*activeLeg)(MapLegView* out);                // 1 and the leg; 0 without one
  int (*planLegCount)();                            // PlanLegCount of flight plan 0
  int (*planLegEndingAt)(int n, MapPlanLeg* out);   // 1 and the leg of plan 0 ending at n
  int (*activeToIndex)();                           // ActiveToIndex; -1 without one
  int (*emptySlotCount)(int n);                     // EmptySlotCount of plan 0 over n slots
  int (*waypointAfterActive)(double* lat, double* lon);  // WaypointAfterActive
  int (*isPositionInFpl0)(const PointRecord* record);    // IsPositionInFpl0
};
extern MovingMapSources movingMapSources;
extern const MovingMapSources ENGINE_MAP_SOURCES;   // the engine's own calls, the default

// All of the map's functions run on the navigator thread; positions are
// degrees, map coordinates nm from the aircraft (x right, y up the screen).
namespace MovingMap {

// Rebuilds the tables from the present position, the active leg and flight
// plan 0: runways and symbols on the full-screen map, then the plan legs and
// the active leg; all tables empty under track up below MAP_MIN_TRACK_UP_KT.
void Update();
// The window for the range and orientation now: 0.5 R each side, and north up
// 0.5 R above and below, else 0.3 R below and R above.
void SetupWindow();
// The map's up direction in degrees magnetic: the track, the desired track
// (0 without a leg), the heading, or 0 for north up.
double Rotation();
// 1 when a point lies in the window (edges included, to the thousandth nm);
// 0 for NaN or infinity.
int InsideWindow(double x, double y);
// 1 when a point lies in the box the segment's two ends span, to the
// thousandth nm; 0 for NaN or infinity.
int InsideSegmentBox(MapPoint point, const MapSegment& segment);
// Moves end 1 or 2 (the one outside) to where the segment enters the window;
// 0 when it never does.
int ClipSegmentEnd(MapSegment& segment, int end);
// Both ends outside: both moved to the window's edges, 1, or 0 when the
// segment misses the window.
int ClipSegment(MapSegment& segment);
// The same for the whole line through the segment, as the OBS course line is
// drawn across the window.
int ClipObsLine(MapSegment& segment);
// Plan 0's legs into the table, clipped, ends numbered where inside; with
// activeSeparate the active leg is drawn by itself and the legs lose their arrow.
void ProjectPlanLegs(int activeSeparate);
// The runways of the nearest airport, only on the full-screen map at a range
// of MAP_LABEL_LONGEST_NM or less, labelled by the range.
void ProjectRunways();
// The nearest stations and airports that the NAV 5 filters let through, only
// on the full-screen map with the symbols on.
void ProjectSymbols();
// The smallest range of the table whose window holds the point in the present
// orientation; MAP_FALLBACK_RANGE_NM when none does.
double RangeToFit(double lat, double lon);
// The range AUTO takes for a leg: the smallest that holds its TO waypoint (on
// a plan leg the waypoint after it too); nothing for null or a leg of no kind.
void SelectAutoRange(const MapLegView* leg);
// One range up; past 1000 nm AUTO on the full-screen map, else no change.
// From AUTO the smallest range.
void RangeUp();
// One range down, AUTO to 1000 nm; nothing at the smallest.
void RangeDown();
// The next or previous orientation, stopping at both ends of the list.
void NextOrientation();
void PrevOrientation();

// The slope and intercept of a segment from its two ends; a vertical segment
// takes VERTICAL_LINE_SLOPE.
void SetSegmentLine(MapSegment& segment);
// Clips a segment whose ends were in1, in2 inside the window before clipping;
// 1 when it is kept.
int ClipByEnds(MapSegment& segment, int in1, int in2);
// A point in map coordinates: present position, variation and rotation of
// the current operation.
MapPoint Project(double lat, double lon, double rotationDeg);

}  // namespace MovingMap
