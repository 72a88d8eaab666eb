// CAL 4 through the navigator's key road: the cursor and its ring, digits
// stepped by the inner knob, and the angle of each entry.
#include "pages/cal_page.h"

#include <gtest/gtest.h>

#include "shell/key_codes.h"
#include "shell/message_page.h"
#include "shell/page_manager.h"
#include "shell/text_screen.h"
#include "testing/page_fixture.h"

namespace {

using namespace page_test::left_keys;
using page_test::LOOK;
using page_test::Looks;
using page_test::Press;
using page_test::Row;
using page_test::Step;

constexpr int HALF = 11;             // the left page's cells

class CalPageTest : public page_test::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    calPage = CalPageState{};
    PowerOnToOperating();
    Press(KEY_LEFT_OUTER_NEXT);   // NAV to CAL
    ASSERT_EQ(PageManager::LeftKind(), LEFT_CAL);
  }
  void TearDown() override {
    calPage = CalPageState{};
    PageFixture::TearDown();
  }
};

TEST_F(CalPageTest, FirstLookWithoutCursor) {
  EXPECT_EQ(Row(0).substr(0, 11), " VNV ANGLE ");
  EXPECT_EQ(Row(1).substr(0, 11), "           ");
  EXPECT_EQ(Row(2).substr(0, 11), "GS:   160KT");
  EXPECT_EQ(Row(3).substr(0, 11), "FPM:   0800");
  EXPECT_EQ(Row(4).substr(0, 11), "ANGLE: 2.8\xB0");
  EXPECT_EQ(Row(5).substr(0, 11), "           ");
  EXPECT_EQ(Row(6).substr(0, 5), "CAL 4");
  EXPECT_EQ(Looks(2).substr(0, 11), "...........");
  // Without the cursor the inner knob is not the page's and the outer knob turns the group.
  Press(UP);
  EXPECT_EQ(Row(2).substr(0, 11), "GS:   160KT");
  Press(NEXT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_SET);
}

TEST_F(CalPageTest, CursorRingAndLabel) {
  Press(CRSR);
  EXPECT_EQ(Row(6).substr(0, 5), " CRSR");
  EXPECT_EQ(Looks(6).substr(0, 5), ".IIII");
  page_test::RunSteps(Press, {
      {LOOK, 2, 0, nullptr, "......I...."},
      {NEXT, 2, 0, nullptr, ".......I..."},
      {NEXT, 2, 0, nullptr, "........I.."},
      {NEXT, 3, 0, nullptr, ".......I..."},
      {NEXT, 3, 0, nullptr, "........I.."},
      {NEXT, 3, 0, nullptr, ".........I."},
      {NEXT, 3, 0, nullptr, "..........I"},
      {NEXT, 2, 0, nullptr, "......I...."},   // from the last digit back to the first
      {PREV, 3, 0, nullptr, "..........I"},   // and backwards
      {PREV, 3, 0, nullptr, ".........I."},
      {CRSR, 3, 0, nullptr, "..........."},
  }, HALF);
  EXPECT_EQ(Row(6).substr(0, 5), "CAL 4");
  EXPECT_EQ(Looks(6).substr(0, 5), ".....");
  // The cursor comes back on the first digit; the outer knob is the page's meanwhile.
  Press(CRSR);
  Press(NEXT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL);
  EXPECT_EQ(Looks(2).substr(0, 11), ".......I...");
}

// The angles of the table, each reached by knob steps from the one before.
TEST_F(CalPageTest, AnglesReachedByKnobSteps) {
  page_test::RunSteps(Press, {
      {CRSR, 4, 0, "ANGLE: 2.8\xB0", nullptr},                  // 160 KT, 0800 FPM
      {DOWN, 2, 0, "GS:   060KT", nullptr},                      // 1 down to 0
      {NEXT, 2, 0, nullptr, nullptr},
      {UP, 0, 0, nullptr, nullptr}, {UP, 0, 0, nullptr, nullptr},
      {UP, 0, 0, nullptr, nullptr}, {UP, 2, 0, "GS:   000KT", nullptr},   // 6 up past 9 to 0
      {LOOK, 4, 0, "ANGLE:90.0\xB0", nullptr},                     // 000, 0800
      {DOWN, 0, 0, nullptr, nullptr}, {DOWN, 0, 0, nullptr, nullptr},
      {DOWN, 0, 0, nullptr, nullptr}, {DOWN, 2, 0, "GS:   060KT", nullptr},
      {PREV, 0, 0, nullptr, nullptr},
      {UP, 2, 0, "GS:   160KT", nullptr},
      {NEXT, 0, 0, nullptr, nullptr}, {NEXT, 0, 0, nullptr, nullptr},
      {NEXT, 0, 0, nullptr, nullptr}, {NEXT, 3, 0, nullptr, "........I.."},
      {UP, 0, 0, nullptr, nullptr}, {UP, 3, 0, "FPM:   0000", nullptr},
      {LOOK, 4, 0, "ANGLE: 0.0\xB0", nullptr},                     // 160, 0000
      {PREV, 0, 0, nullptr, nullptr}, {DOWN, 3, 0, "FPM:   9000", nullptr},
      {NEXT, 0, 0, nullptr, nullptr}, {DOWN, 0, 0, nullptr, nullptr},
      {NEXT, 0, 0, nullptr, nullptr}, {DOWN, 0, 0, nullptr, nullptr},
      {NEXT, 0, 0, nullptr, nullptr}, {DOWN, 3, 0, "FPM:   9999", nullptr},
      {NEXT, 0, 0, nullptr, nullptr}, {NEXT, 0, 0, nullptr, nullptr},
      {DOWN, 0, 0, nullptr, nullptr}, {DOWN, 0, 0, nullptr, nullptr},
      {DOWN, 0, 0, nullptr, nullptr}, {DOWN, 2, 0, "GS:   120KT", nullptr},
      {LOOK, 4, 0, "ANGLE:39.4\xB0", nullptr},                     // 120, 9999
      {PREV, 0, 0, nullptr, nullptr}, {DOWN, 2, 0, "GS:   020KT", nullptr},
      {NEXT, 0, 0, nullptr, nullptr},
      {UP, 0, 0, nullptr, nullptr}, {UP, 0, 0, nullptr, nullptr}, {UP, 0, 0, nullptr, nullptr},
      {UP, 0, 0, nullptr, nullptr}, {UP, 0, 0, nullptr, nullptr}, {UP, 0, 0, nullptr, nullptr},
      {UP, 2, 0, "GS:   090KT", nullptr},
      {NEXT, 0, 0, nullptr, nullptr}, {NEXT, 0, 0, nullptr, nullptr}, {UP, 0, 0, nullptr, nullptr},
      {NEXT, 0, 0, nullptr, nullptr}, {DOWN, 0, 0, nullptr, nullptr},
      {DOWN, 0, 0, nullptr, nullptr}, {DOWN, 0, 0, nullptr, nullptr}, {DOWN, 0, 0, nullptr, nullptr},
      {NEXT, 0, 0, nullptr, nullptr}, {UP, 0, 0, nullptr, nullptr},
      {NEXT, 0, 0, nullptr, nullptr}, {UP, 3, 0, "FPM:   0500", nullptr},
      {LOOK, 4, 0, "ANGLE: 3.1\xB0", nullptr},                     // 090, 0500
  }, HALF);
  EXPECT_EQ(calPage.calGroundSpeedKt, 90);
  EXPECT_EQ(calPage.calVerticalSpeedFpm, 500);
}

TEST_F(CalPageTest, FirstDigitDownTwiceGives960) {
  page_test::RunSteps(Press, {
      {CRSR, 0, 0, nullptr, nullptr},
      {DOWN, 2, 0, "GS:   060KT", nullptr},
      {DOWN, 2, 0, "GS:   960KT", nullptr},
      {LOOK, 4, 0, "ANGLE: 0.4\xB0", nullptr},
  }, HALF);
}

// The inner knob that closes the message page steps the entry as stored, and
// so does any step while the composing screen holds other text.
TEST_F(CalPageTest, StepAfterTheMessagePageKeepsTheEntry) {
  Press(CRSR);
  MessageQueue::Push("DATA BASE 123 456 7890");
  Press(KEY_MSG);
  ASSERT_EQ(PageManager::LeftKind(), LEFT_MSG);
  Press(UP);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL);
  EXPECT_EQ(calPage.calGroundSpeedKt, 260);
  EXPECT_EQ(calPage.calVerticalSpeedFpm, 800);
  EXPECT_EQ(Row(2).substr(0, 11), "GS:   260KT");
  EXPECT_EQ(Row(3).substr(0, 11), "FPM:   0800");
  // Whatever else stands in the composing rows, the stored digits are stepped.
  TextScreen::Print(2, 0, ATTR_NONE, "%-11s", "GS:   9X9KT");
  TextScreen::Print(3, 0, ATTR_NONE, "%-11s", "FPM:   ----");
  Press(UP);
  EXPECT_EQ(calPage.calGroundSpeedKt, 360);
  EXPECT_EQ(calPage.calVerticalSpeedFpm, 800);
  EXPECT_EQ(Row(2).substr(0, 11), "GS:   360KT");
}

// A right page that puts up a temporary text (no VORs) beside CAL 4 shows at once.
TEST_F(CalPageTest, ShownBesideATemporaryText) {
  Press(KEY_RIGHT_OUTER_NEXT);
  EXPECT_EQ(Row(6).substr(18), "VOR  ");
  EXPECT_NE(Row(6).find("NO VOR WPTS"), std::string::npos) << Row(6);
  Press(CRSR);
  Press(UP);
  EXPECT_EQ(Row(2).substr(0, 11), "GS:   260KT");
}

TEST_F(CalPageTest, EntriesSurviveAPowerCycle) {
  Press(CRSR);
  Press(DOWN);
  Press(KEY_POWER);
  PowerOnToOperating();
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(Row(2).substr(0, 11), "GS:   060KT");
  EXPECT_EQ(Row(6).substr(0, 5), " CRSR");
}

}  // namespace
