// The instruments' pixel arithmetic apart from GDI: the deviation bar, the
// map's frame and points, and the runway diagram's scale. Doubles are
// clamped before they become ints, so NaN and huge values stay on the figure.
#pragma once

#include <cstdint>

#include "shell/gauge_abi.h"

constexpr int CDI_HALF_CELLS = 11;  // the deviation row of one page
constexpr int CDI_WIDE_CELLS = 23;  // the wide row across the screen
constexpr double CDI_FULL_SCALE_CELLS = 5.0;   // full-scale deflection on the half row
constexpr double CDI_WIDE_FACTOR = 2.0;        // the wide row moves the bar twice as far
constexpr double MAP_TALL_FACTOR = static_cast<double>(1.3f);  // the window is 1.3 R high but north up

// Pure arithmetic: any thread. Points are PixelPoints of the display surface.

// Where the map of R nm is drawn in the rectangle (x, y, w, h).
struct MapFrame {
  int left, top, width, height;  // the rectangle
  int mx;       // aircraft symbol: width
  int my;       //   and height
  int oy;       //   top of the symbol below the map's top
  double sx;    // pixels per nm across
  double sy;    // pixels per nm up
  int cx, cy;   // the aircraft
};

namespace Figures {

// v truncated toward zero to an int after clamping to [low, high]; NaN gives 0
// clamped into the range.
int ClampToInt(double v, int low, int high);

// x of the middle of the deviation bar; false when the deviation has no value.
bool CdiBarX(int x, int cellWidthPx, double deviationNm, double scaleNm, bool wide, int* barX);

// The map's frame; false when the range gives no scale (0, negative or NaN).
bool MapFrameFor(int x, int w, int y, int h, double rangeNm, int orientation, MapFrame* frame);

// A map point in nm at its pixel, clamped into the map's rectangle.
PixelPoint MapPointPx(const MapFrame& frame, double pxNm, double pyNm);

// A runway end in nm at its pixel in the diagram (x, y, w, h) of span nm;
// false when the span gives no scale.
bool RunwayPointPx(int x, int w, int y, int h, double spanNm, double xNm, double yNm, PixelPoint* point);

}  // namespace Figures
