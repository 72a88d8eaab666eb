// The page dispatcher in operation: knobs, ENT, CLR, MSG and direct-to sent as
// the navigator thread sends them, and the status line on row 6.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/message_page.h"
#include "shell/page_manager.h"
#include "shell/shell_links.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"
#include "testing/page_fixture.h"

namespace {

using page_test::AttrAt;
using page_test::Press;
using page_test::Row;

// A page row with nothing drawn: SCREEN_COLUMNS spaces.
const std::string BLANK_ROW(SCREEN_COLUMNS, ' ');
// The status row in operation, with the left page name in columns 0-4 and the right page name in
// 18-22. Columns 14-16 stay blank while no MSG or ENT annunciator is lit.
const std::string OPERATING_ROW6 = "NAV   ENR-LEG     APT  ";

// Messages handed to the queue in the navigation update, as leg sequencing does.
std::vector<std::string> pendingMessages;
// Installed as the navigation update, so queued texts reach MessageQueue only inside an operating
// tick. Clearing the list keeps later ticks from pushing the same messages again.
void PushPendingMessages() {
  for (const std::string& text : pendingMessages) MessageQueue::Push(text.c_str());
  pendingMessages.clear();
}

class PageDispatchScenario : public page_test::PageFixture {
 protected:
  // The list is emptied and the hook installed before PowerOnToOperating, so the ticks run during
  // start-up already call PushPendingMessages and push nothing.
  void SetUp() override {
    PageFixture::SetUp();
    page_test::PlaceholderWaypointRows();   // the dispatcher's own routing, not the pages' rows
    page_test::PlaceholderNavRows();
    pendingMessages.clear();
    shellToEngine.updateNavigation = PushPendingMessages;
    PowerOnToOperating();
  }
  // CLR is only the carrier here: whatever it does to the pages, its tick runs the navigation
  // update that pushes the texts.
  static void Queue(const std::vector<std::string>& texts) {
    pendingMessages = texts;
    Press(KEY_CLR);  // its tick runs the navigation update
  }
  // Left page name, columns 0-4 of the status row.
  static std::string LeftName() { return Row(6).substr(0, 5); }
  // Right page name, columns 18-22 of the status row.
  static std::string RightName() { return Row(6).substr(18, 5); }
};

TEST_F(PageDispatchScenario, OperationStartsOnNavAndAptWithEmptyPages) {
  EXPECT_EQ(Row(6), OPERATING_ROW6);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(Row(row), BLANK_ROW) << row;
  EXPECT_EQ(page_test::Looks(6), "......ssssssss.........");
  EXPECT_EQ(PageManager::LeftKind(), LEFT_NAV);
  EXPECT_EQ(PageManager::RightKind(), RIGHT_APT);
  EXPECT_EQ(screenLayout.load(), LAYOUT_TWO_PAGES);
}

// The left ring steps NAV, CAL, SET, OTH, MOD, FPL and back to NAV. Inner-knob keys leave the page
// where it is, and the right page stays APT throughout.
TEST_F(PageDispatchScenario, LeftOuterKnobCyclesSixPagesBothWays) {
  struct Step {
    int key;
    const char* name;
    int kind;
  };
  const Step steps[] = {
      {KEY_LEFT_OUTER_NEXT, "CAL 4", LEFT_CAL}, {KEY_LEFT_OUTER_NEXT, "SET 1", LEFT_SET},
      {KEY_LEFT_OUTER_NEXT, "OTH  ", LEFT_OTH}, {KEY_LEFT_OUTER_NEXT, "MOD 1", LEFT_MOD},
      {KEY_LEFT_OUTER_NEXT, "FPL 0", LEFT_FPL}, {KEY_LEFT_OUTER_NEXT, "NAV  ", LEFT_NAV},
      {KEY_LEFT_OUTER_PREV, "FPL 0", LEFT_FPL}, {KEY_LEFT_OUTER_PREV, "MOD 1", LEFT_MOD},
      {KEY_LEFT_OUTER_PREV, "OTH  ", LEFT_OTH}, {KEY_LEFT_INNER_NEXT, "OTH  ", LEFT_OTH},
      {KEY_LEFT_INNER_PREV, "OTH  ", LEFT_OTH}, {KEY_LEFT_OUTER_NEXT, "MOD 1", LEFT_MOD},
  };
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(LeftName(), step.name) << "key " << step.key;
    EXPECT_EQ(PageManager::LeftKind(), step.kind);
    EXPECT_EQ(RightName(), "APT  ");
  }
}

// From APT the right ring runs VOR, NDB, INT, SUP, ACT, D/T, NAV and back to APT. Stepping back
// from APT then retraces five pages to INT. Inner, CRSR and pull keys leave INT shown.
TEST_F(PageDispatchScenario, RightOuterKnobCyclesAllEightBothWays) {
  const char* next[] = {"VOR  ", "NDB  ", "INT  ", "SUP  ", "ACT  ", "D/T 1", "NAV  ", "APT  "};
  for (const char* name : next) {
    Press(KEY_RIGHT_OUTER_NEXT);
    EXPECT_EQ(RightName(), name);
    EXPECT_EQ(LeftName(), "NAV  ");
  }
  const char* prev[] = {"NAV  ", "D/T 1", "ACT  ", "SUP  ", "INT  "};
  for (const char* name : prev) {
    Press(KEY_RIGHT_OUTER_PREV);
    EXPECT_EQ(RightName(), name);
  }
  for (int key : std::initializer_list<int>{KEY_RIGHT_INNER_NEXT, KEY_RIGHT_INNER_PREV, KEY_RIGHT_CRSR, KEY_RIGHT_PULL}) {
    Press(key);
    EXPECT_EQ(RightName(), "INT  ") << key;
  }
}

TEST_F(PageDispatchScenario, EntAndClrTakenByNoPageChangeNothing) {
  Press(KEY_LEFT_OUTER_NEXT);
  Press(KEY_RIGHT_OUTER_NEXT);
  for (int key : std::initializer_list<int>{KEY_ENT, KEY_CLR}) {
    Press(key);
    EXPECT_EQ(LeftName(), "CAL 4");
    EXPECT_EQ(RightName(), "VOR  ");
  }
}

// 1 - before flips the stored 0 or 1. Two POWER presses turn the device off and on again.
TEST_F(PageDispatchScenario, RightKnobPullTogglesAndSurvivesAPowerCycle) {
  int before = PageManager::IsRightKnobPulled();
  Press(KEY_RIGHT_PULL);
  EXPECT_EQ(PageManager::IsRightKnobPulled(), 1 - before);
  Press(KEY_POWER);
  Press(KEY_POWER);
  EXPECT_EQ(PageManager::IsRightKnobPulled(), 1 - before);
  Press(KEY_RIGHT_PULL);  // in the start-up state the key reaches no page
  EXPECT_EQ(PageManager::IsRightKnobPulled(), 1 - before);
}

// Three texts make MSG appear flashing and inverse in columns 14-16. Each MSG press shows one
// message on row 0, newest first, cut to 23 columns. While the page is open, row 6 loses both page
// names and the annunciator. The fourth press closes it and gives back NAV on the left and VOR on
// the right.
TEST_F(PageDispatchScenario, MessagesShowNewestFirstThenThePageCloses) {
  Queue({"FIRST", "SECOND", "A MESSAGE LONGER THAN THE SCREEN IS WIDE"});
  EXPECT_EQ(Row(6), "NAV   ENR-LEG MSG APT  ");
  EXPECT_EQ(AttrAt(6, 14), ATTR_FLASH | ATTR_INVERSE);
  Press(KEY_RIGHT_OUTER_NEXT);  // the right page is VOR when the message page opens
  struct Step {
    const char* row0;
    const char* row6;
    int leftKind;
  };
  const Step steps[] = {
      {"A MESSAGE LONGER THAN T", "      ENR-LEG          ", LEFT_MSG},
      {"SECOND                 ", "      ENR-LEG          ", LEFT_MSG},
      {"FIRST                  ", "      ENR-LEG          ", LEFT_MSG},
      {"                       ", "NAV   ENR-LEG     VOR  ", LEFT_NAV},
  };
  for (const Step& step : steps) {
    Press(KEY_MSG);
    EXPECT_EQ(Row(0), step.row0);
    EXPECT_EQ(Row(6), step.row6);
    EXPECT_EQ(PageManager::LeftKind(), step.leftKind);
    for (int row = 1; row < 6; ++row) EXPECT_EQ(Row(row), BLANK_ROW) << row;
  }
  // Closing the message page restores the two-page layout.
  EXPECT_EQ(screenLayout.load(), LAYOUT_TWO_PAGES);
}

// With nothing queued, MSG still opens a full-width page, and the next MSG restores the status row
// unchanged.
TEST_F(PageDispatchScenario, EmptyMessagePageOpensBlankAndClosesOnTheNextMsg) {
  Press(KEY_MSG);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_MSG);
  EXPECT_EQ(screenLayout.load(), LAYOUT_FULL_WIDTH);
  for (int row = 0; row < 6; ++row) EXPECT_EQ(Row(row), BLANK_ROW) << row;
  Press(KEY_MSG);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_NAV);
  EXPECT_EQ(Row(6), OPERATING_ROW6);
}

// ENT returns the left side to CAL, the page shown before MSG. It shows APT on the right even
// though NAV was there, and sets nearestAirportRequest to 1.
TEST_F(PageDispatchScenario, EntOnTheMessagePageClosesItAndAsksForTheNearestAirport) {
  Press(KEY_LEFT_OUTER_NEXT);   // CAL
  Press(KEY_RIGHT_OUTER_PREV);  // NAV
  Press(KEY_MSG);
  Press(KEY_ENT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL);
  EXPECT_EQ(PageManager::RightKind(), RIGHT_APT);
  EXPECT_EQ(pageManager.nearestAirportRequest, 1);
  EXPECT_EQ(Row(6), "CAL 4 ENR-LEG     APT  ");
}

// The queued text survives the off and on, but row 6 shows no MSG once operation resumes. The CLR,
// clock and ENT steps carry the device from start-up into DEVICE_OPERATING, which the ASSERT
// checks before anything else.
TEST_F(PageDispatchScenario, MessagesSurviveAPowerCycleWithTheAnnunciatorCleared) {
  Queue({"KEPT"});
  EXPECT_EQ(Row(6).substr(14, 3), "MSG");
  Press(KEY_POWER);
  Press(KEY_POWER);
  Press(KEY_CLR);
  page_test::SetClockMs(20000);
  Press(KEY_CLR);
  Press(KEY_ENT);
  ASSERT_EQ(deviceState.load(), DEVICE_OPERATING);
  EXPECT_EQ(Row(6), OPERATING_ROW6);
  Press(KEY_MSG);
  EXPECT_EQ(Row(0), "KEPT                   ");
}

// Queued at 10000 ms, the annunciator is lit at 39999 and dark at 40000, exactly 30000 ms later.
// Each CLR gives the tick that redraws row 6.
TEST_F(PageDispatchScenario, MsgAnnunciatorGoesOutAfterThirtySeconds) {
  page_test::SetClockMs(10000);
  Queue({"LIT"});
  struct Step {
    uint32_t clockMs;
    const char* annunciator;
  };
  const Step steps[] = {{39999, "MSG"}, {40000, "   "}};
  for (const Step& step : steps) {
    page_test::SetClockMs(step.clockMs);
    Press(KEY_CLR);
    EXPECT_EQ(Row(6).substr(14, 3), step.annunciator) << step.clockMs;
  }
}

// MSG then DIRECT TO replaces the message page with the direct-to page.
TEST_F(PageDispatchScenario, DirectToFromTheMessagePageClosesItFirst) {
  Press(KEY_MSG);
  Press(KEY_DIRECT_TO);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_DIRECT_TO);
  EXPECT_EQ(Row(0).substr(0, 11), "DIRECT TO: ");
  // Told the restored page as the one to return to: CLR without a candidate goes back there.
  Press(KEY_CLR);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_NAV);
}

}  // namespace
