// One row's run of cells: attributes, the small fonts, and the characters that
// are drawn as figures (bars, triangles, arrows, corners, circles, diamond).
// Neighbouring cells of the same looks are drawn with one text call; a
// figure's blank goes into that call and its lines and paths follow it, in
// the order of the cells. A later run's text call of the same looks joins an
// earlier one where nothing drawn between them reaches its cells.
#include <algorithm>
#include <cstring>

#include "shell/display.h"
#include "shell/text_screen.h"

namespace {

constexpr char BLANKS[SCREEN_COLUMNS + 1] = "                       ";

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

// The bar through the D and the blank after it, drawn with "D ".
void DrawDBarLine(HDC dc, int x, int y, int wc, int hf) { Display::DrawLine(dc, x, y + hf / 2 - 1, x + wc + 1, y + hf / 2 - 1); }

// Down (from) or up (to) triangle across the cell.
void DrawFromTo(HDC dc, int x, int y, int wc, int hf, bool from) {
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

void DrawLeftArrow(HDC dc, int x, int y, int wc, int hf) {
  int mid = y + hf / 2 - 1;
  Display::DrawLine(dc, x + wc - 1, mid, x + wc / 2, mid);
  POINT points[] = {{x + wc / 2, mid}, {x + wc / 2, y + hf / 4 - 2}, {x, mid},
                    {x + wc / 2, y + hf - hf / 4}, {x + wc / 2, mid}};
  FillFigure(dc, points, 5, displayGdi.textBrush);
}

// Right arrow; with turn, its stem comes down from the top of the cell first.
void DrawRightArrow(HDC dc, int x, int y, int wc, int hf, int inverse, bool turn) {
  int mid = y + hf / 2 - 1;
  if (turn) Display::DrawLine(dc, x, y - 1, x, mid);
  Display::DrawLine(dc, x, mid, x + wc / 2 - 1, mid);
  POINT points[] = {{x + wc / 2 - 1, mid}, {x + wc / 2 - 1, y + hf / 4 - 2}, {x + wc - 1, mid},
                    {x + wc / 2 - 1, y + hf - hf / 4}, {x + wc / 2 - 1, mid}};
  FillFigure(dc, points, 5, inverse ? displayGdi.backgroundBrush : displayGdi.textBrush);
}

void DrawUpArrow(HDC dc, int x, int y, int wc, int hf, int inverse) {
  Display::DrawLine(dc, x + wc / 2 - 1, y + hf - 1, x + wc / 2 - 1, y + hf / 2 - 1);
  POINT points[] = {{x, y + hf / 2}, {x + wc / 2 - 1, y}, {x + wc - 1, y + hf / 2}};
  FillFigure(dc, points, 3, inverse ? displayGdi.backgroundBrush : displayGdi.textBrush);
}

void DrawCorner(HDC dc, int x, int y, int wc, int hf) {
  MoveToEx(dc, x + wc, y + hf / 2 - 1, nullptr);
  LineTo(dc, x, y + hf / 2 - 1);
  LineTo(dc, x, y + hf - 1);
}

void DrawBar(HDC dc, int x, int y, int hf) { Display::DrawLine(dc, x, y - 1, x, y + hf - 1); }

void DrawText(HDC dc, int x, int y, const char* ch, int count, int opaque) {
  if (!opaque) Display::UseBkMode(dc, TRANSPARENT);
  TextOutA(dc, x, y, ch, count);
  if (!opaque) Display::UseBkMode(dc, OPAQUE);
}

// How a cell is drawn: kinds that a run of neighbours with the same colours
// shares in one text call, and the figures.
enum CellDraw { DRAW_TEXT, DRAW_SMALL, DRAW_SMALL_RIGHT, DRAW_FIGURE };

bool IsFigure(char ch) {
  switch (ch) {
    case GLYPH_DBAR: case GLYPH_FROM: case GLYPH_TO: case GLYPH_CIRCLE: case GLYPH_DOT_CIRCLE:
    case GLYPH_DIAMOND: case '<': case '>': case '}': case '^': case '{': case '|':
      return true;
    default:
      return false;
  }
}

// The text a figure draws under its lines and paths: "D " for the D bar (its
// blank is the next cell's), a blank for the figures that clear their cell
// (some only when opaque), nothing for the others.
const char* FigureText(char ch, int opaque) {
  switch (ch) {
    case GLYPH_DBAR: return "D ";
    case GLYPH_FROM: case GLYPH_TO: case GLYPH_CIRCLE: case GLYPH_DOT_CIRCLE: case GLYPH_DIAMOND: case '^':
      return " ";
    default:
      return opaque ? " " : "";
  }
}

// Whether a figure's lines and paths stay left of the next cell, so that the
// next cell's blank may be drawn before them: the D bar and the corner reach
// one pixel into it, the triangles' paths to its edge.
bool StaysInItsCell(char ch) {
  switch (ch) {
    case GLYPH_DBAR: case GLYPH_FROM: case GLYPH_TO: case '{':
      return false;
    default:
      return true;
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
  } else if (cell.ch == GLYPH_ARROW) {
    p.draw = DRAW_TEXT;  // a '>' character, always with its background
    p.ch = '>';
    p.opaque = 1;
  } else {
    p.draw = IsFigure(cell.ch) ? DRAW_FIGURE : DRAW_TEXT;
  }
  return p;
}

// What one run draws: its text in one call, then the lines and paths of its
// figures, or its small text.
struct Run {
  CellPlan look;                   // the first cell's; the text call's colours and background
  int first = 0;                   // first column
  int cells = 0;                   // cells that joined
  int length = 0;                  // characters of the text call
  char chars[SCREEN_COLUMNS + 1];  // a D bar at the row's end writes one past it
  CellPlan figures[SCREEN_COLUMNS];  // the figures, in column order
  int figureColumns[SCREEN_COLUMNS];
  int figureCount = 0;
  bool lastIsFigure = false;       // the last cell that joined is a figure
  bool closed = false;             // a cell's lines reach the next cell, or its "D " covers it
};

// The text a cell puts into a text run: its character, a figure's blank or
// "D "; null when it is drawn apart (small text, a figure without a blank).
const char* TextPiece(const CellPlan& p) {
  if (p.draw == DRAW_TEXT) return &p.ch;
  if (p.draw == DRAW_FIGURE && FigureText(p.ch, p.opaque)[0] != '\0') return FigureText(p.ch, p.opaque);
  return nullptr;
}

int PieceLength(const CellPlan& p) {
  return p.draw == DRAW_TEXT ? 1 : static_cast<int>(std::strlen(FigureText(p.ch, p.opaque)));
}

// A figure's blank is drawn with its background whatever the cell's.
int PieceOpaque(const CellPlan& p) { return p.draw == DRAW_FIGURE ? 1 : p.opaque; }

// Runs of more than one cell need fonts whose advance is the cell's width
// (the small font's too for packed small text), else each cell is its own call.
bool RunsInOneCall(int draw) {
  if (!displayGdi.bigRuns) return false;
  return draw != DRAW_SMALL || displayGdi.smallRuns;
}

bool SameColours(const CellPlan& a, const CellPlan& b) { return a.text == b.text && a.background == b.background; }

// Whether the cell joins the run. A text run takes text and figures of its
// colours and background, but right after a figure only a blank, which has no
// ink the figure's lines could have covered, and only while that figure's
// lines stay in its cell. Small cells keep the blank's background whatever
// their own transparency.
bool Joins(const Run& run, const CellPlan& p) {
  if (run.closed || !SameColours(run.look, p) || !RunsInOneCall(p.draw)) return false;
  const char* piece = TextPiece(p);
  if (run.look.draw == DRAW_TEXT) {
    if (!piece || PieceOpaque(p) != PieceOpaque(run.look)) return false;
    return !run.lastIsFigure || (PieceLength(p) == 1 && *piece == ' ');
  }
  return p.draw == run.look.draw && (p.draw == DRAW_SMALL || p.draw == DRAW_SMALL_RIGHT);
}

void Add(Run& run, const CellPlan& p, int column) {
  const char* piece = TextPiece(p);
  if (piece) {
    int n = PieceLength(p);
    std::memcpy(run.chars + run.length, piece, n);
    run.length += n;
  } else {
    run.chars[run.length++] = p.ch;
  }
  ++run.cells;
  run.lastIsFigure = p.draw == DRAW_FIGURE;
  if (!run.lastIsFigure) return;
  run.figures[run.figureCount] = p;
  run.figureColumns[run.figureCount++] = column;
  run.closed = p.ch == GLYPH_DBAR || !StaysInItsCell(p.ch);
}

void Start(Run& run, const CellPlan& p, int column) {
  run.look = p;
  run.look.draw = TextPiece(p) ? DRAW_TEXT : p.draw;
  run.look.opaque = PieceOpaque(p);
  run.first = column;
  run.cells = 0;
  run.length = 0;
  run.figureCount = 0;
  run.lastIsFigure = false;
  run.closed = false;
  Add(run, p, column);
  if (run.look.draw == DRAW_FIGURE) run.closed = true;  // a figure without a blank goes alone
}

void UseColours(HDC dc, const CellPlan& p) {
  Display::UseTextColour(dc, p.text);
  Display::UseBkColour(dc, p.background);
}

// Small characters right-aligned in their cells from x on, one a cell. From
// three on, all but the last go in one call spaced a cell apart by the extra
// space after each character: its background ends where the last
// character's begins, so the last is drawn alone. The gaps lie on the
// cells' blanks of the same colours.
void DrawSmallRight(HDC dc, int x, int y, int cellWidthPx, const Run& run) {
  constexpr int GROUPED_FROM = 3;
  int n = run.cells;
  if (n < GROUPED_FROM) {
    for (int i = 0; i < n; ++i) TextOutA(dc, x + i * cellWidthPx, y, run.chars + i, 1);
    return;
  }
  int extraBefore = SetTextCharacterExtra(dc, cellWidthPx - displayGdi.smallWidthPx);
  TextOutA(dc, x, y, run.chars, n - 1);
  SetTextCharacterExtra(dc, extraBefore);
  TextOutA(dc, x + (n - 1) * cellWidthPx, y, run.chars + n - 1, 1);
}

// A text call of the cell font: a run's text, or the blanks under its small
// text, with the text of the later runs that joined it.
struct TextCall {
  CellPlan look;                       // colours and background
  int first;                           // first column
  int length;                          // characters, one a cell
  char chars[SCREEN_COLUMNS + 1];      // a D bar at the row's end writes one past it
  int run;                             // the run it belongs to
  int carrier;                         // the call that draws it: itself, or an earlier one it joined
};

// The runs of one row in column order and their text calls.
struct RowRuns {
  Run runs[SCREEN_COLUMNS];
  int count = 0;
  TextCall calls[SCREEN_COLUMNS];
  int callCount = 0;
  int callOfRun[SCREEN_COLUMNS];       // -1: the run has no text call
};

// The span of pixels, in x, that a drawing may change.
struct Span {
  int left, right;  // right is past the last pixel
};

bool Overlap(const Span& a, const Span& b) { return a.left < b.right && b.left < a.right; }

int CellX(const RowContext& context, int column) { return context.x0 / 2 + column * context.cellWidthPx; }

Span CallSpan(const RowContext& context, const TextCall& call) {
  return {CellX(context, call.first), CellX(context, call.first + call.length)};
}

// Whether anything but its text that the run draws, or with otherText its
// text call too, reaches the span, which lies right of the run's cells. A
// figure's lines and paths reach the right edge of their cell, or of the
// next one where they reach into it; text its cells' edge, as the fonts
// advance exactly their widths.
bool RunReaches(const RowContext& context, const RowRuns& row, int r, bool otherText, const Span& span) {
  const Run& run = row.runs[r];
  int c = context.cellWidthPx;
  int sw = displayGdi.smallWidthPx;
  if (otherText && row.callOfRun[r] >= 0 && Overlap(CallSpan(context, row.calls[row.callOfRun[r]]), span))
    return true;
  if (run.look.draw == DRAW_SMALL) {
    int x = context.x0 / 2 + run.first * sw;
    return Overlap({x, x + run.cells * sw}, span);
  }
  if (run.look.draw == DRAW_SMALL_RIGHT)
    return Overlap({CellX(context, run.first) + c - sw, CellX(context, run.first + run.cells)}, span);
  for (int i = 0; i < run.figureCount; ++i) {
    int x = CellX(context, run.figureColumns[i]);
    if (Overlap({x, x + (StaysInItsCell(run.figures[i].ch) ? c : 2 * c)}, span)) return true;
  }
  return false;
}

// Whether the columns from..to - 1 are each drawn over, after the call host,
// by an opaque text call of a run between host's and the call j's.
bool GapDrawnOver(const RowRuns& row, int host, int j, int from, int to) {
  for (int column = from; column < to; ++column) {
    bool over = false;
    for (int k = host + 1; k < j && !over; ++k) {
      const TextCall& call = row.calls[k];
      over = call.carrier > host && call.look.opaque && column >= call.first && column < call.first + call.length;
    }
    if (!over) return false;
  }
  return true;
}

// Whether a call between host and j is drawn on its own. Small right-aligned
// text belongs in the cells of the text call drawn last before it, so blanks
// under it join only a call that nothing else was drawn after.
bool DrawnBetween(const RowRuns& row, int host, int j) {
  for (int k = host + 1; k < j; ++k)
    if (row.calls[k].carrier == k) return true;
  return false;
}

// Joins call j to the nearest earlier call of its looks that is drawn, when
// the face advances one cell and nothing drawn after that one and before j
// reaches j's cells; columns between them go in as blanks where later
// opaque calls draw over them.
void JoinEarlier(const RowContext& context, RowRuns& row, int j) {
  if (!RunsInOneCall(DRAW_TEXT)) return;
  TextCall& call = row.calls[j];
  int host = j - 1;
  while (host >= 0 && (row.calls[host].carrier != host || !SameColours(row.calls[host].look, call.look) ||
                       row.calls[host].look.opaque != call.look.opaque))
    --host;
  if (host < 0) return;
  TextCall& joined = row.calls[host];
  int gapFrom = joined.first + joined.length;
  if (gapFrom > call.first) return;
  Span span = CallSpan(context, call);
  for (int r = joined.run; r < call.run; ++r)
    if (RunReaches(context, row, r, r != joined.run, span)) return;
  if (!GapDrawnOver(row, host, j, gapFrom, call.first)) return;
  if (row.runs[call.run].look.draw == DRAW_SMALL_RIGHT && DrawnBetween(row, host, j)) return;
  std::memcpy(joined.chars + joined.length, BLANKS, call.first - gapFrom);
  std::memcpy(joined.chars + (call.first - joined.first), call.chars, call.length);
  joined.length = call.first + call.length - joined.first;
  call.carrier = host;
}

// A D bar's bar is told from a D by the "D " of the call just before it.
bool EndsWithDBar(const Run& run) {
  return run.figureCount > 0 && run.figures[run.figureCount - 1].ch == GLYPH_DBAR;
}

// The run's text call: its text, or the blanks under its small text, drawn
// with their background whatever the cells' transparency. Blanks under packed
// small text start their own call, which tells where the small text belongs;
// a run ending with a D bar too.
void AddTextCall(const RowContext& context, RowRuns& row, int r) {
  const Run& run = row.runs[r];
  row.callOfRun[r] = -1;
  if (run.look.draw == DRAW_FIGURE) return;
  TextCall& call = row.calls[row.callCount];
  call.look = run.look;
  call.first = run.first;
  call.run = r;
  call.carrier = row.callCount;
  if (run.look.draw == DRAW_TEXT) {
    call.length = run.length;
    std::memcpy(call.chars, run.chars, run.length);
  } else {
    call.look.opaque = 1;
    call.length = run.cells;
    std::memcpy(call.chars, BLANKS, run.cells);
  }
  row.callOfRun[r] = row.callCount;
  if (run.look.draw != DRAW_SMALL && !EndsWithDBar(run)) JoinEarlier(context, row, row.callCount);
  ++row.callCount;
}

void DrawTextCall(const RowContext& context, const TextCall& call) {
  Display::UseFont(context.dc, displayGdi.bigFont);
  UseColours(context.dc, call.look);
  DrawText(context.dc, CellX(context, call.first), context.yPx, call.chars, call.length, call.look.opaque);
}

// What a run draws after its text call: its figures' lines and paths, or its
// small text, which leaves the small font selected for the next.
void DrawRunMarks(const RowContext& context, const Run& run, int smallY) {
  HDC dc = context.dc;
  int left = context.x0 / 2;
  int x = left + run.first * context.cellWidthPx;
  switch (run.look.draw) {
    case DRAW_SMALL:
      UseColours(dc, run.look);
      Display::UseFont(dc, displayGdi.smallFont);
      TextOutA(dc, left + run.first * displayGdi.smallWidthPx, smallY, run.chars, run.cells);
      return;
    case DRAW_SMALL_RIGHT:
      UseColours(dc, run.look);
      Display::UseFont(dc, displayGdi.smallFont);
      DrawSmallRight(dc, x + context.cellWidthPx - displayGdi.smallWidthPx, smallY, context.cellWidthPx, run);
      return;
    default:
      break;
  }
  for (int i = 0; i < run.figureCount; ++i) {
    const CellPlan& f = run.figures[i];
    Display::DrawGlyphMarks(dc, left + run.figureColumns[i] * context.cellWidthPx, context.yPx, f.ch, f.inverse);
  }
}

// The row's calls in the order of its runs: each run's text call unless it
// joined an earlier one, then what the run draws over it; the cell font
// selected after.
void DrawRow(const RowContext& context, RowRuns& row, int smallY) {
  for (int r = 0; r < row.count; ++r) AddTextCall(context, row, r);
  for (int r = 0; r < row.count; ++r) {
    int k = row.callOfRun[r];
    if (k >= 0 && row.calls[k].carrier == k) DrawTextCall(context, row.calls[k]);
    DrawRunMarks(context, row.runs[r], smallY);
  }
  Display::UseFont(context.dc, displayGdi.bigFont);
}

}  // namespace

namespace Display {

void DrawGlyphMarks(HDC dc, int x, int y, char ch, int inverse) {
  Display::UsePen(dc, inverse ? displayGdi.backgroundPen : displayGdi.textPen);
  Display::UseBrush(dc, inverse ? displayGdi.backgroundBrush : displayGdi.textBrush);
  int wc = displayGdi.cellWidthPx;
  int hf = displayGdi.fontHeightPx;
  int half = displayGdi.smallWidthPx / 2;
  switch (ch) {
    case GLYPH_DBAR: DrawDBarLine(dc, x, y, wc, hf); break;
    case GLYPH_FROM: DrawFromTo(dc, x, y, wc, hf, true); break;
    case GLYPH_TO: DrawFromTo(dc, x, y, wc, hf, false); break;
    case GLYPH_CIRCLE: DrawCircle(dc, x + half, y + half); break;
    case GLYPH_DOT_CIRCLE: DrawDotCircle(dc, x + half, y + half); break;
    case GLYPH_DIAMOND: DrawDiamond(dc, x + half, y + half); break;
    case '<': DrawLeftArrow(dc, x, y, wc, hf); break;
    case '>': DrawRightArrow(dc, x, y, wc, hf, inverse, false); break;
    case '}': DrawRightArrow(dc, x, y, wc, hf, inverse, true); break;
    case '^': DrawUpArrow(dc, x, y, wc, hf, inverse); break;
    case '{': DrawCorner(dc, x, y, wc, hf); break;
    case '|': DrawBar(dc, x, y, hf); break;
    default: break;
  }
}

void DrawCellRun(const RowContext& context, int blinkPhase, int firstColumn, int count) {
  const ScreenCell* row = &textScreen.snapshot.cells[context.row * SCREEN_COLUMNS];
  int end = std::min(firstColumn + count, SCREEN_COLUMNS);
  int smallY = context.yPx + displayGdi.fontHeightPx / 2 - displayGdi.smallHeightPx / 2;
  RowRuns runs;
  for (int k = firstColumn; k < end; ++k) {
    CellPlan p = PlanCell(context, row, k, blinkPhase);
    if (runs.count > 0 && Joins(runs.runs[runs.count - 1], p)) {
      Add(runs.runs[runs.count - 1], p, k);
      continue;
    }
    Start(runs.runs[runs.count++], p, k);
  }
  DrawRow(context, runs, smallY);
}

}  // namespace Display
