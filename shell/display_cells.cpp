// One row's run of cells: attributes, the small fonts, and the characters that
// are drawn as figures (bars, triangles, arrows, corners, circles, diamond).
#include <cstring>

#include "shell/display.h"
#include "shell/text_screen.h"

namespace {

void Blank(HDC dc, int x, int y) { TextOutA(dc, x, y, " ", 1); }

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// A closed path through the points, filled with the brush.
void FillFigure(HDC dc, const POINT* points, int count, HBRUSH brush) {
  BeginPath(dc);
  MoveToEx(dc, points[0].x, points[0].y, nullptr);
  for (int i = 1; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
  CloseFigure(dc);
  EndPath(dc);
  SelectObject(dc, brush);
  FillPath(dc);
}

void DrawDBar(HDC dc, int x, int y, int wc, int hf) {
  TextOutA(dc, x, y, "D ", 2);
  Line(dc, x, y + hf / 2 - 1, x + wc + 1, y + hf / 2 - 1);
}

// Down (from) or up (to) triangle across the cell.
void DrawFromTo(HDC dc, int x, int y, int wc, int hf, bool from) {
  Blank(dc, x, y);
  POINT points[3];
  if (from) {
    points[0] = {x, y + hf / 2 - 2};
    points[1] = {x + wc / 2, y + hf - 2};
    points[2] = {x + wc, y + hf / 2 - 2};
  } else {
    points[0] = {x, y + hf / 2 + 2};
    points[1] = {x + wc / 2, y + 2};
    points[2] = {x + wc, y + hf / 2 + 2};
  }
  FillFigure(dc, points, 3, displayGdi.textBrush);
}

void DrawLeftArrow(HDC dc, int x, int y, int wc, int hf, int opaque) {
  if (opaque) Blank(dc, x, y);
  int mid = y + hf / 2 - 1;
  Line(dc, x + wc - 1, mid, x + wc / 2, mid);
  POINT points[] = {{x + wc / 2, mid}, {x + wc / 2, y + hf / 4 - 2}, {x, mid},
                    {x + wc / 2, y + hf - hf / 4}, {x + wc / 2, mid}};
  FillFigure(dc, points, 5, displayGdi.textBrush);
}

// Right arrow; with turn, its stem comes down from the top of the cell first.
void DrawRightArrow(HDC dc, int x, int y, int wc, int hf, int opaque, int inverse, bool turn) {
  if (opaque) Blank(dc, x, y);
  int mid = y + hf / 2 - 1;
  if (turn) Line(dc, x, y - 1, x, mid);
  Line(dc, x, mid, x + wc / 2 - 1, mid);
  POINT points[] = {{x + wc / 2 - 1, mid}, {x + wc / 2 - 1, y + hf / 4 - 2}, {x + wc - 1, mid},
                    {x + wc / 2 - 1, y + hf - hf / 4}, {x + wc / 2 - 1, mid}};
  FillFigure(dc, points, 5, inverse ? displayGdi.backgroundBrush : displayGdi.textBrush);
}

void DrawUpArrow(HDC dc, int x, int y, int wc, int hf, int inverse) {
  Blank(dc, x, y);
  Line(dc, x + wc / 2 - 1, y + hf - 1, x + wc / 2 - 1, y + hf / 2 - 1);
  POINT points[] = {{x, y + hf / 2}, {x + wc / 2 - 1, y}, {x + wc - 1, y + hf / 2}};
  FillFigure(dc, points, 3, inverse ? displayGdi.backgroundBrush : displayGdi.textBrush);
}

void DrawCorner(HDC dc, int x, int y, int wc, int hf, int opaque) {
  if (opaque) Blank(dc, x, y);
  MoveToEx(dc, x + wc, y + hf / 2 - 1, nullptr);
  LineTo(dc, x, y + hf / 2 - 1);
  LineTo(dc, x, y + hf - 1);
}

void DrawBar(HDC dc, int x, int y, int hf, int opaque) {
  if (opaque) Blank(dc, x, y);
  Line(dc, x, y - 1, x, y + hf - 1);
}

void DrawText(HDC dc, int x, int y, const char* ch, int count, int opaque) {
  if (!opaque) SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, x, y, ch, count);
  if (!opaque) SetBkMode(dc, OPAQUE);
}

// A small-font character at (x, y); the big font is selected again after it.
void DrawSmall(HDC dc, int x, int y, const char* ch) {
  SelectObject(dc, displayGdi.smallFont);
  TextOutA(dc, x, y, ch, 1);
  SelectObject(dc, displayGdi.bigFont);
}

}  // namespace

namespace Display {

void DrawGlyphCell(HDC dc, int x, int y, const char* ch, int count, int opaque, int inverse) {
  SelectObject(dc, inverse ? displayGdi.backgroundPen : displayGdi.textPen);
  SelectObject(dc, inverse ? displayGdi.backgroundBrush : displayGdi.textBrush);
  int wc = displayGdi.cellWidthPx;
  int hf = displayGdi.fontHeightPx;
  int half = displayGdi.smallWidthPx / 2;
  switch (*ch) {
    case GLYPH_DBAR: DrawDBar(dc, x, y, wc, hf); break;
    case GLYPH_FROM: DrawFromTo(dc, x, y, wc, hf, true); break;
    case GLYPH_TO: DrawFromTo(dc, x, y, wc, hf, false); break;
    case GLYPH_CIRCLE: Blank(dc, x, y); DrawCircle(dc, x + half, y + half); break;
    case GLYPH_DOT_CIRCLE: Blank(dc, x, y); DrawDotCircle(dc, x + half, y + half); break;
    case GLYPH_DIAMOND: Blank(dc, x, y); DrawDiamond(dc, x + half, y + half); break;
    case GLYPH_ARROW: TextOutA(dc, x, y, ">", 1); break;
    case '<': DrawLeftArrow(dc, x, y, wc, hf, opaque); break;
    case '>': DrawRightArrow(dc, x, y, wc, hf, opaque, inverse, false); break;
    case '}': DrawRightArrow(dc, x, y, wc, hf, opaque, inverse, true); break;
    case '^': DrawUpArrow(dc, x, y, wc, hf, inverse); break;
    case '{': DrawCorner(dc, x, y, wc, hf, opaque); break;
    case '|': DrawBar(dc, x, y, hf, opaque); break;
    default: DrawText(dc, x, y, ch, count, opaque); break;
  }
}

void DrawCellRun(const RowContext& context, int blinkPhase, int firstColumn, int count) {
  HDC dc = context.dc;
  int left = context.x0 / 2;
  int smallY = context.yPx + displayGdi.fontHeightPx / 2 - displayGdi.smallHeightPx / 2;
  const ScreenCell* row = &textScreen.snapshot.cells[context.row * SCREEN_COLUMNS];
  for (int k = firstColumn; k < firstColumn + count && k < SCREEN_COLUMNS; ++k) {
    const ScreenCell& cell = row[k];
    int x = left + k * context.cellWidthPx;
    int opaque = 1;
    if ((cell.attr & ATTR_TRANSPARENT) || (k > 0 && row[k - 1].ch == GLYPH_DBAR)) opaque = 0;
    int inverse = (cell.attr & ATTR_INVERSE) ? 1 : 0;
    COLORREF text = inverse ? context.backgroundColour : context.textColour;
    COLORREF background = inverse ? context.textColour : context.backgroundColour;
    if ((cell.attr & ATTR_FLASH) && blinkPhase == 1) {
      text = context.textColour;
      background = context.backgroundColour;
    }
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    if ((cell.attr & ATTR_FLASH) && blinkPhase == 1 && !inverse) {
      Blank(dc, x, context.yPx);
    } else if (cell.attr & ATTR_SMALL) {
      Blank(dc, x, context.yPx);
      DrawSmall(dc, left + k * displayGdi.smallWidthPx, smallY, &cell.ch);
    } else if (cell.attr & ATTR_SMALL_RIGHT) {
      Blank(dc, x, context.yPx);
      DrawSmall(dc, x + context.cellWidthPx - displayGdi.smallWidthPx, smallY, &cell.ch);
    } else {
      DrawGlyphCell(dc, x, context.yPx, &cell.ch, 1, opaque, inverse);
    }
  }
}

}  // namespace Display
