// Pixel arithmetic of the deviation bar, the moving map and the runway diagram.
#include "shell/figure_geometry.h"

#include <cmath>

#include "shell/map_tables.h"

namespace {

// An offset in pixels clamped to a little more than the figure can show.
int OffsetPx(double offset, int reachPx) {
  // The limit is one pixel past the reach, so an offset beyond the figure still lands just outside
  // it where the caller's own checks or clamps can see it; a negative reach gives ±1. With reach
  // 110 the offset stays within -111..111.
  int limit = reachPx < 0 ? 1 : reachPx + 1;
  return Figures::ClampToInt(offset, -limit, limit);
}

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

namespace Figures {

// Comparing before casting keeps infinities and huge doubles away from the int conversion; only
// values strictly between low and high are cast.
int ClampToInt(double v, int low, int high) {
  if (std::isnan(v)) v = 0.0;
  if (v <= low) return low;
  if (v >= high) return high;
  return static_cast<int>(v);
}

bool CdiBarX(int x, int cellWidthPx, double deviationNm, double scaleNm, bool wide, int* barX) {
  int c = cellWidthPx;
  // On the half row 5 nm full scale gives 1 cell per nm, so -2 nm with 10-pixel cells is -20
  // pixels; the wide row doubles that. A zero scale with zero deviation gives NaN and returns
  // false, and a zero scale with any other deviation gives an infinity that OffsetPx clamps.
  double offset = CDI_FULL_SCALE_CELLS / scaleNm * (wide ? CDI_WIDE_FACTOR : 1.0) * c * deviationNm;
  if (std::isnan(offset)) return false;
  int cells = wide ? CDI_WIDE_CELLS : CDI_HALF_CELLS;
  // The bar's rest position is the middle of the centre cell: for 11 cells of 10 pixels that is
  // cell 5, x + 55.
  int centre = x + (cells / 2) * c + c / 2;
  int p = centre + OffsetPx(offset, cells * c);
  // An offset past either end of the row pulls the bar back to a quarter cell inside it: with 11
  // cells of 10 pixels the furthest right is x + 108.
  if (p < x) p = x + c / 4;
  if (p > x + cells * c) p = x + cells * c - c / 4;
  *barX = p;
  return true;
}

bool MapFrameFor(int x, int w, int y, int h, double rangeNm, int orientation, MapFrame* frame) {
  // The negated comparison also rejects NaN; isfinite rejects an infinite range, which would give
  // a zero scale.
  if (!(rangeNm > 0.0) || !std::isfinite(rangeNm)) return false;
  bool northUp = orientation == MAP_NORTH_UP;
  MapFrame f{};
  f.left = x;
  f.top = y;
  f.width = w;
  f.height = h;
  f.mx = static_cast<int>(static_cast<float>(w) * 0.09f);
  f.my = static_cast<int>(static_cast<float>(h) * 0.103f);
  // North up centres the aircraft symbol vertically; otherwise its top sits at 65.4% of the
  // height, leaving more map above it. With h 150, my is 15 and cy is y + 74 north up, or y + 105
  // otherwise.
  f.oy = northUp ? static_cast<int>(static_cast<float>(h) * 0.5f - static_cast<float>(f.my) * 0.5f)
                 : static_cast<int>(static_cast<float>(h) * 0.654f);
  f.sx = w / rangeNm;
  // Off north up, the height spans 1.3 times the range, so the map shows more distance vertically
  // than across.
  f.sy = northUp ? h / rangeNm : h / (rangeNm * MAP_TALL_FACTOR);
  f.cx = x + w / 2;
  f.cy = y + f.oy + f.my / 2;
  *frame = f;
  return true;
}

PixelPoint MapPointPx(const MapFrame& f, double pxNm, double pyNm) {
  int reach = 2 * (f.width + f.height);
  int px = f.cx + OffsetPx(pxNm * f.sx, reach);
  // Screen y grows downward, so north offsets are subtracted; points far off the map end on the
  // rectangle's edge after the clamp below.
  int py = f.cy - OffsetPx(pyNm * f.sy, reach);
  return PixelPoint{Clamp(px, f.left, f.left + f.width), Clamp(py, f.top, f.top + f.height)};
}

// Same mapping as the map, but the airport sits at the rectangle's centre and the span fills both
// sides.
bool RunwayPointPx(int x, int w, int y, int h, double spanNm, double xNm, double yNm, PixelPoint* point) {
  if (!(spanNm > 0.0) || !std::isfinite(spanNm)) return false;
  double sx = w / spanNm;
  double sy = h / spanNm;
  int reach = 2 * (w + h);
  int px = x + w / 2 + OffsetPx(xNm * sx, reach);
  int py = y + h / 2 - OffsetPx(yNm * sy, reach);
  *point = PixelPoint{Clamp(px, x, x + w), Clamp(py, y, y + h)};
  return true;
}

}  // namespace Figures
