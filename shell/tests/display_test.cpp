// The text screen painted into a real memory device context: attributes, glyph
// figures, separators by layout, the palette, blink and paint rate, the fonts,
// and the instrument figures where the layout puts them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "shell/device_state.h"
#include "shell/display.h"
#include "testing/memory_surface.h"
#include "shell/text_screen.h"

namespace {

// The panel's display surface, 330 x 150: cell 14, pitch 21, font 18, small
// 10 x 13. The test prefix maps "Lucida Console" to a face 14 px wide with a
// character height of 18, so the margins are 6 (left) and 4 (top).
constexpr int W = 330;
constexpr int H = 150;
constexpr int CELL = 14;
constexpr int PITCH = 21;
constexpr int FONT_H = 18;
constexpr int SMALL_W = 10;
constexpr int SMALL_H = 13;
constexpr int LEFT = 6;
constexpr int TOP = 4;
constexpr uint32_t T0 = 100000;  // tick count of the fixture's last paint and blink change

constexpr COLORREF GREEN = RGB(0, 128, 0);
constexpr COLORREF DARK = RGB(11, 11, 11);

int ColumnX(int column) { return LEFT + column * CELL; }
int RowY(int row) { return TOP + row * PITCH + (row == 6 ? 3 : 0); }

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextScreen::CreateDisplayLock();
    TextScreen::FillBlank(textScreen.display, GREEN, DARK);
    Display::ReleaseGdiObjects();
    displayBlink = BlinkState{1, T0, T0};
    deviceState = DEVICE_OPERATING;
    screenLayout = LAYOUT_BLANK;
    ASSERT_TRUE(CreateMemorySurface(W, H, 32, true, &memory));
  }
  void TearDown() override {
    DeleteMemorySurface(&memory);
    ResetDisplayAfterTest();
  }

  // A draw service at T0 + afterMs on the whole surface.
  bool Draw(uint32_t afterMs, int font = 0, int widthPx = W) {
    DisplaySurface surface{memory.dc, widthPx, H};
    return Display::DrawService(&surface, font, T0 + afterMs);
  }

  void Put(int row, int column, char ch, uint32_t attr) {
    ScreenCell& cell = textScreen.display.cells[row * SCREEN_COLUMNS + column];
    cell.ch = ch;
    cell.attr = attr;
  }

  COLORREF Pixel(int x, int y) const {
    uint32_t p = static_cast<const uint32_t*>(memory.bits)[y * W + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  int Count(int x1, int y1, int x2, int y2, COLORREF colour) const {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) n += Pixel(x, y) == colour;
    return n;
  }

  // Pixels in the box that are not the background: the ink of a character.
  int Ink(int x1, int y1, int x2, int y2, COLORREF background = DARK) const {
    return (x2 - x1) * (y2 - y1) - Count(x1, y1, x2, y2, background);
  }

  MemorySurface memory;
};

TEST_F(DisplayTest, TheFaceIsOneCellWide) {
  ASSERT_TRUE(Draw(500));
  LOGFONTA big{};
  ASSERT_NE(GetObjectA(displayGdi.bigFont, sizeof big, &big), 0);
  EXPECT_EQ(big.lfHeight, -FONT_H);
  EXPECT_EQ(big.lfWidth, -CELL);
  EXPECT_EQ(big.lfWeight, 500);
  EXPECT_EQ(big.lfPitchAndFamily & 3, FIXED_PITCH);
  EXPECT_STREQ(big.lfFaceName, "Lucida Console");
  LOGFONTA small{};
  ASSERT_NE(GetObjectA(displayGdi.smallFont, sizeof small, &small), 0);
  EXPECT_EQ(small.lfHeight, -SMALL_H);
  EXPECT_EQ(small.lfWidth, -SMALL_W);
  HGDIOBJ old = SelectObject(memory.dc, displayGdi.bigFont);
  TEXTMETRICA tm{};
  GetTextMetricsA(memory.dc, &tm);
  SelectObject(memory.dc, old);
  EXPECT_EQ(tm.tmMaxCharWidth, CELL) << "the margins below assume a face one cell wide";
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, FONT_H);
}

TEST_F(DisplayTest, BlackOnlyWhenOffWithTheBlankLayout) {
  struct Case {
    int state, layout;
    bool black;
  };
  const Case cases[] = {
      {DEVICE_OFF, LAYOUT_BLANK, true},
      {DEVICE_STARTUP, LAYOUT_BLANK, false},
      {DEVICE_OFF, LAYOUT_TWO_PAGES, false},
      {DEVICE_OPERATING, LAYOUT_FULL_WIDTH, false},
  };
  TextScreen::FillBlank(textScreen.display, RGB(0, 255, 0), RGB(64, 64, 64));
  uint32_t at = 0;
  for (const Case& c : cases) {
    deviceState = c.state;
    screenLayout = c.layout;
    at += 500;
    ASSERT_TRUE(Draw(at));
    int black = Count(0, 0, W, H, RGB(0, 0, 0));
    if (c.black) {
      EXPECT_EQ(black, W * H) << c.state << " " << c.layout;
    } else {
      EXPECT_EQ(black, 0) << c.state << " " << c.layout;
      EXPECT_EQ(Pixel(0, 0), RGB(64, 64, 64));
    }
  }
}

TEST_F(DisplayTest, EachAttributeOfACharacter) {
  // 'H' at row 2 column 5: its own cell spans x 76-89; packed small text for
  // column 5 starts at 6 + 5 x 10 = 56; right-aligned small text at 90 - 10 = 80.
  enum Look { NORMAL, INVERSE, BLANK, SMALL_PACKED, SMALL_RIGHT };
  struct Case {
    uint32_t attr;
    int blinkPhase;
    Look look;
  };
  const Case cases[] = {
      {ATTR_NONE, 0, NORMAL},
      {ATTR_NONE, 1, NORMAL},
      {ATTR_INVERSE, 1, INVERSE},
      {ATTR_FLASH, 0, NORMAL},
      {ATTR_FLASH, 1, BLANK},
      {ATTR_FLASH | ATTR_INVERSE, 0, INVERSE},
      {ATTR_FLASH | ATTR_INVERSE, 1, NORMAL},
      {ATTR_SMALL, 0, SMALL_PACKED},
      {ATTR_SMALL_RIGHT, 0, SMALL_RIGHT},
  };
  const int x = ColumnX(5);
  const int y = RowY(2);
  const int box = CELL * FONT_H;
  const int smallY = y + FONT_H / 2 - SMALL_H / 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.attr << " phase " << c.blinkPhase);
    Put(2, 5, 'H', c.attr);
    displayBlink = BlinkState{1 - c.blinkPhase, T0, T0};
    ASSERT_TRUE(Draw(500));  // the blink change turns the phase to the case's
    ASSERT_EQ(displayBlink.phase, c.blinkPhase);
    int text = Count(x, y, x + CELL, y + FONT_H, GREEN);
    int ink = Ink(x, y, x + CELL, y + FONT_H);
    switch (c.look) {
      case NORMAL:
        EXPECT_GT(text, 4);
        EXPECT_LT(ink, box / 2);
        break;
      case INVERSE:
        EXPECT_GT(text, box / 2);
        EXPECT_GT(Count(x, y, x + CELL, y + FONT_H, DARK), 4);  // the letter in the background colour
        break;
      case BLANK:
        EXPECT_EQ(ink, 0);
        break;
      case SMALL_PACKED:
        EXPECT_EQ(ink, 0);
        EXPECT_GT(Count(LEFT + 5 * SMALL_W, smallY, LEFT + 6 * SMALL_W, smallY + SMALL_H, GREEN), 4);
        break;
      case SMALL_RIGHT:
        EXPECT_EQ(Ink(x, y, x + CELL - SMALL_W, y + FONT_H), 0);
        EXPECT_GT(Count(x + CELL - SMALL_W, smallY, x + CELL, smallY + SMALL_H, GREEN), 4);
        break;
    }
  }
}

TEST_F(DisplayTest, TheBarOfTheDStaysVisibleInTheNextCell) {
  Put(3, 3, GLYPH_DBAR, ATTR_NONE);  // then a blank at column 4, drawn without background
  ASSERT_TRUE(Draw(500));
  const int barY = RowY(3) + FONT_H / 2 - 1;
  for (int x = ColumnX(3); x <= ColumnX(4); ++x) EXPECT_EQ(Pixel(x, barY), GREEN) << x;
  EXPECT_GT(Ink(ColumnX(3), RowY(3), ColumnX(4), barY - 1), 4);  // the D above the bar
  EXPECT_EQ(Pixel(ColumnX(4) + 1, barY), DARK);
}

TEST_F(DisplayTest, GlyphFigures) {
  // Row 1 column 8: x 118, y 25; Wc 14, Hf 18, figures centred at (123, 30).
  struct Probe {
    int dx, dy;
    bool text;
  };
  struct Case {
    char ch;
    Probe probes[4];
  };
  const Case cases[] = {
      {GLYPH_FROM, {{7, 10, true}, {7, 4, false}, {1, 15, false}, {13, 15, false}}},
      {GLYPH_TO, {{7, 8, true}, {7, 14, false}, {1, 3, false}, {13, 3, false}}},
      {GLYPH_CIRCLE, {{5, 1, true}, {1, 5, true}, {5, 5, false}, {5, 12, false}}},
      {GLYPH_DOT_CIRCLE, {{4, 4, true}, {5, 2, false}, {5, -1, true}, {5, 9, false}}},
      {GLYPH_DIAMOND, {{9, 5, true}, {5, 1, true}, {5, 5, false}, {12, 5, false}}},
      {'<', {{4, 8, true}, {12, 8, true}, {12, 3, false}, {1, 2, false}}},
      {'>', {{9, 8, true}, {2, 8, true}, {1, 3, false}, {12, 13, false}}},
      {'}', {{9, 8, true}, {0, 3, true}, {2, 3, false}, {12, 13, false}}},
      {'^', {{6, 6, true}, {6, 14, true}, {1, 14, false}, {12, 2, false}}},
      {'{', {{7, 8, true}, {0, 13, true}, {7, 13, false}, {7, 3, false}}},
      {'|', {{0, 0, true}, {0, 16, true}, {2, 8, false}, {7, 8, false}}},
  };
  const int x = ColumnX(8);
  const int y = RowY(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "glyph " << static_cast<int>(c.ch));
    Put(1, 8, c.ch, ATTR_NONE);
    ASSERT_TRUE(Draw(500));
    displayBlink = BlinkState{1, T0, T0};
    for (const Probe& p : c.probes)
      EXPECT_EQ(Pixel(x + p.dx, y + p.dy), p.text ? GREEN : DARK) << p.dx << "," << p.dy;
  }
}

TEST_F(DisplayTest, SeparatorsOfEachLayout) {
  // ys = 4 + 6 x 21 = 130: the text line at 131 between two background lines;
  // status-row lines at 83 and 251; the page line at 167 from the top down.
  struct Case {
    int layout;
    bool statusLines, pageLine;
  };
  const Case cases[] = {
      {LAYOUT_BLANK, false, false},
      {LAYOUT_TWO_PAGES, true, true},
      {LAYOUT_FULL_WIDTH, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    screenLayout = c.layout;
    displayBlink = BlinkState{1, T0, T0};
    ASSERT_TRUE(Draw(500));
    COLORREF line = c.statusLines ? GREEN : DARK;
    EXPECT_EQ(Pixel(40, 131), line);
    EXPECT_EQ(Pixel(300, 131), line);
    EXPECT_EQ(Pixel(40, 130), DARK);
    EXPECT_EQ(Pixel(40, 132), DARK);
    EXPECT_EQ(Pixel(83, 140), line);
    EXPECT_EQ(Pixel(251, 145), line);
    EXPECT_EQ(Pixel(83, 147), DARK);  // ends at H - 4
    EXPECT_EQ(Pixel(167, 60), c.pageLine ? GREEN : DARK);
    EXPECT_EQ(Pixel(167, 140), DARK);
    EXPECT_EQ(Pixel(LEFT - 1, 131), DARK);
  }
}

TEST_F(DisplayTest, ColoursComeFromTheFirstCellAfterAPaletteStep) {
  screenLayout = LAYOUT_TWO_PAGES;
  Put(0, 12, 'X', ATTR_INVERSE);
  ASSERT_TRUE(Draw(500));
  EXPECT_EQ(Pixel(40, 131), GREEN);
  // One step brighter, written into cell 0 only: every cell follows it.
  const COLORREF brighter = RGB(0, 138, 0);
  const COLORREF background = RGB(21, 21, 21);
  textScreen.display.cells[0].textColour = brighter;
  textScreen.display.cells[0].backgroundColour = background;
  ASSERT_TRUE(Draw(1000));
  EXPECT_EQ(Pixel(0, 0), background);
  EXPECT_EQ(Pixel(40, 131), brighter);
  EXPECT_EQ(Pixel(167, 60), brighter);
  const int x = ColumnX(12);
  EXPECT_GT(Count(x, RowY(0), x + CELL, RowY(0) + FONT_H, brighter), CELL * FONT_H / 2);
  EXPECT_EQ(Count(0, 0, W, H, GREEN), 0);
  EXPECT_EQ(Count(0, 0, W, H, DARK), 0);
}

TEST_F(DisplayTest, PaintRateAndBlinkChanges) {
  Put(4, 2, 'W', ATTR_FLASH);
  const int x = ColumnX(2);
  const int y = RowY(4);
  struct Step {
    uint32_t afterMs;
    bool paints;
    bool letterShown;
  };
  const Step steps[] = {
      {500, true, true},    // blink change to phase 0: the letter
      {600, false, true},   // 100 ms after a paint: nothing drawn
      {700, true, true},    // 200 ms after a paint
      {1000, true, false},  // blink change to phase 1: a blank
      {1499, true, false},
      {1500, true, true},   // next change, 1 ms after the last paint
  };
  for (const Step& s : steps) {
    memset(memory.bits, 0x7F, W * H * 4);  // a paint overwrites this grey everywhere
    EXPECT_EQ(Draw(s.afterMs), s.paints) << s.afterMs;
    if (!s.paints) {
      EXPECT_EQ(Pixel(0, 0), RGB(0x7F, 0x7F, 0x7F));
      continue;
    }
    EXPECT_EQ(Pixel(0, 0), DARK);
    EXPECT_EQ(Ink(x, y, x + CELL, y + FONT_H) > 0, s.letterShown) << s.afterMs;
  }
}

TEST_F(DisplayTest, FontSettingWaitsForASizeChange) {
  struct Step {
    int font, widthPx;
    const char* face;
  };
  const Step steps[] = {
      {0, W, "Lucida Console"},
      {1, W, "Lucida Console"},  // same size: the old face stays
      {1, W - 1, "Terminus"},
      {0, W - 1, "Terminus"},
      {0, W, "Lucida Console"},
  };
  uint32_t at = 0;
  for (const Step& s : steps) {
    at += 500;
    ASSERT_TRUE(Draw(at, s.font, s.widthPx));
    LOGFONTA big{};
    LOGFONTA small{};
    ASSERT_NE(GetObjectA(displayGdi.bigFont, sizeof big, &big), 0);
    ASSERT_NE(GetObjectA(displayGdi.smallFont, sizeof small, &small), 0);
    EXPECT_STREQ(big.lfFaceName, s.face) << at;
    EXPECT_STREQ(small.lfFaceName, s.face) << at;
  }
}

TEST_F(DisplayTest, NoSurfaceOrNoContextPaintsNothing) {
  EXPECT_FALSE(Display::DrawService(nullptr, 0, T0 + 500));
  DisplaySurface noContext{nullptr, W, H};
  EXPECT_FALSE(Display::DrawService(&noContext, 0, T0 + 1000));
  EXPECT_TRUE(Draw(1500));
}

TEST_F(DisplayTest, TheSurfaceContextKeepsItsOwnObjects) {
  HGDIOBJ font = GetCurrentObject(memory.dc, OBJ_FONT);
  HGDIOBJ pen = GetCurrentObject(memory.dc, OBJ_PEN);
  HGDIOBJ brush = GetCurrentObject(memory.dc, OBJ_BRUSH);
  Put(0, 0, GLYPH_FROM, ATTR_NONE);
  ASSERT_TRUE(Draw(500));
  EXPECT_EQ(GetCurrentObject(memory.dc, OBJ_FONT), font);
  EXPECT_EQ(GetCurrentObject(memory.dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(memory.dc, OBJ_BRUSH), brush);
}

// Ends that fall on one pixel (a leg clamped into a map corner) give no arrow head.
TEST_F(DisplayTest, NoArrowHeadWithoutADirection) {
  ASSERT_TRUE(Draw(500));
  SelectObject(memory.dc, displayGdi.textPen);
  Display::DrawArrowHead(memory.dc, 100, 60, 100, 60);
  GdiFlush();
  EXPECT_EQ(Ink(60, 20, 140, 100), 0);
  Display::DrawArrowHead(memory.dc, 100, 100, 100, 60);  // a leg going up: the head below its end
  GdiFlush();
  EXPECT_GT(Ink(85, 60, 116, 80), 0);
}

TEST_F(DisplayTest, NoRunwayDiagramWithoutASpan) {
  ASSERT_TRUE(Draw(500));
  RunwayDiagramFigure diagram;
  diagram.count = 1;
  diagram.lines[0] = RunwayDiagramLine{-0.4, 0.4, 0.0, 0.0, "09", "27"};
  diagram.spanNm = 0.0;
  Display::DrawRunwayDiagram(memory.dc, ColumnX(12), 11 * CELL, TOP, 6 * PITCH, diagram);
  GdiFlush();
  EXPECT_EQ(Ink(ColumnX(12), TOP, ColumnX(23), TOP + 6 * PITCH), 0);
  diagram.spanNm = 1.0;
  Display::DrawRunwayDiagram(memory.dc, ColumnX(12), 11 * CELL, TOP, 6 * PITCH, diagram);
  GdiFlush();
  EXPECT_GT(Ink(ColumnX(12) + 40, TOP + 60, ColumnX(12) + 110, TOP + 66), 0);  // the line across the middle
}

// Both sides on NAV 5: the map right of the text column only, no half map
// over the column (its aeroplane would stand 77 px right of column 0).
TEST_F(DisplayTest, TheFullScreenMapAloneInItsLayout) {
  FigureLayout& layout = textScreen.displayFigures.layout;
  layout.navLayout = NAV_LAYOUT_FULL_MAP;
  layout.leftKind = 0;   // NAV on both sides
  layout.rightKind = 0;
  layout.leftNavPage = 5;
  layout.rightNavPage = 5;
  textScreen.displayFigures.map = MapTables{};
  ASSERT_TRUE(Draw(500));
  int mapX = ColumnX(8);
  int fullHeight = 7 * PITCH + 3;
  int aircraftTop = TOP + static_cast<int>(fullHeight * 0.654f);
  EXPECT_GT(Ink(mapX + 100, aircraftTop, mapX + 111, aircraftTop + 16), 0);  // the full map's aeroplane
  EXPECT_EQ(Ink(LEFT + 70, TOP + 80, LEFT + 85, TOP + 97), 0);                // no half map's
  textScreen.displayFigures = FigureHandOver{};
}

// Runs of cells drawn with one call each come out pixel for pixel as the
// cells drawn one at a time, in both blink phases: every look side by side,
// figures among text, a D bar before a transparent cell, small text of both
// kinds beside normal cells, and a row of one look from edge to edge.
TEST_F(DisplayTest, RunsOfCellsPaintAsTheCellsOneByOne) {
  const char* rows[SCREEN_ROWS] = {"GPS  ENR-LEG 12:34UTC  ", "OBS IN ---\xB0 08:10:00UTC", "  ALT 12345FT  APPROVE?",
                                   "ETE 00:12  +BARO 29.92 ", "D WPT> <^}{|  KSEA 23  ", "MSG  \x01 FPL \x07\x02\x03\x04\x05\x06 XYZW",
                                   " NAV  ENR-LEG     APT  "};
  for (int row = 0; row < SCREEN_ROWS; ++row)
    for (int column = 0; column < SCREEN_COLUMNS; ++column) Put(row, column, rows[row][column], ATTR_NONE);
  auto looks = [this](int row, int first, int last, uint32_t attr) {
    for (int column = first; column <= last; ++column)
      textScreen.display.cells[row * SCREEN_COLUMNS + column].attr = attr;
  };
  looks(0, 5, 11, ATTR_INVERSE);
  looks(0, 13, 17, ATTR_FLASH);
  looks(1, 0, 3, ATTR_FLASH | ATTR_INVERSE);
  looks(1, 12, 16, ATTR_TRANSPARENT);
  looks(2, 15, 22, ATTR_INVERSE);
  looks(2, 2, 4, ATTR_TRANSPARENT | ATTR_INVERSE);
  looks(3, 0, 8, ATTR_SMALL);
  looks(3, 11, 15, ATTR_SMALL_RIGHT);
  looks(3, 16, 18, ATTR_SMALL_RIGHT | ATTR_TRANSPARENT);
  looks(3, 19, 21, ATTR_SMALL | ATTR_INVERSE);
  looks(4, 5, 9, ATTR_INVERSE);
  looks(5, 12, 16, ATTR_INVERSE);
  looks(5, 0, 2, ATTR_FLASH);
  looks(6, 1, 3, ATTR_INVERSE | ATTR_FLASH);
  MemorySurface oneByOne;
  ASSERT_TRUE(CreateMemorySurface(W, H, 32, true, &oneByOne));
  for (int phase = 0; phase < 2; ++phase) {
    SCOPED_TRACE(testing::Message() << "phase " << phase);
    ASSERT_TRUE(Draw(500 * (phase + 1)));  // the fonts, and the screen in the snapshot
    ASSERT_TRUE(displayGdi.bigRuns);       // the face advances one cell: runs are drawn in one call
    HDC dcs[2] = {memory.dc, oneByOne.dc};
    for (int surface = 0; surface < 2; ++surface) {
      HDC dc = dcs[surface];
      RECT all{0, 0, W, H};
      FillRect(dc, &all, displayGdi.backgroundBrush);
      HGDIOBJ font = SelectObject(dc, displayGdi.bigFont);
      HGDIOBJ pen = SelectObject(dc, displayGdi.textPen);
      HGDIOBJ brush = SelectObject(dc, displayGdi.textBrush);
      SetBkMode(dc, OPAQUE);
      for (int row = 0; row < SCREEN_ROWS; ++row) {
        RowContext context{row, dc, GREEN, DARK, 2 * LEFT, CELL, RowY(row)};
        if (surface == 0) {
          Display::DrawCellRun(context, phase, 0, SCREEN_COLUMNS);
        } else {
          for (int column = 0; column < SCREEN_COLUMNS; ++column) Display::DrawCellRun(context, phase, column, 1);
        }
      }
      SelectObject(dc, font);
      SelectObject(dc, pen);
      SelectObject(dc, brush);
    }
    const uint32_t* runs = static_cast<const uint32_t*>(memory.bits);
    const uint32_t* cells = static_cast<const uint32_t*>(oneByOne.bits);
    int differ = 0, first = -1;
    for (int i = 0; i < W * H; ++i)
      if (runs[i] != cells[i]) {
        if (first < 0) first = i;
        ++differ;
      }
    EXPECT_EQ(differ, 0) << "first at x " << first % W << " y " << first / W;
    EXPECT_GT(Ink(0, 0, W, H), W * H / 20);  // something was drawn
  }
  DeleteMemorySurface(&oneByOne);
}

}  // namespace
