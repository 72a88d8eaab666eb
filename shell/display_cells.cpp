// One row's run of cells: attributes, the small fonts, and the characters that
// are drawn as figures (bars, triangles, arrows, corners, circles, diamond).
// Neighbouring cells of the same looks are drawn with one text call, and the
// colours are set only where they change.
#include <algorithm>
#include <cstring>

#include "shell/display.h"
#include "shell/text_screen.h"

namespace {

constexpr char BLANKS[SCREEN_COLUMNS + 1] = "                       ";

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
  Display::UseBrush(dc, brush);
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
  if (!opaque) Display::UseBkMode(dc, TRANSPARENT);
  TextOutA(dc, x, y, ch, count);
  if (!opaque) Display::UseBkMode(dc, OPAQUE);
}

// How a cell is drawn: kinds that a run of neighbours with the same colours
// shares in one text call, and the figures drawn cell by cell.
enum CellDraw { DRAW_TEXT, DRAW_SMALL, DRAW_SMALL_RIGHT, DRAW_FIGURE };

bool IsFigure(char ch) {
  switch (ch) {
    case GLYPH_DBAR: case GLYPH_FROM: case GLYPH_TO: case GLYPH_CIRCLE: case GLYPH_DOT_CIRCLE:
    case GLYPH_DIAMOND: case GLYPH_ARROW: case '<': case '>': case '}': case '^': case '{': case '|':
      return true;
    default:
      return false;
  }
}

// One cell as it is to be drawn.
struct CellPlan {
  int draw;           // a CellDraw
  char ch;            // the character drawn; a blank for a flashing cell's dark phase
  int opaque;         // the text's background is drawn
  int inverse;
  COLORREF text;      // text and background colours
  COLORREF background;
};

CellPlan PlanCell(const RowContext& context, const ScreenCell* row, int k, int blinkPhase) {
  const ScreenCell& cell = row[k];
  CellPlan p{};
  p.ch = cell.ch;
  p.opaque = ((cell.attr & ATTR_TRANSPARENT) || (k > 0 && row[k - 1].ch == GLYPH_DBAR)) ? 0 : 1;
  p.inverse = (cell.attr & ATTR_INVERSE) ? 1 : 0;
  p.text = p.inverse ? context.backgroundColour : context.textColour;
  p.background = p.inverse ? context.textColour : context.backgroundColour;
  bool dark = (cell.attr & ATTR_FLASH) && blinkPhase == 1;
  if (dark) {
    p.text = context.textColour;
    p.background = context.backgroundColour;
  }
  if (dark && !p.inverse) {
    p.draw = DRAW_TEXT;  // the blank of the dark phase
    p.ch = ' ';
    p.opaque = 1;
  } else if (cell.attr & ATTR_SMALL) {
    p.draw = DRAW_SMALL;
  } else if (cell.attr & ATTR_SMALL_RIGHT) {
    p.draw = DRAW_SMALL_RIGHT;
  } else {
    p.draw = IsFigure(cell.ch) ? DRAW_FIGURE : DRAW_TEXT;
  }
  return p;
}

// Runs of more than one cell need fonts whose advance is the cell's width
// (the small font's too for packed small text), else each cell is its own call.
bool RunsInOneCall(int draw) {
  if (!displayGdi.bigRuns) return false;
  return draw != DRAW_SMALL || displayGdi.smallRuns;
}

// Small cells keep the blank's background whatever their own transparency.
bool SameRun(const CellPlan& a, const CellPlan& b) {
  if (a.draw != b.draw || a.draw == DRAW_FIGURE || a.text != b.text || a.background != b.background) return false;
  return a.draw != DRAW_TEXT || a.opaque == b.opaque;
}

void UseColours(HDC dc, const CellPlan& p) {
  Display::UseTextColour(dc, p.text);
  Display::UseBkColour(dc, p.background);
}

// Cells first..first + count - 1 of one kind and looks. Where a font's
// advance is not its cell's width, its cells are drawn one call each.
void DrawRun(const RowContext& context, const CellPlan& p, const char* chars, int first, int count, int smallY) {
  HDC dc = context.dc;
  int left = context.x0 / 2;
  int x = left + first * context.cellWidthPx;
  int y = context.yPx;
  switch (p.draw) {
    case DRAW_TEXT:
      DrawText(dc, x, y, chars, count, p.opaque);
      break;
    case DRAW_SMALL:
      TextOutA(dc, x, y, BLANKS, count);
      Display::UseFont(dc, displayGdi.smallFont);
      TextOutA(dc, left + first * displayGdi.smallWidthPx, smallY, chars, count);
      Display::UseFont(dc, displayGdi.bigFont);
      break;
    case DRAW_SMALL_RIGHT:
      TextOutA(dc, x, y, BLANKS, count);
      Display::UseFont(dc, displayGdi.smallFont);
      for (int i = 0; i < count; ++i)
        TextOutA(dc, x + (i + 1) * context.cellWidthPx - displayGdi.smallWidthPx, smallY, chars + i, 1);
      Display::UseFont(dc, displayGdi.bigFont);
      break;
    default:
      Display::DrawGlyphCell(dc, x, y, chars, 1, p.opaque, p.inverse);
      break;
  }
}

}  // namespace

namespace Display {

void DrawGlyphCell(HDC dc, int x, int y, const char* ch, int count, int opaque, int inverse) {
  Display::UsePen(dc, inverse ? displayGdi.backgroundPen : displayGdi.textPen);
  Display::UseBrush(dc, inverse ? displayGdi.backgroundBrush : displayGdi.textBrush);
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
  const ScreenCell* row = &textScreen.snapshot.cells[context.row * SCREEN_COLUMNS];
  int end = std::min(firstColumn + count, SCREEN_COLUMNS);
  int smallY = context.yPx + displayGdi.fontHeightPx / 2 - displayGdi.smallHeightPx / 2;
  char chars[SCREEN_COLUMNS];
  CellPlan run{};
  int runFirst = firstColumn;
  int runLength = 0;
  for (int k = firstColumn; k <= end; ++k) {
    bool more = k < end;
    CellPlan p = more ? PlanCell(context, row, k, blinkPhase) : CellPlan{};
    if (more && runLength > 0 && SameRun(run, p) && RunsInOneCall(p.draw)) {
      chars[runLength++] = p.ch;
      continue;
    }
    if (runLength > 0) {
      UseColours(context.dc, run);
      DrawRun(context, run, chars, runFirst, runLength, smallY);
    }
    if (!more) break;
    run = p;
    runFirst = k;
    chars[0] = p.ch;
    runLength = 1;
  }
}

}  // namespace Display
