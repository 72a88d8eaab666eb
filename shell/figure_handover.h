// The figures' hand-over between the threads: what the course-deviation row,
// the moving map and the runway diagram draw, and the layout that says where.
// The navigator thread writes the composing record beside the composing
// screen; TextScreen::Present copies it with the characters under the display
// lock, TextScreen::TakeSnapshot into the drawing's own copy, and the drawing
// paints from that copy only, so it never reads what power-off frees.
#pragma once

#include <cstdint>

#include "shell/figure_data.h"
#include "shell/map_tables.h"

// The NAV pages' layout (NavPages::Layout): one wide NAV 1, the full-screen
// map, or two pages.
enum NavLayout : int32_t { NAV_LAYOUT_WIDE_NAV1 = 0, NAV_LAYOUT_FULL_MAP = 1, NAV_LAYOUT_NORMAL = 2 };

// Where the figures go: the shell's part is filled at every present, the pages
// write theirs when it changes.
struct FigureLayout {
  int32_t leftKind = 0;            // LeftPageKind shown; shell, at present
  int32_t rightKind = 0;           // RightPageKind shown; shell, at present
  int32_t exclusive = 0;           // exclusive routing on; shell, at present
  int32_t messageShown = 0;        // the message page is open on the left; shell, at present
  int32_t selfTestCdi = 0;         // the self test's deviation row; shell, at present
  int32_t navLayout = NAV_LAYOUT_NORMAL;  // a NavLayout; NAV pages
  int32_t leftNavPage = 0;         // NAV page number 1..5 of the left side; NAV pages
  int32_t rightNavPage = 0;        // of the right side; NAV pages
  int32_t mapMenuFrame = 0;        // NAV 5's map menu framed; NAV pages
  int32_t listFrame = 0;           // NAV 5's list frame; NAV pages
  int32_t msgFrame = 0;            // NAV 5's MSG frame; NAV pages
  int32_t runwayDiagramShown = 0;  // APT 3 shows the runway diagram; APT page
};

// Everything the figures draw, one copy each for composing, display and snapshot.
struct FigureHandOver {
  CdiFigure cdi;                      // the active leg's deviation, scale and TO/FROM flag; engine
  MapTables map;                      // the moving map's tables; map model
  RunwayDiagramFigure runwayDiagram;  // the current airport's runways; APT page
  FigureLayout layout;                // where they go
};

// Navigator thread, at every present: the shell's part of the layout, from
// its own state: page kinds, exclusive routing, the message page and the self
// test's row; the pages' part left as it is.
void ComposeShellFigureLayout(FigureLayout* layout);
