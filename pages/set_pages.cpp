// SET 0-3: stepping between the pages, the database update with its prompt
// and acknowledgement, the criteria editing, and the four renderers.
#include "pages/set_pages.h"

#include <cstdio>
#include <cstdlib>

#include "engine/great_circle.h"
#include "engine/sim_clock.h"
#include "engine/sim_vars.h"
#include "pages/waypoint_rows.h"
#include "pages/waypoint_show.h"
#include "shell/database_status_page.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/month_names.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/settings.h"
#include "shell/shell_links.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

// The one state read and written by the handlers, the renderers and NearestAirportMinRunwayFt;
// PAGE_INIT replaces it whole with the struct's defaults.
SetPagesState setPages;

namespace {

// Passed to GroundSpeedRounded both for the SET 1 speed row and for the at-rest test.
constexpr double KT_FACTOR = 1.852;
// Cells of a left-half row; for example "NEAREST APT" fills all 11 exactly.
constexpr int HALF_CELLS = 11;
// A full 23-cell row of spaces, used to blank row 4 after a failed build.
constexpr const char* FULL_BLANK = "                       ";
constexpr const char* TEXT_ACKNOWLEDGE = "      ACKNOWLEDGE?     ";
// "ACKNOWLEDGE?" starts at column 6 of TEXT_ACKNOWLEDGE and is 12 characters long, so columns
// 6..17 flash.
constexpr int ACKNOWLEDGE_FIRST_COLUMN = 6;
constexpr int ACKNOWLEDGE_CELLS = 12;

// Both ToggleUpdateCursor and RunUpdate check this, so an aircraft that starts moving between the
// offer and ENT gets no build.
bool AtRestOnGround() { return SimOnGround() != 0 && GroundSpeedRounded(KT_FACTOR) == 0; }

// " CRSR" inverse at the page name, its first cell plain.
void CursorLabel() {
  TextScreen::Print(STATUS_ROW, 0, ATTR_INVERSE, " CRSR");
  // The inverse then covers only "CRSR" in columns 1..4.
  TextScreen::SetAttr(STATUS_ROW, 0, 1, ATTR_NONE);
}

// A left-half row cut to its cells.
void HalfRow(int row, const char* text) {
  // The precision cuts longer text at 11 cells and the width pads shorter text, so "WPT:" gets 7
  // trailing spaces and the right half is never written.
  TextScreen::Print(row, 0, ATTR_NONE, "%-*.*s", HALF_CELLS, HALF_CELLS, text);
}

void WithdrawPrompt() {
  setPages.cursor = 0;
  setPages.set0State = SET0_IDLE;
  StatusLine::Command(STATUS_ENT_OFF, nullptr);
}

// ENT of the prompt: the whole build runs here, on the ground at rest only.
void RunUpdate() {
  // Checked again at ENT because the aircraft may have moved since the offer; the offer is then
  // withdrawn instead.
  if (!AtRestOnGround()) {
    WithdrawPrompt();
    return;
  }
  // The plain label replaces " CRSR" while the build runs.
  TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "SET 0");
  StatusLine::Command(STATUS_ENT_OFF, nullptr);
  StatusLine::Command(STATUS_TICK, nullptr);
  char root[FOLDER_TEXT_CAPACITY] = {};
  GetSimRootFolder(root);
  // A return of 0 counts as success; ShowBuildProgress is handed over as the progress callback.
  const bool built = shellToDatabase.runDatabaseUpdate(root, ShowBuildProgress) == 0;
  TextScreen::Print(3, 0, ATTR_NONE, "%s", built ? DB_TEXT_PUBLISHED : DB_TEXT_FAILED);
  // On failure row 4 is blanked so no "completed" text from an earlier run stays.
  TextScreen::Print(4, 0, ATTR_NONE, "%s", built ? DB_TEXT_COMPLETED : FULL_BLANK);
  TextScreen::Print(5, 0, ATTR_NONE, "%s", TEXT_ACKNOWLEDGE);
  TextScreen::SetAttr(5, ACKNOWLEDGE_FIRST_COLUMN, ACKNOWLEDGE_CELLS, ATTR_FLASH | ATTR_INVERSE);
  StatusLine::Command(STATUS_ENT_ON, nullptr);
  CursorLabel();
  // The next ENT now takes the acknowledge branch of Enter.
  setPages.set0State = SET0_ACKNOWLEDGE;
}

// Only SET 0 reacts to ENT, and in SET0_IDLE nothing happens.
void Enter() {
  if (setPages.page != 0) return;
  if (setPages.set0State == SET0_PROMPT) {
    RunUpdate();
  } else if (setPages.set0State == SET0_ACKNOWLEDGE) {
    StatusLine::Command(STATUS_ENT_OFF, nullptr);
    setPages.set0State = SET0_IDLE;
    setPages.cursor = 0;
  }
}

// With the cursor on, SET 3 edits and SET 0 ignores the knob, so the page cannot change under an
// open prompt; with it off, the knob steps the page.
void InnerKnob(int key) {
  if (setPages.cursor) {
    if (setPages.page == 3) SetPages::EditCriteria(key);
    return;
  }
  if (key == KEY_LEFT_INNER_NEXT)
    SetPages::NextPage();
  else
    SetPages::PrevPage();
}

void CursorKey() {
  // Pages 1 and 2 ignore CRSR.
  if (setPages.page == 3) SetPages::EditCriteria(KEY_LEFT_CRSR);
  if (setPages.page == 0) SetPages::ToggleUpdateCursor();
}

// Exclusive full-width routing while SET 0 is shown, two pages otherwise;
// SET 0 keeps the right CRSR from the right page, so its cursor goes first.
void ShowPage(int page) {
  setPages.page = page;
  if (page == 0) {
    // The guard keeps a repeated show of SET 0 from taking exclusive routing again.
    if (!PageManager::IsExclusive()) {
      RightCursorOff();
      screenLayout = LAYOUT_FULL_WIDTH;
      PageManager::TakeExclusive(LEFT_SET);
    }
  } else if (PageManager::IsExclusive()) {
    // Cleared because SET 0's full-width rows reach into the right half.
    TextScreen::Clear();
    screenLayout = LAYOUT_TWO_PAGES;
    PageManager::ReleaseExclusive();
  }
}

// "N 47°30.00'" and "W122°15.00'".
void LatitudeRow(int row, double lat) {
  // The hemisphere letter comes from the sign and the degrees print unsigned; lat -47.5 gives "S
  // 47°30.00'".
  const DegreesMinutes d = SplitDegrees(lat);
  TextScreen::Print(row, 0, ATTR_NONE, "%c %.2d%c%.2d.%.2d'", lat < 0.0 ? 'S' : 'N',
                    std::abs(d.degrees), DEGREE_SIGN, d.minutes, d.hundredths);
}
void LongitudeRow(int row, double lon) {
  const DegreesMinutes d = SplitDegrees(lon);
  // Longitude pads degrees to 3 digits, so -122.25 prints "W122°15.00'".
  TextScreen::Print(row, 0, ATTR_NONE, "%c%.3d%c%.2d.%.2d'", lon < 0.0 ? 'W' : 'E',
                    std::abs(d.degrees), DEGREE_SIGN, d.minutes, d.hundredths);
}

}  // namespace

namespace SetPages {

int HandleEvent(int event) {
  switch (event) {
    case PAGE_INIT: setPages = SetPagesState{}; break;
    case PAGE_REFRESH:
      switch (setPages.page) {
        case 0: RenderSet0(); break;
        case 1: RenderSet1(); break;
        case 2: RenderSet2(); break;
        // Any page value other than 0..2 draws SET 3.
        default: RenderSet3(); break;
      }
      break;
    case KEY_ENT: Enter(); break;
    case KEY_LEFT_INNER_PREV:
    case KEY_LEFT_INNER_NEXT: InnerKnob(event); break;
    case KEY_LEFT_CRSR: CursorKey(); break;
    case KEY_LEFT_OUTER_PREV:
    case KEY_LEFT_OUTER_NEXT:
      if (setPages.page == 3) EditCriteria(event);
      break;
    default: break;
  }
  // Every event answers 0.
  return 0;
}

// A bit test; only EditCriteria changes keyMask.
int Accepts(int key) { return key & setPages.keyMask; }

int IsSet0Current() { return setPages.page == 0 ? 1 : 0; }

void ToggleUpdateCursor() {
  if (!AtRestOnGround()) return;
  // In SET0_ACKNOWLEDGE the cursor still flips, but neither branch runs, so the state and
  // annunciator stay.
  setPages.cursor = 1 - setPages.cursor;
  if (setPages.cursor && setPages.set0State == SET0_IDLE) {
    setPages.set0State = SET0_PROMPT;
    StatusLine::Command(STATUS_ENT_ON, nullptr);
  } else if (!setPages.cursor && setPages.set0State == SET0_PROMPT) {
    setPages.set0State = SET0_IDLE;
    StatusLine::Command(STATUS_ENT_OFF, nullptr);
  }
}

void EditCriteria(int key) {
  if (key == KEY_LEFT_CRSR) {
    setPages.cursor = 1 - setPages.cursor;
    // The cursor mask adds the outer-knob bits, so the outer knob reaches EditCriteria only while
    // editing.
    setPages.keyMask = setPages.cursor ? SET_MASK_CURSOR : SET_MASK_IDLE;
    return;
  }
  if (!setPages.cursor) return;
  // With criteriaField 1 (SURFACE) the inner knob changes nothing.
  if (key == KEY_LEFT_OUTER_PREV || key == KEY_LEFT_OUTER_NEXT) {
    setPages.criteriaField = 1 - setPages.criteriaField;
  } else if (setPages.criteriaField == 0 && key == KEY_LEFT_INNER_PREV) {
    setPages.minRunwayFt -= MIN_RUNWAY_STEP_FT;
    // Clamped, not wrapped: 1000 stepped down gives 900, held at 1000; 5000 stepped up stays 5000.
    if (setPages.minRunwayFt < MIN_RUNWAY_LOWEST_FT) setPages.minRunwayFt = MIN_RUNWAY_LOWEST_FT;
  } else if (setPages.criteriaField == 0 && key == KEY_LEFT_INNER_NEXT) {
    setPages.minRunwayFt += MIN_RUNWAY_STEP_FT;
    if (setPages.minRunwayFt > MIN_RUNWAY_HIGHEST_FT) setPages.minRunwayFt = MIN_RUNWAY_HIGHEST_FT;
  }
}

// Wraps both ways: page 3 next gives 0, and page 0 previous gives (0 + 3) % 4 = 3.
void NextPage() { ShowPage((setPages.page + 1) % SET_PAGE_COUNT); }
void PrevPage() { ShowPage((setPages.page + SET_PAGE_COUNT - 1) % SET_PAGE_COUNT); }

void RenderSet0() {
  TextScreen::Print(0, 0, ATTR_NONE, "      U P D A T E      ");
  TextScreen::Print(1, 0, ATTR_NONE, "   D A T A   B A S E   ");
  TextScreen::Print(2, 0, ATTR_NONE, "%-23s", " ");
  if (!setPages.cursor) {
    TextScreen::Print(3, 0, ATTR_NONE, "   O N   G R O U N D   ");
    TextScreen::Print(4, 0, ATTR_NONE, "        O N L Y        ");
    TextScreen::Print(5, 0, ATTR_NONE, "%-23s", " ");
    TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "SET 0");
  } else {
    // In SET0_ACKNOWLEDGE rows 3..5 are left as RunUpdate printed them.
    if (setPages.set0State == SET0_PROMPT) {
      TextScreen::Print(3, 0, ATTR_NONE, "%-23s", " ");
      TextScreen::Print(3, 2, ATTR_FLASH | ATTR_INVERSE, "UPDATE PUBLISHED DB");
      TextScreen::Print(4, 0, ATTR_NONE, "%-23s", " ");
      TextScreen::Print(5, 0, ATTR_NONE, "%-23s", " ");
    }
    CursorLabel();
  }
  TextScreen::Present();
}

void RenderSet1() {
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  HalfRow(0, "INIT POSN");
  HalfRow(1, "WPT:");
  LatitudeRow(2, lat);
  LongitudeRow(3, lon);
  // Larger than a row because HalfRow cuts the text to 11 cells anyway.
  char speed[32];
  std::snprintf(speed, sizeof speed, "%3d KT %03d%c", GroundSpeedRounded(KT_FACTOR),
                RoundBearing(SimMagneticHeading()), DEGREE_SIGN);
  HalfRow(4, speed);
  HalfRow(5, " ");
  TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "SET 1");
  TextScreen::Present();
}

void RenderSet2() {
  DateTimeFields t = {};
  ReadSimDateTime(&t);
  HalfRow(0, " DATE/TIME");
  HalfRow(1, " ");
  char text[32];
  std::snprintf(text, sizeof text, "  %02d %s %02d", static_cast<int>(t.day), MonthName(t.month),
                static_cast<int>((t.year % 100 + 100) % 100));
  HalfRow(2, text);
  std::snprintf(text, sizeof text, "%02d:%02d:%02dUTC", static_cast<int>(t.hour),
                static_cast<int>(t.minute), static_cast<int>(t.second));
  HalfRow(3, text);
  HalfRow(4, "CORD UNIV/Z");
  HalfRow(5, " ");
  TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "SET 2");
  TextScreen::Present();
}

void RenderSet3() {
  HalfRow(0, "NEAREST APT");
  HalfRow(1, " CRITERIA");
  HalfRow(2, "MIN LENGTH:");
  // Right-aligned in 10 cells with the foot mark in column 10; any 1000..5000 value puts its four
  // digits in columns 6..9, which the MIN LENGTH highlight covers.
  TextScreen::Print(3, 0, ATTR_NONE, "%10d'", setPages.minRunwayFt);
  HalfRow(4, "SURFACE:");
  // "HRD" lands right-aligned in columns 8..10.
  TextScreen::Print(5, 0, ATTR_NONE, "%11s", "HRD");
  if (setPages.cursor) {
    if (setPages.criteriaField == 0)
      TextScreen::SetAttr(3, 6, 4, ATTR_INVERSE);
    else
      TextScreen::SetAttr(5, 0, HALF_CELLS, ATTR_INVERSE);
    CursorLabel();
  } else {
    TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "SET 3");
  }
  TextScreen::Present();
}

}  // namespace SetPages

// Reads the live state, so a PAGE_INIT brings it back to 5000.
int NearestAirportMinRunwayFt() { return setPages.minRunwayFt; }
