// The drawing's arithmetic: cell and font sizes from the display surface, the
// margins from the font's metrics, cell positions, and the blink and paint rate.
#pragma once

#include <cstdint>

constexpr uint32_t BLINK_PERIOD_MS = 500;     // a flashing cell changes every 500 ms
constexpr uint32_t MIN_DRAW_PERIOD_MS = 200;  // at most one paint per 200 ms between blink changes
constexpr int STATUS_ROW_DROP_PX = 3;         // the status row sits 3 px below the row pitch

// Sizes made for one surface size; all 0 or more for any size 0 or more.
struct DisplayMetrics {
  int cellWidthPx;    // W / 23, truncated
  int rowPitchPx;     // (H - 3) / 7, truncated
  int fontHeightPx;   // (H - 3) x 0.125, truncated
  int smallWidthPx;   // cell width x 0.67 + 1, truncated
  int smallHeightPx;  // font height x 0.72 + 1, truncated
};

// The full margins of the text block: the left margin is x0 / 2, the top v / 2.
struct DisplayOrigin {
  int x0;  // W + 5 - 23 x the font's widest character
  int v;   // H - 7 x the font's character height - 16
};

// Blink phase and paint rate; simulator thread only.
struct BlinkState {
  int phase = 1;              // 1 at load; flashing cells are blank (or not inverse) while 1
  uint32_t lastChangeMs = 0;  // tick count of the last phase change
  uint32_t lastDrawMs = 0;    // tick count of the last paint
};

// Pure arithmetic: any thread, no state but the BlinkState handed in.
namespace Display {

// The cell and font sizes for a surface of W x H pixels.
DisplayMetrics MetricsFor(int widthPx, int heightPx);
// The margins for the surface and the cell font's character height and widest
// character, in pixels; negative when the font is too large for the surface.
DisplayOrigin OriginFor(int widthPx, int heightPx, int charHeightPx, int maxCharWidthPx);

// The left and top margins in pixels, halved toward zero.
inline int LeftMarginPx(const DisplayOrigin& o) { return o.x0 / 2; }  // x0 / 2
inline int TopMarginPx(const DisplayOrigin& o) { return o.v / 2; }    // v / 2

// x in pixels of column 0..22's cell.
int ColumnXPx(const DisplayOrigin& o, int cellWidthPx, int column);
// y in pixels of row 0..6's text, the status row STATUS_ROW_DROP_PX lower.
int RowYPx(const DisplayOrigin& o, int rowPitchPx, int row);

// One draw service's first step, on the simulator thread: flips the blink phase every 500 ms; answers
// false (nothing to paint) when the phase kept and less than 200 ms passed
// since the last paint. Tick counts compare by difference, so a wrap is fine.
bool StepBlink(BlinkState& blink, uint32_t nowMs);

}  // namespace Display
