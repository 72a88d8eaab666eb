// The draw service's pictures held to the pixel against stored references: a
// table of screens (every glyph in every look, both blink phases, small and
// small right-aligned runs, cells after a D bar, the busy screen, the maps,
// the deviation rows, the runway diagram, another palette) painted into a
// memory device context and compared with the PNG files in paint_pictures/.
// A picture that differs, or has no reference, is written beside the test
// program with a map of the differing pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "shell/device_state.h"
#include "shell/display.h"
#include "shell/page_kinds.h"
#include "shell/text_screen.h"
#include "standins/screenshot/png_reader.h"
#include "standins/screenshot/png_writer.h"
#include "testing/memory_surface.h"
#include "testing/paint_screens.h"

namespace {

constexpr int W = 330;  // the panel's display surface
constexpr int H = 150;
constexpr uint32_t T0 = 100000;

// One cell's look in the rows written below.
uint32_t AttrOf(char look) {
  switch (look) {
    case 'I': return ATTR_INVERSE;
    case 'T': return ATTR_TRANSPARENT;
    case 'U': return ATTR_TRANSPARENT | ATTR_INVERSE;
    case 'F': return ATTR_FLASH;
    case 'X': return ATTR_FLASH | ATTR_INVERSE;
    case 's': return ATTR_SMALL;
    case 'r': return ATTR_SMALL_RIGHT;
    case 't': return ATTR_SMALL_RIGHT | ATTR_TRANSPARENT;
    case 'p': return ATTR_SMALL | ATTR_TRANSPARENT;
    case 'i': return ATTR_SMALL | ATTR_INVERSE;
    case 'j': return ATTR_SMALL_RIGHT | ATTR_INVERSE;
    case 'f': return ATTR_SMALL | ATTR_FLASH;
    case 'g': return ATTR_SMALL_RIGHT | ATTR_FLASH;
    default: return ATTR_NONE;
  }
}

// A row of the composing screen: 23 characters ('@' stands for glyph) and
// 23 looks.
void Row(int row, const char* chars, const char* looks, char glyph = '@') {
  ASSERT_EQ(std::strlen(chars), static_cast<size_t>(SCREEN_COLUMNS)) << chars;
  ASSERT_EQ(std::strlen(looks), static_cast<size_t>(SCREEN_COLUMNS)) << looks;
  for (int column = 0; column < SCREEN_COLUMNS; ++column) {
    char ch = chars[column] == '@' ? glyph : chars[column];
    TextScreen::SetChar(row, column, ch);
    TextScreen::SetAttr(row, column, 1, AttrOf(looks[column]));
  }
}

void Blank() {
  TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
  textScreen.composingFigures = FigureHandOver{};
  screenLayout = LAYOUT_TWO_PAGES;
}

// Each glyph of the list on its own row, beside itself, among text of every
// look, after a D bar and at both ends of the row.
void ComposeGlyphRows(const char* glyphs) {
  Blank();
  const char* chars = "@A@@B@C@D@E@ @F@G@\x01@s@@";
  const char* looks = ".....III.TTU.FFXX...s.I";
  for (int row = 0; glyphs[row] != '\0' && row < SCREEN_ROWS; ++row) Row(row, chars, looks, glyphs[row]);
  TextScreen::Present();
}

const char FIRST_GLYPHS[] = {GLYPH_DBAR, GLYPH_FROM, GLYPH_TO, GLYPH_CIRCLE, GLYPH_DOT_CIRCLE, GLYPH_DIAMOND,
                             GLYPH_ARROW, '\0'};
const char OTHER_GLYPHS[] = "<>}^{|";

void ComposeFirstGlyphs() { ComposeGlyphRows(FIRST_GLYPHS); }

void ComposeOtherGlyphs() {
  ComposeGlyphRows(OTHER_GLYPHS);
  // Figures side by side, in each look.
  Row(6, "\x02\x03\x04\x05\x06\x07<>}^{|\x01\x02\x03\x04\x05\x06\x07<>}^", "IIIIIITTTTTTXXXXXFFFFF.");
  TextScreen::Present();
}

// Each glyph before a blank, in every look and before a blank of another
// look, so that a figure that reaches into the next cell is seen there.
void ComposeGlyphsBeforeBlanks(const char* glyphs) {
  Blank();
  const char* chars = "@ @ @ @ @ @ @ @ @ @ @ @";
  const char* looks = "..IIFFXX.II.TT.T.s.rUU.";
  for (int row = 0; glyphs[row] != '\0' && row < SCREEN_ROWS; ++row) Row(row, chars, looks, glyphs[row]);
  TextScreen::Present();
}

void ComposeFirstGlyphsBeforeBlanks() { ComposeGlyphsBeforeBlanks(FIRST_GLYPHS); }

void ComposeOtherGlyphsBeforeBlanks() {
  ComposeGlyphsBeforeBlanks(OTHER_GLYPHS);
  // Figures that reach into the next cell, before blanks and other figures.
  Row(6, "{ \x02 \x03 \x01 {|\x02<\x03^\x01\x05{\x06\x02\x04 { ", "......................I");
  TextScreen::Present();
}

// Small and right-aligned small cells in every look, beside normal, inverse and
// transparent cells, after a D bar and at the row's ends.
void ComposeSmallRuns() {
  Blank();
  Row(0, "ETE 00:12   BARO:29.92 ", "sssssssss...rrrrrrrrrr.");
  Row(1, "A12B34C56DE\x01xy\x01Zw\x01 KL9 ", ".rr.ss.rt..IiiI.jT..sst");
  Row(2, "rrr sss ttt ppp iii jjj", "rrrrssssttttppppiiiijjj");
  Row(3, "FLASH fl RT gg XY ab  Z", "FFFFFXffXrr.ggXXX.ss..g");
  Row(4, "\x01s\x01r\x01T\x01I\x01\x02\x01<\x01}\x01|\x01{  \x01\x01\x01", "...r..T.I...........ss.");
  Row(5, "ABCDEFGHIJKLMNOPQRSTUVW", "srsrsrsrsrsrsrsrsrsrsrs");
  Row(6, " NAV  ENR-LEG  ENT CRSR", "sssssrrrrrrr..FFF.XXXX.");
  TextScreen::Present();
}

// The rows of the runs test: text of every look side by side.
void ComposeMixedRuns() {
  Blank();
  Row(0, "GPS  ENR-LEG 12:34UTC  ", ".....IIIIIII.FFFFF.....");
  Row(1, "OBS IN ---\xB0 08:10:00UTC", "XXXX........TTTTT......");
  Row(2, "  ALT 12345FT  APPROVE?", "..UUU..........IIIIIIII");
  Row(3, "ETE 00:12  +BARO 29.92 ", "sssssssss..rrrrrtttiii.");
  Row(4, "D WPT> <^}{|  KSEA 23  ", ".....IIIII.............");
  Row(5, "MSG  \x01 FPL \x07\x02\x03\x04\x05\x06 XYZW ", "FFF.........IIIII......");
  Row(6, " NAV  ENR-LEG     APT  ", ".XXX...................");
  screenLayout = LAYOUT_FULL_WIDTH;
  TextScreen::Present();
}

MapSegment Leg(double x1, double y1, double x2, double y2, int number, const char* from, const char* to,
               int style, int arrow) {
  MapSegment s;
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.end1Number = number;
  s.end2Number = number + 1;
  std::snprintf(s.end1Ident, sizeof s.end1Ident, "%s", from);
  std::snprintf(s.end2Ident, sizeof s.end2Ident, "%s", to);
  s.legStyle = style;
  s.arrow = arrow;
  return s;
}

// A map of plan legs (one hidden), the active leg, runways with labels and
// station symbols of each kind.
void FillMap(MapTables& map, int orientation) {
  map = MapTables{};
  map.mapRangeNm = 10.0;
  map.mapOrientation = orientation;
  map.mapLegs[0] = Leg(-6.0, -8.0, -2.0, -1.0, 1, "KSEA", "ALPHA", MAP_LEG_PLAN, 0);
  map.mapLegs[1] = Leg(-2.0, -1.0, 3.0, 4.0, 2, "ALPHA", "BRAVO", MAP_LEG_PLAN, 1);
  map.mapLegs[2] = Leg(3.0, 4.0, 5.0, 9.0, 3, "BRAVO", "CHRLI", MAP_LEG_PLAN, 0);
  map.mapLegs[2].aux = 1;
  map.mapLegs[3] = Leg(0.0, 0.0, 3.0, 4.0, 0, "", "BRAVO", MAP_LEG_SINGLE, 1);
  map.mapLegCount = 4;
  MapSegment& runway = map.mapRunways[0];
  runway.x1 = -4.0;
  runway.y1 = 2.0;
  runway.x2 = -3.0;
  runway.y2 = 5.0;
  runway.aux = 1;
  std::snprintf(runway.end1Label, sizeof runway.end1Label, "%s", "16L");
  std::snprintf(runway.end2Label, sizeof runway.end2Label, "%s", "34R");
  map.mapRunways[1] = runway;
  map.mapRunways[1].x1 = -5.0;
  map.mapRunways[1].x2 = -4.5;
  map.mapRunways[1].aux = 0;
  map.mapRunwayCount = 2;
  const MapSymbol symbols[] = {{4.0, -3.0, "SEA", MAP_SYMBOL_VOR}, {-5.0, 6.0, "BF", MAP_SYMBOL_NDB},
                               {6.0, 7.0, "KBFI", MAP_SYMBOL_APT}, {-9.5, -4.0, "EDGE", MAP_SYMBOL_VOR}};
  for (const MapSymbol& symbol : symbols) map.mapSymbols[map.mapSymbolCount++] = symbol;
}

// The full-screen map with every kind of entry, its menus and frames, the
// range cell inverse, north up.
void ComposeFullMapFramed() {
  Blank();
  Row(0, "DIS 12.3    RNG:VOR ON ", "...IIII........IIII....");
  Row(1, "ETE 04:12      NDB OFF ", "...............XXXXXXX.");
  Row(2, "TK  123\xB0      APT ON   ", ".......................");
  Row(3, "GS  140KT      N\x02UP    ", ".......................");
  Row(5, "XTK 0.2     MSG        ", "........FFF............");
  Row(6, "ENR-LEG  10 > *SEA>BRAV", "........IIII..FFFFFFFFF");
  FillMap(textScreen.composingFigures.map, MAP_NORTH_UP);
  FigureLayout& layout = textScreen.composingFigures.layout;
  layout.navLayout = NAV_LAYOUT_FULL_MAP;
  layout.mapMenuFrame = 1;
  layout.listFrame = 1;
  layout.msgFrame = 1;
  screenLayout = LAYOUT_BLANK;
  TextScreen::Present();
}

// A half map on the left, the deviation bar on the right.
void ComposeHalfMapAndBar() {
  Blank();
  Row(0, "           DIS  34.5NM ", ".......................");
  Row(2, "           \x03KSEA 123\xB0  ", ".......................");
  Row(6, " NAV  ENR-LEG     NAV  ", ".......................");
  FillMap(textScreen.composingFigures.map, MAP_TRACK_UP);
  textScreen.composingFigures.cdi = CdiFigure{1, 1.3, 5.0, 1};
  FigureLayout& layout = textScreen.composingFigures.layout;
  layout.leftKind = LEFT_NAV;
  layout.rightKind = RIGHT_NAV;
  layout.leftNavPage = 5;
  layout.rightNavPage = 1;
  TextScreen::Present();
}

void ComposeWideRow(const CdiFigure& cdi) {
  Blank();
  Row(0, "KSEA  \x02 ALPHA   12.3NM ", ".......................");
  Row(3, "  GS 140KT  DTK 123\xB0   ", ".......................");
  textScreen.composingFigures.cdi = cdi;
  textScreen.composingFigures.layout.navLayout = NAV_LAYOUT_WIDE_NAV1;
  screenLayout = LAYOUT_FULL_WIDTH;
  TextScreen::Present();
}

void ComposeWideTo() { ComposeWideRow(CdiFigure{1, -0.7, 1.0, 1}); }
void ComposeWideFlag() { ComposeWideRow(CdiFigure{0, 0.0, 5.0, 0}); }

void ComposeRunwayDiagram() {
  Blank();
  Row(0, "APT 3      KSEA        ", "...........IIII........");
  RunwayDiagramFigure& diagram = textScreen.composingFigures.runwayDiagram;
  diagram = RunwayDiagramFigure{};
  diagram.lines[0] = RunwayDiagramLine{-0.4, -0.1, 0.9, -0.8, "16L", "34R"};
  diagram.lines[1] = RunwayDiagramLine{0.2, 0.5, 0.8, -0.7, "16R", "34L"};
  diagram.lines[2] = RunwayDiagramLine{-0.6, 0.6, 0.1, 0.1, "09", "27"};
  diagram.count = 3;
  diagram.spanNm = 2.0;
  FigureLayout& layout = textScreen.composingFigures.layout;
  layout.rightKind = RIGHT_APT;
  layout.runwayDiagramShown = 1;
  TextScreen::Present();
}

void ComposeSelfTest() {
  Blank();
  Row(0, "SELF TEST  \x01 5.00 NM   ", "...........IIIIIII.....");
  Row(6, "   IN PROGRESS         ", "...FFFFFFFFFFF.........");
  textScreen.composingFigures.cdi = CdiFigure{1, -2.5, 5.0, 0};
  textScreen.composingFigures.layout.selfTestCdi = 1;
  deviceState = DEVICE_SELF_TEST;
  screenLayout = LAYOUT_FULL_WIDTH;
  TextScreen::Present();
}

// The busy screen in another palette, one step brighter.
void ComposeOtherPalette() {
  ComposeBusyScreen();
  for (ScreenCell& cell : textScreen.display.cells) {
    cell.textColour = RGB(0, 138, 0);
    cell.backgroundColour = RGB(21, 21, 21);
  }
}

struct Case {
  const char* name;                // the picture's file name without .png
  std::function<void()> compose;   // the screen, presented
  int blinkPhase;                  // the phase the paint is made in
};

// gtest names a case by its picture.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case CASES[] = {
    {"glyphs_first_phase0", ComposeFirstGlyphs, 0},
    {"glyphs_first_phase1", ComposeFirstGlyphs, 1},
    {"glyphs_other_phase0", ComposeOtherGlyphs, 0},
    {"glyphs_other_phase1", ComposeOtherGlyphs, 1},
    {"glyphs_first_before_blanks_phase0", ComposeFirstGlyphsBeforeBlanks, 0},
    {"glyphs_first_before_blanks_phase1", ComposeFirstGlyphsBeforeBlanks, 1},
    {"glyphs_other_before_blanks_phase0", ComposeOtherGlyphsBeforeBlanks, 0},
    {"glyphs_other_before_blanks_phase1", ComposeOtherGlyphsBeforeBlanks, 1},
    {"small_runs_phase0", ComposeSmallRuns, 0},
    {"small_runs_phase1", ComposeSmallRuns, 1},
    {"mixed_runs_phase0", ComposeMixedRuns, 0},
    {"mixed_runs_phase1", ComposeMixedRuns, 1},
    {"busy_phase0", ComposeBusyScreen, 0},
    {"busy_phase1", ComposeBusyScreen, 1},
    {"other_palette_phase0", ComposeOtherPalette, 0},
    {"full_map_30_legs", ComposeFullScreenMap, 0},
    {"full_map_framed_phase0", ComposeFullMapFramed, 0},
    {"full_map_framed_phase1", ComposeFullMapFramed, 1},
    {"half_map_and_bar", ComposeHalfMapAndBar, 0},
    {"wide_row_to", ComposeWideTo, 0},
    {"wide_row_flag", ComposeWideFlag, 0},
    {"runway_diagram", ComposeRunwayDiagram, 0},
    {"self_test_bar", ComposeSelfTest, 1},
};

std::string ReferencePath(const char* name) { return std::string(ZELTAR_PAINT_PICTURES) + "/" + name + ".png"; }

class PaintPicturesTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    TextScreen::CreateDisplayLock();
    Display::ReleaseGdiObjects();
    deviceState = DEVICE_OPERATING;
    ASSERT_TRUE(CreateMemorySurface(W, H, 24, true, &memory));
  }
  void TearDown() override {
    DeleteMemorySurface(&memory);
    ResetDisplayAfterTest();
    textScreen.displayFigures = FigureHandOver{};
  }

  // The surface's pixels as rows of red, green, blue.
  std::vector<uint8_t> Rgb() const {
    GdiFlush();
    const int stride = (W * 3 + 3) & ~3;
    const auto* bits = static_cast<const uint8_t*>(memory.bits);
    std::vector<uint8_t> rgb(W * H * 3);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        for (int k = 0; k < 3; ++k) rgb[(y * W + x) * 3 + k] = bits[y * stride + x * 3 + 2 - k];
    return rgb;
  }

  MemorySurface memory;
};

// Red where the pictures differ, the reference dimmed elsewhere.
std::vector<uint8_t> DifferenceMap(const std::vector<uint8_t>& reference, const std::vector<uint8_t>& painted) {
  std::vector<uint8_t> map(reference.size());
  for (size_t p = 0; p + 2 < reference.size(); p += 3) {
    bool same = std::memcmp(&reference[p], &painted[p], 3) == 0;
    for (int k = 0; k < 3; ++k) map[p + k] = same ? reference[p + k] / 3 : (k == 0 ? 255 : 0);
  }
  return map;
}

TEST_P(PaintPicturesTest, ThePictureIsTheReference) {
  const Case& c = GetParam();
  c.compose();
  displayBlink = BlinkState{1 - c.blinkPhase, T0, T0};
  DisplaySurface surface{memory.dc, W, H};
  ASSERT_TRUE(Display::DrawService(&surface, 0, T0 + BLINK_PERIOD_MS));  // the change turns the case's phase
  ASSERT_EQ(displayBlink.phase, c.blinkPhase);
  std::vector<uint8_t> painted = Rgb();
  const std::string written = std::string("paint_pictures_") + c.name + ".png";
  Png::Picture reference;
  if (!Png::Read(ReferencePath(c.name), &reference)) {
    Png::Write(written, W, H, painted);
    FAIL() << "no reference " << ReferencePath(c.name) << "; the picture painted is in " << written;
  }
  ASSERT_EQ(reference.width, W);
  ASSERT_EQ(reference.height, H);
  int differ = 0, left = W, top = H, right = -1, bottom = -1;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int p = (y * W + x) * 3;
      if (std::memcmp(&reference.rgb[p], &painted[p], 3) == 0) continue;
      ++differ;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  if (differ == 0) return;
  Png::Write(written, W, H, painted);
  Png::Write(std::string("paint_pictures_") + c.name + ".diff.png", W, H, DifferenceMap(reference.rgb, painted));
  ADD_FAILURE() << differ << " pixels differ, within x " << left << "-" << right << " y " << top << "-" << bottom
                << "; the picture painted is in " << written;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Screens, PaintPicturesTest, ::testing::ValuesIn(CASES), CaseName);

}  // namespace
