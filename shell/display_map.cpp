// The moving map scaled into its rectangle (legs with their arrows and
// labels, runways, station symbols, the aircraft) and the runway diagram.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "shell/display.h"
#include "shell/figure_geometry.h"

namespace {

// Strictly greater: at exactly 2.0 nm, symbols that are neither NDB nor VOR get only their
// identifier and no diamond.
constexpr double MAP_DIAMOND_MIN_RANGE_NM = 2.0;  // airport diamonds only above this range

struct MapPaint {
  HDC dc;
  MapFrame frame;
  int full;  // the full-screen map: squares and identifiers instead of numbers
};

void Line(HDC dc, PixelPoint a, PixelPoint b) { Display::DrawLine(dc, a.x, a.y, b.x, b.y); }

// A segment with any non-finite end is skipped whole by every loop below, its labels included.
bool Finite(const MapSegment& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

// Entries of a table to draw: its count kept within the room.
int Entries(int32_t count) { return count < 0 ? 0 : count > MAP_TABLE_ROOM ? MAP_TABLE_ROOM : count; }

// A text of at most bytes - 1 characters, whether or not it is terminated.
int BoundedLength(const char* text, int bytes) {
  // Stops at the terminator or at bytes - 1, so with bytes 4, "AB" gives 2 and an unterminated
  // "ABCDE" gives 3, leaving room for a terminator in a buffer of that size.
  int n = 0;
  while (n < bytes - 1 && text[n] != '\0') ++n;
  return n;
}

void SmallText(HDC dc, PixelPoint p, const char* text, int length) {
  // Shifts by half of one small cell, so a single character is centred on p and longer texts run
  // to the right from there.
  TextOutA(dc, p.x - displayGdi.smallWidthPx / 2, p.y - displayGdi.smallHeightPx / 2, text, length);
}

void Square(HDC dc, PixelPoint p) {
  // The box runs from p - k to p + k + 1 on each axis; with smallWidthPx 9, k is 3.
  int k = displayGdi.smallWidthPx / 2 - 1;
  Display::FillBox(dc, p.x - k, p.y - k, p.x + k + 1, p.y + k + 1, displayGdi.textBrush);
}

// A waypoint mark: its number on a half map, a square and the identifier beside it on the full map.
void WaypointMark(const MapPaint& paint, PixelPoint p, int number, const char* ident, int* rightSide) {
  if (!paint.full) {
    char text[4];
    // snprintf reports the full length while writing at most 3 characters; only the first 2 are
    // drawn, so 123 shows as "12".
    int n = std::snprintf(text, sizeof text, "%d", number);
    SmallText(paint.dc, p, text, n < 2 ? n : 2);
    return;
  }
  Square(paint.dc, p);
  // The identifier may lack a terminator, and DrawMapLabel measures with strlen, so a bounded copy
  // is terminated here.
  char label[MAP_IDENT_BYTES];
  int length = BoundedLength(ident, MAP_IDENT_BYTES);
  std::memcpy(label, ident, length);
  label[length] = '\0';
  // Labels alternate sides from mark to mark; a left label that would start left of the frame's
  // left edge is drawn on the right.
  Display::DrawMapLabel(paint.dc, p.x, p.y, label, *rightSide, paint.frame.left);
  *rightSide = !*rightSide;
}

void DrawLegs(const MapPaint& paint, const MapTables& map) {
  int count = Entries(map.mapLegCount);
  for (int i = 0; i < count; ++i) {
    const MapSegment& s = map.mapLegs[i];
    if (!Finite(s)) continue;
    PixelPoint p1 = Figures::MapPointPx(paint.frame, s.x1, s.y1);
    PixelPoint p2 = Figures::MapPointPx(paint.frame, s.x2, s.y2);
    // Plan legs with a nonzero aux get no line, but their arrow head is still drawn, at p2,
    // pointing from p1.
    if (s.legStyle != MAP_LEG_PLAN || s.aux == 0) Line(paint.dc, p1, p2);
    if (s.arrow) Display::DrawArrowHead(paint.dc, p1.x, p1.y, p2.x, p2.y);
  }
}

void DrawWaypointLabels(const MapPaint& paint, const MapTables& map) {
  int count = Entries(map.mapLegCount);
  // The count check keeps the read of mapLegs[0] below within the table.
  if (count == 0) return;
  Display::UseFont(paint.dc, displayGdi.smallFont);
  // One side flag for all marks, so the alternation runs along the whole route, starting on the
  // right.
  int rightSide = 1;
  const MapSegment& first = map.mapLegs[0];
  // The first leg's start is marked once; after that, only leg ends are marked, so joined legs
  // mark each shared point once.
  if (first.end1Number != 0 && Finite(first))
    WaypointMark(paint, Figures::MapPointPx(paint.frame, first.x1, first.y1), first.end1Number, first.end1Ident,
                 &rightSide);
  for (int i = 0; i < count; ++i) {
    const MapSegment& s = map.mapLegs[i];
    if (!Finite(s)) continue;
    PixelPoint p2 = Figures::MapPointPx(paint.frame, s.x2, s.y2);
    if (s.legStyle == MAP_LEG_PLAN && s.end2Number != 0) {
      WaypointMark(paint, p2, s.end2Number, s.end2Ident, &rightSide);
    } else if (s.legStyle == MAP_LEG_SINGLE && s.arrow) {
      // The number 0 is never shown, because the full map draws the identifier instead.
      if (paint.full) WaypointMark(paint, p2, 0, s.end2Ident, &rightSide);
      else SmallText(paint.dc, p2, "*", 1);
    }
  }
}

void DrawRunways(const MapPaint& paint, const MapTables& map) {
  int count = Entries(map.mapRunwayCount);
  // The small font is selected even when there are no runways.
  Display::UseFont(paint.dc, displayGdi.smallFont);
  for (int i = 0; i < count; ++i) {
    const MapSegment& s = map.mapRunways[i];
    if (!Finite(s)) continue;
    PixelPoint p1 = Figures::MapPointPx(paint.frame, s.x1, s.y1);
    PixelPoint p2 = Figures::MapPointPx(paint.frame, s.x2, s.y2);
    Line(paint.dc, p1, p2);
    // An end's label is drawn only when aux is set and that end's number is 0.
    if (!s.aux) continue;
    if (s.end1Number == 0) SmallText(paint.dc, p1, s.end1Label, BoundedLength(s.end1Label, MAP_LABEL_BYTES));
    if (s.end2Number == 0) SmallText(paint.dc, p2, s.end2Label, BoundedLength(s.end2Label, MAP_LABEL_BYTES));
  }
}

void DrawSymbols(const MapPaint& paint, const MapTables& map) {
  int count = Entries(map.mapSymbolCount);
  if (count == 0) return;  // nothing drawn: the context's state is left as it is
  HDC dc = paint.dc;
  Display::UseBkMode(dc, TRANSPARENT);
  Display::UseFont(dc, displayGdi.smallFont);
  int sw = displayGdi.smallWidthPx;
  int sh = displayGdi.smallHeightPx;
  int hf = displayGdi.fontHeightPx;
  for (int i = 0; i < count; ++i) {
    const MapSymbol& symbol = map.mapSymbols[i];
    if (!std::isfinite(symbol.x) || !std::isfinite(symbol.y)) continue;
    PixelPoint s = Figures::MapPointPx(paint.frame, symbol.x, symbol.y);
    // Text sits half a font height plus 1 pixel below the point; NDB circles use half a small
    // height plus 1 instead.
    int below = hf / 2 + 1;
    if (symbol.kind == MAP_SYMBOL_NDB) {
      Display::DrawCircle(dc, s.x, s.y);
      below = sh / 2 + 1;
    } else if (symbol.kind == MAP_SYMBOL_VOR) {
      Display::DrawDotCircle(dc, s.x, s.y);
    } else if (map.mapRangeNm > MAP_DIAMOND_MIN_RANGE_NM) {
      Display::DrawDiamond(dc, s.x, s.y);
    }
    int length = BoundedLength(symbol.ident, MAP_IDENT_BYTES);
    // Centres the identifier on the symbol: 3 characters with sw 8 start 12 pixels to the left, or
    // at the symbol's x if that would cross the frame's left edge.
    int textX = s.x - (length * sw) / 2;
    if (textX < paint.frame.left) textX = s.x;
    TextOutA(dc, textX, s.y + below, symbol.ident, length);
  }
  // Puts back opaque mode and the text pen, which DrawAircraft then draws with.
  Display::UseBkMode(dc, OPAQUE);
  Display::UsePen(dc, displayGdi.textPen);
}

// An aeroplane pointing up (track and heading up) or a diamond (the others).
void DrawAircraft(const MapPaint& paint, int orientation) {
  HDC dc = paint.dc;
  const MapFrame& f = paint.frame;
  int cx = f.cx;
  int top = f.top + f.oy;
  if (orientation == MAP_TRACK_UP || orientation == MAP_HEADING_UP) {
    // Clears a strip with the background brush so legs under the figure do not show through its
    // two-pixel body.
    Display::FillBox(dc, cx - 2, top - 1, cx + 1, top + f.my + 2, displayGdi.backgroundBrush);
    Display::DrawLine(dc, cx, top, cx, top + f.my);
    Display::DrawLine(dc, cx - 1, top, cx - 1, top + f.my);
    int wing = top + f.my / 2;
    Display::DrawLine(dc, cx - f.mx / 2, wing, cx + f.mx / 2, wing);
    Display::DrawLine(dc, cx - f.mx / 2, wing - 1, cx + f.mx / 2, wing - 1);
    // The third wing line is drawn only when it would not rise above the figure's top.
    if (wing - 2 >= top) Display::DrawLine(dc, cx - f.mx / 2, wing - 2, cx + f.mx / 2, wing - 2);
    Display::DrawLine(dc, cx - 2, top + f.my - 1, cx + 2, top + f.my - 1);
    Display::DrawLine(dc, cx - 2, top + f.my, cx + 2, top + f.my);
    return;
  }
  int cy = f.cy;
  // Nested outlines down to k = 0 fill the diamond solid; DrawDiamond stops at 2.
  for (int k = f.mx / 2; k >= 0; --k) {
    POINT outline[] = {{cx - k, cy}, {cx, cy - k}, {cx + k, cy}, {cx, cy + k}, {cx - k, cy}};
    Polyline(dc, outline, 5);
  }
  Display::DrawLine(dc, cx - 1, cy, cx + 1, cy);
}

}  // namespace

namespace Display {

void DrawMap(HDC dc, int x, int widthPx, int y, int heightPx, int full, const MapTables& map) {
  MapPaint paint{dc, {}, full};
  // Without a frame nothing is drawn and the context is left untouched.
  if (!Figures::MapFrameFor(x, widthPx, y, heightPx, map.mapRangeNm, map.mapOrientation, &paint.frame)) return;
  Display::UsePen(dc, displayGdi.textPen);
  Display::UseTextColour(dc, displayGdi.lastTextColour);
  Display::UseBkColour(dc, displayGdi.lastBackgroundColour);
  // The order sets the stacking: legs, then their marks, runways and symbols, with the aircraft
  // drawn last on top.
  DrawLegs(paint, map);
  DrawWaypointLabels(paint, map);
  DrawRunways(paint, map);
  DrawSymbols(paint, map);
  DrawAircraft(paint, map.mapOrientation);
  // Leaves the big font and the text pen selected for the caller's text.
  Display::UseFont(dc, displayGdi.bigFont);
  Display::UsePen(dc, displayGdi.textPen);
}

void DrawRunwayDiagram(HDC dc, int x, int widthPx, int y, int heightPx, const RunwayDiagramFigure& diagram) {
  int count = diagram.count < 0 ? 0 : diagram.count > RUNWAY_DIAGRAM_ROOM ? RUNWAY_DIAGRAM_ROOM : diagram.count;
  PixelPoint a[RUNWAY_DIAGRAM_ROOM];
  PixelPoint b[RUNWAY_DIAGRAM_ROOM];
  // All points are converted before any drawing, so a diagram is drawn whole or not at all.
  for (int i = 0; i < count; ++i) {
    const RunwayDiagramLine& r = diagram.lines[i];
    if (!Figures::RunwayPointPx(x, widthPx, y, heightPx, diagram.spanNm, r.x1, r.y1, &a[i]) ||
        !Figures::RunwayPointPx(x, widthPx, y, heightPx, diagram.spanNm, r.x2, r.y2, &b[i]))
      return;  // a span of 0 gives no scale: no diagram
  }
  Display::UsePen(dc, displayGdi.textPen);
  for (int i = 0; i < count; ++i) Line(dc, a[i], b[i]);
  Display::UseFont(dc, displayGdi.smallFont);
  Display::UseTextColour(dc, displayGdi.lastTextColour);
  Display::UseBkColour(dc, displayGdi.lastBackgroundColour);
  // Names follow all the lines, so text lies over them; going backwards puts the earlier lines'
  // names on top.
  for (int i = count - 1; i >= 0; --i) {
    const RunwayDiagramLine& r = diagram.lines[i];
    SmallText(dc, a[i], r.primaryName, BoundedLength(r.primaryName, RUNWAY_NAME_BYTES));
    SmallText(dc, b[i], r.secondaryName, BoundedLength(r.secondaryName, RUNWAY_NAME_BYTES));
  }
  Display::UseFont(dc, displayGdi.bigFont);
}

}  // namespace Display
