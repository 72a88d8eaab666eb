// The APT pages through the dispatcher: the walk through pages and sub-pages
// with their "+" marks, runways, COMs and ILS ends, airports without them,
// the nearest airports, entry, the ACT page's view and the runway diagram.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pages/tests/waypoint_page_fixture.h"
#include "pages/waypoint_show.h"
#include "shell/text_screen.h"

namespace wpt_test {
namespace {

using page_test::Step;

// KAAA: three runways (an ILS only on 27R, both traffic-pattern bits on the
// first), seven COMs, 100 m high. KBBB: no runways, no COMs. KCCC: one runway,
// five COMs. KDDD far away in Texas.
PageDatabase AptDatabase() {
  // Four airports: KAAA with full data, KBBB with none, KCCC with one runway and five COMs, and
  // KDDD far to the south-east, so the nearest-airport cases and the "not available" pages can
  // each be reached.
  PageDatabase db;
  db.airports = {Airport("KAAA", 47.0625, -122.0625), Airport("KBBB", 47.5, -122.5), Airport("KCCC", 46.875, -122.25),
                 Airport("KDDD", 30.0, -100.0)};
  CopyText(db.airports[0].name, sizeof db.airports[0].name, "ALPHA INTERNATIONAL");
  CopyText(db.airports[0].city, sizeof db.airports[0].city, "ALPHAVILLE");
  // 100 m shows as "ELV   328FT" on APT 2. The last two cells of that row, the unit, carry their
  // own look.
  db.airports[0].elevationM = 100.0;
  // Handed to the drawing unchanged as the diagram's spanNm of 2.5.
  db.airports[0].diagramSpan = 2.5;
  CopyText(db.airports[1].name, sizeof db.airports[1].name, "BRAVO FIELD");
  CopyText(db.airports[2].name, sizeof db.airports[2].name, "CHARLIE STRIP");
  CopyText(db.airports[3].name, sizeof db.airports[3].name, "DELTA");
  // One parts entry per airport, in the same order. parts[1] stays empty, so KBBB has neither
  // runways nor COMs.
  db.parts.resize(4);
  // APT 3 shows lengths as metres divided by 0.305 and truncated: 1524 gives 4996', 1000 gives
  // 3278' and 800 gives 2622'. Only 27R has an ILS frequency, shown as "27R 110.30".
  db.parts[0].runways = {Runway("09L", "27R", 1524.0f, "HRD", 0x24, 1, 0, 110300000),
                         Runway("16", "34", 1000.0f, "SFT", 0x20), Runway("04", "22", 800.0f, "HRD")};
  // Seven COMs: five fill the first APT 4 sub-page and CLR and UNIC spill onto a second one, hence
  // the "+" in "APT+4".
  db.parts[0].coms = {{118050000, COM_ATIS}, {121900000, COM_GRND}, {119900000, COM_TWR}, {124200000, COM_APR},
                      {120400000, COM_DEP},  {128500000, COM_CLR},  {122950000, COM_UNIC}};
  // One runway: APT 3 has a single runway sub-page after the diagram.
  db.parts[2].runways = {Runway("18", "36", 900.0f, "SFT")};
  // Exactly five COMs fit one sub-page, so KCCC's APT 4 carries no "+".
  db.parts[2].coms = {{118050000, COM_ATIS}, {121900000, COM_GRND}, {119900000, COM_TWR}, {122800000, COM_CTAF},
                      {135000000, COM_AWOS}};
  db.parts[3].runways = {Runway("13", "31", 2000.0f, "HRD")};
  return db;
}

// One step of a page walk: the key to press, then the page name expected at row 6 from column 18
// and one row's right half.
struct PageStep {
  int key;
  const char* label;   // row 6 from column 18
  int row;
  const char* text;    // the right half of the row
};

// Each failure message carries the step's index, so a broken walk points at its step.
void Walk(const std::vector<PageStep>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    page_test::Press(steps[i].key);
    EXPECT_EQ(RightName(), steps[i].label) << "step " << i;
    EXPECT_EQ(Right(steps[i].row), steps[i].text) << "step " << i;
  }
}

// On load, CLR brings up the APT page on KAAA at APT 4, the first of its two COM sub-pages.
TEST_F(WaypointPageTest, AfterTheLoadTheAptPageShowsApt4OfTheNearestAirport) {
  PageDatabase db = AptDatabase();
  StartWith(db);
  page_test::Press(KEY_CLR);
  EXPECT_EQ(RightRows(), (std::vector<std::string>{" KAAA      ", "ATIS 118.05", "GRND 121.90", "TWR  119.90",
                                                   "APR  124.20", "DEP  120.40"}));
  EXPECT_EQ(RightName(), "APT+4");
}

// Two placements: one far from every airport, which falls back to the first record, KAAA, and one
// beside KDDD. Each case resets the page state and ends with a power-off, so the next load starts
// fresh.
TEST_F(WaypointPageTest, FarFromEveryAirportTheLoadShowsTheFirstOrTheNearest) {
  struct Case {
    double lat, lon;
    const char* row0;
    const char* row2;
  };
  // KDDD has no COMs, so its APT 4 row 2 reads " COMM FREQ ", the start of the not-available text.
  const Case cases[] = {{-30.0, 60.0, " KAAA      ", "GRND 121.90"}, {30.2, -100.1, " KDDD      ", " COMM FREQ "}};
  for (const Case& c : cases) {
    PageDatabase db = AptDatabase();
    PlaceAircraft(c.lat, c.lon);
    aptPageState = WaypointPageState{};
    StartWith(db);
    page_test::Press(KEY_CLR);
    EXPECT_EQ(Right(0), c.row0) << c.lat;
    EXPECT_EQ(Right(2), c.row2) << c.lat;
    EXPECT_EQ(aptPage.page, 4);
    page_test::Press(KEY_POWER);
  }
}

TEST_F(WaypointPageTest, TheInnerKnobWalksEveryPageAndSubPageBothWays) {
  PageDatabase db = AptDatabase();
  StartWith(db);
  page_test::Press(KEY_CLR);
  const std::string blank(11, ' ');
  // From APT+4's first sub-page: its second COM sub-page, then APT 5's two ILS sub-pages, APT 6,
  // APT 7, APT 1, APT 2, then APT 3's diagram sub-page and two runway sub-pages. Those hold two
  // runways and one, with 04/22's lower rows blank. The walk wraps to APT 4.
  const std::vector<PageStep> forward = {
      {KEY_RIGHT_INNER_NEXT, "APT+4", 1, "CLR  128.50"},
      {page_test::LOOK, "APT+4", 3, blank.c_str()},
      {KEY_RIGHT_INNER_NEXT, "APT+5", 3, "27R 110.30 "},
      {page_test::LOOK, "APT+5", 2, "09L NO ILS "},
      {page_test::LOOK, "APT+5", 1, "RWY ILS    "},
      {KEY_RIGHT_INNER_NEXT, "APT+5", 2, "04  NO ILS "},
      {page_test::LOOK, "APT+5", 4, blank.c_str()},
      {KEY_RIGHT_INNER_NEXT, "APT 6", 2, "NO FUEL    "},
      {page_test::LOOK, "APT 6", 5, "NO FEE INFO"},
      {KEY_RIGHT_INNER_NEXT, "APT 7", 1, "NO SID/STAR"},
      {KEY_RIGHT_INNER_NEXT, "APT 1", 1, "ALPHA INTER"},
      {page_test::LOOK, "APT 1", 2, "NATIONAL   "},
      {page_test::LOOK, "APT 1", 4, DegText("N 47", "03.75'")},
      {KEY_RIGHT_INNER_NEXT, "APT 2", 3, "ELV   328FT"},
      {page_test::LOOK, "APT 2", 1, "ALPHAVILLE "},
      // The diagram's sub-page leaves the half blank for the figure.
      {KEY_RIGHT_INNER_NEXT, "APT+3", 0, blank.c_str()},
      {page_test::LOOK, "APT+3", 3, blank.c_str()},
      {KEY_RIGHT_INNER_NEXT, "APT+3", 1, " RT 09L 34 "},
      {page_test::LOOK, "APT+3", 2, "09L/27R L  "},
      {page_test::LOOK, "APT+3", 3, "  4996' HRD"},
      {page_test::LOOK, "APT+3", 4, "16 /34     "},
      {page_test::LOOK, "APT+3", 5, "  3278' SFT"},
      {KEY_RIGHT_INNER_NEXT, "APT+3", 2, "04 /22     "},
      {page_test::LOOK, "APT+3", 3, "  2622' HRD"},
      {page_test::LOOK, "APT+3", 1, blank.c_str()},
      {page_test::LOOK, "APT+3", 5, blank.c_str()},
      {KEY_RIGHT_INNER_NEXT, "APT+4", 1, "ATIS 118.05"},
  };
  Walk(forward);
  EXPECT_EQ(page_test::Looks(3).substr(12), "...........");
  // Walking backwards, APT 3 is entered on its last runway sub-page, and APT 4 on its second COM
  // sub-page.
  const std::vector<PageStep> backward = {
      {KEY_RIGHT_INNER_PREV, "APT+3", 2, "04 /22     "},   // APT 3 entered on its last runway sub-page
      {KEY_RIGHT_INNER_PREV, "APT+3", 2, "09L/27R L  "},
      {KEY_RIGHT_INNER_PREV, "APT+3", 2, blank.c_str()},
      {KEY_RIGHT_INNER_PREV, "APT 2", 3, "ELV   328FT"},
      {KEY_RIGHT_INNER_PREV, "APT 1", 1, "ALPHA INTER"},
      {KEY_RIGHT_INNER_PREV, "APT 7", 1, "NO SID/STAR"},
      {KEY_RIGHT_INNER_PREV, "APT 6", 2, "NO FUEL    "},
      {KEY_RIGHT_INNER_PREV, "APT+5", 2, "04  NO ILS "},
      {KEY_RIGHT_INNER_PREV, "APT+5", 2, "09L NO ILS "},
      {KEY_RIGHT_INNER_PREV, "APT+4", 1, "CLR  128.50"},
      {KEY_RIGHT_INNER_PREV, "APT+4", 1, "ATIS 118.05"},
  };
  Walk(backward);
}

// The drawing's copy of the figures, as it takes it with the characters.
const FigureHandOver& DrawnFigures() {
  // Every call takes a fresh snapshot, so the reference returned shows the figures as of this
  // call.
  page_test::Row(0);   // takes the snapshot
  return textScreen.snapshotFigures;
}

TEST_F(WaypointPageTest, ElevationUnitIsSmallAndTheDiagramIsHandedOverWithTheScreen) {
  PageDatabase db = AptDatabase();
  // Only runways 0 and 2 get lines. Runway 1 keeps its default, but it still counts among the
  // three diagram lines.
  db.parts[0].runways[0].line = LineXY{-1.0, 1.0, 0.0, 0.0, 0.0, 0.0};
  db.parts[0].runways[2].line = LineXY{0.25, -0.25, 0.5, -0.5, 0.0, 0.0};
  StartWith(db);
  // From APT+4 at load: APT+3's 04/22 sub-page, its 09L/27R sub-page, the diagram sub-page, then
  // APT 2.
  for (int i = 0; i < 4; ++i) page_test::Press(KEY_RIGHT_INNER_PREV);   // APT 4 back to APT 2
  ASSERT_EQ(RightName(), "APT 2");
  EXPECT_EQ(RightLooks(3), ".........ss");
  // The flag is checked both on the page and in the copy the drawing takes, since the two are kept
  // apart.
  EXPECT_EQ(AptPage::IsRunwayDiagramShown(), 0);
  EXPECT_EQ(DrawnFigures().layout.runwayDiagramShown, 0);
  // Forward from APT 2 lands on APT 3's diagram sub-page, the only place the diagram is shown.
  page_test::Press(KEY_RIGHT_INNER_NEXT);
  ASSERT_EQ(AptPage::IsRunwayDiagramShown(), 1);
  const RunwayDiagramFigure& diagram = DrawnFigures().runwayDiagram;
  EXPECT_EQ(DrawnFigures().layout.runwayDiagramShown, 1);
  ASSERT_EQ(diagram.count, 3);
  EXPECT_EQ(diagram.spanNm, 2.5);
  EXPECT_EQ(diagram.lines[0].x1, -1.0);
  EXPECT_EQ(diagram.lines[0].x2, 1.0);
  EXPECT_EQ(diagram.lines[2].y1, 0.5);
  EXPECT_EQ(diagram.lines[2].y2, -0.5);
  EXPECT_STREQ(diagram.lines[0].primaryName, "09L");
  EXPECT_STREQ(diagram.lines[2].secondaryName, "22");
  // Moving on to the first runway sub-page turns the diagram off, and stepping back turns it on
  // again.
  page_test::Press(KEY_RIGHT_INNER_NEXT);
  EXPECT_EQ(AptPage::IsRunwayDiagramShown(), 0);
  EXPECT_EQ(DrawnFigures().layout.runwayDiagramShown, 0);
  page_test::Press(KEY_RIGHT_INNER_PREV);
  EXPECT_EQ(AptPage::IsRunwayDiagramShown(), 1);
  // Another page showing an airport over the APT page: no diagram over its rows.
  const WaypointRef other = {WPT_APT, &navDatabase.airports[2].head};
  // Another page shows an airport over the APT page: its rows hide the diagram even though APT 3
  // is still on it.
  ShowWaypointPage(&other, 0);
  EXPECT_EQ(DrawnFigures().layout.runwayDiagramShown, 0);
  // CLR returns to the APT page, still on the diagram sub-page, so the diagram comes back.
  page_test::Press(KEY_CLR);
  EXPECT_EQ(DrawnFigures().layout.runwayDiagramShown, 1);
  // The lines are copies: at power-off the database goes, what the drawing holds stays whole.
  page_test::Press(KEY_POWER);
  EXPECT_EQ(AptPage::IsRunwayDiagramShown(), 0);
  EXPECT_EQ(textScreen.composingFigures.runwayDiagram.count, 0);
  EXPECT_STREQ(DrawnFigures().runwayDiagram.lines[0].primaryName, "09L");
}

TEST_F(WaypointPageTest, AnAirportWithoutRunwaysOrComsSaysTheirDataIsNotAvailable) {
  PageDatabase db = AptDatabase();
  StartWith(db);
  // Pulled, the inner knob steps airports; pushed, it steps pages. KBBB shows not-available texts
  // for COMs, ILS and runways. Stepping to KCCC while pulled on APT 3 opens its first runway
  // sub-page, not the diagram.
  const std::vector<Step> steps = {
      {KEY_RIGHT_PULL, 0, 12, " KAAA      ", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " KBBB      ", nullptr},
      {page_test::LOOK, 2, 12, " COMM FREQ ", nullptr},
      {page_test::LOOK, 3, 12, " DATA  NOT ", nullptr},
      {page_test::LOOK, 4, 12, " AVAILABLE ", nullptr},
      {page_test::LOOK, 6, 18, "APT 4", nullptr},
      {KEY_RIGHT_PULL, 6, 18, "APT 4", nullptr},
      {KEY_RIGHT_INNER_NEXT, 6, 18, "APT 5", nullptr},
      {page_test::LOOK, 1, 12, "           ", nullptr},
      {page_test::LOOK, 2, 12, " ILS DATA  ", nullptr},
      {page_test::LOOK, 3, 12, "    NOT    ", nullptr},
      {page_test::LOOK, 4, 12, " AVAILABLE ", nullptr},
      {KEY_RIGHT_INNER_PREV, 6, 18, "APT 4", nullptr},
      {KEY_RIGHT_INNER_PREV, 6, 18, "APT 3", nullptr},
      {page_test::LOOK, 2, 12, "RUNWAY DATA", nullptr},
      {page_test::LOOK, 3, 12, "    NOT    ", nullptr},
      {page_test::LOOK, 4, 12, " AVAILABLE ", nullptr},
      {KEY_RIGHT_INNER_PREV, 6, 18, "APT 2", nullptr},
      // Pulled on APT 3, the next airport opens on its first runway sub-page.
      {KEY_RIGHT_INNER_NEXT, 6, 18, "APT 3", nullptr},
      {KEY_RIGHT_PULL, 6, 18, "APT 3", nullptr},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " KCCC      ", nullptr},
      {page_test::LOOK, 2, 12, "18 /36     ", nullptr},
      {page_test::LOOK, 3, 12, "  2950' SFT", nullptr},
      {page_test::LOOK, 6, 18, "APT+3", nullptr},
      {KEY_RIGHT_PULL, 6, 18, "APT+3", nullptr},
      // Five COMs fill one sub-page: no "+".
      {KEY_RIGHT_INNER_NEXT, 6, 18, "APT 4", nullptr},
      {page_test::LOOK, 5, 12, "AWOS 135.00", nullptr},
      {KEY_RIGHT_INNER_NEXT, 6, 18, "APT+5", nullptr},
  };
  page_test::RunSteps(page_test::Press, steps);
}

// MSG then ENT asks for the nearest airport. The page opens at APT 1 with "NR 1", a bearing of 325
// TO and 4.5 NM, and the request flag is cleared once it is served.
TEST_F(WaypointPageTest, EntOnTheMessagePageBringsUpTheNearestAirport) {
  PageDatabase db = AptDatabase();
  StartWith(db);
  ShowRight(RIGHT_VOR);
  page_test::Press(KEY_MSG);
  page_test::Press(KEY_ENT);
  EXPECT_EQ(PageManager::RightKind(), RIGHT_APT);
  EXPECT_EQ(Right(0), " KAAA  NR 1");
  EXPECT_EQ(RightLooks(0), ".......FFFF");
  EXPECT_EQ(Right(1), "ALPHA INTER");
  EXPECT_EQ(Right(3), "  5000' HRD");
  EXPECT_EQ(Right(4), Deg("     325", "TO"));
  EXPECT_EQ(Right(5), "    004.5NM");
  EXPECT_EQ(RightName(), "APT 1");
  EXPECT_EQ(pageManager.nearestAirportRequest, 0);
}

// A power cycle while the pulled knob walks the nearest airports: the knob
// stays pulled, the page comes back on the nearest airport at NR 1 and the
// walk goes on from there.
TEST_F(WaypointPageTest, APowerCycleInTheNearestListComesBackAtItsFirstEntry) {
  PageDatabase db = AptDatabase();
  // At 1600 m, KCCC's only runway makes it the second entry, NR 2, of the nearest list.
  db.parts[2].runways[0].lengthM = 1600.0f;   // KCCC long enough: NR 2
  StartWith(db);
  Press(KEY_RIGHT_PULL);
  // At most eight presses back to find NR 1, so a broken list fails the ASSERT rather than
  // looping.
  for (int i = 0; i < 8 && Right(0).substr(7) != "NR 1"; ++i) Press(KEY_RIGHT_INNER_PREV);
  ASSERT_EQ(Right(0), " KAAA  NR 1");
  Press(KEY_RIGHT_INNER_NEXT);
  ASSERT_EQ(Right(0), " KCCC  NR 2");
  // A power cycle: the knob stays pulled and the page comes back at NR 1 with the pulled key mask.
  RestartWith(db);
  EXPECT_EQ(PageManager::IsRightKnobPulled(), 1);
  page_test::RunSteps(page_test::Press, {
      {page_test::LOOK, 0, 12, " KAAA  NR 1", ".......FFFF"},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " KCCC  NR 2", nullptr},
      {KEY_RIGHT_INNER_PREV, 0, 12, " KAAA  NR 1", nullptr},
  });
  EXPECT_EQ(aptPageState.keyMask, APT_MEMBER.pulledMask);
}

TEST_F(WaypointPageTest, AptEntryCompletesAndAnUnknownIdentLeavesThePageAtApt1) {
  PageDatabase db = AptDatabase();
  StartWith(db);
  // The cursor starts on the first ident cell. The inner knob steps its letter, and K back again
  // completes to KAAA. The outer knob moves to the next cell, where each letter completes to the
  // first airport starting with it. "KE" matches none, so a CREATE NEW prompt appears. Leaving
  // cursor mode shows the last completed airport, KDDD, at APT 1.
  const std::vector<Step> steps = {
      {KEY_RIGHT_CRSR, 0, 12, " KAAA      ", ".I........."},
      {KEY_RIGHT_INNER_PREV, 0, 12, " J         ", ".I........."},
      {page_test::LOOK, 6, 18, "CRSR ", "IIII."},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " KAAA      ", ".I........."},
      {page_test::LOOK, 6, 6, "ENR-LEG     CRSR ", nullptr},   // one airport: no " DUP IDENT "
      {KEY_RIGHT_OUTER_NEXT, 0, 12, " KAAA      ", "..I........"},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " KBBB      ", "..I........"},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " KCCC      ", "..I........"},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " KDDD      ", "..I........"},
      {KEY_RIGHT_INNER_NEXT, 0, 12, " KE        ", "..I........"},
      {page_test::LOOK, 2, 12, "CREATE NEW ", nullptr},
      {KEY_RIGHT_CRSR, 6, 18, "APT 1", "....."},
      {page_test::LOOK, 0, 12, " KDDD      ", nullptr},
  };
  page_test::RunSteps(page_test::Press, steps);
  EXPECT_EQ(aptPage.page, 1);
}

TEST_F(WaypointPageTest, TheActViewStepsApt1To4SkippingTheDiagram) {
  PageDatabase db = AptDatabase();
  db.Attach();
  const AirportRecord* kaaa = &db.airports[0];
  struct Case {
    bool next;
    int page, subPage, outPage, outSubPage;
  };
  // Each case is a direction, a page and sub-page in, and the page and sub-page expected out.
  // Coming from APT 2 forward, APT 3 is entered at sub-page 2, past the diagram, and APT 4 going
  // forward wraps to APT 1.
  const Case cases[] = {
      {true, 1, 0, 2, 0}, {true, 2, 0, 3, 2}, {true, 3, 2, 3, 3}, {true, 3, 3, 4, 1},
      {true, 4, 1, 4, 2}, {true, 4, 2, 1, 2}, {false, 3, 2, 2, 1}, {false, 3, 3, 3, 2},
      {false, 1, 0, 4, 2}, {false, 4, 1, 3, 3}, {false, 2, 0, 1, 0},
  };
  for (const Case& c : cases) {
    int page = c.page, subPage = c.subPage;
    // These helpers compute the ACT page's view of an airport from their arguments. The check
    // after the loop shows that the APT page's own page stays unchanged.
    if (c.next) AptPage::NextViewPage(c.page, c.subPage, &page, &subPage, kaaa);
    else AptPage::PrevViewPage(c.page, c.subPage, &page, &subPage, kaaa);
    EXPECT_EQ(page, c.outPage) << c.next << " " << c.page << "/" << c.subPage;
    EXPECT_EQ(subPage, c.outSubPage) << c.next << " " << c.page << "/" << c.subPage;
  }
  EXPECT_EQ(aptPage.page, APT_START_PAGE);
}

// Floats of a damaged scenery and a COM count without its array.
TEST_F(WaypointPageTest, BadRunwayAndElevationFiguresAndAComCountWithoutComs) {
  // airport.runways points into this vector's storage, so the vector must not be reassigned while
  // the airport is rendered.
  static std::vector<RunwayRecord> runways;
  runways = {Runway("01", "19", std::nanf(""), "HRD"), Runway("02", "20", -5.0f, "HRD"),
             Runway("03", "21", 1e30f, "SFT"), Runway("04", "22", 0.0f, "SFT")};
  static AirportRecord airport = Airport("KBAD", 47.0, -122.0);
  airport.runways = runways.data();
  airport.runwayCount = 4;
  airport.comCount = 7;
  airport.coms = nullptr;
  struct Case {
    int page, subPage, row;
    std::string text;
    double elevationM;
  };
  // APT 3 sub-page 2 holds 01/19 on row 3 and 02/20 on row 5, and sub-page 3 holds 03/21 and
  // 04/22. A NaN, negative or zero length shows 0', and 1e30 is capped at 999999'. An elevation of
  // NaN shows 0, 1e12 is capped and -1000 m gives -3281 FT.
  const Case cases[] = {
      {3, 2, 3, "     0' HRD", 0.0}, {3, 2, 5, "     0' HRD", 0.0}, {3, 3, 3, "999999' SFT", 0.0},
      {3, 3, 5, "     0' SFT", 0.0}, {4, 1, 2, " COMM FREQ ", 0.0}, {2, 0, 3, "ELV     0FT", std::nan("")},
      {2, 0, 3, "ELV999999FT", 1e12}, {2, 0, 3, "ELV -3281FT", -1000.0},
  };
  for (const Case& c : cases) {
    airport.elevationM = c.elevationM;
    // Renders straight into the composing screen without the dispatcher. ComposedRow reads that
    // buffer back.
    AptPage::RenderPageOf(&airport, APT_PAGE_NAME, c.page, c.subPage);
    EXPECT_EQ(page_test::ComposedRow(c.row).substr(12), c.text) << c.page << "/" << c.subPage << " row " << c.row;
  }
  // The nearest view's runway row takes the first runway, whose NaN length also shows 0'.
  AptPage::RenderNearest(&airport, 0, APT_PAGE_NAME);
  EXPECT_EQ(page_test::ComposedRow(3).substr(12), "     0' HRD");
}

}  // namespace
}  // namespace wpt_test
