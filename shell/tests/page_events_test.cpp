// The page events the shell sends: recorded by spies put into the page table's
// rows, with the database's load and free recorded beside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_table.h"
#include "shell/shell_links.h"
#include "testing/page_fixture.h"

namespace {

using page_test::Press;

std::vector<std::string> events;  // "NAME event" per page call, "load" and "free" for the database

std::string NameOf(const PageModule* rows, int position) { return rows[position].name; }

template <int Position>
int LeftSpy(int event) {
  events.push_back(NameOf(MODULE_PAGE_TABLE.left, Position) + " " + std::to_string(event));
  return 0;
}

template <int Position>
int RightSpy(int event) {
  events.push_back(NameOf(MODULE_PAGE_TABLE.right, Position) + " " + std::to_string(event));
  return 0;
}

int DirectToSpy(int event, int returnKind) {
  events.push_back("DIR " + std::to_string(event) + " " + std::to_string(returnKind));
  return 0;
}

void LoadSpy(const char*) { events.push_back("load"); }
void FreeSpy() { events.push_back("free"); }

template <int... Positions>
void SpyOnRows(std::integer_sequence<int, Positions...>) {
  ((pageTable.left[Positions].HandleEvent = LeftSpy<Positions>), ...);
  ((pageTable.right[Positions].HandleEvent = RightSpy<Positions>), ...);
}

class PageEvents : public page_test::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    events.clear();
    SpyOnRows(std::make_integer_sequence<int, PAGE_RING_SIZE>{});
    // The direct-to page keeps its row, which calls its handler with 0.
    pageTable.left[IndexOfInt(LEFT_PAGE_ORDER, LEFT_DIRECT_TO, PAGE_RING_SIZE)] =
        MODULE_PAGE_TABLE.left[IndexOfInt(LEFT_PAGE_ORDER, LEFT_DIRECT_TO, PAGE_RING_SIZE)];
    pageTable.directTo = DirectToSpy;
    databaseLinks.loadDatabase = LoadSpy;
    databaseLinks.freeDatabase = FreeSpy;
  }
  using Events = std::vector<std::string>;
};

TEST_F(PageEvents, PowerOnInitialisesThePagesInOrder) {
  Press(KEY_POWER);
  EXPECT_EQ(events, (Events{"NAV -10", "NDB -10", "VOR -10", "INT -10", "SUP -10", "SET -10", "MOD -10",
                            "D/T -10"}));
}

TEST_F(PageEvents, TheLoadTellsFplAndAptOnceTheRecordsExist) {
  PowerOnToOperating();
  ASSERT_GE(events.size(), 3u);
  // After the power-on's own events: the load, FPL and APT, then the tick's refresh.
  Events fromLoad(events.end() - 5, events.end());
  EXPECT_EQ(fromLoad, (Events{"load", "FPL -10", "APT -10", "NAV -9", "APT -9"}));
}

TEST_F(PageEvents, PowerOffFreesTheDatabaseThenResetsThePagesHoldingRecords) {
  PowerOnToOperating();
  events.clear();
  Press(KEY_POWER);
  EXPECT_EQ(events, (Events{"free", "NDB -7", "VOR -7", "APT -7", "INT -7", "SUP -7", "FPL -7", "NAV -7",
                            "DIR -7 0"}));
  EXPECT_EQ(deviceState.load(), DEVICE_OFF);
}

}  // namespace
