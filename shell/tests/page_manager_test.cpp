// The dispatcher's tables and positions: kinds of no ring, exclusive routing.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/page_manager.h"
#include "shell/text_screen.h"
#include "testing/page_fixture.h"

namespace {

using page_test::ComposedRow;

// The dispatcher is driven directly, without PageFixture. SetUp needs the display lock and a blank
// composing buffer before PAGE_INIT, which leaves each test on NAV and APT.
class PageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextScreen::CreateDisplayLock();
    TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
    PageManager::Dispatch(PAGE_INIT);
  }
  // Releasing exclusive here keeps a test that stops early from leaving every later event routed
  // to one page.
  void TearDown() override {
    PageManager::ReleaseExclusive();
    TextScreen::DeleteDisplayLock();
    screenLayout = LAYOUT_BLANK;
  }
};

// The search stops at count entries. So 9 with count 3 gives -1 although 9 sits at index 3, and
// count 0 always gives -1.
TEST_F(PageManagerTest, IndexOfIntFindsTheFirstAndAnswersMinusOneWhenAbsent) {
  const int values[] = {4, 7, 4, 9};
  struct Case {
    int value, count, expected;
  };
  const Case cases[] = {{4, 4, 0}, {9, 4, 3}, {9, 3, -1}, {5, 4, -1}, {4, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(IndexOfInt(values, c.value, c.count), c.expected) << c.value;
  EXPECT_EQ(IndexOfInt(LEFT_PAGE_ORDER, LEFT_CAL, PAGE_RING_SIZE), 3);
  EXPECT_EQ(IndexOfInt(RIGHT_PAGE_ORDER, RIGHT_SUP, PAGE_RING_SIZE), 7);
}

// After CAL and VOR are set, kinds of no ring such as -1, 5, 999 and 1002 (and 99, 105, 1099, 1102
// on the right) leave positions 3 and 4 untouched.
TEST_F(PageManagerTest, AKindOfNoRingIsNeverStored) {
  PageManager::SetLeftPage(LEFT_CAL, 0);
  PageManager::SetRightPage(RIGHT_VOR, 0);
  for (int kind : {-1, 5, 999, 1002}) {
    PageManager::SetLeftPage(kind, 0);
    PageManager::SetRightPage(kind + 100, 0);
    EXPECT_EQ(pageManager.leftPosition.load(), 3) << kind;
    EXPECT_EQ(pageManager.rightPosition.load(), 4) << kind;
    EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL);
    EXPECT_EQ(PageManager::RightKind(), RIGHT_VOR);
  }
}

TEST_F(PageManagerTest, StartOfOperationDrawsTheStartScreenOnNavAndApt) {
  EXPECT_EQ(PageManager::LeftKind(), LEFT_NAV);
  EXPECT_EQ(PageManager::RightKind(), RIGHT_APT);
  EXPECT_EQ(ComposedRow(0), "PRESENT POS PRESENT POS");
  EXPECT_EQ(ComposedRow(1), std::string(SCREEN_COLUMNS, ' '));
  EXPECT_EQ(ComposedRow(6), "NAV 2 ENR-LEG     NAV 2");
  for (int column = 0; column < SCREEN_COLUMNS; ++column)
    EXPECT_EQ(TextScreen::GetAttr(6, column), column >= 6 && column <= 12 ? ATTR_SMALL_RIGHT : 0u) << column;
  EXPECT_EQ(screenLayout.load(), LAYOUT_TWO_PAGES);
}

// While exclusive, a refresh redraws only SET on the left, and no knob, MSG or direct-to key moves
// either page. Once released, the outer knob steps NAV to CAL, and PAGE_INIT also drops exclusive.
TEST_F(PageManagerTest, ExclusivePageTakesEveryEventAndNoKnobMoves) {
  PageManager::TakeExclusive(LEFT_SET);
  EXPECT_EQ(PageManager::IsExclusive(), 1);
  PageManager::Dispatch(PAGE_REFRESH);
  // Only the exclusive page drew: its name on the left, the right side untouched.
  EXPECT_EQ(ComposedRow(6), "SET 1 ENR-LEG     NAV 2");
  EXPECT_EQ(ComposedRow(0), "INIT POSN   PRESENT POS");
  for (int key : std::initializer_list<int>{KEY_LEFT_OUTER_NEXT, KEY_RIGHT_OUTER_NEXT, KEY_MSG, KEY_DIRECT_TO}) PageManager::Dispatch(key);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_NAV);
  EXPECT_EQ(PageManager::RightKind(), RIGHT_APT);
  PageManager::ReleaseExclusive();
  PageManager::Dispatch(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL);
  PageManager::TakeExclusive(LEFT_SET);
  PageManager::Dispatch(PAGE_INIT);
  EXPECT_EQ(PageManager::IsExclusive(), 0);
}

}  // namespace
