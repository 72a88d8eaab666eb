// The NAV pages through the dispatcher as tables of steps: the layouts the
// knobs make, the texts of NAV 1 to 4 with and without a leg, the VNV cursor,
// the masks after a layout change, and CLR in the full-screen map.
#include "engine/navigation.h"
#include "pages/nav_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "database/nearest_lists.h"
#include "engine/active_leg.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"
#include "testing/engine_world.h"
#include "engine/vnav.h"
#include "pages/act_dt_pages.h"
#include "pages/mod_pages.h"
#include "pages/moving_map.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/page_manager.h"
#include "shell/shell_links.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"
#include "testing/page_fixture.h"

namespace {

using page_test::Looks;
using page_test::Press;
using page_test::Row;

const std::string DEG = "\xB0";
const std::string DBAR = "\x01";
const std::string TO_GLYPH = "\x03";

// Degrees of arc the kernel measures as nm nautical miles.
double ArcDegOfNm(double nm) { return nm * static_cast<double>(1.852f) / 1.853 / 60.0; }

// The aircraft at (lat, lon) moving along trackDeg at groundSpeedKt, no wind, no variation.
void SetAircraft(double lat, double lon, double trackDeg, double groundSpeedKt) {
  HoldAircraft(lat, lon, groundSpeedKt, trackDeg);
}

class NavPagesTest : public page_test::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    shellToEngine.updateNavigation = UpdateNavigation;
    ClearBothLegs();
    vnav = VnavRecord{};
    movingMap = MovingMapState{};
    nearestLists = NearestLists{};
    SetAircraft(0.0, 0.0, 90.0, 120.0);
    PowerOnToOperating();
    Press(KEY_RIGHT_OUTER_PREV);  // APT to NAV: both sides on NAV 2
  }
  void TearDown() override {
    ClearBothLegs();
    obsState = ObsState{};
    activeWaypointList = ActiveWaypointListState{};
    Fpl0() = FlightPlan{};
    navDatabase.vors = nullptr;
    navDatabase.vorCount = 0;
    nearestLists = NearestLists{};
    PageFixture::TearDown();
  }
  // A direct-to from the present position to TGT.
  void DirectTo(double lat, double lon) {
    here = PointRecord{};
    double hereLat = 0.0;
    double hereLon = 0.0;
    PresentPosition(&hereLat, &hereLon);
    here.lat = hereLat;
    here.lon = hereLon;
    std::strcpy(target.ident, "TGT");
    target.lat = lat;
    target.lon = lon;
    fromSlot = PlanSlot{};
    fromSlot.slotType = -1;
    fromSlot.record = &here;
    toSlot = PlanSlot{};
    toSlot.slotType = WPT_INT;
    toSlot.record = &target;
    ActivateLeg(&fromSlot, &toSlot, LEG_DIRECT_TO);
  }
  // A plan leg A (0N 0E) -> B (0N 1E), eastbound.
  void PlanLegAB() {
    std::strcpy(a.ident, "AAA");
    std::strcpy(b.ident, "BBB");
    b.lon = 1.0;
    fromSlot = PlanSlot{};
    fromSlot.slotType = WPT_INT;
    fromSlot.record = &a;
    toSlot = PlanSlot{};
    toSlot.slotType = WPT_INT;
    toSlot.record = &b;
    ActivateLeg(&fromSlot, &toSlot, LEG_PLAN);
  }
  static void SetPages(int left, int right) {
    NavPages::SetPageOfSide(SIDE_LEFT, left);
    NavPages::SetPageOfSide(SIDE_RIGHT, right);
    NavPages::UpdateLayout();
    Press(KEY_ENT);  // a key that changes nothing here, for its tick
  }
  PointRecord here{}, target{}, a{}, b{};
  PlanSlot fromSlot{}, toSlot{};
};

TEST_F(NavPagesTest, LayoutsThroughTheInnerKnobs) {
  struct Step {
    int key;
    int left, right, layout, screen;
  };
  const Step steps[] = {
      {KEY_LEFT_INNER_PREV, 1, 2, NAV_LAYOUT_NORMAL, LAYOUT_TWO_PAGES},
      {KEY_RIGHT_INNER_PREV, 1, 1, NAV_LAYOUT_WIDE_NAV1, LAYOUT_FULL_WIDTH},
      {KEY_LEFT_INNER_PREV, 5, 1, NAV_LAYOUT_NORMAL, LAYOUT_TWO_PAGES},  // 1 wraps to 5
      {KEY_RIGHT_INNER_PREV, 5, 5, NAV_LAYOUT_FULL_MAP, LAYOUT_BLANK},
      {KEY_RIGHT_INNER_NEXT, 5, 1, NAV_LAYOUT_NORMAL, LAYOUT_TWO_PAGES},  // 5 wraps to 1
      {KEY_LEFT_INNER_NEXT, 1, 1, NAV_LAYOUT_WIDE_NAV1, LAYOUT_FULL_WIDTH},
      {KEY_LEFT_INNER_NEXT, 2, 1, NAV_LAYOUT_NORMAL, LAYOUT_TWO_PAGES},
      {KEY_RIGHT_INNER_NEXT, 2, 2, NAV_LAYOUT_NORMAL, LAYOUT_TWO_PAGES},
  };
  for (const Step& s : steps) {
    Press(s.key);
    EXPECT_EQ(NavPages::PageOfSide(SIDE_LEFT), s.left) << s.key;
    EXPECT_EQ(NavPages::PageOfSide(SIDE_RIGHT), s.right) << s.key;
    EXPECT_EQ(NavPages::Layout(), s.layout) << s.key;
    EXPECT_EQ(screenLayout.load(), s.screen) << s.key;
  }
}

TEST_F(NavPagesTest, WideNav1NamesBothSidesAndEndsWhenASideLeavesNav) {
  SetPages(1, 1);
  EXPECT_EQ(Row(6).substr(0, 5), "NAV 1");
  EXPECT_EQ(Row(6).substr(18, 5), "NAV 1");
  EXPECT_EQ(Row(3), "DIS  --.-NM   ETE --:--");
  EXPECT_EQ(Row(4), "GS    120KT   BRG  ---" + DEG);
  Press(KEY_RIGHT_OUTER_NEXT);  // the right side leaves NAV
  EXPECT_EQ(NavPages::Layout(), NAV_LAYOUT_NORMAL);
  EXPECT_EQ(Row(2).substr(0, 11), "DIS  --.-NM");
}

TEST_F(NavPagesTest, FullMapEndsWhenTheLeftKindLeavesNav) {
  SetPages(5, 5);
  ASSERT_EQ(NavPages::Layout(), NAV_LAYOUT_FULL_MAP);
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL);
  EXPECT_EQ(NavPages::Layout(), NAV_LAYOUT_NORMAL);
  EXPECT_EQ(screenLayout.load(), LAYOUT_TWO_PAGES);
}

TEST_F(NavPagesTest, Nav1WithoutALeg) {
  SetPages(2, 1);
  page_test::RunSteps(Press, {
      {KEY_ENT, 0, 12, "           ", nullptr},
      {KEY_ENT, 1, 12, "++F L A G++", "ssIIIIIIIss"},
      {KEY_ENT, 2, 12, "DIS  --.-NM", nullptr},
      {KEY_ENT, 3, 12, "GS    120KT", nullptr},
      {KEY_ENT, 4, 12, "ETE   --:--", nullptr},
      {KEY_ENT, 5, 12, ("BRG    ---" + DEG).c_str(), nullptr},
      {KEY_ENT, 6, 18, "NAV 1", nullptr},
  });
}

// The target 12.35 NM east, flown east at 120 kt: 6.2 minutes to go.
TEST_F(NavPagesTest, Nav1WithADirectTo) {
  DirectTo(0.0, ArcDegOfNm(12.35));
  SetPages(2, 1);
  const std::string c0 = Row(0).substr(12);
  EXPECT_EQ(c0, "    " + DBAR + ">TGT  ");
  EXPECT_EQ(Row(1).substr(12), "+++++" + TO_GLYPH + "+++++");
  EXPECT_EQ(Looks(1).substr(12), "ttttt.ttttt");
  EXPECT_EQ(Row(2).substr(12), "DIS  12.3NM");
  EXPECT_EQ(Row(3).substr(12), "GS    120KT");
  EXPECT_EQ(Row(4).substr(12), "ETE    0:06");
  EXPECT_EQ(Row(5).substr(12), "BRG    090" + DEG);
  EXPECT_EQ(Row(6).substr(18), "NAV 1");
}

TEST_F(NavPagesTest, Nav1TimeToGoBySpeed) {
  const struct { double kt, nm; const char* ete; } cases[] = {
      {3.0, 12.35, "ETE    4:07"},   // 4.117 h
      {2.0, 12.35, "ETE   --:--"},   // no time below 3 kt
      {3.0, 451.5, "ETE   99:30"},   // 150.5 h: the hours stop at 99, the minutes do not
  };
  for (const auto& c : cases) {
    SetAircraft(0.0, 0.0, 90.0, c.kt);
    DirectTo(0.0, ArcDegOfNm(c.nm));
    SetPages(1, 2);
    EXPECT_EQ(Row(4).substr(0, 11), c.ete) << c.kt << " kt, " << c.nm << " NM";
  }
}

// Plan leg AAA -> BBB eastbound; the aircraft north (left) or south (right) of it.
TEST_F(NavPagesTest, Nav3FlyLeftOrRight) {
  const struct { double northNm; const char* fly; } cases[] = {
      {0.27, "FLY R 0.2NM"},
      {-3.46, "FLY L 3.4NM"},
      {-123.4, "FLY L 123NM"},
  };
  for (const auto& c : cases) {
    SetAircraft(ArcDegOfNm(c.northNm), 0.4, 90.0, 120.0);
    PlanLegAB();
    SetPages(3, 2);
    EXPECT_EQ(Row(0).substr(0, 11), "AAA  >BBB  ") << c.northNm;
    EXPECT_EQ(Row(1).substr(0, 11), "DTK    090" + DEG) << c.northNm;
    EXPECT_EQ(Row(2).substr(0, 11), "TK     090" + DEG) << c.northNm;
    EXPECT_EQ(Row(3).substr(0, 11), c.fly) << c.northNm;
  }
  ClearBothLegs();
  SetPages(3, 2);
  EXPECT_EQ(Row(3).substr(0, 11), "FLY  --.-NM");
  EXPECT_EQ(Row(4).substr(0, 11), "MSA -----FT");
  EXPECT_EQ(Row(5).substr(0, 11), "ESA -----FT");
}

TEST_F(NavPagesTest, Nav2PresentPositionAndNearestVor) {
  VorRecord vor{};
  std::strcpy(vor.head.ident, "ABC");
  navDatabase.vors = &vor;
  navDatabase.vorCount = 1;
  nearestLists.lists[NEAREST_VOR].count = 1;
  nearestLists.lists[NEAREST_VOR].entries[0] = NearestEntry{0, 56.0, 270.0};
  SetAircraft(0.0, 0.5, 90.0, 120.0);
  SetPages(2, 3);
  EXPECT_EQ(Row(0).substr(0, 11), "PRESENT POS");
  EXPECT_EQ(Row(2).substr(0, 11), "ABC  090" + DEG + "FR");
  EXPECT_EQ(Row(3).substr(0, 11), "    030.2NM");  // 56 km
  EXPECT_EQ(Row(4).substr(0, 11), "N 00" + DEG + "00.00'");
  EXPECT_EQ(Row(5).substr(0, 11), "E000" + DEG + "30.00'");
  std::strcpy(vor.head.ident, "ABCDE");  // a long identifier stays in its half
  SetPages(2, 3);
  EXPECT_EQ(Row(2).substr(0, 12), "ABCDE  090" + DEG + " ");
  nearestLists.lists[NEAREST_VOR].count = 0;
  SetPages(2, 3);
  EXPECT_EQ(Row(2).substr(0, 11), "---  ---" + DEG + "FR");
  EXPECT_EQ(Row(3).substr(0, 11), "   ----.-NM");
}

TEST_F(NavPagesTest, Nav4CountdownInWholeSeconds) {
  const struct { int state; double seconds; const char* row0; } cases[] = {
      {VNAV_ARMED, 95.0, "VNV IN 1:35"},
      {VNAV_ARMED, 90.0, "VNV IN 1:30"},
      {VNAV_ARMED, 599.0, "VNV IN 9:59"},
      {VNAV_ARMED, 94.9, "VNV IN 1:34"},
      {VNAV_ARMED, -3.0, "VNV IN 0:00"},
      {VNAV_ARMED, 600.0, "VNV ARMED  "},
      {VNAV_INACTIVE, 95.0, "VNV INACTV "},
  };
  DirectTo(0.0, ArcDegOfNm(50.0));  // VNAV keeps its state only with a leg
  for (const auto& c : cases) {
    vnav.vnavState = c.state;
    vnav.timeToDescentSec = c.seconds;
    vnav.storedWaypoint = target;
    NavPages::Render(4, SIDE_LEFT);
    EXPECT_EQ(Row(0).substr(0, 11), c.row0) << c.seconds;
  }
}

TEST_F(NavPagesTest, Nav4EntriesThroughTheCursor) {
  SetPages(2, 4);
  SetSimVar(SIMVAR_ALTITUDE_M, 12000.0 * 0.3048);
  page_test::RunSteps(Press, {
      {KEY_ENT, 2, 12, "IND 12000FT", nullptr},
      {KEY_ENT, 3, 12, "SEL:00000FT", nullptr},
      {KEY_RIGHT_CRSR, 6, 18, "CRSR ", "IIII."},
      {KEY_ENT, 3, 12, "SEL:00000FT", "....I......"},  // on (3, 16)
      {KEY_RIGHT_INNER_NEXT, 3, 12, "SEL:10000FT", nullptr},
      {KEY_RIGHT_OUTER_NEXT, 3, 12, nullptr, ".....I....."},
      {KEY_RIGHT_OUTER_NEXT, 3, 12, nullptr, "......I...."},
      {KEY_RIGHT_INNER_PREV, 3, 12, "SEL:10900FT", nullptr},
      {KEY_RIGHT_INNER_NEXT, 3, 12, "SEL:10000FT", nullptr},
      {KEY_RIGHT_INNER_NEXT, 3, 12, "SEL:10100FT", nullptr},
  });
  EXPECT_EQ(VnavSelectedAltitude(), 10100);
  // Without a leg VNAV is not available: the cursor stays on the hundreds.
  Press(KEY_RIGHT_OUTER_NEXT);
  EXPECT_STREQ(statusLine.text, "INVALID VNV");
  EXPECT_EQ(Looks(3).substr(12), "......I....");
  // With one it moves on to the offset and arms at the leg's waypoint.
  DirectTo(0.0, ArcDegOfNm(60.0));
  page_test::RunSteps(Press, {
      {KEY_RIGHT_OUTER_NEXT, 4, 12, "TGT  :-00NM", ".......I..."},
      {KEY_RIGHT_INNER_NEXT, 4, 12, "TGT  :-10NM", nullptr},
      {KEY_RIGHT_OUTER_PREV, 4, 12, nullptr, "IIIII......"},  // back to the waypoint field
      {KEY_RIGHT_INNER_NEXT, 4, 12, "TGT  :-10NM", nullptr},  // which the knob does not change
      {KEY_RIGHT_OUTER_PREV, 4, 12, nullptr, "IIIII......"},  // and which is the first
      {KEY_RIGHT_OUTER_NEXT, 4, 12, nullptr, ".......I..."},
      {KEY_RIGHT_OUTER_NEXT, 4, 12, nullptr, "........I.."},
      {KEY_RIGHT_OUTER_NEXT, 5, 12, nullptr, ".......I..."},
      {KEY_RIGHT_OUTER_PREV, 5, 12, nullptr, ".......I..."},  // never back to row 4
  });
  // Armed at the waypoint with the angle required from here, which the next
  // update finds reached: the descent is on.
  EXPECT_EQ(VnavStateOf(), VNAV_DESCENDING);
  EXPECT_EQ(VnavOffsetNm(), 10);
  EXPECT_STREQ(VnavWaypointRecord()->ident, "TGT");
  // The angle armed: 1900 ft down over the 50 NM to the offset point, -0.36 degrees.
  page_test::RunSteps(Press, {
      {KEY_ENT, 5, 12, ("ANGLE:-0.4" + DEG).c_str(), nullptr},
      {KEY_RIGHT_INNER_NEXT, 5, 12, ("ANGLE:-1.4" + DEG).c_str(), nullptr},  // negative: the descent
      {KEY_RIGHT_OUTER_NEXT, 5, 12, nullptr, ".........I."},
      {KEY_RIGHT_INNER_NEXT, 5, 12, ("ANGLE:-1.5" + DEG).c_str(), nullptr},
  });
  EXPECT_DOUBLE_EQ(VnavAngle(), -1.5);
  EXPECT_EQ(VnavStateOf(), VNAV_ARMED);  // a steeper path than required: armed again
  Press(KEY_RIGHT_CRSR);
  EXPECT_EQ(Row(6).substr(18), "NAV 4");
  EXPECT_EQ(NavPages::AcceptsOnRight(KEY_RIGHT_OUTER_NEXT), 0);
}

// CLR reaches both NAV sides in the full map once the right NAV 3 OBS cursor
// was used (right mask 0x88E0); the symbols switch once.
TEST_F(NavPagesTest, ClrInTheFullMapTogglesTheSymbolsOnce) {
  obsState.obsMode = 1;
  SetPages(2, 3);
  Press(KEY_RIGHT_CRSR);
  EXPECT_EQ(navPages.navAcceptMask[SIDE_RIGHT], 0x88F8);
  Press(KEY_RIGHT_CRSR);
  EXPECT_EQ(navPages.navAcceptMask[SIDE_RIGHT], 0x88E0);
  Press(KEY_RIGHT_INNER_NEXT);
  Press(KEY_RIGHT_INNER_NEXT);
  Press(KEY_LEFT_INNER_PREV);
  Press(KEY_LEFT_INNER_PREV);
  ASSERT_EQ(NavPages::Layout(), NAV_LAYOUT_FULL_MAP);
  ASSERT_EQ(nav5.mapSymbolsOn, 1);
  Press(KEY_CLR);
  EXPECT_EQ(nav5.mapSymbolsOn, 0);
  Press(KEY_CLR);
  EXPECT_EQ(nav5.mapSymbolsOn, 1);
}

// The map menu of the full map ends with the layout: the right side's CRSR
// and outer knob work again and no VNV cursor appears on NAV 4.
TEST_F(NavPagesTest, LeavingTheFullMapEndsTheMapMenu) {
  SetPages(5, 5);
  Press(KEY_RIGHT_CRSR);
  ASSERT_EQ(navPages.rightCursor, 1);
  ASSERT_EQ(navPages.navAcceptMask[SIDE_RIGHT], NAV_RIGHT_CURSOR_MASK);
  Press(KEY_LEFT_INNER_NEXT);  // left NAV 1: the full map ends
  EXPECT_EQ(NavPages::Layout(), NAV_LAYOUT_NORMAL);
  EXPECT_EQ(navPages.rightCursor, 0);
  EXPECT_EQ(navPages.navAcceptMask[SIDE_RIGHT], NAV_RIGHT_IDLE_MASK);
  Press(KEY_RIGHT_INNER_PREV);  // right NAV 4
  EXPECT_EQ(NavPages::PageOfSide(SIDE_RIGHT), 4);
  EXPECT_EQ(Looks(0), std::string(23, '.'));
  EXPECT_EQ(Row(6).substr(18), "NAV 4");
  Press(KEY_RIGHT_OUTER_NEXT);  // the outer knob changes the page kind again
  EXPECT_EQ(PageManager::RightKind(), RIGHT_APT);
}

// The half map's cursor ends when the other side joins NAV 5: the left side's
// outer knob changes the page kind again.
TEST_F(NavPagesTest, EnteringTheFullMapEndsTheHalfMapCursor) {
  SetPages(5, 2);
  Press(KEY_LEFT_CRSR);
  ASSERT_EQ(nav5.mapCursor, 1);
  EXPECT_EQ(Row(6).substr(0, 5), " CRSR");
  Press(KEY_RIGHT_INNER_NEXT);
  Press(KEY_RIGHT_INNER_NEXT);
  Press(KEY_RIGHT_INNER_NEXT);
  ASSERT_EQ(NavPages::Layout(), NAV_LAYOUT_FULL_MAP);
  EXPECT_EQ(nav5.mapCursor, 0);
  EXPECT_EQ(navPages.navAcceptMask[SIDE_LEFT], NAV_LEFT_IDLE_MASK);
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL);
}

TEST_F(NavPagesTest, HalfMapCursorStepsTheRangeNotOnToAuto) {
  SetPages(5, 2);
  EXPECT_EQ(Row(5).substr(0, 11), "090" + DEG + "     20");
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(Looks(5).substr(0, 11), ".......IIII");
  for (int i = 0; i < 12; ++i) Press(KEY_LEFT_INNER_NEXT);
  EXPECT_EQ(movingMap.mapRangeNm, 1000.0);
  EXPECT_EQ(movingMap.mapRangeIndex, 17);
  EXPECT_EQ(Row(5).substr(0, 11), "090" + DEG + "   1000");
  Press(KEY_LEFT_OUTER_NEXT);  // the orientation field
  Press(KEY_LEFT_INNER_NEXT);
  EXPECT_EQ(movingMap.mapOrientation, MAP_DTK_UP);
  EXPECT_EQ(Row(5).substr(0, 11), "DTK^   1000");
  EXPECT_EQ(Looks(5).substr(0, 11), "IIII.......");
}

TEST_F(NavPagesTest, PageNumbersOutsideOneToFiveAreRefused) {
  const struct { int page, expected; } cases[] = {{6, 2}, {0, 2}, {-1, 2}, {1000, 2}, {5, 5}, {1, 1}};
  for (const auto& c : cases) {
    navPages.navPage[SIDE_LEFT] = 2;
    NavPages::SetPageOfSide(SIDE_LEFT, c.page);
    EXPECT_EQ(NavPages::PageOfSide(SIDE_LEFT), c.expected) << c.page;
  }
  EXPECT_EQ(NavPages::PageOfSide(2), 0);
}

// A message up over the full map, then a power cycle: the status line starts
// without it, and the map's MSG frame goes with it, back on the full map too.
TEST_F(NavPagesTest, ThePowerCycleEndsTheMsgFrameWithTheMessage) {
  SetPages(5, 5);
  StatusLine::Command(STATUS_MSG_ON, nullptr);
  Press(KEY_ENT);
  ASSERT_EQ(textScreen.displayFigures.layout.msgFrame, 1);
  Press(KEY_POWER);
  PowerOnToOperating();
  Press(KEY_RIGHT_OUTER_PREV);
  SetPages(5, 5);
  ASSERT_EQ(NavPages::Layout(), NAV_LAYOUT_FULL_MAP);
  EXPECT_EQ(statusLine.msgOn, 0);
  EXPECT_EQ(navPages.msgFrame, 0);
  EXPECT_EQ(textScreen.displayFigures.layout.msgFrame, 0);
}

TEST_F(NavPagesTest, ResetGoesBackToNav2WithIdleMasks) {
  SetPages(5, 4);
  Press(KEY_RIGHT_CRSR);
  NavPages::HandleEvent(PAGE_RESET, SIDE_LEFT);
  EXPECT_EQ(NavPages::PageOfSide(SIDE_LEFT), 2);
  EXPECT_EQ(NavPages::PageOfSide(SIDE_RIGHT), 2);
  EXPECT_EQ(navPages.rightCursor, 0);
  EXPECT_EQ(navPages.navAcceptMask[SIDE_LEFT], NAV_LEFT_IDLE_MASK);
  EXPECT_EQ(navPages.navAcceptMask[SIDE_RIGHT], NAV_RIGHT_IDLE_MASK);
}

// The full map's left column: no leg, then a direct-to 12.3 NM east at 120 kt.
TEST_F(NavPagesTest, FullMapLeftColumnWithAndWithoutALeg) {
  SetPages(5, 5);
  ASSERT_EQ(NavPages::Layout(), NAV_LAYOUT_FULL_MAP);
  const std::vector<std::string> noLeg = {"--.- NM", "     ", "ENR-LEG", " 120 KT", "ETE-:--", "DTK---" + DEG,
                                          " TK090" + DEG};
  for (int row = 0; row < 7; ++row) EXPECT_EQ(Row(row).substr(0, noLeg[row].size()), noLeg[row]) << row;
  EXPECT_EQ(Looks(2).substr(0, 7), "SSSSSSS");
  EXPECT_EQ(Looks(4).substr(0, 7), "SSS....");
  EXPECT_EQ(Looks(5).substr(0, 7), "SSS....");
  EXPECT_EQ(Row(6).substr(8, 4), "20  ");
  DirectTo(0.0, ArcDegOfNm(12.35));
  Press(KEY_ENT);
  // 12.35 NM at 120 kt: 0.1029 h, 6 minutes.
  const std::vector<std::string> leg = {"12.3 NM", "TGT  ", "ENR-LEG", " 120 KT", "ETE0:06", "DTK090" + DEG,
                                        " TK090" + DEG};
  for (int row = 0; row < 7; ++row) EXPECT_EQ(Row(row).substr(0, leg[row].size()), leg[row]) << row;
}

// The left menu: the range cell, then the row-6, row-5 and row-4 fields with their values.
TEST_F(NavPagesTest, FullMapLeftMenuSelectsTheFields) {
  DirectTo(0.0, ArcDegOfNm(12.35));
  SetPages(5, 5);
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(Row(6).substr(8, 4), "20  ");
  EXPECT_EQ(Looks(6).substr(8, 4), "IIII");
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(Looks(6).substr(8, 4), "....");
  page_test::RunSteps(Press, {
      {KEY_LEFT_CRSR, 6, 0, (" TK090" + DEG).c_str(), "SSS...."},
      {KEY_LEFT_OUTER_NEXT, 6, 0, (" TK090" + DEG).c_str(), "???...."},
      {KEY_LEFT_INNER_NEXT, 6, 0, ("BRG090" + DEG).c_str(), "???...."},
      {KEY_LEFT_INNER_NEXT, 6, 0, ("RAD270" + DEG).c_str(), "???...."},
      {KEY_LEFT_INNER_NEXT, 6, 0, (" TK090" + DEG).c_str(), "???...."},
      {KEY_LEFT_INNER_PREV, 6, 0, ("RAD270" + DEG).c_str(), "???...."},
      {KEY_LEFT_OUTER_NEXT, 5, 0, ("DTK090" + DEG).c_str(), "???...."},
      {KEY_LEFT_INNER_NEXT, 5, 0, ("BRG090" + DEG).c_str(), "???...."},
      {KEY_LEFT_OUTER_NEXT, 4, 0, "ETE    ", "IIIIIII"},
      {KEY_LEFT_INNER_NEXT, 4, 0, "FLY    ", "IIIIIII"},
      {KEY_LEFT_OUTER_NEXT, 6, 0, ("RAD270" + DEG).c_str(), "SSS...."},
      {KEY_LEFT_OUTER_PREV, 4, 0, "FLY    ", "IIIIIII"},
      {KEY_LEFT_CRSR, 4, 0, nullptr, "......."},
  }, 7);
  EXPECT_EQ(Row(4).substr(0, 6), " .00NM");
  EXPECT_EQ(Looks(6).substr(8, 4), "....");
  EXPECT_EQ(Row(6).substr(0, 7), "RAD270" + DEG);
  EXPECT_EQ(NavPages::Layout(), NAV_LAYOUT_FULL_MAP);
  // Closed on the row-4 field, the menu opens again on the range cell.
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(Looks(6).substr(8, 4), "IIII");
  EXPECT_EQ(Looks(4).substr(0, 7), ".......");
}

// FLY and ETE by value: -0.5 NM shows 50 and '>', +150 NM 99 and the tenths 0,
// 12.5 hours 9 and 30 minutes; VNAV off.
TEST_F(NavPagesTest, FullMapFlyAndEteFieldsAtTheirLimits) {
  DirectTo(0.0, ArcDegOfNm(12.35));
  SetPages(5, 5);
  const struct {
    int field;
    double xtkNm, eteHours;
    const char* text;
  } cases[] = {
      {1, -0.5, 0.1, " .50NM>"}, {1, 0.25, 0.1, " .25NM<"}, {1, 150.0, 0.1, "99.0NM<"}, {1, -12.34, 0.1, "12.3NM>"},
      {1, 99.95, 0.1, "99.9NM<"}, {0, 0.0, 12.5, "ETE9:30"}, {0, 0.0, 1.75, "ETE1:45"}, {2, 0.0, 0.1, "V OFF  "},
  };
  for (const auto& c : cases) {
    nav5.row4Field = c.field;
    activeLeg.leg.crossTrackNm = c.xtkNm;
    activeLeg.leg.eteHours = c.eteHours;
    NavPages::RenderNav5(0);
    EXPECT_EQ(page_test::ComposedRow(4).substr(0, 7), c.text) << c.field << " " << c.xtkNm << " " << c.eteHours;
  }
  nav5.row4Field = 0;
}

// In OBS mode row 5 is the course: line 2 first on the value (the knob turns the
// course), then on the "OBS" label, then on to line 3.
TEST_F(NavPagesTest, FullMapObsSplitsTheRow5Stop) {
  DirectTo(0.0, ArcDegOfNm(12.35));
  obsState.obsMode = 1;
  obsState.obsCourseDeg = 123.0;
  SetPages(5, 5);
  EXPECT_EQ(Row(2).substr(0, 7), "ENR:123");
  EXPECT_EQ(Row(5).substr(0, 7), "OBS:123");
  page_test::RunSteps(Press, {
      {KEY_LEFT_CRSR, 5, 0, "OBS:123", "SSS...."},
      {KEY_LEFT_OUTER_NEXT, 5, 0, "OBS:123", "SSS...."},
      {KEY_LEFT_OUTER_NEXT, 5, 0, "OBS:123", "SSS.III"},
      {KEY_LEFT_INNER_NEXT, 5, 0, "OBS:124", "SSS.III"},
      {KEY_LEFT_INNER_PREV, 5, 0, "OBS:123", "SSS.III"},
      {KEY_LEFT_INNER_PREV, 5, 0, "OBS:122", "SSS.III"},
      {KEY_LEFT_OUTER_NEXT, 5, 0, "OBS:122", "???...."},
      {KEY_LEFT_OUTER_NEXT, 4, 0, "ETE    ", "IIIIIII"},
      {KEY_LEFT_OUTER_PREV, 5, 0, "OBS:122", "???...."},
      {KEY_LEFT_OUTER_PREV, 5, 0, "OBS:122", "SSS.III"},
      {KEY_LEFT_OUTER_PREV, 6, 0, (" TK090" + DEG).c_str(), "???...."},
  }, 7);
  EXPECT_EQ(ObsCourse(), 122);
}

// AUTO: the range line steps past 1000 to AUTO; 70 NM ahead it chooses 80, shown
// as "AUTO" on the menu's range line and as 80 otherwise.
TEST_F(NavPagesTest, FullMapAutoRangeFollowsTheLeg) {
  DirectTo(0.0, ArcDegOfNm(70.0));
  SetPages(5, 5);
  Press(KEY_LEFT_CRSR);
  for (int i = 0; i < 20 && movingMap.mapRangeIndex != MAP_RANGE_AUTO; ++i) Press(KEY_LEFT_INNER_NEXT);
  ASSERT_EQ(movingMap.mapRangeIndex, MAP_RANGE_AUTO);
  Press(KEY_ENT);
  EXPECT_EQ(movingMap.mapRangeNm, 80.0);
  EXPECT_EQ(Row(6).substr(8, 4), "AUTO");
  EXPECT_EQ(Looks(6).substr(8, 4), "IIII");
  Press(KEY_LEFT_CRSR);
  EXPECT_EQ(Row(6).substr(8, 4), "80  ");
  EXPECT_EQ(Looks(6).substr(8, 4), "....");
}

// The map menu: the filters, CLR twice, the orientation with its rotation; a VOR
// 5 NM ahead appears with its class switched on.
TEST_F(NavPagesTest, FullMapMenuSwitchesSymbolsAndOrientation) {
  shellToDatabase.updateNearestLists = [] {};   // the list below stays as set
  VorRecord vor = {};
  std::strcpy(vor.head.ident, "VAB");
  vor.head.lon = ArcDegOfNm(5.0);
  vor.vorClass = 3;
  navDatabase.vors = &vor;
  navDatabase.vorCount = 1;
  nearestLists.lists[NEAREST_VOR].count = 1;
  nearestLists.lists[NEAREST_VOR].entries[0].localIndex = 0;
  DirectTo(0.0, ArcDegOfNm(12.35));
  SetPages(5, 5);
  EXPECT_EQ(movingMap.tables.mapSymbolCount, 0);
  const std::string dot = "\x05", circle = "\x04", diamond = "\x06";
  page_test::RunSteps(Press, {
      {KEY_RIGHT_CRSR, 0, 15, (dot + "VOR:OFF").c_str(), ".....III"},
      {KEY_RIGHT_CRSR, 0, 15, "        ", "........"},
      {KEY_RIGHT_CRSR, 1, 15, (circle + "NDB:OFF").c_str(), "........"},
      {KEY_RIGHT_INNER_PREV, 0, 15, (dot + "VOR:  H").c_str(), ".....III"},
      {KEY_RIGHT_INNER_NEXT, 0, 15, (dot + "VOR:OFF").c_str(), ".....III"},
      {KEY_RIGHT_INNER_NEXT, 0, 15, (dot + "VOR:TLH").c_str(), ".....III"},
      {KEY_RIGHT_INNER_NEXT, 0, 15, (dot + "VOR: LH").c_str(), ".....III"},
      {KEY_RIGHT_OUTER_NEXT, 1, 15, (circle + "NDB:OFF").c_str(), ".....III"},
      {KEY_RIGHT_INNER_NEXT, 1, 15, (circle + "NDB: ON").c_str(), ".....III"},
      {KEY_RIGHT_OUTER_NEXT, 2, 15, (diamond + "APT:OFF").c_str(), ".....III"},
      {KEY_RIGHT_INNER_PREV, 2, 15, (diamond + "APT: ON").c_str(), ".....III"},
      {KEY_RIGHT_OUTER_NEXT, 3, 15, ("090" + DEG + "TK^ ").c_str(), "....IIII"},
      {KEY_RIGHT_INNER_NEXT, 3, 15, ("090" + DEG + "DTK^").c_str(), "....IIII"},
      {KEY_RIGHT_INNER_NEXT, 3, 15, ("090" + DEG + "HDG^").c_str(), "....IIII"},
      {KEY_RIGHT_INNER_NEXT, 3, 15, "    N^  ", "....IIII"},
      {KEY_RIGHT_INNER_NEXT, 3, 15, "    N^  ", "....IIII"},
      {KEY_RIGHT_OUTER_NEXT, 0, 15, (dot + "VOR: LH").c_str(), ".....III"},
      // Closed on the NDB line, the menu opens again on the VOR line.
      {KEY_RIGHT_OUTER_NEXT, 1, 15, (circle + "NDB: ON").c_str(), ".....III"},
      {KEY_RIGHT_CRSR, 1, 15, nullptr, "........"},
      {KEY_RIGHT_CRSR, 0, 15, (dot + "VOR: LH").c_str(), ".....III"},
      {page_test::LOOK, 1, 15, nullptr, "........"},
  }, 8);
  ASSERT_EQ(movingMap.tables.mapSymbolCount, 1);
  EXPECT_STREQ(movingMap.tables.mapSymbols[0].ident, "VAB");
  Press(KEY_CLR);
  EXPECT_EQ(movingMap.tables.mapSymbolCount, 0);
  Press(KEY_CLR);
  EXPECT_EQ(movingMap.tables.mapSymbolCount, 1);
}

// Pulled, the right knob walks the active list and row 6 shows the entry, framed;
// a position outside the list shows nothing.
TEST_F(NavPagesTest, FullMapShowsTheActiveListEntryWhilePulled) {
  PointRecord w[3] = {};
  const char* names[3] = {"W1", "W2", "W3"};
  FlightPlan& plan = Fpl0();
  plan = FlightPlan{};
  for (int i = 0; i < 3; ++i) {
    std::strcpy(w[i].ident, names[i]);
    w[i].lon = ArcDegOfNm(10.0 * (i + 1));
    plan.slots[i].slotType = WPT_INT;
    plan.slots[i].record = &w[i];
  }
  plan.count = 3;
  SetPages(5, 5);
  EXPECT_EQ(Row(6).substr(18), "     ");
  Press(KEY_RIGHT_PULL);
  ASSERT_EQ(activeWaypointList.count, 3);
  activeWaypointList.position = 0;
  Press(KEY_ENT);
  EXPECT_EQ(Row(6).substr(18), "W1   ");
  EXPECT_EQ(Looks(6).substr(18), "IIIII");
  EXPECT_EQ(nav5.listFrame, 1);
  page_test::RunSteps(Press, {
      {KEY_RIGHT_INNER_NEXT, 6, 18, "W2   ", "IIIII"},
      {KEY_RIGHT_INNER_NEXT, 6, 18, "W3   ", "IIIII"},
      {KEY_RIGHT_INNER_NEXT, 6, 18, "W1   ", "IIIII"},
      {KEY_RIGHT_INNER_PREV, 6, 18, "W3   ", "IIIII"},
  }, 5);
  activeWaypointList.entries[3] = activeWaypointList.entries[0];   // left from a longer list
  activeWaypointList.position = 3;   // past the entries in use
  NavPages::RenderNav5(0);
  EXPECT_EQ(nav5.listFrame, 0);
  Press(KEY_RIGHT_PULL);
  EXPECT_EQ(nav5.listFrame, 0);
  plan = FlightPlan{};
}

// The half map's row 5 by orientation and speed: the rotation, dashes when
// track up stands still, "N^" north up; the range right-aligned.
TEST_F(NavPagesTest, HalfMapRow5ByOrientationAndSpeed) {
  SetPages(5, 2);
  const struct {
    int orientation;
    double groundSpeedKt;
    std::string text;
  } cases[] = {
      {MAP_TRACK_UP, 120.0, "090" + DEG + "     20"},
      {MAP_TRACK_UP, 0.0, "---" + DEG + "     20"},
      {MAP_NORTH_UP, 120.0, "N^       20"},
      {MAP_HEADING_UP, 0.0, "090" + DEG + "     20"},
  };
  for (const auto& c : cases) {
    movingMap.mapOrientation = c.orientation;
    SetAircraft(0.0, 0.0, 90.0, c.groundSpeedKt);
    Press(KEY_ENT);
    EXPECT_EQ(Row(5).substr(0, 11), c.text) << c.orientation << " " << c.groundSpeedKt;
  }
  movingMap.mapOrientation = MAP_TRACK_UP;
}

// The left menu ends with the full map: the left side's outer knob changes the page kind again.
TEST_F(NavPagesTest, LeavingTheFullMapEndsTheLeftMenu) {
  SetPages(5, 5);
  Press(KEY_LEFT_CRSR);
  ASSERT_EQ(nav5.leftMenu, 1);
  ASSERT_EQ(navPages.navAcceptMask[SIDE_LEFT], NAV_LEFT_CURSOR_MASK);
  Press(KEY_RIGHT_INNER_NEXT);   // right NAV 1: the full map ends
  EXPECT_EQ(NavPages::Layout(), NAV_LAYOUT_NORMAL);
  EXPECT_EQ(nav5.leftMenu, 0);
  EXPECT_EQ(navPages.navAcceptMask[SIDE_LEFT], NAV_LEFT_IDLE_MASK);
  Press(KEY_LEFT_OUTER_NEXT);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_CAL);
}

}  // namespace
