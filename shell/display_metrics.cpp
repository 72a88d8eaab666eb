// Cell and font sizes, margins, cell positions and the blink step of the drawing.
#include "shell/display_metrics.h"

#include "shell/text_screen.h"

namespace Display {

// For 460 x 256: cell 20, pitch 253 / 7 = 36, font 31, small width 14, small height 23.
DisplayMetrics MetricsFor(int widthPx, int heightPx) {
  DisplayMetrics m{};
  m.cellWidthPx = static_cast<int>(widthPx / 23.0);
  m.rowPitchPx = static_cast<int>((heightPx - 3) / 7.0);
  m.fontHeightPx = static_cast<int>((heightPx - 3) * 0.125);
  m.smallWidthPx = static_cast<int>(m.cellWidthPx * 0.67 + 1.0);
  m.smallHeightPx = static_cast<int>(m.fontHeightPx * 0.72 + 1.0);
  return m;
}

DisplayOrigin OriginFor(int widthPx, int heightPx, int charHeightPx, int maxCharWidthPx) {
  DisplayOrigin o{};
  o.v = heightPx - SCREEN_ROWS * charHeightPx - 16;
  o.x0 = widthPx + 5 - SCREEN_COLUMNS * maxCharWidthPx;
  return o;
}

int ColumnXPx(const DisplayOrigin& o, int cellWidthPx, int column) {
  return LeftMarginPx(o) + column * cellWidthPx;
}

int RowYPx(const DisplayOrigin& o, int rowPitchPx, int row) {
  int y = TopMarginPx(o) + rowPitchPx * row;
  return row == STATUS_ROW ? y + STATUS_ROW_DROP_PX : y;
}

bool StepBlink(BlinkState& blink, uint32_t nowMs) {
  // Unsigned differences work across a tick wrap; a phase flip always allows a paint. From 0, time
  // 150 gives false, 250 paints, 500 flips.
  if (nowMs - blink.lastChangeMs >= BLINK_PERIOD_MS) {
    blink.phase = 1 - blink.phase;
    blink.lastChangeMs = nowMs;
  } else if (nowMs - blink.lastDrawMs < MIN_DRAW_PERIOD_MS) {
    return false;
  }
  blink.lastDrawMs = nowMs;
  return true;
}

}  // namespace Display
