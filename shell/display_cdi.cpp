// The course-deviation row: the bar of a NAV 1 half and of the self test, and
// the wide row with its dots, TO/FROM triangle and the flag without a leg.
#include "shell/display.h"
#include "shell/figure_geometry.h"

namespace {

constexpr char FLAG_TEXT[] = "F  L   A  G";
constexpr int CDI_DOT_FIRST_COLUMN = 1;
constexpr int CDI_DOT_LAST_COLUMN = 21;
constexpr int CDI_CENTRE_COLUMN = 11;

// The scale dots at every other cell either side of the centre.
void DrawScaleDots(HDC dc, int x, int y, int c, int hf) {
  Display::UsePen(dc, displayGdi.thickTextPen);
  Display::UseBrush(dc, displayGdi.textBrush);
  int r = c / 2 - 1;
  for (int i = CDI_DOT_FIRST_COLUMN; i <= CDI_DOT_LAST_COLUMN; i += 2) {
    if (i == CDI_CENTRE_COLUMN) continue;
    int mid = x + c * i + c / 2;
    Display::DrawLine(dc, x + c * i, y + hf, x + c * (i + 1) - 1, y + hf);
    Display::DrawLine(dc, mid, y + hf - c / 2, mid, y + hf + (c - c / 2) - 1);
    Ellipse(dc, mid - r, y + hf - r, mid + r, y + hf + r);
  }
}

void DrawFlag(HDC dc, int x, int y, int c, int hf) {
  Display::UseTextColour(dc, displayGdi.lastBackgroundColour);
  Display::UseBkColour(dc, displayGdi.lastTextColour);
  TextOutA(dc, x + 6 * c + c / 2, y + hf - hf / 2, FLAG_TEXT, sizeof FLAG_TEXT - 1);
  Display::UseTextColour(dc, displayGdi.lastTextColour);
  Display::UseBkColour(dc, displayGdi.lastBackgroundColour);
}

void DrawToFrom(HDC dc, int x, int y, int c, int hf, bool to) {
  int cx = x + CDI_CENTRE_COLUMN * c + c / 2;
  int q = (hf / 2) / 2;
  POINT triangle[3];
  if (to) {
    triangle[0] = {cx - c, y + hf + q};
    triangle[1] = {cx + c, y + hf + q};
    triangle[2] = {cx, y + q};
  } else {
    triangle[0] = {cx - c, y + hf - q};
    triangle[1] = {cx + c, y + hf - q};
    triangle[2] = {cx, y + 2 * hf - q};
  }
  Polygon(dc, triangle, 3);
}

}  // namespace

namespace Display {

void DrawCdi(HDC dc, int x, int y, int wide, const CdiFigure& cdi) {
  int c = displayGdi.cellWidthPx;
  int hf = displayGdi.fontHeightPx;
  double d = -cdi.crossTrackNm;  // the bar moves to the side of the course
  int p = 0;
  if (!wide) {
    if (!cdi.valid || !Figures::CdiBarX(x, c, d, cdi.scaleNm, false, &p)) return;
    FillBox(dc, p - c / 4 + 1, y, p + c / 4 - 1, y + hf, displayGdi.textBrush);
    return;
  }
  DrawScaleDots(dc, x, y, c, hf);
  Display::UsePen(dc, displayGdi.textPen);
  Display::UseBrush(dc, displayGdi.textBrush);
  if (!cdi.valid) {
    DrawFlag(dc, x, y, c, hf);
    return;
  }
  DrawToFrom(dc, x, y, c, hf, cdi.toFlag != 0);
  if (!Figures::CdiBarX(x, c, d, cdi.scaleNm, true, &p)) return;
  FillBox(dc, p - c / 4, y, p + c / 4, y + 2 * hf, displayGdi.textBrush);
}

}  // namespace Display
