// The screen read back from the drawing calls equals the screen that was
// composed: characters, looks, figures, blink, separators and the device off.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "shell/device_state.h"
#include "shell/display.h"
#include "testing/memory_surface.h"
#include "shell/text_screen.h"
#include "standins/screen_reader/screen_reader.h"
#include "testing/paint_screens.h"

namespace {

constexpr int W = 330;
constexpr int H = 150;

char LookOf(uint32_t attr) {
  if ((attr & ATTR_FLASH) && (attr & ATTR_INVERSE)) return LOOK_FLASH_INVERSE;
  if (attr & ATTR_FLASH) return LOOK_FLASH;
  if (attr & ATTR_INVERSE) return LOOK_INVERSE;
  if (attr & ATTR_SMALL) return LOOK_SMALL;
  if (attr & ATTR_SMALL_RIGHT) return LOOK_SMALL_RIGHT;
  return LOOK_NORMAL;
}

class ScreenReaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ScreenReader::HookModule(GetModuleHandleA(nullptr))); }

  void SetUp() override {
    TextScreen::CreateDisplayLock();
    TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
    Display::ReleaseGdiObjects();
    displayBlink = BlinkState{1, 0, 0};
    deviceState = DEVICE_OPERATING;
    screenLayout = LAYOUT_TWO_PAGES;
    CreateMemorySurface(W, H, 24, false, &memory);
    ScreenReader::Watch(memory.dc, W, H);
  }
  void TearDown() override {
    DeleteMemorySurface(&memory);
    ResetDisplayAfterTest();
  }

  // One paint at the next blink change, read back.
  ReadScreen Paint() {
    now += 500;
    DisplaySurface surface{memory.dc, W, H};
    ScreenReader::BeginFrame();
    EXPECT_TRUE(Display::DrawService(&surface, 0, now));
    return ScreenReader::EndFrame();
  }

  // Both blink phases, combined.
  ReadScreen PaintBothPhases() {
    ReadScreen first = Paint();
    ReadScreen second = Paint();
    return ScreenReader::CombineBlinkPhases(first, second);
  }

  void ExpectComposedScreen(const ReadScreen& read) {
    const ScreenBuffer& shown = textScreen.display;
    for (int row = 0; row < SCREEN_ROWS; ++row)
      for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        const ScreenCell& cell = shown.cells[row * SCREEN_COLUMNS + column];
        EXPECT_EQ(read.text[row][column], cell.ch) << "row " << row << " column " << column;
        EXPECT_EQ(read.looks[row][column], LookOf(cell.attr)) << "row " << row << " column " << column;
      }
    if (HasFailure()) ADD_FAILURE() << ScreenReader::Dump(read);
  }

  MemorySurface memory;
  uint32_t now = 10000;
};

TEST_F(ScreenReaderTest, TextInverseFlashAndSmallCells) {
  TextScreen::Print(0, 1, ATTR_NONE, "%s", "GPS             ORS 20");
  TextScreen::Print(1, 0, ATTR_NONE, "OBS IN ---%c 08:10:00UTC", '\xB0');
  TextScreen::Print(3, 0, ATTR_SMALL, "%s", "ETE 00:12");
  TextScreen::Print(3, 14, ATTR_SMALL_RIGHT, "%s", "FT");
  TextScreen::Print(3, 17, ATTR_SMALL_RIGHT | ATTR_TRANSPARENT, "%s", "+++");
  TextScreen::Print(2, 4, ATTR_SMALL, "%s", "ABC");  // column 6 packed lies where column 4's right-aligned would
  TextScreen::Print(2, 9, ATTR_INVERSE, "%s", "IN");
  TextScreen::Print(2, 11, ATTR_SMALL_RIGHT, "%s", "R");  // right-aligned after cells of another look
  TextScreen::Print(4, 4, ATTR_SMALL_RIGHT, "%s", "Z");
  TextScreen::Print(4, 6, ATTR_SMALL, "%s", "Y");
  TextScreen::Print(5, 14, ATTR_INVERSE, "%s", "APPROVE?");
  TextScreen::Print(6, 1, ATTR_NONE, "%s", "ENR-LEG");
  TextScreen::Print(6, 14, ATTR_FLASH, "%s", "ENT");
  TextScreen::Print(6, 18, ATTR_FLASH | ATTR_INVERSE, "%s", "CRSR");
  TextScreen::Present();
  ReadScreen read = PaintBothPhases();
  EXPECT_TRUE(read.painted);
  EXPECT_FALSE(read.black);
  EXPECT_EQ(read.textColour, DEFAULT_TEXT_COLOUR);
  EXPECT_EQ(read.backgroundColour, DEFAULT_BACKGROUND_COLOUR);
  ExpectComposedScreen(read);
}

TEST_F(ScreenReaderTest, FiguresAreToldApart) {
  TextScreen::Print(0, 0, ATTR_NONE, "%c%c%c%c%c%c%c", GLYPH_DBAR, ' ', GLYPH_FROM, GLYPH_TO, GLYPH_CIRCLE,
                    GLYPH_DOT_CIRCLE, GLYPH_DIAMOND);
  TextScreen::Print(1, 0, ATTR_NONE, "%c <>}^{| D>", GLYPH_ARROW);
  TextScreen::Print(2, 12, ATTR_INVERSE, "%c>^%c", GLYPH_TO, GLYPH_CIRCLE);
  TextScreen::Print(4, 3, ATTR_NONE, "%c|", GLYPH_DBAR);  // a bar drawn without a blank of its own
  TextScreen::Print(5, 0, ATTR_NONE, "AB");
  TextScreen::Print(5, 2, ATTR_INVERSE, "CD");
  TextScreen::Print(5, 4, ATTR_NONE, "%c  EF", GLYPH_DBAR);  // a D bar after cells of other looks
  TextScreen::Present();
  ExpectComposedScreen(Paint());
}

// Figures side by side and among text, small cells of both kinds, flashing
// cells: the screen the drawing is timed on.
TEST_F(ScreenReaderTest, TheBusyScreen) {
  ComposeBusyScreen();
  ReadScreen read = PaintBothPhases();
  EXPECT_EQ(read.separators, SEPARATORS_TWO_PAGES);
  ExpectComposedScreen(read);
}

TEST_F(ScreenReaderTest, SeparatorsAndTheDeviceOff) {
  struct Case {
    int state, layout;
    bool black;
    int separators;
  };
  const Case cases[] = {
      {DEVICE_OPERATING, LAYOUT_TWO_PAGES, false, SEPARATORS_TWO_PAGES},
      {DEVICE_DB_STATUS, LAYOUT_FULL_WIDTH, false, SEPARATORS_FULL_WIDTH},
      {DEVICE_STARTUP, LAYOUT_BLANK, false, SEPARATORS_NONE},
      {DEVICE_OFF, LAYOUT_BLANK, true, SEPARATORS_NONE},
  };
  TextScreen::Print(2, 2, ATTR_NONE, "%s", "SEPARATED");
  TextScreen::Present();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    deviceState = c.state;
    screenLayout = c.layout;
    ReadScreen read = Paint();
    EXPECT_TRUE(read.painted);
    EXPECT_EQ(read.black, c.black);
    EXPECT_EQ(read.separators, c.separators);
    EXPECT_STREQ(read.text[2], c.black ? "                       " : "  SEPARATED            ");
  }
}

// Keys taken between two paints moved the cursor and stepped a digit: the
// cell the cursor left is no flashing cell, and the second screen stands alone.
TEST_F(ScreenReaderTest, PaintsThatDifferBeyondTheBlinkAreNoBlinkPair) {
  TextScreen::Print(2, 0, ATTR_NONE, "%s", "GS:   160KT");
  TextScreen::Print(3, 0, ATTR_NONE, "%s", "FPM:   0800");
  TextScreen::SetAttr(2, 7, 1, ATTR_INVERSE);
  TextScreen::Present();
  ReadScreen before = Paint();
  TextScreen::Print(2, 0, ATTR_NONE, "%s", "GS:   160KT");
  TextScreen::Print(3, 0, ATTR_NONE, "%s", "FPM:   0000");
  TextScreen::SetAttr(3, 8, 1, ATTR_INVERSE);
  TextScreen::Present();
  ReadScreen after = Paint();
  ReadScreen read = ScreenReader::CombineBlinkPhases(before, after);
  EXPECT_STREQ(read.looks[2], ".......................");
  EXPECT_STREQ(read.looks[3], "........I..............");
  ExpectComposedScreen(read);
  // The cursor moved alone is still read as one blink apart.
  TextScreen::Print(3, 0, ATTR_NONE, "%s", "FPM:   0000");
  TextScreen::SetAttr(3, 9, 1, ATTR_INVERSE);
  TextScreen::Present();
  EXPECT_STREQ(ScreenReader::CombineBlinkPhases(after, Paint()).looks[3], "........XX.............");
}

// Rows inverse at both ends: the drawing may lay one inverse call over the
// whole row and the normal cells over it, yet the screen's background is
// that of the cells as they end.
TEST_F(ScreenReaderTest, TheBackgroundIsThatOfTheCellsAsPainted) {
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    TextScreen::Print(row, 0, ATTR_INVERSE, "%s", "A");
    TextScreen::Print(row, 1, ATTR_NONE, "%s", "   NORMAL CELLS    ");
    TextScreen::Print(row, 20, ATTR_INVERSE, "%s", "BCD");
  }
  TextScreen::Present();
  ReadScreen read = Paint();
  EXPECT_EQ(read.backgroundColour, DEFAULT_BACKGROUND_COLOUR);
  ExpectComposedScreen(read);
}

// A full screen lies on the cells; characters of the cell font drawn right
// of the last column, among the cells' calls, are counted off them.
TEST_F(ScreenReaderTest, CharactersBeyondTheCellsAreCounted) {
  for (int row = 0; row < SCREEN_ROWS; ++row) TextScreen::Print(row, 0, ATTR_NONE, "%s", "ABCDEFGHIJKLMNOPQRSTUVW");
  TextScreen::Present();
  EXPECT_EQ(Paint().offGrid, 0);
  TextScreen::Print(0, 0, ATTR_NONE, "%s", "ZBCDEFGHIJKLMNOPQRSTUVW");
  TextScreen::Present();
  now += 500;
  DisplaySurface surface{memory.dc, W, H};
  ScreenReader::BeginFrame();
  HGDIOBJ before = SelectObject(memory.dc, displayGdi.bigFont);
  TextOutA(memory.dc, W - 2, H / 2, "XY", 2);
  SelectObject(memory.dc, before);
  ASSERT_TRUE(Display::DrawService(&surface, 0, now));
  ReadScreen read = ScreenReader::EndFrame();
  EXPECT_EQ(read.offGrid, 2) << ScreenReader::Dump(read);
  EXPECT_EQ(read.text[0][0], 'Z');
}

TEST_F(ScreenReaderTest, AFrameWithoutAPaintReadsAsNotPainted) {
  Paint();
  DisplaySurface surface{memory.dc, W, H};
  ScreenReader::BeginFrame();
  EXPECT_FALSE(Display::DrawService(&surface, 0, now + 100));
  EXPECT_FALSE(ScreenReader::EndFrame().painted);
}

// The read-back of painted characters beyond ASCII: the plus-minus sign and
// the degree sign as the MOD and NAV pages print them.
TEST_F(ScreenReaderTest, CharactersBeyondAsciiReadBackAsDrawn) {
  TextScreen::Print(5, 0, ATTR_NONE, "%s", "CDI:\xB1" "5.00NM");
  TextScreen::Print(3, 12, ATTR_NONE, "%s", "116.80 14\xB0" "E");
  TextScreen::Present();
  const std::string dump = ScreenReader::Dump(Paint());
  EXPECT_NE(dump.find("|CDI:\xC2\xB1" "5.00NM            |"), std::string::npos) << dump;
  EXPECT_NE(dump.find("116.80 14\xC2\xB0" "E|"), std::string::npos) << dump;
}

// Every byte of the font's code page (the ANSI page, 1252) reads back as the
// character Windows' own conversion gives it; only the bytes the page leaves
// out read as '?'.
TEST(ScreenReaderDump, EveryByteOfTheCodePageHasItsCharacter) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char ch = static_cast<char>(byte);
    wchar_t wide[2] = {};
    std::string expected = "?";
    if (MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, &ch, 1, wide, 2) == 1 && wide[0] != 0xFFFD &&
        !(wide[0] == byte && byte < 0xA0)) {
      char utf8[8] = {};
      const int n = WideCharToMultiByte(CP_UTF8, 0, wide, 1, utf8, sizeof utf8, nullptr, nullptr);
      expected.assign(utf8, n);
    }
    ReadScreen screen{};
    screen.painted = true;
    for (int row = 0; row < READ_ROWS; ++row) {
      std::memset(screen.text[row], ' ', READ_COLUMNS);
      std::memset(screen.looks[row], LOOK_NORMAL, READ_COLUMNS);
    }
    screen.text[0][0] = ch;
    const std::string dump = ScreenReader::Dump(screen);
    const size_t row = dump.find('\n') + 1;
    EXPECT_EQ(dump.substr(row + 1, expected.size()), expected) << "byte " << std::hex << byte;
    EXPECT_EQ(dump[row + 1 + expected.size()], ' ') << "byte " << std::hex << byte;
  }
}

}  // namespace
