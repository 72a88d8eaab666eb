// Presenting, saving and restoring the screen across the display lock, and
// the figures handed over with it.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/device.h"
#include "shell/page_manager.h"
#include "shell/shell_links.h"
#include "shell/text_screen.h"

namespace {

// Each test starts with blank display and composing buffers, a zeroed spare buffer and empty
// figure hand-overs. A cell that reads ' ' or '\0' below therefore comes from this fixture and not
// from an earlier test.
class ScreenHandoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lock made here is deleted in TearDown, so each test runs with one lock of its own.
    TextScreen::CreateDisplayLock();
    TextScreen::FillBlank(textScreen.display, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
    TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
    // The spare buffer is zeroed rather than filled blank, which lets
    // UnknownOperationChangesNothing tell an untouched spare cell ('\0') from a copied one.
    textScreen.spare = ScreenBuffer{};
    textScreen.composingFigures = FigureHandOver{};
    textScreen.displayFigures = FigureHandOver{};
    textScreen.snapshotFigures = FigureHandOver{};
  }
  void TearDown() override {
    // These are globals that EveryPresentTakesTheShellsPartOfTheLayout changes; putting them back
    // keeps later tests on the start positions with no exclusive page and no self-test bar.
    pageManager.leftPosition = START_LEFT_POSITION;
    pageManager.rightPosition = START_RIGHT_POSITION;
    pageManager.exclusive = 0;
    device.selfTestCdi = 0;
    TextScreen::DeleteDisplayLock();
  }
};

// The map of one frame: every leg says which frame wrote it.
void ComposeMapFrame(int frame, int legs) {
  // Marks the first legs legs with the frame, so a snapshot shows which frame's map it holds. For
  // example, frame 2 with 5 legs gives x1 == 2 and "W2" in legs 0 to 4. Legs past the count are
  // left as they were.
  MapTables& map = textScreen.composingFigures.map;
  map.mapLegCount = legs;
  for (int i = 0; i < legs; ++i) {
    map.mapLegs[i].x1 = frame;
    std::snprintf(map.mapLegs[i].end2Ident, sizeof map.mapLegs[i].end2Ident, "W%d", frame);
  }
}

TEST_F(ScreenHandoverTest, FiguresReachTheDrawingOnlyWithAPresent) {
  FigureHandOver& composing = textScreen.composingFigures;
  // The hook is global and runs at Present; composing.cdi is never set by hand, so valid 1 and
  // -1.25 in the snapshot can only come from the hook.
  shellToEngine.composeCdi = [](CdiFigure* cdi) {  // the engine's part, taken at present
    cdi->valid = 1;
    cdi->crossTrackNm = -1.25;
  };
  composing.runwayDiagram.count = 1;
  std::snprintf(composing.runwayDiagram.lines[0].primaryName, RUNWAY_NAME_BYTES, "%s", "09L");
  ComposeMapFrame(1, 3);
  // Before any Present the drawing side holds nothing, though the composing side already has a map
  // and a runway.
  TextScreen::TakeSnapshot();
  EXPECT_EQ(textScreen.snapshotFigures.cdi.valid, 0);
  EXPECT_EQ(textScreen.snapshotFigures.map.mapLegCount, 0);

  TextScreen::Present();
  ComposeMapFrame(2, 5);          // the next frame, composed but not presented
  // Emptying the composing diagram after the Present leaves the drawn one with its runway, so the
  // drawing side keeps a copy of its own.
  composing.runwayDiagram = {};   // what a power-off's free leaves behind
  TextScreen::TakeSnapshot();
  const FigureHandOver& drawn = textScreen.snapshotFigures;
  EXPECT_EQ(drawn.cdi.valid, 1);
  EXPECT_DOUBLE_EQ(drawn.cdi.crossTrackNm, -1.25);
  ASSERT_EQ(drawn.map.mapLegCount, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(drawn.map.mapLegs[i].x1, 1.0) << i;
    EXPECT_STREQ(drawn.map.mapLegs[i].end2Ident, "W1") << i;
  }
  ASSERT_EQ(drawn.runwayDiagram.count, 1);
  EXPECT_STREQ(drawn.runwayDiagram.lines[0].primaryName, "09L");

  // Only this second Present carries frame 2's five legs and the emptied diagram across.
  TextScreen::Present();
  TextScreen::TakeSnapshot();
  EXPECT_EQ(textScreen.snapshotFigures.map.mapLegCount, 5);
  EXPECT_STREQ(textScreen.snapshotFigures.map.mapLegs[4].end2Ident, "W2");
  EXPECT_EQ(textScreen.snapshotFigures.runwayDiagram.count, 0);
  shellToEngine.composeCdi = DEFAULT_SHELL_TO_ENGINE.composeCdi;
}

// The layout kinds are worked out again at every Present from the page manager and device flags.
// For example, positions 7 and 3 give LEFT_MSG, RIGHT_APT and messageShown 1.
TEST_F(ScreenHandoverTest, EveryPresentTakesTheShellsPartOfTheLayout) {
  struct Case {
    int leftPosition, rightPosition, exclusive, selfTestCdi;
    int leftKind, rightKind, messageShown;
  };
  const Case cases[] = {
      {2, 2, 0, 0, LEFT_NAV, RIGHT_NAV, 0},
      {7, 3, 0, 1, LEFT_MSG, RIGHT_APT, 1},
      {1, 0, 1, 0, LEFT_FPL, RIGHT_ACT, 0},
  };
  for (const Case& c : cases) {
    pageManager.leftPosition = c.leftPosition;
    pageManager.rightPosition = c.rightPosition;
    pageManager.exclusive = c.exclusive;
    device.selfTestCdi = c.selfTestCdi;
    TextScreen::Present();
    TextScreen::TakeSnapshot();
    const FigureLayout& layout = textScreen.snapshotFigures.layout;
    EXPECT_EQ(layout.leftKind, c.leftKind);
    EXPECT_EQ(layout.rightKind, c.rightKind);
    EXPECT_EQ(layout.exclusive, c.exclusive);
    EXPECT_EQ(layout.messageShown, c.messageShown);
    EXPECT_EQ(layout.selfTestCdi, c.selfTestCdi);
  }
}

TEST_F(ScreenHandoverTest, PresentCopiesComposingIntoDisplay) {
  // Print writes only the composing buffer. "NAV" at column 3 puts 'A' at 4 and 'V' at 5, each
  // with ATTR_INVERSE.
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
  // Saving copies the presented 'O' of OLD, not the composing 'N'. Restoring writes both display
  // and composing, even though NEW was presented in between.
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
  // 2 is used as an operation neither call knows, and neither the spare buffer nor the caller's
  // buffer nor the screen changes. Row 1 begins at index SCREEN_COLUMNS.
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
  // Clear and Present blank the screen first, so the 'P' and 'E' seen afterwards come back from
  // the caller's buffer.
  TextScreen::Clear();
  TextScreen::Present();
  TextScreen::SaveOrRestoreTo(SCREEN_RESTORE, &own);
  EXPECT_EQ(textScreen.composing.cells[3 * SCREEN_COLUMNS].ch, 'P');
  EXPECT_EQ(textScreen.composing.cells[3 * SCREEN_COLUMNS].attr, ATTR_FLASH);
  EXPECT_EQ(textScreen.display.cells[3 * SCREEN_COLUMNS + 3].ch, 'E');
}

TEST_F(ScreenHandoverTest, PullDisplayCopiesDisplayIntoComposing) {
  // The display buffer is written directly, bypassing composing, to show that PullDisplay copies
  // the opposite way from Present.
  textScreen.display.cells[5].ch = 'Q';
  TextScreen::PullDisplay();
  EXPECT_EQ(textScreen.composing.cells[5].ch, 'Q');
}

}  // namespace
