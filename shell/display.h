// The text screen painted with GDI on the display surface: the draw service,
// its fonts, pens and brushes, the cell runs, the glyph figures and the small
// figures the moving map shares.
#pragma once

#include <windows.h>

#include <cstdint>

#include "shell/display_metrics.h"
#include "shell/figure_data.h"

// The surface the simulator hands the draw service: its device context and size.
struct DisplaySurface {
  HDC dc;        // the surface's device context; null: the simulator has none yet
  int widthPx;   // image width W
  int heightPx;  // image height H
};

// Fonts, pens and brushes; simulator thread; zeroed at module initialisation.
struct DisplayGdiRecord {
  int lastWidthPx;                // surface size the fonts were made for
  int lastHeightPx;
  HFONT bigFont;                  // the cell font
  HFONT smallFont;                // the font of small cells and map labels
  HPEN backgroundPen;             // width 0, background colour
  HPEN textPen;                   // width 0, text colour
  HPEN thickTextPen;              // width 2, text colour; the course-deviation row
  HBRUSH textBrush;               // solid, text colour
  HBRUSH backgroundBrush;         // solid, background colour
  COLORREF lastTextColour;        // palette the pens and brushes were made for
  COLORREF lastBackgroundColour;
  int cellWidthPx;                // W / 23
  int fontHeightPx;               // (H - 3) x 0.125
  int smallWidthPx;               // cell width x 0.67 + 1
  int smallHeightPx;              // font height x 0.72 + 1
  bool advancesMeasured;          // bigRuns and smallRuns hold for the fonts made
  bool bigRuns;                   // the cell font advances one cell: a run of cells is one text call
  bool smallRuns;                 // the small font advances its width: packed small text is one call
};
extern DisplayGdiRecord displayGdi;

// What a paint has set in the surface's context; simulator thread. Known only
// between BeginContext and EndContext, and only for that context: any other
// context, or none begun, has every set made.
struct DisplayDcRecord {
  HDC dc;                 // the context being painted; null outside a paint
  HGDIOBJ font;           // the objects the paint selected; null: none yet
  HGDIOBJ pen;
  HGDIOBJ brush;
  bool bkModeKnown;       // the background mode, text and background colours set
  int bkMode;
  bool textColourKnown;
  COLORREF textColour;
  bool bkColourKnown;
  COLORREF bkColour;
};
extern DisplayDcRecord displayDc;
extern BlinkState displayBlink;  // phase 1 at load; runs for the module's whole life

constexpr int FONT_SETTING_TERMINUS = 1;  // FONT value that selects the second face
constexpr const char* FONT_FACE_DEFAULT = "Lucida Console";
constexpr const char* FONT_FACE_TERMINUS = "Terminus";
constexpr uint32_t SURFACE_ON_SCREEN_FLAG = 0x80000000u;  // cleared when a new picture is ready

// What one row of cells is drawn with.
struct RowContext {
  int row;                    // screen row 0..6
  HDC dc;                     // the surface's device context
  COLORREF textColour;        // the palette of cell 0
  COLORREF backgroundColour;
  int x0;                     // full left margin; columns start at x0 / 2
  int cellWidthPx;
  int yPx;                    // y of the row's text
};

namespace Display {

// The draw service. fontSetting is the FONT setting; nowMs the tick count.
// Answers true when a picture was painted: the caller then clears
// SURFACE_ON_SCREEN_FLAG in the surface element's image flags.
bool DrawService(const DisplaySurface* surface, int fontSetting, uint32_t nowMs);

void ZeroGdiRecord();       // module initialisation
void ReleaseGdiObjects();   // deletes what the record holds and zeroes it

// The context's state, set only where it changes within a paint of dc.
void BeginContext(HDC dc);
void EndContext();
void UseFont(HDC dc, HFONT font);
void UsePen(HDC dc, HPEN pen);
void UseBrush(HDC dc, HBRUSH brush);
void UseBkMode(HDC dc, int mode);
void UseTextColour(HDC dc, COLORREF colour);
void UseBkColour(HDC dc, COLORREF colour);

void UpdateGdiObjects(HDC dc, int widthPx, int heightPx, int fontSetting);
void DrawCellRun(const RowContext& context, int blinkPhase, int firstColumn, int count);
// A figure's lines and paths in its cell at (x, y), over the text drawn first.
void DrawGlyphMarks(HDC dc, int x, int y, char ch, int inverse);

// Figures at a centre point, in the current pen.
void DrawCircle(HDC dc, int x, int y);
void DrawDotCircle(HDC dc, int x, int y);
void DrawDiamond(HDC dc, int x, int y);
void DrawArrowHead(HDC dc, int x1, int y1, int x2, int y2);
void DrawMapLabel(HDC dc, int x, int y, const char* text, int right, int leftClipX);

// The instrument figures. y of the deviation row is the top of text row 1;
// wide covers 23 cells, otherwise 11.
void DrawCdi(HDC dc, int x, int y, int wide, const CdiFigure& cdi);
void DrawMap(HDC dc, int x, int widthPx, int y, int heightPx, int full, const MapTables& map);
void DrawRunwayDiagram(HDC dc, int x, int widthPx, int y, int heightPx, const RunwayDiagramFigure& diagram);

}  // namespace Display
