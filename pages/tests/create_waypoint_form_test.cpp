// The create-user-waypoint form through the dispatcher: PRES POS? at once,
// LAT/LON and REF/RAD/DIS typed cell by cell, users.dat read back after each
// creation and after a power cycle, the refusals, and the hand-over to the
// page that asked for the waypoint.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/user_waypoints.h"
#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/sim_vars.h"
#include "pages/direct_to_page.h"
#include "pages/fpl_page.h"
#include "pages/tests/user_waypoint_fixture.h"
#include "shell/page_table.h"
#include "shell/status_line.h"

namespace wpt_test {
namespace {

using page_test::Step;

// A VOR at 47N 122W for the reference, an airport KSEA for the completion of
// K, S, an intersection at the north pole, and no SUP record.
PageDatabase FormDatabase() {
  PageDatabase db;
  db.vors = {Vor("SEA", 47.0, -122.0, 116800000)};
  db.airports = {Airport("KSEA", 47.4375, -122.3125)};
  db.intersections = {Fix("POLE", 90.0, 0.0)};
  return db;
}

std::string StatusText() { return statusLine.textOn ? statusLine.text : ""; }
// The next ENT's status text only: the text shown before goes off.
void PressEnt() {
  statusLine.textOn = 0;
  page_test::Press(KEY_ENT);
}

// The prompt for a new waypoint as the FPL or direct-to page opens it, then
// ENT on USER POS?: the form on the LAT row.
void OpenForm(const char* ident) {
  PageManager::SetRightPage(RIGHT_SUP, 0);
  ASSERT_EQ(SupPage::StartCreateWaypoint(ident), 0);
  page_test::Press(KEY_ENT);
  ASSERT_EQ(supPage.formOpen, 1);
  ASSERT_EQ(supPage.page.cursorRow, FORM_LAT_ROW);
}

TEST_F(UserWaypointTest, PresentPositionMakesTheWaypointAtOnceAndUsersDatKeepsIt) {
  PageDatabase db = FormDatabase();
  PlaceAircraft(47.5, -122.25);
  StartWith(db);
  TypeIdentOnSup("HOME");
  CursorToPromptRow(SUP_PRES_POS_ROW);
  EXPECT_EQ(statusLine.entPromptB, 1);
  EXPECT_EQ(UsersLine(0), "<absent>");
  Press(KEY_ENT);
  EXPECT_EQ(UsersLine(0), "Lat=[47.500000] Lon=[-122.250000] ICAO_ID=[HOME] USRTYPE=[4]");
  EXPECT_EQ(UsersLine(1), "<absent>");
  const std::vector<std::string> home = {" HOME      ", "REF:  -----", Deg("RAD: ---.-", ""), "DIS:---.-NM",
                                         Deg("N 47", "30.00'"), Deg("W122", "15.00'")};
  EXPECT_EQ(RightRows(), home);
  EXPECT_EQ(RightName(), "SUP  ");
  EXPECT_EQ(supPage.page.cursorOn, 0);
  EXPECT_EQ(statusLine.entPromptB, 0);
  ASSERT_NE(SupPage::CurrentSup(), nullptr);
  EXPECT_STREQ(SupPage::CurrentSup()->head.ident, "HOME");
  // The next power-on reads it back from users.dat.
  RestartWith(db);
  EXPECT_EQ(UserWaypointTotal(), 1);
  ShowRight(RIGHT_SUP);
  EXPECT_EQ(RightRows(), home);
}

TEST_F(UserWaypointTest, AnEmptyIdentifierMakesNothing) {
  PageDatabase db = FormDatabase();
  StartWith(db);
  ShowRight(RIGHT_SUP);
  Press(KEY_RIGHT_CRSR);
  Press(KEY_RIGHT_OUTER_NEXT);   // the blank ident field: straight to USER POS?
  ASSERT_EQ(supPage.page.cursorRow, SUP_USER_POS_ROW);
  PressEnt();
  EXPECT_EQ(StatusText(), "ENTER IDENT");
  EXPECT_EQ(supPage.formOpen, 0);
  Press(KEY_RIGHT_OUTER_NEXT);
  PressEnt();
  EXPECT_EQ(StatusText(), "ENTER IDENT");
  EXPECT_EQ(Files().userWrites, 0);
  EXPECT_EQ(UserWaypointTotal(), 0);
  EXPECT_EQ(supPage.page.cursorOn, 1);
  EXPECT_EQ(Right(5), "PRES POS?  ");
  // The hand-over opens with an identifier; one that cuts to empty is refused too.
  Press(KEY_RIGHT_CRSR);
  PageManager::SetRightPage(RIGHT_SUP, 0);
  ASSERT_EQ(SupPage::StartCreateWaypoint("-AB"), 0);
  Press(KEY_RIGHT_OUTER_NEXT);
  PressEnt();
  EXPECT_EQ(StatusText(), "ENTER IDENT");
  EXPECT_EQ(Files().userWrites, 0);
}

TEST_F(UserWaypointTest, TwoHundredFiftyWaypointsRefuseAnotherAndLeaveTheFile) {
  for (int slot = 0; slot < USER_SLOT_COUNT; ++slot)
    PutUsersLine(slot, "Lat=[1.000000] Lon=[1.000000] ICAO_ID=[U" + std::to_string(slot) + "] USRTYPE=[3]");
  const std::map<int, std::string> before = Files().users;
  PageDatabase db = FormDatabase();
  StartWith(db);
  ASSERT_EQ(UserWaypointTotal(), USER_SLOT_COUNT);
  SpyOnLeftPages();
  PageManager::SetLeftPage(LEFT_FPL, 0);
  PageManager::SetRightPage(RIGHT_SUP, 0);
  ASSERT_EQ(SupPage::StartCreateWaypoint("MORE"), 0);
  PressEnt();   // USER POS?: the form does not open
  EXPECT_EQ(StatusText(), "USR DB FULL");
  EXPECT_EQ(supPage.formOpen, 0);
  EXPECT_EQ(Right(4), "USER POS?  ");
  Press(KEY_RIGHT_OUTER_NEXT);
  PressEnt();   // PRES POS?
  EXPECT_EQ(StatusText(), "USR DB FULL");
  EXPECT_EQ(Files().users, before);
  EXPECT_EQ(Spy().fplCreated, 0);
  EXPECT_EQ(supPage.page.cursorOn, 1);
}

// The store's refusals that the count does not foresee: a used slot of an
// unknown type or a damaged entry makes the set full at 249 counted, and a
// file that cannot be written. Either way nothing is made and the SUP
// waypoint shown before is not handed on as if it were new.
TEST_F(UserWaypointTest, AStoreThatRefusesHandsNothingOn) {
  PageDatabase db = FormDatabase();
  db.sups = {Fix("ALPHA", 47.25, -122.0)};
  struct Case {
    const char* what;
    const char* lastSlot;   // the last slot's entry, the others used; null: all free
    bool failWrites;
    const char* status;     // the status text ENT leaves: a full set says so, a failed write nothing
  };
  const Case cases[] = {
      {"a slot of type 7 fills the set", "Lat=[2.000000] Lon=[2.000000] ICAO_ID=[ODD] USRTYPE=[7]", false, "USR DB FULL"},
      {"a damaged entry fills the set", "Lat=[95.000000] Lon=[2.000000] ICAO_ID=[FAR] USRTYPE=[4]", false, "USR DB FULL"},
      {"users.dat not written", nullptr, true, ""}};
  for (const Case& c : cases) {
    Files() = MemoryFiles{};
    Spy() = HandOverSpy{};
    if (c.lastSlot) {
      for (int slot = 0; slot < USER_SLOT_COUNT - 1; ++slot)
        PutUsersLine(slot, "Lat=[1.000000] Lon=[1.000000] ICAO_ID=[U" + std::to_string(slot) + "] USRTYPE=[3]");
      PutUsersLine(USER_SLOT_COUNT - 1, c.lastSlot);
    }
    if (&c == &cases[0]) StartWith(db);
    else RestartWith(db);
    Files().failUserWrites = c.failWrites;
    const std::map<int, std::string> before = Files().users;
    SpyOnLeftPages();
    PageManager::SetLeftPage(LEFT_FPL, 0);
    PageManager::SetRightPage(RIGHT_SUP, 0);
    Press(KEY_CLR);
    ASSERT_EQ(Right(0), " ALPHA     ") << c.what;
    ASSERT_EQ(SupPage::StartCreateWaypoint("NEWWP"), 0);
    Press(KEY_RIGHT_OUTER_NEXT);
    PressEnt();
    EXPECT_EQ(StatusText(), c.status) << c.what;
    EXPECT_EQ(Spy().fplCreated, 0) << c.what;
    EXPECT_EQ(Files().users, before) << c.what;
    EXPECT_EQ(supPage.page.cursorRow, SUP_PRES_POS_ROW) << c.what;
    Press(KEY_RIGHT_CRSR);
  }
}

// The hand-over goes to the FPL row when the FPL page is the left page, to no
// page but the FPL and direct-to pages.
TEST_F(UserWaypointTest, TheNewWaypointGoesOnlyToTheLeftPageThatCanAskForIt) {
  PageDatabase db = FormDatabase();
  db.sups = {Fix("ALPHA", 47.25, -122.0)};
  StartWith(db);
  SpyOnLeftPages();
  struct Case {
    int leftKind;
    const char* ident;
    int fpl;
  };
  const Case cases[] = {{LEFT_FPL, "FPLWP", 1}, {LEFT_NAV, "NAVWP", 0}, {LEFT_CAL, "CALWP", 0}};
  int slot = 0;
  for (const Case& c : cases) {
    Spy() = HandOverSpy{};
    PageManager::SetLeftPage(c.leftKind, 0);
    PageManager::SetRightPage(RIGHT_SUP, 0);
    ASSERT_EQ(SupPage::StartCreateWaypoint(c.ident), 0);
    Press(KEY_RIGHT_OUTER_NEXT);
    Press(KEY_ENT);
    EXPECT_EQ(Spy().fplCreated, c.fpl) << c.ident;
    EXPECT_EQ(Spy().directToCreated, 0) << c.ident;
    const std::vector<std::string> handed = c.fpl ? std::vector<std::string>{c.ident} : std::vector<std::string>{};
    EXPECT_EQ(Spy().received, handed) << c.ident;
    EXPECT_NE(UsersLine(slot++).find(std::string("ICAO_ID=[") + c.ident + "]"), std::string::npos);
    ASSERT_NE(SupPage::CurrentSup(), nullptr);
    EXPECT_STREQ(SupPage::CurrentSup()->head.ident, c.ident);
  }
}

// Direct-to an identifier the database does not know: the SUP page's form
// makes it from LAT/LON and the direct-to flies to it at once.
TEST_F(UserWaypointTest, AnIdentifierUnknownToDirectToIsMadeAndFlownTo) {
  PageDatabase db = FormDatabase();
  StartWith(db);
  Press(KEY_DIRECT_TO);
  ASSERT_EQ(PageManager::LeftKind(), LEFT_DIRECT_TO);
  TypeOnLeft(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, "EAST");
  Press(KEY_ENT);   // nothing matches: the SUP page's prompt for it
  ASSERT_EQ(PageManager::RightKind(), RIGHT_SUP);
  EXPECT_EQ(Right(0), " EAST      ");
  EXPECT_EQ(RightLooks(4), "IIIIIIIIIII");
  Press(KEY_ENT);   // USER POS?: the form
  ASSERT_EQ(supPage.formOpen, 1);
  EnterLatLon("N 47 00 00", "W 121 30 00");
  EXPECT_EQ(UsersLine(0), "Lat=[47.000083] Lon=[-121.500083] ICAO_ID=[EAST] USRTYPE=[4]");
  const PointRecord* east = &UserWaypointBySlot(0)->head;
  EXPECT_EQ(DirectToTarget()->record, east);
  ASSERT_NE(GetActiveLeg(), nullptr);
  EXPECT_EQ(GetActiveLeg()->toIdent, east);
  EXPECT_EQ(ActiveLegKind(), LEG_DIRECT_TO);
  EXPECT_EQ(PageManager::LeftKind(), LEFT_NAV);
  // The heading bug toward it: 30 minutes of longitude east along 47N, a true
  // course of 89.8 degrees from the aircraft (variation 0).
  Press(KEY_CLR);
  EXPECT_NEAR(steeringOutputs.apHeadingDeg.load(), 90.0, 1.0);
}

// The FPL page's entry of an identifier the database does not know: the
// waypoint made at the present position becomes the entry, in FPL 0 and fpls.dat.
TEST_F(UserWaypointTest, AnIdentifierUnknownToTheFplPageIsMadeIntoThePlan) {
  Files().plans[0] = {{"Point.0", "TYPE=[1] ICAO_ID=[SEA] Lat=[47.000000] Lon=[-122.000000]"},
                      {"Point.1", "TYPE=[2] ICAO_ID=[KSEA] Lat=[47.437500] Lon=[-122.312500]"},
                      {"PointsCount", "2"}};
  PageDatabase db = FormDatabase();
  PlaceAircraft(47.25, -121.75);
  StartWith(db);
  ASSERT_EQ(Fpl0().count, 2);
  Press(KEY_LEFT_OUTER_PREV);
  ASSERT_EQ(PageManager::LeftKind(), LEFT_FPL);
  Press(KEY_LEFT_CRSR);
  Press(KEY_LEFT_OUTER_NEXT);   // the cursor on KSEA: the entry goes before it
  Press(KEY_LEFT_INNER_NEXT);   // the entry slot, and 'A'
  TypeOnLeft(fplPage.cursorRow, FPL_FIELD_FIRST_COLUMN, "NEWFP");
  Press(KEY_ENT);
  ASSERT_EQ(PageManager::RightKind(), RIGHT_SUP);
  EXPECT_EQ(Right(0), " NEWFP     ");
  Press(KEY_RIGHT_OUTER_NEXT);
  Press(KEY_ENT);   // PRES POS?
  EXPECT_EQ(UsersLine(0), "Lat=[47.250000] Lon=[-121.750000] ICAO_ID=[NEWFP] USRTYPE=[4]");
  ASSERT_GE(Fpl0().count, 3);
  EXPECT_EQ(Fpl0().slots[1].record, &UserWaypointBySlot(0)->head);
  EXPECT_EQ(Fpl0().slots[1].slotType, WPT_SUP);
  EXPECT_EQ(PlanLine(0, "Point.1"), "TYPE=[4] ICAO_ID=[NEWFP] Lat=[47.250000] Lon=[-121.750000]");
  EXPECT_EQ(PlanLine(0, "Point.2"), "TYPE=[2] ICAO_ID=[KSEA] Lat=[47.437500] Lon=[-122.312500]");
  EXPECT_EQ(PlanLine(0, "PointsCount"), "3");
  // And back at the next power-on from both files.
  RestartWith(db);
  ASSERT_GE(Fpl0().count, 3);
  EXPECT_STREQ(Fpl0().slots[1].record->ident, "NEWFP");
}

// CLR on the left cancels an entry that opened the SUP page's prompt: the
// prompt closes with it, and the next unknown identifier typed is the one
// the form makes, on the FPL page and on the direct-to page.
TEST_F(UserWaypointTest, ACancelledHandOverClosesThePromptAndTheNextIdentIsTheOneMade) {
  const std::vector<Step> cancelled = {
      {KEY_ENT, 0, 12, " QQ        ", nullptr},      // the prompt for QQ
      {page_test::LOOK, 4, 12, "USER POS?  ", "IIIIIIIIIII"},
      {KEY_CLR, 6, 18, "SUP  ", "....."},           // the entry and the prompt gone
      {page_test::LOOK, 0, 12, nullptr, "..........."},
  };
  const std::vector<Step> madeAgain = {
      {KEY_ENT, 0, 12, " ZZ        ", nullptr},      // the prompt for ZZ
      {KEY_RIGHT_OUTER_NEXT, 5, 12, "PRES POS?  ", "IIIIIIIIIII"},
      {KEY_ENT, 6, 18, nullptr, nullptr},            // ZZ made at the present position
  };
  PageDatabase db = FormDatabase();
  PlaceAircraft(47.25, -121.75);
  for (const bool onFpl : {true, false}) {
    SCOPED_TRACE(onFpl ? "FPL" : "direct-to");
    Files() = MemoryFiles{};
    Files().plans[0] = {{"Point.0", "TYPE=[1] ICAO_ID=[SEA] Lat=[47.000000] Lon=[-122.000000]"},
                        {"Point.1", "TYPE=[2] ICAO_ID=[KSEA] Lat=[47.437500] Lon=[-122.312500]"},
                        {"PointsCount", "2"}};
    if (onFpl) StartWith(db);
    else RestartWith(db);
    // Opens the entry and types the identifier.
    const auto type = [&](const char* ident) {
      if (onFpl) {
        if (PageManager::LeftKind() != LEFT_FPL) {
          Press(KEY_LEFT_OUTER_PREV);
          Press(KEY_LEFT_CRSR);
          Press(KEY_LEFT_OUTER_NEXT);   // the cursor on KSEA
        }
        Press(KEY_LEFT_INNER_NEXT);   // the entry slot before KSEA, and 'A'
        TypeOnLeft(fplPage.cursorRow, FPL_FIELD_FIRST_COLUMN, ident);
      } else {
        Press(KEY_DIRECT_TO);
        TypeOnLeft(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, ident);
      }
    };
    type("QQ");
    page_test::RunSteps(page_test::Press, cancelled);
    EXPECT_EQ(supPage.page.cursorOn, 0);
    type("ZZ");
    page_test::RunSteps(page_test::Press, madeAgain);
    EXPECT_EQ(UsersLine(0), "Lat=[47.250000] Lon=[-121.750000] ICAO_ID=[ZZ] USRTYPE=[4]");
    EXPECT_EQ(UsersLine(1), "<absent>");
    const PointRecord* zz = &UserWaypointBySlot(0)->head;
    if (onFpl) {
      ASSERT_GE(Fpl0().count, 3);
      EXPECT_EQ(Fpl0().slots[1].record, zz);
      EXPECT_EQ(PlanLine(0, "Point.1"), "TYPE=[4] ICAO_ID=[ZZ] Lat=[47.250000] Lon=[-121.750000]");
      Press(KEY_LEFT_CRSR);
    } else {
      ASSERT_NE(DirectToTarget(), nullptr);
      EXPECT_EQ(DirectToTarget()->record, zz);
    }
  }
}

TEST_F(UserWaypointTest, LatLonEntriesShowAsTypedBeforeAndAfterAPowerCycle) {
  struct Case {
    const char* lat;
    const char* lon;
    const char* row4;
    const char* row5;
  };
  // Among them entries that the plain sum of degrees, minutes and hundredths
  // shows or reloads one hundredth short (45 00.50, 0 00.15, 12 34.56, 33 20.33).
  const Case cases[] = {
      {"N 45 00 50", "W 122 15 00", DegText("N 45", "00.50'"), DegText("W122", "15.00'")},
      {"N 00 00 15", "E 000 00 15", DegText("N 00", "00.15'"), DegText("E000", "00.15'")},
      {"S 12 34 56", "E 033 20 33", DegText("S 12", "34.56'"), DegText("E033", "20.33'")},
      {"N 89 59 99", "W 179 59 99", DegText("N 89", "59.99'"), DegText("W179", "59.99'")},
      {"S 01 59 99", "W 001 59 99", DegText("S 01", "59.99'"), DegText("W001", "59.99'")},
      {"N 47 30 00", "W 122 15 00", DegText("N 47", "30.00'"), DegText("W122", "15.00'")},
      {"S 05 05 05", "E 060 00 00", DegText("S 05", "05.05'"), DegText("E060", "00.00'")},
  };
  PageDatabase db = FormDatabase();
  StartWith(db);
  int n = 0;
  for (const Case& c : cases) {
    const std::string ident = "LL" + std::to_string(n++);
    OpenForm(ident.c_str());
    EnterLatLon(c.lat, c.lon);
    EXPECT_EQ(supPage.page.cursorOn, 0) << c.lat;
    EXPECT_EQ(Right(0), " " + ident + "       ");
    EXPECT_EQ(Right(4), c.row4) << c.lat;
    EXPECT_EQ(Right(5), c.row5) << c.lon;
  }
  RestartWith(db);
  ShowRight(RIGHT_SUP);
  Press(KEY_RIGHT_PULL);
  n = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(Right(0), " LL" + std::to_string(n++) + "       ");
    EXPECT_EQ(Right(4), c.row4) << "reloaded " << c.lat;
    EXPECT_EQ(Right(5), c.row5) << "reloaded " << c.lon;
    Press(KEY_RIGHT_INNER_NEXT);
  }
}

TEST_F(UserWaypointTest, ReferenceRadialAndDistanceGiveTheDestinationPoint) {
  struct Case {
    const char* ident;
    const char* ref;
    int radialTenths, distanceTenths;
    const char* row4;
    const char* row5;
    const char* line;   // users.dat, or null
  };
  // From the VOR at 47N 122W, 60 NM: the kernel's destination point on its
  // 6370.1448204 km earth (figures from an independent calculation).
  const Case cases[] = {
      {"R090", "SEA", 900, 600, DegText("N 46", "59.43'"), DegText("W120", "32.08'"),
       "Lat=[46.990653] Lon=[-120.534683] ICAO_ID=[R090] USRTYPE=[4]"},
      {"R000", "SEA", 0, 600, DegText("N 47", "59.96'"), DegText("W122", "00.00'"), nullptr},
      {"R270", "SEA", 2700, 600, DegText("N 46", "59.43'"), DegText("W123", "27.91'"), nullptr},
      {"D000", "SEA", 1234, 0, DegText("N 47", "00.00'"), DegText("W122", "00.00'"),
       "Lat=[47.000000] Lon=[-122.000000] ICAO_ID=[D000] USRTYPE=[4]"},
  };
  PageDatabase db = FormDatabase();
  StartWith(db);
  int slot = 0;
  for (const Case& c : cases) {
    OpenForm(c.ident);
    EnterReference(c.ref);
    EXPECT_EQ(statusLine.entPromptB, 1) << c.ident;   // candidates on REF
    Press(KEY_ENT);   // the reference's page in the right half
    EXPECT_EQ(Right(0), " SEA       ") << c.ident;
    EXPECT_EQ(RightName(), "VOR  ");
    EXPECT_EQ(statusLine.entPromptB, 1);
    Press(KEY_ENT);   // the form again, on RAD
    EXPECT_EQ(Right(1), "REF:  SEA  ");
    EnterRadialDistance(c.radialTenths, c.distanceTenths);
    EXPECT_EQ(supPage.page.cursorOn, 0) << c.ident;
    EXPECT_EQ(Right(4), c.row4) << c.ident;
    EXPECT_EQ(Right(5), c.row5) << c.ident;
    if (c.line) {
      EXPECT_EQ(UsersLine(slot), c.line);
    }
    ++slot;
  }
}

TEST_F(UserWaypointTest, AReferenceAtAPoleIsRefused) {
  PageDatabase db = FormDatabase();
  StartWith(db);
  OpenForm("NORTH");
  EnterReference("POLE");
  Press(KEY_ENT);
  EXPECT_EQ(Right(0), " POLE      ");
  Press(KEY_ENT);
  statusLine.textOn = 0;
  EnterRadialDistance(900, 600);
  EXPECT_EQ(StatusText(), "INVALID REF");
  EXPECT_EQ(Files().userWrites, 0);
  EXPECT_EQ(supPage.formOpen, 1);
  EXPECT_EQ(supPage.page.cursorRow, FORM_DIS_ROW);
}

TEST_F(UserWaypointTest, ReferenceCompletesAndIsForgottenByClrInItsView) {
  PageDatabase db = FormDatabase();
  StartWith(db);
  OpenForm("REFWP");
  EnterReference("KS");   // K completes at once to KSEA
  EXPECT_EQ(Right(1), "REF:  KSEA ");
  EXPECT_EQ(RightLooks(1), "......IXIII");
  Press(KEY_ENT);
  EXPECT_EQ(Right(0), " KSEA      ");   // APT 1 of the reference
  ASSERT_NE(createForm.reference.record, nullptr);
  Press(KEY_CLR);   // the form's half back, the reference forgotten
  EXPECT_EQ(Right(1), "REF:  KSEA ");
  EXPECT_EQ(Right(4), Deg("- --", "--.--'"));
  EXPECT_EQ(createForm.reference.record, nullptr);
  EXPECT_EQ(createForm.referenceView, 0);
  Press(KEY_ENT);   // taken again
  ASSERT_NE(createForm.reference.record, nullptr);
  Press(KEY_ENT);
  EXPECT_EQ(supPage.page.cursorRow, FORM_RAD_ROW);
  // CLR on the complete REF row draws its dashes again: the reference no
  // longer matches the row, so ENT on DIS moves on to LAT and makes nothing.
  Press(KEY_RIGHT_OUTER_PREV);
  Press(KEY_CLR);
  EXPECT_EQ(Right(1), "REF:  -----");
  Press(KEY_RIGHT_OUTER_NEXT);
  EnterRadialDistance(900, 600);
  EXPECT_EQ(supPage.page.cursorRow, FORM_LAT_ROW);
  EXPECT_EQ(supPage.page.cursorOn, 1);
  EXPECT_EQ(Files().userWrites, 0);
}

TEST_F(UserWaypointTest, RowsAreEditedCellByCell) {
  PageDatabase db = FormDatabase();
  StartWith(db);
  OpenForm("EDIT");
  EXPECT_EQ(StatusText(), "ENT LAT/LON");
  const std::vector<std::string> placeholders = {" EDIT      ",  "REF:  -----", Deg("RAD: ---.-", ""),
                                                 "DIS:---.-NM", Deg("- --", "--.--'"), Deg("----", "--.--'")};
  EXPECT_EQ(RightRows(), placeholders);
  EXPECT_EQ(RightLooks(4), "IIIIIIIIII.");
  const std::vector<Step> steps = {
      // LAT: the hemisphere, then the first digit from its dash either way.
      {KEY_RIGHT_INNER_NEXT, 4, 12, DegText("N --", "--.--'"), "XIIIIIIIII."},
      {KEY_RIGHT_INNER_NEXT, 4, 12, DegText("S --", "--.--'"), "XIIIIIIIII."},
      {KEY_RIGHT_INNER_PREV, 4, 12, DegText("N --", "--.--'"), "XIIIIIIIII."},
      {KEY_RIGHT_OUTER_NEXT, 4, 12, DegText("N --", "--.--'"), "IIXIIIIIII."},
      {KEY_RIGHT_INNER_PREV, 4, 12, DegText("N 0-", "--.--'"), "IIXIIIIIII."},
      {KEY_RIGHT_INNER_PREV, 4, 12, DegText("N 8-", "--.--'"), "IIXIIIIIII."},
      {KEY_RIGHT_INNER_NEXT, 4, 12, DegText("N 0-", "--.--'"), "IIXIIIIIII."},
      {KEY_RIGHT_OUTER_PREV, 4, 12, DegText("N 0-", "--.--'"), "XIIIIIIIII."},
      {KEY_RIGHT_OUTER_PREV, 4, 12, DegText("N 0-", "--.--'"), "IIIIIIIIIX."},   // wraps to the last
      // ENT while editing fills the dashes with zeros; the row complete, on to LON.
      {KEY_ENT, 4, 12, DegText("N 00", "00.00'"), "..........."},
      // CLR on a row neither complete nor being edited changes nothing.
      {KEY_CLR, 5, 12, DegText("----", "--.--'"), "IIIIIIIIII."},
      // The outer knob walks the rows, wrapping from LON to REF.
      {KEY_RIGHT_OUTER_NEXT, 1, 12, "REF:  -----", "......IIIII"},
      {KEY_RIGHT_OUTER_NEXT, 2, 12, DegText("RAD: ---.-", ""), ".....IIIII."},
      // RAD's two-digit field: 00 -> 35 backward, 35 -> 00 forward.
      {KEY_RIGHT_INNER_PREV, 2, 12, DegText("RAD: 00-.-", ""), ".....XXIII."},
      {KEY_RIGHT_INNER_PREV, 2, 12, DegText("RAD: 35-.-", ""), ".....XXIII."},
      {KEY_RIGHT_INNER_NEXT, 2, 12, DegText("RAD: 00-.-", ""), ".....XXIII."},
      {KEY_RIGHT_OUTER_NEXT, 2, 12, DegText("RAD: 00-.-", ""), ".....IIXII."},
      {KEY_RIGHT_OUTER_NEXT, 2, 12, DegText("RAD: 00-.-", ""), ".....IIIIX."},
      {KEY_RIGHT_OUTER_NEXT, 2, 12, DegText("RAD: 00-.-", ""), ".....XXIII."},
      // CLR while editing: the placeholder again.
      {KEY_CLR, 2, 12, DegText("RAD: ---.-", ""), ".....IIIII."},
      {KEY_RIGHT_OUTER_NEXT, 3, 12, "DIS:---.-NM", "....IIIII.."},
      {KEY_RIGHT_OUTER_NEXT, 4, 12, DegText("N 00", "00.00'"), "IIIIIIIIII."},
      // A complete row only highlighted starts over at the first turn.
      {KEY_RIGHT_INNER_NEXT, 4, 12, DegText("N --", "--.--'"), "XIIIIIIIII."},
      {KEY_ENT, 4, 12, DegText("N 00", "00.00'"), "..........."},
      // LON: the hemisphere, then its two-digit field 00 -> 17 and 17 -> 00.
      {KEY_RIGHT_INNER_NEXT, 5, 12, DegText("W---", "--.--'"), "XIIIIIIIII."},
      {KEY_RIGHT_OUTER_NEXT, 5, 12, DegText("W---", "--.--'"), "IXXIIIIIII."},
      {KEY_RIGHT_INNER_PREV, 5, 12, DegText("W00-", "--.--'"), "IXXIIIIIII."},
      {KEY_RIGHT_INNER_PREV, 5, 12, DegText("W17-", "--.--'"), "IXXIIIIIII."},
      {KEY_RIGHT_INNER_NEXT, 5, 12, DegText("W00-", "--.--'"), "IXXIIIIIII."},
      {KEY_RIGHT_OUTER_NEXT, 5, 12, DegText("W00-", "--.--'"), "IIIXIIIIII."},
      {KEY_RIGHT_INNER_NEXT, 5, 12, DegText("W000", "--.--'"), "IIIXIIIIII."},
  };
  page_test::RunSteps(page_test::Press, steps);
  EXPECT_EQ(statusLine.entPromptB, 1);   // a cell being edited
  EXPECT_EQ(Files().userWrites, 0);
  // ENT on the incomplete LON row fills its zeros and, LAT complete, makes the waypoint.
  Press(KEY_ENT);
  EXPECT_EQ(supPage.page.cursorOn, 0);
  EXPECT_EQ(UsersLine(0), "Lat=[0.000083] Lon=[-0.000083] ICAO_ID=[EDIT] USRTYPE=[4]");
  EXPECT_EQ(Right(4), Deg("N 00", "00.00'"));
  EXPECT_EQ(Right(5), Deg("W000", "00.00'"));
}

}  // namespace
}  // namespace wpt_test
