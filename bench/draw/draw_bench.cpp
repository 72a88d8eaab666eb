// Times the draw service painting a busy screen on a 330 x 150 surface, then
// the full-screen map with 30 legs, and prints both beside the frame budget
// of the simulator's frame rate.
// usage: draw_bench [frames per second, default 30] [paints, default 2000]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/device_state.h"
#include "shell/display.h"
#include "shell/text_screen.h"

namespace {

constexpr int SURFACE_W = 330;
constexpr int SURFACE_H = 150;

// A screen with every kind of cell: text, inverse, flashing, small, glyphs.
void ComposeBusyScreen() {
  TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
  TextScreen::Print(0, 0, ATTR_NONE, "%s", "DIS  34.5NM DATE/TIME  ");
  TextScreen::Print(1, 0, ATTR_NONE, "%s", "OBS IN ---\xB0 08:10:00UTC");
  TextScreen::Print(2, 0, ATTR_NONE, "%c%c%c%c%c%c%c|{}^<>  ALT 12345FT", GLYPH_DBAR, GLYPH_FROM, GLYPH_TO,
                    GLYPH_CIRCLE, GLYPH_DOT_CIRCLE, GLYPH_DIAMOND, GLYPH_ARROW);
  TextScreen::Print(3, 0, ATTR_SMALL, "%s", "ETE 00:12");
  TextScreen::Print(3, 12, ATTR_SMALL_RIGHT, "%s", "BARO:29.92");
  TextScreen::Print(4, 0, ATTR_NONE, "%s", "    S/W Rev 0.076B     ");
  TextScreen::Print(5, 14, ATTR_INVERSE, "%s", "APPROVE?");
  TextScreen::Print(6, 0, ATTR_NONE, "%s", " NAV  ENR-LEG     APT  ");
  TextScreen::Print(6, 14, ATTR_FLASH, "%s", "ENT");
  TextScreen::Print(6, 18, ATTR_INVERSE | ATTR_FLASH, "%s", "CRSR");
  TextScreen::Present();
}

// The full-screen map with 30 legs zigzagging up the window, each labelled
// with its identifier and the last with its arrow, beside the text column.
void ComposeFullScreenMap() {
  TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
  TextScreen::Print(0, 0, ATTR_NONE, "%s", "12.3 NM");
  TextScreen::Print(1, 0, ATTR_NONE, "%s", "WPT30");
  TextScreen::Print(6, 8, ATTR_NONE, "%s", "20  ");
  MapTables& map = textScreen.composingFigures.map;
  map = MapTables{};
  map.mapRangeNm = 20.0;
  map.mapOrientation = MAP_TRACK_UP;
  for (int i = 0; i < MAP_TABLE_ROOM; ++i) {
    MapSegment& s = map.mapLegs[i];
    s.x1 = (i % 2 ? 4.0 : -4.0) + 0.1 * i;
    s.y1 = -5.0 + 0.8 * i;
    s.x2 = (i % 2 ? -4.0 : 4.0) + 0.1 * i;
    s.y2 = -5.0 + 0.8 * (i + 1);
    s.end1Number = i + 1;
    s.end2Number = i + 2;
    std::snprintf(s.end1Ident, sizeof s.end1Ident, "WP%02d", i);
    std::snprintf(s.end2Ident, sizeof s.end2Ident, "WP%02d", i + 1);
    s.arrow = i == MAP_TABLE_ROOM - 1;
    s.legStyle = MAP_LEG_PLAN;
  }
  map.mapLegCount = MAP_TABLE_ROOM;
  textScreen.composingFigures.layout.navLayout = NAV_LAYOUT_FULL_MAP;
  textScreen.composingFigures.layout.leftKind = 0;
  screenLayout = LAYOUT_BLANK;
  TextScreen::Present();
}

struct PaintTimes {
  double meanUs, medianUs, p99Us;
};

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

// Paints, every call a blink change so that every call paints.
PaintTimes TimePaints(const DisplaySurface& surface, int paints, uint32_t* nowMs) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> paintUs;
  paintUs.reserve(paints);
  for (int i = 0; i < paints; ++i) {
    *nowMs += BLINK_PERIOD_MS;
    QueryPerformanceCounter(&start);
    Display::DrawService(&surface, 0, *nowMs);
    QueryPerformanceCounter(&end);
    paintUs.push_back((end.QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart);
  }
  double sumUs = 0;
  for (double us : paintUs) sumUs += us;
  return PaintTimes{sumUs / paints, Percentile(paintUs, 0.5), Percentile(paintUs, 0.99)};
}

void PrintTimes(const char* what, const PaintTimes& t, double budgetUs) {
  std::printf("  %-28s mean %8.1f us  median %8.1f us  99%% %8.1f us  / budget %.4f (mean) %.4f (99%%)\n", what,
              t.meanUs, t.medianUs, t.p99Us, t.meanUs / budgetUs, t.p99Us / budgetUs);
}

}  // namespace

int main(int argc, char** argv) {
  double framesPerSecond = argc > 1 ? std::atof(argv[1]) : 30.0;
  int paints = argc > 2 ? std::atoi(argv[2]) : 2000;
  if (framesPerSecond <= 0 || paints <= 0) {
    std::fprintf(stderr, "usage: draw_bench [frames per second] [paints]\n");
    return 2;
  }
  TextScreen::CreateDisplayLock();
  ComposeBusyScreen();
  deviceState = DEVICE_OPERATING;
  screenLayout = LAYOUT_TWO_PAGES;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = SURFACE_W;
  info.bmiHeader.biHeight = SURFACE_H;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;  // as the panel's surface
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc, bitmap);
  DisplaySurface surface{dc, SURFACE_W, SURFACE_H};

  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  uint32_t nowMs = 1000;
  Display::DrawService(&surface, 0, nowMs);  // fonts, pens and brushes made here

  PaintTimes busy = TimePaints(surface, paints, &nowMs);
  QueryPerformanceCounter(&start);
  for (int i = 0; i < paints; ++i) Display::DrawService(&surface, 0, nowMs + 1);  // rate-limited: no paint
  QueryPerformanceCounter(&end);
  double skipUs = (end.QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart / paints;
  ComposeFullScreenMap();
  PaintTimes fullMap = TimePaints(surface, paints, &nowMs);

  double budgetUs = 1e6 / framesPerSecond;
  std::printf("draw service on a %d x %d surface, %d paints each\n", SURFACE_W, SURFACE_H, paints);
  PrintTimes("busy two-page screen:", busy, budgetUs);
  PrintTimes("full-screen map, 30 legs:", fullMap, budgetUs);
  std::printf("  no paint (within 200 ms): %.2f us\n", skipUs);
  std::printf("  frame budget at %.1f frames/s: %.1f us\n", framesPerSecond, budgetUs);

  DeleteObject(bitmap);
  DeleteDC(dc);
  Display::ReleaseGdiObjects();
  TextScreen::DeleteDisplayLock();
  return 0;
}
