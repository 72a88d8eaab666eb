// What the instrument figures draw, as the navigator thread hands it over:
// the course deviation, the runway diagram's lines, and the map tables.
#pragma once

#include <cstdint>

#include "shell/map_tables.h"

// The course-deviation row of NAV 1 and of the self test.
struct CdiFigure {
  int32_t valid = 0;          // a deviation is to be shown
  double crossTrackNm = 0.0;  // negative when the aircraft is left of the course
  double scaleNm = 5.0;       // full-scale deflection
  int32_t toFlag = 0;         // 1 TO, 0 FROM
};

constexpr int RUNWAY_DIAGRAM_ROOM = 30;  // runways the diagram draws, longest first
constexpr int RUNWAY_NAME_BYTES = 4;     // "09L" and the terminator

// One runway in the airport's north-up frame, nm from the airport.
struct RunwayDiagramLine {
  double x1 = 0.0;  // end A
  double x2 = 0.0;  // end B
  double y1 = 0.0;
  double y2 = 0.0;
  char primaryName[RUNWAY_NAME_BYTES] = {};    // name at end A
  char secondaryName[RUNWAY_NAME_BYTES] = {};  // name at end B
};

// The APT 3 runway diagram of one airport.
struct RunwayDiagramFigure {
  RunwayDiagramLine lines[RUNWAY_DIAGRAM_ROOM];
  int32_t count = 0;    // lines in use
  double spanNm = 0.0;  // the square the diagram shows, nm a side
};
