// APT 7: the SID or STAR list and its window, the three steps from a
// procedure to its points, the cursor over the list and LOAD IN FPL, and the
// block loaded into FPL 0.
#include "pages/apt_procedures.h"

#include <cstdio>
#include <cstring>

#include "engine/procedure_block.h"
#include "pages/apt_page.h"
#include "pages/waypoint_rows.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/settings.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

// APT 7's state is shared by the drawing, the cursor handling and the procedure steps below.
Apt7State apt7;

namespace {

// Row 5 holds either the pinned last entry of a long list or LOAD IN FPL.
constexpr int LAST_ENTRY_ROW = 5;
constexpr uint32_t SELECTED = ATTR_FLASH | ATTR_INVERSE;
constexpr const char* NO_LIST_TEXTS[] = {"NO SID/STAR", "FOR THIS   ", "AIRPORT    ", "IN DATABASE"};

bool SidStarEnabled() {
  // The setting is read only once and then cached. A failed read counts as 0, which switches
  // SID/STAR off.
  if (!apt7.sidStarRead) {
    int value = 0;
    apt7.sidStarEnabled = ReadSetting("ZELTAR", "SIDSTAR", &value) ? value : 0;
    apt7.sidStarRead = 1;
  }
  return apt7.sidStarEnabled != 0;
}

int SidCount(const AirportRecord* a) { return a ? NameCount(a->sidNames) : 0; }
int StarCount(const AirportRecord* a) { return a ? NameCount(a->starNames) : 0; }

// The lists the page offers: none without the setting.
bool Offered(const AirportRecord* a) { return SidStarEnabled() && (SidCount(a) > 0 || StarCount(a) > 0); }

// The list shown: while a procedure is chosen, the SID list unless it is empty
// and the STAR list is not; afterwards the kind chosen, even when a procedure
// without points has emptied its list.
bool ShowsSid(const AirportRecord* a) {
  if (apt7.procState != APT7_CHOOSE_PROCEDURE) return apt7.showSid != 0;
  // For example, during the choose step with showSid 1, no SIDs and 3 STARs, the STAR list is
  // shown. With showSid 0 and no STARs, the SID list is shown.
  return (apt7.showSid && SidCount(a) > 0) || StarCount(a) == 0;
}
const NameList* ShownList(const AirportRecord* a) { return ShowsSid(a) ? a->sidNames : a->starNames; }

// The airport record itself, whose lists the steps refill.
AirportRecord* MutableAirport(const AirportRecord* a) {
  // The pointer must lie inside the database's airport array before a writable pointer is formed
  // from its index; otherwise the result is null, and Enter then does nothing.
  if (!a || !navDatabase.airports || a < navDatabase.airports || a >= navDatabase.airports + navDatabase.airportCount)
    return nullptr;
  return &navDatabase.airports[a - navDatabase.airports];
}

void BlankRow(int row) { TextScreen::Print(row, WPT_FIRST_COLUMN, ATTR_NONE, "%-11s", " "); }

void EntryRow(int row, int number, const char* text) {
  TextScreen::Print(row, WPT_FIRST_COLUMN, ATTR_NONE, "%2d %-8.*s", number, APT7_NAME_CHARS, text ? text : "");
}

void DrawList(const AirportRecord& a, bool cursorLabel) {
  const bool sid = ShowsSid(&a);
  // The resolved kind is written back, so later steps keep the list that was actually shown.
  apt7.showSid = sid ? 1 : 0;
  const NameList* list = sid ? a.sidNames : a.starNames;
  const int count = NameCount(list);
  const bool points = apt7.procState == APT7_POINTS;
  const int shift = points ? 1 : 0;   // the points' rows stand one higher

  if (apt7.procState == APT7_CHOOSE_PROCEDURE) {
    TextScreen::Print(1, WPT_FIRST_COLUMN, ATTR_NONE, "%s", sid ? "SELECT SID " : "SELECT STAR");
  } else {
    char header[PLAN_HEADER_BYTES];
    std::snprintf(header, sizeof header, "%.*s%s", APT7_NAME_CHARS, apt7.procName, sid ? "-SID" : "-STAR");
    TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, "%-11s", header);
    if (!points) TextScreen::Print(1, WPT_FIRST_COLUMN, ATTR_NONE, "RUNWAY     ");
  }
  // The window shows entries listTop onward at rows from APT7_LIST_FIRST_ROW. In the points step,
  // every row moves up one to make room for LOAD IN FPL.
  for (int j = apt7.listTop; j < apt7.listTop + APT7_WINDOW_ROWS; ++j) {
    const int row = APT7_LIST_FIRST_ROW + (j - apt7.listTop) - shift;
    if (j < count) EntryRow(row, j + 1, NameAt(list, j));
    else BlankRow(row);
  }
  const int lastRow = LAST_ENTRY_ROW - shift;
  // A list longer than the window has its last entry pinned on the last row, with its own number.
  if (count > APT7_WINDOW_ROWS) EntryRow(lastRow, count, NameAt(list, count - 1));
  else BlankRow(lastRow);
  if (points) {
    // LOAD IN FPL takes row 5 for a long list; otherwise it goes just below the last entry (for
    // example, 2 points put it on row 3), and the rows below it are blanked.
    const int k = count > APT7_WINDOW_ROWS ? LAST_ENTRY_ROW : count + 1;
    TextScreen::Print(k, WPT_FIRST_COLUMN, ATTR_NONE, "LOAD IN FPL");
    if (apt7.loadArmed) TextScreen::SetAttr(k, WPT_FIRST_COLUMN, WPT_HALF_CELLS, SELECTED);
    for (int row = k + 1; row <= LAST_ENTRY_ROW; ++row) BlankRow(row);
  }
  // The selection is highlighted only in the cursor form, with a row chosen and the load not
  // armed.
  if (cursorLabel && apt7.selectedRow > 0 && !apt7.loadArmed)
    TextScreen::SetAttr(apt7.selectedRow - shift, WPT_FIRST_COLUMN, WPT_HALF_CELLS, SELECTED);
}

void ToListTop(WaypointPageState& s) {
  s.cursorRow = APT7_LIST_FIRST_ROW;
  apt7.listTop = 0;
  apt7.selectedRow = APT7_LIST_FIRST_ROW;
}

// The outer knob forward with the cursor on APT 7.
bool OuterNext(const AirportRecord* a, WaypointPageState& s) {
  // Once the load is armed, forward steps are taken but do not move anything.
  if (apt7.loadArmed) return true;
  if (s.cursorRow == APT7_LIST_LAST_ROW) {
    if (apt7.procState == APT7_POINTS) {
      apt7.loadArmed = 1;
      ToListTop(s);
    }
    return true;
  }
  if (s.cursorRow == 0) {
    // The cursor enters the list only from the end of the identifier and only when lists are
    // offered. ENT is added to the key mask, and the procedure choice restarts.
    const bool atIdentEnd = TextScreen::GetChar(0, s.cursorColumn) == ' ' || s.cursorColumn >= WPT_LAST_APT_COLUMN;
    if (!atIdentEnd || !Offered(a)) return false;   // the family's step along the ident
    s.keyMask |= KEY_ENT;
    ToListTop(s);
    apt7.procState = APT7_CHOOSE_PROCEDURE;
    apt7.loadArmed = 0;
    return true;
  }
  const int count = NameCount(ShownList(a));
  const int i = s.cursorRow - APT7_LIST_FIRST_ROW + apt7.listTop;
  // Forward moves the cursor down to row 4 and jumps from the next-to-last entry to the pinned
  // last row; otherwise it scrolls the window. Past the last point, it arms the load.
  if (s.cursorRow < 4 && i < count - 1) {
    ++s.cursorRow;
  } else if (s.cursorRow == 4 && i == count - 2) {
    s.cursorRow = APT7_LIST_LAST_ROW;
  } else if (i < count - 1) {
    ++apt7.listTop;
  } else if (apt7.procState == APT7_POINTS && !apt7.loadArmed) {
    apt7.loadArmed = 1;
    s.cursorRow = APT7_LIST_FIRST_ROW;
    apt7.listTop = 0;
  }
  apt7.selectedRow = s.cursorRow;
  return true;
}

bool OuterPrev(WaypointPageState& s) {
  // Rows above the list are left to the family.
  if (s.cursorRow < APT7_LIST_FIRST_ROW) return false;   // the family's step along the ident
  if (s.cursorColumn > WPT_IDENT_COLUMN) --s.cursorColumn;  // the entry column, unseen in the list
  // At the top of the window, the window scrolls back until listTop is 0.
  if (s.cursorRow > APT7_LIST_FIRST_ROW) {
    --s.cursorRow;
  } else if (apt7.listTop > 0) {
    --apt7.listTop;
  }
  apt7.selectedRow = s.cursorRow;
  return true;
}

// LOAD IN FPL: the points of the last points load, as their table holds them.
void LoadBlock(bool sid) {
  const PointRecord* points[PROCEDURE_POINT_ROOM] = {};
  // The points are taken from the procedure table's own counts, and a failed insert shows
  // FPL_FULL_TEXT.
  const int n = sid ? procedurePoints.sidCount : procedurePoints.starCount;
  for (int i = 0; i < n; ++i) points[i] = sid ? SidPoint(i) : StarPoint(i);
  if (!InsertProcedureBlock(sid ? BLOCK_SID : BLOCK_STAR, apt7.procName, points, n))
    StatusLine::Command(STATUS_SHOW_TEXT, FPL_FULL_TEXT);
}

bool Enter(const AirportRecord* a, WaypointPageState& s) {
  if (s.cursorRow < APT7_LIST_FIRST_ROW) return false;
  AirportRecord* airport = MutableAirport(a);
  if (!airport) return true;
  const bool sid = ShowsSid(a);
  if (apt7.procState == APT7_POINTS) {
    // In the points step, ENT acts only on an armed LOAD IN FPL.
    if (!apt7.loadArmed) return true;
    LoadBlock(sid);
    WaypointFamily::HandleEvent(APT_MEMBER, s, KEY_RIGHT_CRSR);   // the cursor off, the names back
    return true;
  }
  const NameList* list = sid ? airport->sidNames : airport->starNames;
  // The entry is found from the cursor row plus the scroll; a missing entry leaves the page
  // unchanged.
  const int i = s.cursorRow - APT7_LIST_FIRST_ROW + apt7.listTop;
  const char* entry = NameAt(list, i);
  if (!entry) return true;
  if (apt7.procState == APT7_CHOOSE_PROCEDURE) {
    CopyText(apt7.procName, sizeof apt7.procName, entry);
    // The airport's shown list is refilled with the procedure's runways, which are chosen next.
    if (sid) LoadSidRunways(airport, apt7.procName);
    else LoadStarRunways(airport, apt7.procName);
    apt7.procState = APT7_CHOOSE_RUNWAY;
  } else {
    char runway[PROCEDURE_TEXT_BYTES];
    // Runway entries drop their first two characters, so "RW27" gives "27"; entries of two
    // characters or fewer give "".
    CopyText(runway, sizeof runway, std::strlen(entry) > 2 ? entry + 2 : "");   // without "RW"
    if (sid) LoadSidPoints(airport, apt7.procName, runway);
    else LoadStarPoints(airport, apt7.procName, runway);
    apt7.procState = APT7_POINTS;
  }
  // Each step starts the refilled list from its top.
  ToListTop(s);
  return true;
}

}  // namespace

namespace Apt7 {

void Draw(const AirportRecord& airport, bool cursorLabel) {
  // Without the setting or without any procedure, the four fixed lines are drawn.
  if (!Offered(&airport)) {
    for (int i = 0; i < 4; ++i) TextScreen::Print(1 + i, WPT_FIRST_COLUMN, ATTR_NONE, "%s", NO_LIST_TEXTS[i]);
    BlankRow(5);
    return;
  }
  DrawList(airport, cursorLabel);
}

bool BothListsShown(const AirportRecord* airport) {
  return SidStarEnabled() && SidCount(airport) > 0 && StarCount(airport) > 0;
}

// Each render that draws the APT label puts the list window back to its top.
void PageLabelDrawn() { apt7.listTop = 0; }

void Clear() {
  apt7.procState = APT7_CHOOSE_PROCEDURE;
  apt7.loadArmed = 0;
}

// Loads the procedure names into the airport record; an airport outside the database passes null.
void AirportMadeCurrent(const AirportRecord* airport) { LoadProcedureNames(MutableAirport(airport)); }

void CursorLeft(const AirportRecord* airport) {
  Clear();
  ResetProcedures(MutableAirport(airport));
}

void CursorComing() { apt7.selectedRow = 0; }

bool NextList(const AirportRecord* airport) {
  // Switches from SID to STAR only when both lists are shown and SID is current; otherwise the
  // caller moves on to the next page.
  if (!BothListsShown(airport) || !ShowsSid(airport)) return false;
  apt7.showSid = 0;
  return true;
}

bool PrevList(const AirportRecord* airport) {
  if (!BothListsShown(airport) || ShowsSid(airport)) return false;
  apt7.showSid = 1;
  return true;
}

void EnteredForward() { apt7.showSid = 1; }

bool HandleCursorEvent(const AirportRecord* airport, WaypointPageState& s, int event) {
  // Outer-knob keys are taken only while the knob is not pulled.
  const bool pulled = PageManager::IsRightKnobPulled() != 0;
  switch (event) {
    case KEY_RIGHT_OUTER_NEXT: return !pulled && OuterNext(airport, s);
    case KEY_RIGHT_OUTER_PREV: return !pulled && OuterPrev(s);
    case KEY_ENT: return Enter(airport, s);
    case PAGE_REFRESH:
      // On the identifier row, the selection is cleared and the family draws. Otherwise the APT
      // page is rendered in its cursor form.
      if (s.cursorRow == 0) {
        apt7.selectedRow = 0;
        return false;
      }
      AptPage::Render(airport, WPT_CURSOR_NAME);
      return true;
    default: return false;
  }
}

}  // namespace Apt7
