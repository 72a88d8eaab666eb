// The GDI calls a program's own drawing makes, counted by kind through its
// import table: text calls, state changes (objects, background mode,
// colours, character spacing), lines and figures, paths, fills and queries.
#pragma once

#include <windows.h>

enum GdiCallKind {
  GDI_TEXT,          // TextOutA, ExtTextOutA
  GDI_SELECT,        // SelectObject
  GDI_BK_MODE,       // SetBkMode
  GDI_COLOUR,        // SetTextColor, SetBkColor
  GDI_EXTRA,         // SetTextCharacterExtra
  GDI_LINE,          // MoveToEx, LineTo, Polyline, Arc, Ellipse, Polygon
  GDI_PATH,          // BeginPath, CloseFigure, EndPath, FillPath
  GDI_FILL,          // FillRect
  GDI_QUERY,         // GetTextMetricsA, GetCurrentObject, GetCurrentPositionEx
  GDI_KIND_COUNT
};

struct GdiCallCounts {
  long calls[GDI_KIND_COUNT];  // calls of each kind since the last reset
};

namespace GdiCalls {

// Routes the module's imports through the counters; false when none was found.
// Reset sets every count to 0; Counts answers them now. The drawing thread
// calls all three.
bool CountModule(HMODULE module);
void Reset();
GdiCallCounts Counts();

}  // namespace GdiCalls
