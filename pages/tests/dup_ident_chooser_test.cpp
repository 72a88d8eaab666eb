// The duplicate-identifier chooser in operation: its lines nearest first
// with type and area, the selection moved with wrap, the answer to the page
// that opened it, the screen under it given back, its hold on every event,
// its own copy of the candidates and the 99 lines it has room for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/ident_lookup.h"
#include "pages/tests/plan_page_fixture.h"
#include "shell/key_codes.h"
#include "shell/page_manager.h"
#include "shell/page_table.h"

namespace plan_test {
namespace {

using page_test::Row;

// What the page that opened the chooser was told, and the screen it then saw.
struct Answered {
  int calls = 0;
  int choice = 99;
  std::string screen;
};
Answered answered;

int RecordAnswer(int event) {
  if (event != PAGE_CHOICE_MADE) return 0;
  ++answered.calls;
  answered.choice = duplicateIdentList.choice;
  answered.screen = ScreenWithLooks();
  return 0;
}

// "ABC" three times around the aircraft at 47N 122W: the VOR about 12 km
// north, the NDB 40 km, the intersection 90 km; two airports and a user
// waypoint of one identifier with a long area text and an empty region.
PageDatabase ChooserDatabase() {
  PageDatabase db;
  db.ndbs = {Ndb("ABC", 47.36, -122.0, 350000)};
  CopyText(db.ndbs[0].region, sizeof db.ndbs[0].region, "K1");
  db.vors = {Vor("ABC", 47.108, -122.0, 117300000)};
  CopyText(db.vors[0].region, sizeof db.vors[0].region, "K7");
  db.airports = {Airport("KDUP", 47.05, -122.0), Airport("KDUP", 48.5, -122.0)};
  CopyText(db.airports[0].area, sizeof db.airports[0].area, "KDUPLICATE");
  CopyText(db.airports[1].area, sizeof db.airports[1].area, "KD");
  db.intersections = {Fix("ABC", 47.81, -122.0)};
  CopyText(db.intersections[0].region, sizeof db.intersections[0].region, "K3");
  db.users[0] = Fix("KDUP", 47.2, -122.0, WPT_SUP);
  return db;
}

class Chooser : public PlanPageTest {
 protected:
  void SetUp() override {
    PlanPageTest::SetUp();
    answered = Answered{};
    pageTable.left[IndexOfInt(LEFT_PAGE_ORDER, LEFT_FPL, PAGE_RING_SIZE)].HandleEvent = RecordAnswer;
  }
  // The ids of an identifier as the look-up gives them, in its order.
  static std::vector<DatabaseId> IdsOf(const char* ident) {
    int count = 0;
    const DatabaseId* ids = LookupIdentCompleting(ident, &count);
    return ids ? std::vector<DatabaseId>(ids, ids + count) : std::vector<DatabaseId>{};
  }
  static void OpenFor(const std::vector<DatabaseId>& ids) {
    SetDuplicateCandidates(static_cast<int>(ids.size()), ids.data());
    DupIdentChooser::Open(LEFT_FPL);
  }
};

TEST_F(Chooser, LinesNearestFirstWithTypeAreaAndTheCountInTheTitle) {
  PageDatabase db = ChooserDatabase();
  StartWith(db);
  OpenFor(IdsOf("ABC"));
  ASSERT_EQ(pageManager.chooserOpen, 1);
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{" ABC      3", "  TYPE AREA", " 1 VOR  K7?", " 2 NDB  K1?",
                                                  " 3 INT  K3?", "           "}));
  EXPECT_EQ(LeftLooks(2), "XXXXXXXXXXX");
  EXPECT_EQ(LeftLooks(3), "...........");
  EXPECT_EQ(LeftName(), " CRSR");
  EXPECT_EQ(page_test::Looks(6).substr(0, 5), ".IIII");
  // An airport's area text, cut to the line's eleven cells; a user waypoint has no region.
  Press(KEY_CLR);
  OpenFor(IdsOf("KDUP"));
  EXPECT_EQ(LeftRows(), (std::vector<std::string>{" KDUP     3", "  TYPE AREA", " 1 APT  KDU", " 2 SUP  ?  ",
                                                  " 3 APT  KD?", "           "}));
}

// One row per key: the selected line (inverse flashing) and the rows around it.
TEST_F(Chooser, TheLeftOuterKnobMovesTheSelectionWithWrap) {
  PageDatabase db = ChooserDatabase();
  for (int i = 0; i < 4; ++i) {   // six intersections "SIX" one after the other northward
    db.intersections.push_back(Fix("SIX", 47.0 + 0.1 * (i + 1), -122.0));
  }
  db.intersections.push_back(Fix("SIX", 47.5, -122.0));
  db.intersections.push_back(Fix("SIX", 47.6, -122.0));
  db.intersections.push_back(Fix("TWO", 47.1, -122.0));
  db.intersections.push_back(Fix("TWO", 47.2, -122.0));
  StartWith(db);
  struct Case {
    int key;
    int index;      // selected line, 0-based
    int row;        // its screen row
    const char* rows;   // rows 2-5 of the left half, one character a row: line numbers, '-' none
  };
  // Two lines: NEXT twice wraps to line 1 on row 2; PREV from line 1 wraps to line 2 on row 3.
  OpenFor(IdsOf("TWO"));
  const Case two[] = {
      {KEY_LEFT_OUTER_NEXT, 1, 3, "12--"},
      {KEY_LEFT_OUTER_NEXT, 0, 2, "12--"},
      {KEY_LEFT_OUTER_PREV, 1, 3, "12--"},
  };
  // Six lines: NEXT five times reaches line 6 on row 5 with lines 3-5 above; then wraps.
  const Case six[] = {
      {KEY_LEFT_OUTER_NEXT, 1, 3, "1234"}, {KEY_LEFT_OUTER_NEXT, 2, 4, "1234"},
      {KEY_LEFT_OUTER_NEXT, 3, 5, "1234"}, {KEY_LEFT_OUTER_NEXT, 4, 5, "2345"},
      {KEY_LEFT_OUTER_NEXT, 5, 5, "3456"}, {KEY_LEFT_OUTER_NEXT, 0, 2, "1234"},
      {KEY_LEFT_OUTER_PREV, 5, 5, "3456"}, {KEY_LEFT_OUTER_PREV, 4, 4, "3456"},
      {KEY_LEFT_OUTER_PREV, 3, 3, "3456"}, {KEY_LEFT_OUTER_PREV, 2, 2, "3456"},
      {KEY_LEFT_OUTER_PREV, 1, 2, "2345"},
  };
  auto run = [](const Case* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const Case& c = cases[i];
      Press(c.key);
      EXPECT_EQ(duplicateIdentList.selectedIndex, c.index) << "step " << i;
      EXPECT_EQ(duplicateIdentList.selectedRow, c.row) << "step " << i;
      for (int r = 0; r < 4; ++r) {
        const std::string line = Left(2 + r);
        const char want = c.rows[r];
        if (want == '-') EXPECT_EQ(line, "           ") << "step " << i << " row " << 2 + r;
        else EXPECT_EQ(line[1], want) << "step " << i << " row " << 2 + r;
        EXPECT_EQ(LeftLooks(2 + r), 2 + r == c.row ? "XXXXXXXXXXX" : "...........") << "step " << i << " row " << 2 + r;
      }
    }
  };
  run(two, sizeof two / sizeof two[0]);
  Press(KEY_CLR);
  OpenFor(IdsOf("SIX"));
  run(six, sizeof six / sizeof six[0]);
}

TEST_F(Chooser, ClrGivesTheScreenBackAndAnswersNoneEntTheSelectedLine) {
  PageDatabase db = ChooserDatabase();
  StartWith(db);
  Press(KEY_CLR);
  const std::string before = ScreenWithLooks();
  OpenFor(IdsOf("ABC"));
  ASSERT_NE(ScreenWithLooks(), before);
  // Nothing else runs meanwhile: no refresh, no right knob, no message page.
  page_test::SetClockMs(60000);
  const std::string open = ScreenWithLooks();
  for (int key : {KEY_RIGHT_OUTER_NEXT, KEY_RIGHT_INNER_NEXT, KEY_MSG, KEY_DIRECT_TO, KEY_LEFT_INNER_NEXT})
    Press(key);
  EXPECT_EQ(ScreenWithLooks(), open);
  EXPECT_EQ(PageManager::RightKind(), RIGHT_APT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_NAV);
  Press(KEY_CLR);
  EXPECT_EQ(answered.calls, 1);
  EXPECT_EQ(answered.choice, CHOOSER_NO_CHOICE);
  EXPECT_EQ(answered.screen, before);   // given back before the page hears of it
  EXPECT_EQ(pageManager.chooserOpen, 0);
  DatabaseId id = 0;
  EXPECT_FALSE(DupIdentChooser::ChosenId(&id));

  OpenFor(IdsOf("ABC"));
  Press(KEY_LEFT_OUTER_NEXT);
  Press(KEY_ENT);
  EXPECT_EQ(answered.calls, 2);
  EXPECT_EQ(answered.choice, 1);
  ASSERT_TRUE(DupIdentChooser::ChosenId(&id));
  EXPECT_EQ(id, 0);   // the NDB, the first record of all: 40 km, the second line
  EXPECT_EQ(pageManager.chooserOpen, 0);
}

// The look-up's list is its own storage, rewritten by the next look-up: the
// chooser sorts and answers from its copy and leaves the caller's list alone.
TEST_F(Chooser, WorksOnItsOwnCopyOfTheCandidates) {
  PageDatabase db = ChooserDatabase();
  StartWith(db);
  int count = 0;
  const DatabaseId* lookedUp = LookupIdentCompleting("ABC", &count);
  ASSERT_EQ(count, 3);
  const std::vector<DatabaseId> order(lookedUp, lookedUp + count);
  SetDuplicateCandidates(count, lookedUp);
  EXPECT_EQ(std::vector<DatabaseId>(lookedUp, lookedUp + count), order);
  DupIdentChooser::Open(LEFT_FPL);
  LookupIdentCompleting("KDUP", &count);   // the look-up's list now holds other ids
  Press(KEY_LEFT_OUTER_NEXT);
  Press(KEY_LEFT_OUTER_NEXT);
  Press(KEY_ENT);
  DatabaseId id = -1;
  ASSERT_TRUE(DupIdentChooser::ChosenId(&id));
  EXPECT_EQ(RecordOfId(id), &navDatabase.intersections[0].head);
}

// 120 intersections "ABC": the 99 nearest are listed and the choice stays among
// them; no candidate at all closes at once with no choice.
TEST_F(Chooser, NinetyNineLinesAtMostAndNoneClosesAtOnce) {
  PageDatabase db;
  for (int i = 1; i <= 120; ++i) db.intersections.push_back(Fix("ABC", 47.0 + 0.01 * (121 - i), -122.0));
  for (auto& fix : db.intersections) CopyText(fix.region, sizeof fix.region, "K3");
  StartWith(db);
  const std::vector<DatabaseId> ids = IdsOf("ABC");
  ASSERT_EQ(ids.size(), 120u);
  OpenFor(ids);
  EXPECT_EQ(duplicateIdentList.count, CHOOSER_ENTRY_ROOM);
  EXPECT_EQ(Left(0), " ABC     99");
  // The farthest 21 (array positions 0-20, lat 48.20 down to 48.00) are not among them.
  for (int i = 0; i < CHOOSER_ENTRY_ROOM; ++i) {
    int local = -1;
    ASSERT_TRUE(IntIndexOf(duplicateIdentList.candidates[i], &local));
    EXPECT_EQ(local, 119 - i) << "line " << i + 1;
  }
  Press(KEY_LEFT_OUTER_PREV);
  EXPECT_EQ(Left(5), "99 INT  K3?");
  EXPECT_EQ(Left(2), "96 INT  K3?");
  Press(KEY_ENT);
  EXPECT_EQ(answered.choice, 98);
  DatabaseId id = -1;
  ASSERT_TRUE(DupIdentChooser::ChosenId(&id));
  EXPECT_EQ(RecordOfId(id), &navDatabase.intersections[21].head);

  const std::string before = ScreenWithLooks();
  SetDuplicateCandidates(0, nullptr);
  DupIdentChooser::Open(LEFT_FPL);
  EXPECT_EQ(pageManager.chooserOpen, 0);
  EXPECT_EQ(answered.calls, 2);
  EXPECT_EQ(answered.choice, CHOOSER_NO_CHOICE);
  EXPECT_EQ(ScreenWithLooks(), before);
}

}  // namespace
}  // namespace plan_test
