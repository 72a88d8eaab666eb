// Small figures drawn at a centre point: circles, the diamond, the arrow head
// of a map leg and a map label beside its point.
#include <cmath>
#include <cstring>

#include "shell/display.h"

namespace {

void FullCircle(HDC dc, int left, int top, int right, int bottom) {
  Arc(dc, left, top, right, bottom, right, (top + bottom) / 2, right, (top + bottom) / 2);
}

}  // namespace

namespace Display {

void DrawCircle(HDC dc, int x, int y) {
  int r = displayGdi.smallWidthPx / 2;
  FullCircle(dc, x - r + 1, y - r + 1, x + r - 1, y + r - 1);
}

void DrawDotCircle(HDC dc, int x, int y) {
  int r = displayGdi.cellWidthPx / 2;
  FullCircle(dc, x - r + 1, y - r + 1, x + r - 1, y + r - 1);
  FullCircle(dc, x - 1, y - 1, x + 1, y + 1);
}

// Nested outlines from the largest down fill the diamond with the pen.
void DrawDiamond(HDC dc, int x, int y) {
  int n = displayGdi.cellWidthPx / 2 - 1;
  if (n <= 1) return;
  for (int k = n; k >= 2; --k) {
    POINT outline[] = {{x - k, y}, {x, y - k}, {x + k, y}, {x, y + k}, {x - k, y}};
    Polyline(dc, outline, 5);
  }
}

// The head at (x2, y2) of a line coming from (x1, y1).
void DrawArrowHead(HDC dc, int x1, int y1, int x2, int y2) {
  double dx = x1 - x2;
  double dy = y1 - y2;
  double length = std::sqrt(dx * dx + dy * dy);
  if (!(length >= 1.0)) return;  // under a pixel: no direction to point in
  double ux = dx / length;
  double uy = dy / length;
  double s = displayGdi.smallWidthPx;
  double h = displayGdi.smallHeightPx;
  double px = x2 + s * ux;
  double py = y2 + 0.5 * h * uy;
  POINT before{};
  GetCurrentPositionEx(dc, &before);
  MoveToEx(dc, static_cast<int>(px), static_cast<int>(py), nullptr);
  LineTo(dc, static_cast<int>(px + 0.7071 * s * (ux - uy)), static_cast<int>(py + 1.3 * 0.7071 * h * (ux + uy)));
  MoveToEx(dc, static_cast<int>(px), static_cast<int>(py), nullptr);
  LineTo(dc, static_cast<int>(px + 0.7071 * s * (ux + uy)), static_cast<int>(py + 1.3 * 0.7071 * h * (uy - ux)));
  MoveToEx(dc, before.x, before.y, nullptr);
}

void DrawMapLabel(HDC dc, int x, int y, const char* text, int right, int leftClipX) {
  int length = static_cast<int>(std::strlen(text));
  int s = displayGdi.smallWidthPx;
  int labelX = x + s;
  if (!right) {
    int leftOfPoint = x - s * (length + 1);
    if (leftOfPoint >= leftClipX) labelX = leftOfPoint;
  }
  TextOutA(dc, labelX, y - displayGdi.smallHeightPx / 2, text, length);
}

}  // namespace Display
