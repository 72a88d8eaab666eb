// A line between two points in a local x/y frame (nautical miles), as the
// runway diagram and the moving map keep it.
#pragma once

struct LineXY {
  double x1;          // first point, nm right of the frame's up direction
  double x2;          // second point, nm right
  double y1;          // first point, nm along the up direction
  double y2;          // second point, nm along
  double slope;       // (y2 - y1) / (x2 - x1); VERTICAL_LINE_SLOPE when x1 == x2
  double intercept;   // y1 - x1 * slope
};

constexpr double VERTICAL_LINE_SLOPE = 1.2964e8;
