// The instruments' pixel arithmetic: the deviation bar at known cross-tracks
// and scales, the map's frame and points, the runway diagram's scale, and
// values no figure can show (NaN, infinite, huge) kept on the figure.
#include "shell/figure_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/map_tables.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// 330 x 150 surface: cell width 14, row pitch 21.
TEST(FigureGeometry, CdiBarTable) {
  const struct { const char* what; double d, scale; bool wide, valid; int barX; } cases[] = {
      {"self test: 2.5 of 5, half", 2.5, 5.0, false, true, 112},  // centre 77 plus 2.5 cells
      {"on course, half", 0.0, 1.0, false, true, 77},
      {"full scale right, half", 5.0, 5.0, false, true, 147},
      {"beyond full scale right: pinned c/4 inside", 6.0, 5.0, false, true, 151},
      {"beyond full scale left: pinned", -6.0, 5.0, false, true, 3},
      {"0.3 NM scale, 0.15 NM left", -0.15, static_cast<double>(0.3f), false, true, 43},
      {"full scale right, wide", 5.0, 5.0, true, true, 301},
      {"beyond full scale right, wide", 6.0, 5.0, true, true, 319},
      {"huge deviation", 1e300, 5.0, false, true, 151},
      {"infinite deviation left", -INF, 5.0, true, true, 3},
      {"scale 0: pinned", 1.0, 0.0, false, true, 151},
      {"scale 0 on course: no value", 0.0, 0.0, false, false, 0},
      {"NaN deviation", std::nan(""), 5.0, false, false, 0},
  };
  for (const auto& c : cases) {
    int barX = 0;
    EXPECT_EQ(Figures::CdiBarX(0, 14, c.d, c.scale, c.wide, &barX), c.valid) << c.what;
    if (c.valid) {
      EXPECT_EQ(barX, c.barX) << c.what;
    }
  }
  int barX = 0;
  ASSERT_TRUE(Figures::CdiBarX(168, 14, 2.5, 5.0, false, &barX));
  EXPECT_EQ(barX, 168 + 112);  // the right half
}

// The half map of the right side: 11 cells by 6 rows at (12 + 168, 4).
TEST(FigureGeometry, MapFrameAndPoints) {
  MapFrame f{};
  ASSERT_TRUE(Figures::MapFrameFor(180, 154, 4, 126, 10.0, MAP_TRACK_UP, &f));
  EXPECT_EQ(f.mx, 13);  // 154 x 0.09 in single precision
  EXPECT_EQ(f.my, 12);  // 126 x 0.103
  EXPECT_EQ(f.oy, 82);  // 126 x 0.654
  EXPECT_EQ(f.cx, 257);
  EXPECT_EQ(f.cy, 4 + 82 + 6);
  EXPECT_DOUBLE_EQ(f.sx, 15.4);
  EXPECT_DOUBLE_EQ(f.sy, 126.0 / (10.0 * 1.2999999523162842));
  const struct { const char* what; double x, y; int px, py; } cases[] = {
      {"the aircraft", 0, 0, 257, 92},
      {"1 right, 2 ahead", 1, 2, 257 + 15, 92 - 19},
      {"3 left, 2.5 behind", -3, -2.5, 257 - 46, 92 + 24},
      {"far ahead right: the corner", 100, 100, 180 + 154, 4},
      {"far behind left: the corner", -1e300, -1e300, 180, 130},
      {"infinite", INF, -INF, 334, 130},
      {"NaN: the aircraft", std::nan(""), std::nan(""), 257, 92},
  };
  for (const auto& c : cases) {
    PixelPoint p = Figures::MapPointPx(f, c.x, c.y);
    EXPECT_EQ(p.x, c.px) << c.what;
    EXPECT_EQ(p.y, c.py) << c.what;
  }
  MapFrame n{};
  ASSERT_TRUE(Figures::MapFrameFor(180, 154, 4, 126, 10.0, MAP_NORTH_UP, &n));
  EXPECT_EQ(n.oy, 57);  // 63 - 6: the aircraft at mid-height
  EXPECT_EQ(n.cy, 4 + 57 + 6);
  EXPECT_DOUBLE_EQ(n.sy, 12.6);
  for (double bad : {0.0, -5.0, std::nan(""), INF}) EXPECT_FALSE(Figures::MapFrameFor(0, 154, 0, 126, bad, 0, &f));
}

TEST(FigureGeometry, RunwayDiagramPoints) {
  PixelPoint p{};
  ASSERT_TRUE(Figures::RunwayPointPx(168, 154, 4, 126, 2.0, -0.5, 0.25, &p));
  EXPECT_EQ(p.x, 168 + 77 - 38);  // 77 px per nm, -38.5 truncated
  EXPECT_EQ(p.y, 4 + 63 - 15);    // 63 px per nm, 15.75 truncated
  ASSERT_TRUE(Figures::RunwayPointPx(168, 154, 4, 126, 2.0, 5.0, -5.0, &p));
  EXPECT_EQ(p.x, 168 + 154);  // clamped into the rectangle
  EXPECT_EQ(p.y, 4 + 126);
  for (double span : {0.0, -1.0, std::nan(""), INF})
    EXPECT_FALSE(Figures::RunwayPointPx(168, 154, 4, 126, span, 0.1, 0.1, &p)) << span;
}

TEST(FigureGeometry, ClampToIntKeepsInsideItsRange) {
  EXPECT_EQ(Figures::ClampToInt(2.9, -10, 10), 2);
  EXPECT_EQ(Figures::ClampToInt(-2.9, -10, 10), -2);
  EXPECT_EQ(Figures::ClampToInt(1e20, -10, 10), 10);
  EXPECT_EQ(Figures::ClampToInt(-1e20, -10, 10), -10);
  EXPECT_EQ(Figures::ClampToInt(std::nan(""), -10, 10), 0);
  EXPECT_EQ(Figures::ClampToInt(std::nan(""), 5, 10), 5);
}

}  // namespace
