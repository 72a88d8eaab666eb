// Times the draw service painting a busy screen on a 330 x 150 surface, then
// the full-screen map with 30 legs, and prints mean, median and 99th
// percentile of one paint beside the frame of the simulator's frame rate;
// then the GDI calls of one paint of each, counted after the timing.
// usage: draw_bench [frames per second, default 18] [paints, default 2000]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/draw/gdi_call_counts.h"
#include "shell/device_state.h"
#include "shell/display.h"
#include "shell/text_screen.h"
#include "testing/paint_screens.h"

namespace {

// Surface size in pixels, used for both the DIB section and the DisplaySurface.
constexpr int SURFACE_W = 330;
constexpr int SURFACE_H = 150;

// Times of one paint, in microseconds.
struct PaintTimes {
  double meanUs, medianUs, p99Us;
};

// Takes a copy, so sorting leaves the caller's order intact. The index is truncated: for 2000
// values, 0.99 gives 1979 and 0.5 gives 999. Callers pass paints > 0, which main checks.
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
    // Converts counter ticks to microseconds: the tick difference times 1e6, divided by ticks per
    // second.
    paintUs.push_back((end.QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart);
  }
  double sumUs = 0;
  for (double us : paintUs) sumUs += us;
  // The mean is taken from the unsorted samples, and the percentiles from sorted copies.
  return PaintTimes{sumUs / paints, Percentile(paintUs, 0.5), Percentile(paintUs, 0.99)};
}

void PrintTimes(const char* what, const PaintTimes& t, double frameUs) {
  // Share of the frame as a percentage. For example, at 18 frames/s the frame is 55555.6 us, so a
  // mean of 555.6 us shows as 1.00 %.
  std::printf("  %-26s mean %7.1f us  median %7.1f us  99%% %7.1f us  = %.2f %% (mean) %.2f %% (99%%) of the frame\n",
              what, t.meanUs, t.medianUs, t.p99Us, 100.0 * t.meanUs / frameUs, 100.0 * t.p99Us / frameUs);
}

// The calls of one paint, over both blink phases.
void PrintCalls(const char* what, const DisplaySurface& surface, uint32_t* nowMs) {
  // Two paints, each advancing BLINK_PERIOD_MS, cover both blink phases, and every count is
  // divided by this.
  constexpr int PAINTS = 2;
  // Counts start from zero here, so only these two paints are measured.
  GdiCalls::Reset();
  for (int i = 0; i < PAINTS; ++i) {
    *nowMs += BLINK_PERIOD_MS;
    Display::DrawService(&surface, 0, *nowMs);
  }
  GdiCallCounts c = GdiCalls::Counts();
  // State changes combine object selection, background mode, colours and character spacing.
  long state = c.calls[GDI_SELECT] + c.calls[GDI_BK_MODE] + c.calls[GDI_COLOUR] + c.calls[GDI_EXTRA];
  long all = 0;
  for (long n : c.calls) all += n;
  auto per = [](long n) { return static_cast<double>(n) / PAINTS; };
  std::printf("  %-26s text %.1f  state %.1f (objects %.1f, background mode %.1f, colours %.1f, spacing %.1f)"
              "  lines %.1f  paths %.1f  fills %.1f  queries %.1f  all %.1f\n",
              what, per(c.calls[GDI_TEXT]), per(state), per(c.calls[GDI_SELECT]), per(c.calls[GDI_BK_MODE]),
              per(c.calls[GDI_COLOUR]), per(c.calls[GDI_EXTRA]), per(c.calls[GDI_LINE]), per(c.calls[GDI_PATH]),
              per(c.calls[GDI_FILL]), per(c.calls[GDI_QUERY]), per(all));
}

}  // namespace

int main(int argc, char** argv) {
  double framesPerSecond = argc > 1 ? std::atof(argv[1]) : 18.0;
  int paints = argc > 2 ? std::atoi(argv[2]) : 2000;
  // atof and atoi give 0 for text that does not parse, so a bad argument ends here with the usage
  // message.
  if (framesPerSecond <= 0 || paints <= 0) {
    std::fprintf(stderr, "usage: draw_bench [frames per second] [paints]\n");
    return 2;
  }
  // The display lock is created before any composing or painting, and it is deleted last.
  TextScreen::CreateDisplayLock();
  ComposeBusyScreen();
  deviceState = DEVICE_OPERATING;

  // A positive biHeight makes the DIB bottom-up. Drawing goes into bits through the memory DC once
  // the bitmap is selected into it.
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
  // This first paint is outside the timing, so object creation is not counted in any paint's time.
  Display::DrawService(&surface, 0, nowMs);  // fonts, pens and brushes made here

  PaintTimes busy = TimePaints(surface, paints, &nowMs);
  QueryPerformanceCounter(&start);
  // Every call uses the same time, only 1 ms after the last paint, so each one measures just the
  // skip.
  for (int i = 0; i < paints; ++i) Display::DrawService(&surface, 0, nowMs + 1);  // rate-limited: no paint
  QueryPerformanceCounter(&end);
  double skipUs = (end.QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart / paints;
  // Map timing continues from the current nowMs, so every paint still falls on a new blink phase.
  ComposeFullScreenMap();
  PaintTimes fullMap = TimePaints(surface, paints, &nowMs);

  double frameUs = 1e6 / framesPerSecond;
  std::printf("draw service on a %d x %d surface, %d paints each (%zu-bit)\n", SURFACE_W, SURFACE_H, paints,
              sizeof(void*) * 8);
  std::printf("  the frame at %.1f frames/s: %.1f us\n", framesPerSecond, frameUs);
  PrintTimes("busy two-page screen:", busy, frameUs);
  PrintTimes("full-screen map, 30 legs:", fullMap, frameUs);
  std::printf("  no paint (within 200 ms): %.2f us\n", skipUs);
  // The imports are patched only after the timing, so the counting hooks add nothing to the times.
  // If nothing is patched, the call counts are skipped.
  if (GdiCalls::CountModule(GetModuleHandleA(nullptr))) {
    std::printf("GDI calls per paint (mean of both blink phases)\n");
    // The busy screen is composed again, because composing the map replaced it.
    ComposeBusyScreen();
    PrintCalls("busy two-page screen:", surface, &nowMs);
    ComposeFullScreenMap();
    PrintCalls("full-screen map, 30 legs:", surface, &nowMs);
  }

  DeleteObject(bitmap);
  DeleteDC(dc);
  // Releases the fonts, pens and brushes the draw service made, after the bitmap and DC are gone.
  Display::ReleaseGdiObjects();
  TextScreen::DeleteDisplayLock();
  return 0;
}
