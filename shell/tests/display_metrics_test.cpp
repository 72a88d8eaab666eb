// Sizes, margins, cell positions and the blink and paint rate of the drawing.
#include <gtest/gtest.h>

#include "shell/display_metrics.h"

namespace {

TEST(DisplayMetrics, SizesFollowTheSurface) {
  struct Case {
    int widthPx, heightPx;
    int cell, pitch, font, smallWidth, smallHeight;
  };
  const Case cases[] = {
      {330, 150, 14, 21, 18, 10, 13},  // the panel's own surface
      {460, 200, 20, 28, 24, 14, 18},
      {230, 59, 10, 8, 7, 7, 6},
      {22, 2, 0, 0, 0, 1, 1},          // too small for a cell: nothing negative
  };
  for (const Case& c : cases) {
    DisplayMetrics m = Display::MetricsFor(c.widthPx, c.heightPx);
    SCOPED_TRACE(testing::Message() << c.widthPx << " x " << c.heightPx);
    EXPECT_EQ(m.cellWidthPx, c.cell);
    EXPECT_EQ(m.rowPitchPx, c.pitch);
    EXPECT_EQ(m.fontHeightPx, c.font);
    EXPECT_EQ(m.smallWidthPx, c.smallWidth);
    EXPECT_EQ(m.smallHeightPx, c.smallHeight);
  }
}

TEST(DisplayMetrics, MarginsComeFromTheFontAndHalveTowardZero) {
  struct Case {
    int charHeightPx, maxCharWidthPx;
    int x0, v, left, top;
  };
  const Case cases[] = {
      {18, 14, 13, 8, 6, 4},          // a face exactly one cell wide
      {20, 14, 13, -6, 6, -3},        // taller than the pitch allows
      {18, 29, -332, 8, -166, 4},     // a face with a wide widest character
      {18, 15, -10, 8, -5, 4},
  };
  for (const Case& c : cases) {
    DisplayOrigin o = Display::OriginFor(330, 150, c.charHeightPx, c.maxCharWidthPx);
    SCOPED_TRACE(testing::Message() << c.charHeightPx << " / " << c.maxCharWidthPx);
    EXPECT_EQ(o.x0, c.x0);
    EXPECT_EQ(o.v, c.v);
    EXPECT_EQ(Display::LeftMarginPx(o), c.left);
    EXPECT_EQ(Display::TopMarginPx(o), c.top);
  }
}

TEST(DisplayMetrics, CellPositionsWithTheStatusRowDropped) {
  DisplayOrigin o = Display::OriginFor(330, 150, 18, 14);
  const int rowY[] = {4, 25, 46, 67, 88, 109, 133};
  for (int row = 0; row < 7; ++row) EXPECT_EQ(Display::RowYPx(o, 21, row), rowY[row]) << row;
  EXPECT_EQ(Display::ColumnXPx(o, 14, 0), 6);
  EXPECT_EQ(Display::ColumnXPx(o, 14, 12), 174);
  EXPECT_EQ(Display::ColumnXPx(o, 14, 22), 314);
}

TEST(DisplayMetrics, BlinkEvery500MsPaintAtMostEvery200Ms) {
  struct Step {
    uint32_t nowMs;
    bool paints;
    int phase;
  };
  const Step steps[] = {
      {100, false, 1},   // too soon after the last paint
      {200, true, 1},    // 200 ms since the last paint
      {350, false, 1},
      {499, true, 1},
      {500, true, 0},    // blink change: paints although 1 ms since the last paint
      {600, false, 0},
      {999, true, 0},
      {1000, true, 1},
      {1100, false, 1},
  };
  BlinkState blink{1, 0, 0};
  for (const Step& s : steps) {
    EXPECT_EQ(Display::StepBlink(blink, s.nowMs), s.paints) << s.nowMs;
    EXPECT_EQ(blink.phase, s.phase) << s.nowMs;
  }
  EXPECT_EQ(blink.lastChangeMs, 1000u);
  EXPECT_EQ(blink.lastDrawMs, 1000u);
}

TEST(DisplayMetrics, BlinkAcrossTheTickCountWrap) {
  BlinkState blink{0, 0xFFFFFF00u, 0xFFFFFF00u};
  EXPECT_FALSE(Display::StepBlink(blink, 0xFFFFFF00u + 150));
  EXPECT_TRUE(Display::StepBlink(blink, 0x000000F4u));  // 500 ms later, past the wrap
  EXPECT_EQ(blink.phase, 1);
}

}  // namespace
