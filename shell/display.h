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
extern DisplayGdiRecord displayGdi;  // the drawing's one record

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
extern DisplayDcRecord displayDc;    // the paint in progress
extern BlinkState displayBlink;  // phase 1 at load; runs for the module's whole life

constexpr int FONT_SETTING_TERMINUS = 1;  // FONT value that selects the second face
constexpr const char* FONT_FACE_DEFAULT = "Lucida Console";  // the cell font's face for any other FONT
constexpr const char* FONT_FACE_TERMINUS = "Terminus";        // the face FONT 1 selects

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

// Every call below runs on the simulator thread, inside the draw service,
// except ZeroGdiRecord and ReleaseGdiObjects at module initialisation and
// de-initialisation. The figures draw with the pen, brush and font in use
// unless said otherwise.
namespace Display {

// The draw service. fontSetting is the FONT setting; nowMs the tick count.
// Answers true when a picture was painted: the caller then clears
// IMAGE_ON_SCREEN in the surface element's image flags. False, with
// nothing painted, while the blink and rate say to wait, or when the surface,
// its context or the fonts are missing.
bool DrawService(const DisplaySurface* surface, int fontSetting, uint32_t nowMs);

// Module initialisation: the record emptied, no object held, no context known.
void ZeroGdiRecord();
// Deletes every font, pen and brush the record holds and zeroes it.
void ReleaseGdiObjects();

// The context's state, set only where it changes within a paint of dc: a call
// for a context other than the one begun always sets.
void BeginContext(HDC dc);                  // a paint of dc starts: nothing of it known yet
void EndContext();                          // the paint ended: no context known
void UseFont(HDC dc, HFONT font);           // selects the font
void UsePen(HDC dc, HPEN pen);              // selects the pen
void UseBrush(HDC dc, HBRUSH brush);        // selects the brush
void UseBkMode(HDC dc, int mode);           // OPAQUE or TRANSPARENT
void UseTextColour(HDC dc, COLORREF colour);  // the text colour
void UseBkColour(HDC dc, COLORREF colour);    // the background colour

// Fonts made again when the surface size changed (face by fontSetting), pens
// and brushes when the snapshot's palette (cell 0) changed or none exist.
void UpdateGdiObjects(int widthPx, int heightPx, int fontSetting);
// Cells firstColumn..firstColumn + count - 1 (cut at column 22) of the
// snapshot's row, with their looks in the blink phase and their figures.
void DrawCellRun(const RowContext& context, int blinkPhase, int firstColumn, int count);
// A figure's lines and paths in its cell at (x, y), over the text drawn first;
// inverse: in the background colour. A character that is no figure draws nothing.
void DrawGlyphMarks(HDC dc, int x, int y, char ch, int inverse);

// The line from (x1, y1) to (x2, y2) in the pen in use; the current position
// is left at its end.
inline void DrawLine(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}
// The rectangle [left, right) x [top, bottom) filled with the brush.
inline void FillBox(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
  RECT box{left, top, right, bottom};
  FillRect(dc, &box, brush);
}

// Figures at a centre point (x, y), in the current pen.
void DrawCircle(HDC dc, int x, int y);     // a ring of the small cell's width
void DrawDotCircle(HDC dc, int x, int y);  // a ring of the cell's width around a dot
void DrawDiamond(HDC dc, int x, int y);    // filled; nothing in a cell under 6 px
// The head at (x2, y2) of a line from (x1, y1); nothing for a line under a pixel.
void DrawArrowHead(HDC dc, int x1, int y1, int x2, int y2);
// The text beside the point at its mid-height, spaced by the small cell: right
// of it, or left of it unless that would start left of leftClipX.
void DrawMapLabel(HDC dc, int x, int y, const char* text, int right, int leftClipX);

// The instrument figures. y of the deviation row is the top of text row 1;
// wide covers 23 cells with its dots, TO/FROM and flag, otherwise the bar of
// 11 cells only; no valid deviation: the flag (wide) or nothing.
void DrawCdi(HDC dc, int x, int y, int wide, const CdiFigure& cdi);
// The map in the rectangle (x, y, widthPx, heightPx); full: squares and
// identifiers in place of numbers. Nothing for a range with no scale; counts
// beyond the tables are held to them.
void DrawMap(HDC dc, int x, int widthPx, int y, int heightPx, int full, const MapTables& map);
// The runway diagram in the rectangle; nothing for a span with no scale.
void DrawRunwayDiagram(HDC dc, int x, int widthPx, int y, int heightPx, const RunwayDiagramFigure& diagram);

}  // namespace Display
