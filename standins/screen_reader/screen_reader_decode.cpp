// Turns one frame's recorded calls into the 7 x 23 cells: text calls place
// characters (a call a run of cells), lines, paths and arcs after a text call
// name the figure of the cell they are drawn in.
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

#include "standins/screen_reader/screen_reader.h"
#include "standins/screen_reader/screen_reader_calls.h"

namespace {

// Character codes of the figures, as the screen holds them.
constexpr char FIG_DBAR = 1, FIG_FROM = 2, FIG_TO = 3, FIG_CIRCLE = 4, FIG_DOT_CIRCLE = 5,
               FIG_DIAMOND = 6, FIG_ARROW = 7;

struct Grid {
  int left, top;          // origin of column 0, row 0
  int cellPx, pitchPx;    // cell width and row pitch
  int bigFontPx;          // height of the cell font
  int smallWidthPx;       // width of the small font
  COLORREF text, background;
};

// The figure events of one cell since the text call.
struct CellEvents {
  bool dbarText = false;  // the call drew "D " from this cell
  int arcs = 0, polylines = 0, verticals = 0, horizontals = 0;
  std::vector<POINT> path;
};

// The cells of the last text call of the cell font and the events read for
// them and for the cells right of it, drawn without a blank of their own.
struct CallCells {
  int row = -1;           // the call's row; -1 before the first
  int firstColumn = -1;   // its first and last cell
  int lastColumn = -1;
  CellEvents cells[23];   // per column
};

int RowOf(const Grid& g, int y) {
  int dy = y - g.top;
  if (g.pitchPx <= 0) return 0;
  if (dy >= 6 * g.pitchPx) return 6;
  return std::max(0, dy / g.pitchPx);
}

int ColumnOf(const Grid& g, int x) {
  if (g.cellPx <= 0) return 0;
  int dx = x - g.left;
  return dx < 0 ? -1 : dx / g.cellPx;
}

void Put(ReadScreen& s, int row, int column, char ch, char look) {
  if (row < 0 || row >= READ_ROWS || column < 0 || column >= READ_COLUMNS) return;
  s.text[row][column] = ch;
  s.looks[row][column] = look;
}

char FigureOf(const CellEvents& e) {
  if (e.arcs >= 2) return FIG_DOT_CIRCLE;
  if (e.arcs == 1) return FIG_CIRCLE;
  if (e.polylines > 0) return FIG_DIAMOND;
  if (e.path.size() == 3) {
    if (e.path[1].y > e.path[0].y) return FIG_FROM;
    return e.verticals > 0 ? '^' : FIG_TO;
  }
  if (e.path.size() == 5) {
    if (e.path[2].x < e.path[0].x) return '<';
    return e.verticals > 0 ? '}' : '>';
  }
  if (e.dbarText && e.horizontals > 0) return FIG_DBAR;
  if (e.verticals > 0 && e.horizontals > 0) return '{';
  if (e.verticals > 0) return '|';
  return 0;
}

// Ends a text call's cells: each figure drawn takes the place of its cell's
// character and keeps the look it was read with.
void CloseCells(ReadScreen& s, const CallCells& call) {
  if (call.row < 0) return;
  for (int column = 0; column < READ_COLUMNS; ++column) {
    char figure = FigureOf(call.cells[column]);
    if (figure != 0) Put(s, call.row, column, figure, s.looks[call.row][column]);
  }
}

bool IsBigText(const Grid& g, const DrawCall& c) { return c.kind == CALL_TEXT && c.fontHeightPx == g.bigFontPx; }

Grid GridFor(const RecordedFrame& f) {
  Grid g{};
  g.cellPx = static_cast<int>(f.widthPx / 23.0);
  g.pitchPx = static_cast<int>((f.heightPx - 3) / 7.0);
  g.left = INT_MAX;
  g.top = INT_MAX;
  for (const DrawCall& c : f.calls)
    if (c.kind == CALL_TEXT) g.bigFontPx = std::max(g.bigFontPx, c.fontHeightPx);
  for (const DrawCall& c : f.calls) {
    if (c.kind != CALL_TEXT) continue;
    if (c.fontHeightPx == g.bigFontPx) {
      g.left = std::min(g.left, c.x);
      g.top = std::min(g.top, c.y);
    } else {
      g.smallWidthPx = c.fontWidthPx;
    }
  }
  // The background most cells end with: a call may lay blanks of its look
  // over cells that a later call paints in another.
  COLORREF cellBackground[READ_ROWS][READ_COLUMNS];
  bool painted[READ_ROWS][READ_COLUMNS] = {};
  for (const DrawCall& c : f.calls) {
    if (!IsBigText(g, c) || c.transparent) continue;
    const int row = RowOf(g, c.y);
    const int first = ColumnOf(g, c.x);
    for (int at = std::max(first, 0); at < first + static_cast<int>(c.text.size()) && at < READ_COLUMNS; ++at) {
      cellBackground[row][at] = c.background;
      painted[row][at] = true;
    }
  }
  std::map<COLORREF, int> backgrounds;
  for (int row = 0; row < READ_ROWS; ++row)
    for (int column = 0; column < READ_COLUMNS; ++column)
      if (painted[row][column]) ++backgrounds[cellBackground[row][column]];
  int most = -1;
  for (const auto& [colour, count] : backgrounds)
    if (count > most) most = count, g.background = colour;
  for (const DrawCall& c : f.calls)
    if (c.kind == CALL_TEXT && !c.transparent && c.background == g.background) {
      g.text = c.colour;
      break;
    }
  return g;
}

bool SpansCells(const Grid& g, const DrawCall& c) {
  return c.kind == CALL_LINE && c.y == c.y2 && std::abs(c.x2 - c.x) > 3 * g.cellPx;
}

// The separators drawn after the cells, in the text colour.
int SeparatorsAfter(const RecordedFrame& f, const Grid& g, size_t first) {
  int ys = g.top + 6 * g.pitchPx;
  int pageX = g.left + 11 * g.cellPx + g.cellPx / 2;
  bool statusLine = false, pageLine = false;
  for (size_t i = first; i < f.calls.size(); ++i) {
    const DrawCall& c = f.calls[i];
    if (c.kind != CALL_LINE || c.colour != g.text) continue;
    if (c.y == ys + 1 && c.y2 == ys + 1 && SpansCells(g, c)) statusLine = true;
    if (c.x == pageX && c.x2 == pageX && c.y == g.top) pageLine = true;
  }
  if (pageLine) return SEPARATORS_TWO_PAGES;
  return statusLine ? SEPARATORS_FULL_WIDTH : SEPARATORS_NONE;
}

// A text call of the cell font: one character a cell from its column on; a
// '>' is the arrow glyph, as the '>' character is drawn as a figure.
void ReadText(ReadScreen& s, const Grid& g, const DrawCall& c, CallCells& call) {
  // Below the status row: every character of the call is off the cells.
  if (g.pitchPx > 0 && c.y - g.top >= READ_ROWS * g.pitchPx) s.offGrid += static_cast<int>(c.text.size());
  int row = RowOf(g, c.y);
  int column = ColumnOf(g, c.x);
  bool inverse = !c.transparent && c.background == g.text && c.colour == g.background;
  char look = inverse ? LOOK_INVERSE : LOOK_NORMAL;
  call = CallCells{};
  call.row = row;
  call.firstColumn = column;
  call.lastColumn = column + std::max(static_cast<int>(c.text.size()), 1) - 1;
  for (size_t i = 0; i < c.text.size(); ++i) {
    int at = column + static_cast<int>(i);
    char ch = c.text[i];
    if (ch == 'D' && i + 1 < c.text.size() && c.text[i + 1] == ' ' && at >= 0 && at < READ_COLUMNS)
      call.cells[at].dbarText = true;
    if (ch == '>') ch = FIG_ARROW;
    if (c.transparent && ch == ' ') continue;  // keeps what the cell before drew into it
    if (at < 0 || at >= READ_COLUMNS) ++s.offGrid;
    Put(s, row, at, ch, look);
  }
}

// Small text after the blanks of its cells: right-aligned in them, one
// character alone or several spaced a cell apart from one of them on, or
// packed at the small pitch from the first of them on.
void ReadSmallText(ReadScreen& s, const Grid& g, const DrawCall& c, const CallCells& call) {
  if (call.row < 0 || c.text.empty()) return;
  if (c.text.size() == 1 || c.fontWidthPx + c.extraPx == g.cellPx) {
    for (int column = call.firstColumn; column <= call.lastColumn; ++column) {
      int rightX = g.left + column * g.cellPx + g.cellPx - c.fontWidthPx;
      if (c.x != rightX) continue;
      for (size_t i = 0; i < c.text.size(); ++i)
        Put(s, call.row, column + static_cast<int>(i), c.text[i], LOOK_SMALL_RIGHT);
      return;
    }
  }
  for (size_t i = 0; i < c.text.size(); ++i)
    Put(s, call.row, call.firstColumn + static_cast<int>(i), c.text[i], LOOK_SMALL);
}

// The middle of what a figure event draws, in x: inside the figure's own
// cell, where its extent may reach a pixel or two into a neighbour.
int MiddleX(const DrawCall& c) {
  if (c.kind == CALL_LINE || c.kind == CALL_ARC) return (c.x + c.x2) / 2;
  if (c.points.empty()) return c.x;
  int low = INT_MAX, high = INT_MIN;
  for (const POINT& p : c.points) low = std::min<int>(low, p.x), high = std::max<int>(high, p.x);
  return (low + high) / 2;
}

// A figure event, for the cell it is drawn in: one of the text call's cells,
// or one right of them drawn without a blank; what lies left of the call
// goes to its last cell.
void ReadFigure(const Grid& g, const DrawCall& c, CallCells& call) {
  if (call.row < 0) return;
  int column = ColumnOf(g, MiddleX(c));
  if (column < call.firstColumn) column = call.lastColumn;
  if (column < 0 || column >= READ_COLUMNS) return;
  CellEvents& cell = call.cells[column];
  switch (c.kind) {
    case CALL_ARC: ++cell.arcs; break;
    case CALL_POLYLINE: ++cell.polylines; break;
    case CALL_FILL_PATH: cell.path = c.points; break;
    case CALL_LINE:
      if (c.x == c.x2) ++cell.verticals;
      if (c.y == c.y2) ++cell.horizontals;
      break;
    default: break;
  }
}

void Blank(ReadScreen& s) {
  for (int row = 0; row < READ_ROWS; ++row) {
    std::memset(s.text[row], ' ', READ_COLUMNS);
    std::memset(s.looks[row], LOOK_NORMAL, READ_COLUMNS);
    s.text[row][READ_COLUMNS] = '\0';
    s.looks[row][READ_COLUMNS] = '\0';
  }
}

}  // namespace

ReadScreen DecodeFrame(const RecordedFrame& f) {
  ReadScreen s{};
  Blank(s);
  s.painted = !f.calls.empty();
  Grid g = GridFor(f);
  s.textColour = g.text;
  s.backgroundColour = g.background;
  if (g.bigFontPx == 0) {
    for (const DrawCall& c : f.calls)
      if (c.kind == CALL_FILL_RECT && c.colour == RGB(0, 0, 0)) s.black = true;
    return s;
  }
  CallCells call;
  size_t i = 0;
  for (; i < f.calls.size(); ++i) {
    const DrawCall& c = f.calls[i];
    if (SpansCells(g, c)) break;  // the band above the status row: the cells are done
    if (IsBigText(g, c)) {
      CloseCells(s, call);
      ReadText(s, g, c, call);
    } else if (c.kind == CALL_TEXT) {
      ReadSmallText(s, g, c, call);
    } else if (c.kind != CALL_FILL_RECT) {
      ReadFigure(g, c, call);
    }
  }
  CloseCells(s, call);
  s.separators = SeparatorsAfter(f, g, i);
  return s;
}
