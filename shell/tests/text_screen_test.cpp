// The composing operations of the text screen.
#include <gtest/gtest.h>

#include <string>

#include "shell/text_screen.h"
#include "testing/page_fixture.h"

namespace {

// Each test starts from a blank composing buffer in the default colours.
class TextScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
  }
  static std::string Row(int row) { return page_test::ComposedRow(row); }
};

// A row below 0 is held to 0 and above 6 to 6, and a column below 0 starts at 0. The text is cut
// to 23 characters. From column 21 only "AB" fits, and from column 23 or beyond nothing is
// written.
TEST_F(TextScreenTest, PrintClampsAndCuts) {
  struct Case {
    int row, column;
    const char* text;
    int expectRow;
    const char* expectLine;
  } cases[] = {
      {-3, 0, "TOP", 0, "TOP                    "},
      {9, 0, "BOTTOM", 6, "BOTTOM                 "},
      {2, -5, "LEFT", 2, "LEFT                   "},
      {1, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", 1, "ABCDEFGHIJKLMNOPQRSTUVW"},
      {3, 21, "ABC", 3, "                     AB"},
      {4, 23, "XYZ", 4, "                       "},
      {5, 40, "XYZ", 5, "                       "},
  };
  for (const Case& c : cases) {
    // Re-blanks the buffer between cases so each case's row shows only its own print.
    SetUp();
    TextScreen::Print(c.row, c.column, ATTR_INVERSE, "%s", c.text);
    EXPECT_EQ(Row(c.expectRow), c.expectLine) << c.text << " at " << c.row << "," << c.column;
  }
}

// Printing stops at the row's end instead of running on into the next row.
TEST_F(TextScreenTest, PrintAtRowEndLeavesNextRowAlone) {
  TextScreen::Print(3, 21, ATTR_FLASH, "%s", "ABC");
  EXPECT_EQ(TextScreen::GetAttr(3, 21), ATTR_FLASH);
  EXPECT_EQ(TextScreen::GetAttr(3, 22), ATTR_FLASH);
  EXPECT_EQ(TextScreen::GetChar(4, 0), ' ');
  EXPECT_EQ(TextScreen::GetAttr(4, 0), ATTR_NONE);
}

// "%-8s" sets columns 0 to 7 inverse. The later print replaces the attribute only on columns 3 to
// 5, so columns 6 and 7 stay inverse and column 8 stays untouched.
TEST_F(TextScreenTest, PrintFormatsAndReplacesAttributesOnly) {
  TextScreen::Print(2, 0, ATTR_INVERSE, "%-8s", "X");
  TextScreen::Print(2, 3, ATTR_NONE, "%03d", 7);
  EXPECT_EQ(Row(2), "X  007                 ");
  EXPECT_EQ(TextScreen::GetAttr(2, 2), ATTR_INVERSE);
  EXPECT_EQ(TextScreen::GetAttr(2, 3), ATTR_NONE);
  EXPECT_EQ(TextScreen::GetAttr(2, 6), ATTR_INVERSE);
  EXPECT_EQ(TextScreen::GetAttr(2, 8), ATTR_NONE);
  EXPECT_EQ(textScreen.composing.cells[0].textColour, DEFAULT_TEXT_COLOUR);
}

// An empty formatted text returns before touching any cell, so the earlier flash attributes
// survive.
TEST_F(TextScreenTest, EmptyTextChangesNothing) {
  TextScreen::SetAttr(1, 0, SCREEN_COLUMNS, ATTR_FLASH);
  TextScreen::Print(1, 0, ATTR_INVERSE, "%s", "");
  for (int column = 0; column < SCREEN_COLUMNS; ++column)
    EXPECT_EQ(TextScreen::GetAttr(1, column), ATTR_FLASH);
}

// The run counts in cell index order: from (0,21), four cells are indices 21 to 24, which is row 1
// columns 0 and 1. A zero or negative count changes nothing. From (6,20), a run of 100 covers
// indices 158 to 160 and stops at 161.
TEST_F(TextScreenTest, SetAttrRunsInCellOrder) {
  TextScreen::Print(0, 0, ATTR_NONE, "%s", "HELLO");
  TextScreen::SetAttr(0, 21, 4, ATTR_INVERSE);  // 21, 22, then row 1 columns 0 and 1
  EXPECT_EQ(TextScreen::GetAttr(0, 20), ATTR_NONE);
  EXPECT_EQ(TextScreen::GetAttr(0, 22), ATTR_INVERSE);
  EXPECT_EQ(TextScreen::GetAttr(1, 1), ATTR_INVERSE);
  EXPECT_EQ(TextScreen::GetAttr(1, 2), ATTR_NONE);
  TextScreen::SetAttr(0, 0, 0, ATTR_FLASH);
  TextScreen::SetAttr(0, 0, -4, ATTR_FLASH);
  EXPECT_EQ(TextScreen::GetAttr(0, 0), ATTR_NONE);
  EXPECT_EQ(Row(0), "HELLO                  ");
  TextScreen::SetAttr(6, 20, 100, ATTR_FLASH);  // a run past the screen ends at its last cell
  EXPECT_EQ(TextScreen::GetAttr(6, 22), ATTR_FLASH);
}

TEST_F(TextScreenTest, SetCharKeepsAttribute) {
  TextScreen::Print(4, 4, ATTR_INVERSE, "%s", "A");
  TextScreen::SetChar(4, 4, 'B');
  EXPECT_EQ(TextScreen::GetChar(4, 4), 'B');
  EXPECT_EQ(TextScreen::GetAttr(4, 4), ATTR_INVERSE);
}

// Both column bounds are inclusive, so 2..4 gives three characters, and a last column below the
// first gives "".
TEST_F(TextScreenTest, ReadTextRanges) {
  TextScreen::Print(5, 0, ATTR_NONE, "%s", "0123456789");
  char text[SCREEN_COLUMNS + 1];
  EXPECT_STREQ(TextScreen::ReadText(5, 2, 4, text), "234");
  EXPECT_STREQ(TextScreen::ReadText(5, 5, 5, text), "5");
  EXPECT_STREQ(TextScreen::ReadText(5, 5, 4, text), "");
}

// Clear blanks characters and attributes but leaves colours alone, so the palette set in cell 0
// survives.
TEST_F(TextScreenTest, ClearBlanksCharactersAndAttributesButNotColours) {
  TextScreen::SetPalette(0x00FF00, 0x000000);
  TextScreen::Print(0, 0, ATTR_INVERSE, "%s", "ABC");
  TextScreen::Print(6, 10, ATTR_FLASH, "%s", "MSG");
  TextScreen::Clear();
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    EXPECT_EQ(Row(row), std::string(SCREEN_COLUMNS, ' '));
    for (int column = 0; column < SCREEN_COLUMNS; ++column)
      EXPECT_EQ(TextScreen::GetAttr(row, column), ATTR_NONE);
  }
  EXPECT_EQ(textScreen.composing.cells[0].textColour, 0x00FF00u);
  EXPECT_EQ(textScreen.composing.cells[0].backgroundColour, 0x000000u);
}

}  // namespace
