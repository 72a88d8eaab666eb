// Presenting, saving and restoring the screen across the display lock.
#include <gtest/gtest.h>

#include "shell/text_screen.h"

namespace {

class ScreenHandoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextScreen::CreateDisplayLock();
    TextScreen::FillBlank(textScreen.display, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
    TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
    textScreen.spare = ScreenBuffer{};
  }
  void TearDown() override { TextScreen::DeleteDisplayLock(); }
};

TEST_F(ScreenHandoverTest, PresentCopiesComposingIntoDisplay) {
  TextScreen::Print(2, 3, ATTR_INVERSE, "%s", "NAV");
  EXPECT_EQ(textScreen.display.cells[2 * SCREEN_COLUMNS + 3].ch, ' ');
  TextScreen::Present();
  EXPECT_EQ(textScreen.display.cells[2 * SCREEN_COLUMNS + 3].ch, 'N');
  EXPECT_EQ(textScreen.display.cells[2 * SCREEN_COLUMNS + 5].attr, ATTR_INVERSE);
  TextScreen::TakeSnapshot();
  EXPECT_EQ(textScreen.snapshot.cells[2 * SCREEN_COLUMNS + 4].ch, 'A');
}

TEST_F(ScreenHandoverTest, SaveTakesThePresentedScreenNotTheComposingOne) {
  TextScreen::Print(0, 0, ATTR_NONE, "%s", "OLD");
  TextScreen::Present();
  TextScreen::Print(0, 0, ATTR_NONE, "%s", "NEW");
  TextScreen::SaveOrRestore(SCREEN_SAVE);
  EXPECT_EQ(textScreen.spare.cells[0].ch, 'O');
  TextScreen::Present();
  TextScreen::SaveOrRestore(SCREEN_RESTORE);
  EXPECT_EQ(textScreen.display.cells[0].ch, 'O');
  EXPECT_EQ(textScreen.composing.cells[0].ch, 'O');
}

TEST_F(ScreenHandoverTest, UnknownOperationChangesNothing) {
  TextScreen::Print(1, 0, ATTR_NONE, "%s", "KEEP");
  TextScreen::Present();
  ScreenBuffer own{};
  own.cells[SCREEN_COLUMNS].ch = 'X';
  TextScreen::SaveOrRestore(2);
  TextScreen::SaveOrRestoreTo(2, &own);
  EXPECT_EQ(textScreen.spare.cells[SCREEN_COLUMNS].ch, '\0');
  EXPECT_EQ(own.cells[SCREEN_COLUMNS].ch, 'X');
  EXPECT_EQ(textScreen.display.cells[SCREEN_COLUMNS].ch, 'K');
  EXPECT_EQ(textScreen.composing.cells[SCREEN_COLUMNS].ch, 'K');
}

TEST_F(ScreenHandoverTest, OwnBufferSaveAndRestore) {
  TextScreen::Print(3, 0, ATTR_FLASH, "%s", "PAGE");
  TextScreen::Present();
  ScreenBuffer own{};
  TextScreen::SaveOrRestoreTo(SCREEN_SAVE, &own);
  TextScreen::Clear();
  TextScreen::Present();
  TextScreen::SaveOrRestoreTo(SCREEN_RESTORE, &own);
  EXPECT_EQ(textScreen.composing.cells[3 * SCREEN_COLUMNS].ch, 'P');
  EXPECT_EQ(textScreen.composing.cells[3 * SCREEN_COLUMNS].attr, ATTR_FLASH);
  EXPECT_EQ(textScreen.display.cells[3 * SCREEN_COLUMNS + 3].ch, 'E');
}

TEST_F(ScreenHandoverTest, PullDisplayCopiesDisplayIntoComposing) {
  textScreen.display.cells[5].ch = 'Q';
  TextScreen::PullDisplay();
  EXPECT_EQ(textScreen.composing.cells[5].ch, 'Q');
}

}  // namespace
