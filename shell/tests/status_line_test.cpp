// Row 6's status line: state changes and what each op draws.
#include <gtest/gtest.h>

#include <string>

#include "shell/device_state.h"
#include "shell/page_manager.h"
#include "shell/shell_links.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"
#include "shell/tick_clock.h"
#include "testing/page_fixture.h"

namespace {

// The test's clock, handed to SetTickSource, so the tests set time directly.
uint32_t nowMs = 0;
uint32_t TestClock() { return nowMs; }
// These stubs replace the shell's links. ObsCourse's 7 shows up as "ENR:007" on the status row.
int fullScreenMap = 0;
int FullScreenMap() { return fullScreenMap; }
int obsMode = 0;
int legActive = 0;
int IsObsMode() { return obsMode; }
int LegActive() { return legActive; }
int ObsCourse() { return 7; }

std::string Row6() { return page_test::ComposedRow(STATUS_ROW); }

class StatusLineTest : public ::testing::Test {
 protected:
  // Saves the real links before replacing them so TearDown can put them back. The device is set to
  // operating so commands draw, and the status line starts at 1000 ms.
  void SetUp() override {
    TextScreen::CreateDisplayLock();
    TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
    savedPages = shellToPages;
    savedEngine = shellToEngine;
    shellToPages.navFullScreenMap = FullScreenMap;
    shellToEngine.isObsMode = IsObsMode;
    shellToEngine.legActive = LegActive;
    shellToEngine.obsCourseRounded = ObsCourse;
    fullScreenMap = obsMode = legActive = 0;
    nowMs = 1000;
    SetTickSource(TestClock);
    deviceState = DEVICE_OPERATING;
    StatusLine::Command(STATUS_INIT, nullptr);
  }
  void TearDown() override {
    SetTickSource(nullptr);
    shellToPages = savedPages;
    shellToEngine = savedEngine;
    deviceState = DEVICE_OFF;
    TextScreen::DeleteDisplayLock();
  }
  ShellToPages savedPages;
  ShellToEngine savedEngine;
};

// Text shown at 1000 ms stays on through 5999 ms (4999 ms elapsed) and goes off at 6000 ms (5000
// ms). The row is blanked before each tick so any redraw can be seen, and once the text expires
// the standing MSG prompt comes back.
TEST_F(StatusLineTest, TemporaryTextHoldsTheRowForFiveSeconds) {
  StatusLine::Command(STATUS_MSG_ON, nullptr);
  StatusLine::Command(STATUS_SHOW_TEXT, " FPL  FULL AND MORE");
  EXPECT_STREQ(statusLine.text, " FPL  FULL AND ");  // cut to 15
  EXPECT_EQ(Row6().substr(6, 15), " FPL  FULL AND ");
  EXPECT_EQ(TextScreen::GetAttr(STATUS_ROW, 6), ATTR_INVERSE);
  struct Step {
    uint32_t clockMs;
    int textOn;
  };
  for (const Step& step : {Step{5999, 1}, Step{6000, 0}}) {
    nowMs = step.clockMs;
    TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "%-23s", " ");
    StatusLine::Command(STATUS_TICK, nullptr);
    EXPECT_EQ(statusLine.textOn, step.textOn) << step.clockMs;
  }
  EXPECT_EQ(Row6(), "      ENR-LEG MSG      ");
}

// State carries from one case to the next. After both ENT prompts are off, OBS mode shows the mode
// field: "---" with no active leg and the rounded course, 007, once a leg is active.
TEST_F(StatusLineTest, EntPromptsAndModeField) {
  struct Case {
    int op;
    int obs, leg;
    const char* row6;
  };
  const Case cases[] = {
      {STATUS_ENT_ON, 0, 0, "      ENR-LEG ENT      "},
      {STATUS_ENT2_ON, 0, 0, "      ENR-LEG ENT      "},
      {STATUS_ENT_OFF, 0, 0, "      ENR-LEG ENT      "},  // the form's prompt still asks
      {STATUS_ENT2_OFF, 1, 0, "      ENR:---          "},
      {STATUS_TICK, 1, 1, "      ENR:007          "},
  };
  for (const Case& c : cases) {
    obsMode = c.obs;
    legActive = c.leg;
    StatusLine::Command(c.op, nullptr);
    EXPECT_EQ(Row6(), c.row6) << "op " << c.op;
  }
  EXPECT_EQ(TextScreen::GetAttr(STATUS_ROW, 6), ATTR_SMALL_RIGHT);
}

// With the full-screen map on, MSG goes to row 5 columns 8 to 10, flashing and inverse, and row 6
// keeps the map's line.
TEST_F(StatusLineTest, FullScreenMapPutsMsgOnRowFive) {
  fullScreenMap = 1;
  TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "%s", "MAP   LINE   KEPT  NAV");
  StatusLine::Command(STATUS_MSG_ON, nullptr);
  char text[4];
  EXPECT_STREQ(TextScreen::ReadText(5, 8, 10, text), "MSG");
  EXPECT_EQ(TextScreen::GetAttr(5, 8), ATTR_FLASH | ATTR_INVERSE);
  EXPECT_EQ(Row6(), "MAP   LINE   KEPT  NAV ");
}

// Outside DEVICE_OPERATING the flags still change, but nothing on the row is redrawn.
TEST_F(StatusLineTest, OutsideOperationOnlyTheStateChanges) {
  deviceState = DEVICE_SELF_TEST;
  TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "%s", "      ENR-LEG     CRSR ");
  StatusLine::Command(STATUS_MSG_ON, nullptr);
  StatusLine::Command(STATUS_SHOW_TEXT, "DUP");
  EXPECT_EQ(statusLine.msgOn, 1);
  EXPECT_EQ(statusLine.textOn, 1);
  EXPECT_EQ(Row6(), "      ENR-LEG     CRSR ");
}

// The elapsed time uses unsigned subtraction: 0xFFFFFF00 is 256 ms before the wrap, so 4743 means
// 4999 ms have passed (still on) and 4744 means 5000 ms (off).
TEST_F(StatusLineTest, StampsCountAcrossTheTickCountWrap) {
  nowMs = 0xFFFFFF00u;
  StatusLine::Command(STATUS_SHOW_TEXT, "ACTIVE  WPT");
  nowMs = 4743;  // 4999 ms later
  StatusLine::Command(STATUS_TICK, nullptr);
  EXPECT_EQ(statusLine.textOn, 1);
  nowMs = 4744;
  StatusLine::Command(STATUS_TICK, nullptr);
  EXPECT_EQ(statusLine.textOn, 0);
}

}  // namespace
