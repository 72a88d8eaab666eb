// The APT pages: the family machine with page stepping on the inner knob,
// sub-pages of runways, COM and ILS frequencies, the nearest airports and
// the airport of the nearest-airport request.
#include "pages/apt_page.h"

#include <cstdio>
#include <cstring>

#include "database/nearest_lists.h"
#include "database/runway_geometry.h"
#include "engine/sim_vars.h"
#include "pages/apt_procedures.h"
#include "pages/waypoint_lookup.h"
#include "pages/waypoint_rows.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

// aptPage holds the APT page and sub-page; aptPageState is the shared waypoint family state
// (record, index, cursor, nearest mode, key mask) that WaypointFamily works on through APT_MEMBER.
AptPageState aptPage;
WaypointPageState aptPageState;

namespace {


constexpr int PLUS_COLUMN = 21;
constexpr int ELEVATION_UNIT_COLUMN = 21;   // "FT" of APT 2, small
constexpr uint8_t PATTERN_PRIMARY_RIGHT = 0x04;
constexpr uint8_t PATTERN_SECONDARY_RIGHT = 0x20;
// Metres to feet for elevation. Runway lengths use the single-precision pair below: APT 3 divides
// by FT_TO_M_SINGLE (1000 m gives about 3278.7 ft) while the nearest page multiplies by
// M_TO_FT_SINGLE (1000 m gives 3281 ft).
constexpr double M_TO_FT = 3.281;
constexpr float FT_TO_M_SINGLE = 0.305f;
constexpr float M_TO_FT_SINGLE = 3.281f;
constexpr int LARGEST_FEET = 999999;        // six cells
constexpr int LOWEST_FEET = -99999;
constexpr int LARGEST_COM_HZ = 999999999;   // three digits of MHz
constexpr int LARGEST_ILS_TEXT = 99999;     // "%5d" of the frequency in 10 kHz

// Indexed by the COM type code itself, so position and code must stay in step; the static_assert
// ties the table's length to COM_AWOS + 1.
constexpr const char* COM_TYPE_NAMES[] = {"",     "ATIS", "MCOM", "UNIC", "CTAF", "GRND", "TWR ",
                                          "CLR ", "APR ", "DEP ", "CTR ", "FSS ", "ASOS", "AWOS"};
static_assert(sizeof COM_TYPE_NAMES / sizeof COM_TYPE_NAMES[0] == COM_AWOS + 1, "one text per COM type");

// These give 0 for a null airport, a null array or a non-positive count, so a count above zero
// also means the array can be indexed.
int RunwaysOf(const AirportRecord* a) { return a && a->runways && a->runwayCount > 0 ? a->runwayCount : 0; }
int ComsOf(const AirportRecord* a) { return a && a->coms && a->comCount > 0 ? a->comCount : 0; }
// Rounds up for positive d; for example 5 runways at 2 per sub-page give (5 + 1) / 2 = 3
// sub-pages.
int CeilDiv(int n, int d) { return (n + d - 1) / d; }
int RunwaySubPages(int r) { return CeilDiv(r, APT_RUNWAYS_PER_SUBPAGE); }
int ComSubPages(int c) { return CeilDiv(c, APT_COMS_PER_SUBPAGE); }

int Count() { return navDatabase.airportCount; }

// Count and RecordAt are APT_MEMBER's callbacks over the database's airport array.
const PointRecord* RecordAt(int index) { return HeadAt(navDatabase.airports, navDatabase.airportCount, index); }

// "%-11s" pads a single space to 11 cells, clearing the data column of that row.
void BlankRow(int row) { TextScreen::Print(row, WPT_FIRST_COLUMN, ATTR_NONE, "%-11s", " "); }

void Rows(int first, const char* const* texts, int n) {
  for (int i = 0; i < n; ++i) TextScreen::Print(first + i, WPT_FIRST_COLUMN, ATTR_NONE, "%s", texts[i]);
}

// A sub-page 0: row 1 blank, three lines, row 5 blank.
void NotAvailable(const char* a, const char* b, const char* c) {
  const char* texts[] = {a, b, c};
  BlankRow(1);
  Rows(2, texts, 3);
  BlankRow(5);
}

// The end of a runway on the right-traffic side, or "".
const char* RightTrafficEnd(const RunwayRecord* runway) {
  // The primary end is tested first, so a runway with both right-traffic bits set names its
  // primary end.
  if (!runway) return "";
  if (runway->pattern & PATTERN_PRIMARY_RIGHT) return runway->primaryName;
  if (runway->pattern & PATTERN_SECONDARY_RIGHT) return runway->secondaryName;
  return "";
}

// The runway at k of the airport, or null past its runways.
const RunwayRecord* RunwayAt(const AirportRecord& a, int k) { return k >= 0 && k < RunwaysOf(&a) ? &a.runways[k] : nullptr; }

void DrawPage1(const AirportRecord& a) {
  DrawNameRows(a.name);
  BlankRow(3);
  DrawLatitudeLongitudeRows(a.head.lat, a.head.lon);
}

void DrawPage2(const AirportRecord& a) {
  DrawNameRows(a.city);
  // For example, 100 m gives 328.1 ft. The value is held within LOWEST_FEET..LARGEST_FEET so that
  // it fits the six cells of "%6d".
  TextScreen::Print(3, WPT_FIRST_COLUMN, ATTR_NONE, "ELV%6dFT", TruncatedIn(a.elevationM * M_TO_FT, LOWEST_FEET, LARGEST_FEET));
  // Only the two cells of the "FT" unit get the small attribute.
  TextScreen::SetAttr(3, ELEVATION_UNIT_COLUMN, 2, ATTR_SMALL_RIGHT);
  BlankRow(4);
  BlankRow(5);
}

void DrawPage3(const AirportRecord& a, int subPage) {
  // On APT 3, sub-page 1 is the runway diagram that Render draws in place of this page, so runway
  // text begins at sub-page 2. Sub-page 0 is the not-available page.
  if (RunwaysOf(&a) == 0 || subPage < 2) return NotAvailable("RUNWAY DATA", "    NOT    ", " AVAILABLE ");
  // For example, sub-page 2 shows runways 0 and 1, and sub-page 3 shows runways 2 and 3. RunwayAt
  // returns null past the last runway, so with an odd count the second pair of rows is blanked.
  const int k = APT_RUNWAYS_PER_SUBPAGE * (subPage - 2);
  const RunwayRecord* pair[2] = {RunwayAt(a, k), RunwayAt(a, k + 1)};
  const char* rt0 = RightTrafficEnd(pair[0]);
  const char* rt1 = RightTrafficEnd(pair[1]);
  // The RT row appears only when at least one of the two runways has a right-traffic end; "%-3.3s"
  // cuts each end name to three cells.
  if (rt0[0] || rt1[0]) TextScreen::Print(1, WPT_FIRST_COLUMN, ATTR_NONE, " RT %-3.3s %-3.3s", rt0, rt1);
  else BlankRow(1);
  for (int j = 0; j < 2; ++j) {
    const RunwayRecord* runway = pair[j];
    if (!runway) {
      BlankRow(2 + 2 * j);
      BlankRow(3 + 2 * j);
      continue;
    }
    // Each runway takes two rows: the end names with "L" when lit, then the length in feet and the
    // surface.
    const float feet = runway->lengthM / FT_TO_M_SINGLE;
    TextScreen::Print(2 + 2 * j, WPT_FIRST_COLUMN, ATTR_NONE, "%-3.3s/%-3.3s %-3s", runway->primaryName,
                      runway->secondaryName, runway->lighting != 0 ? "L" : " ");
    TextScreen::Print(3 + 2 * j, WPT_FIRST_COLUMN, ATTR_NONE, "%6d' %-3.3s", TruncatedIn(feet, 0, LARGEST_FEET),
                      runway->surface);
  }
}

void DrawPage4(const AirportRecord& a, int subPage) {
  const int c = ComsOf(&a);
  if (c == 0 || subPage < 1) return NotAvailable(" COMM FREQ ", " DATA  NOT ", " AVAILABLE ");
  // For example, with 7 frequencies, sub-page 1 shows entries 0-4, and sub-page 2 shows 5 and 6
  // with rows 3-5 blanked.
  const int first = APT_COMS_PER_SUBPAGE * (subPage - 1);
  for (int row = 1; row <= APT_COMS_PER_SUBPAGE; ++row) {
    const int i = first + row - 1;
    if (i >= c) {
      BlankRow(row);
      continue;
    }
    const ComRecord& com = a.coms[i];
    // The clamp keeps the MHz part within three digits. For example, 118750000 Hz prints as 118
    // and 750000 / 10000 = 75, giving "118.75".
    const int f = com.freqHz < 0 ? 0 : (com.freqHz > LARGEST_COM_HZ ? LARGEST_COM_HZ : com.freqHz);
    TextScreen::Print(row, WPT_FIRST_COLUMN, ATTR_NONE, "%-4s %3d.%02d", AptPage::ComTypeName(com.comType),
                      f / 1000000, f % 1000000 / 10000);
  }
}

// "NO ILS", or the frequency as "109.90".
void IlsText(int freqHz, char* out, size_t outBytes) {
  if (freqHz == 0) {
    std::snprintf(out, outBytes, "NO ILS");
    return;
  }
  // The frequency in 10 kHz, clamped to five digits so it fits digits[8]. For example, 109900000
  // gives 10990, which "%5d" prints as "10990"; that splits into "109" and "90", giving "109.90".
  int f = freqHz / 10000;
  f = f < 0 ? 0 : (f > LARGEST_ILS_TEXT ? LARGEST_ILS_TEXT : f);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%5d", f);
  std::snprintf(out, outBytes, "%.3s.%s", digits, digits + 3);
}

void DrawIlsEnd(int row, const char* name, int freqHz) {
  char ils[16];
  IlsText(freqHz, ils, sizeof ils);
  TextScreen::Print(row, WPT_FIRST_COLUMN, ATTR_NONE, "%-3.3s %-7s", name, ils);
}

void DrawPage5(const AirportRecord& a, int subPage) {
  // Sub-page k covers runways 2(k-1) and 2(k-1)+1. Each runway gets two rows, one for its primary
  // end and one for its secondary end.
  if (RunwaysOf(&a) == 0 || subPage < 1) return NotAvailable(" ILS DATA  ", "    NOT    ", " AVAILABLE ");
  TextScreen::Print(1, WPT_FIRST_COLUMN, ATTR_NONE, "RWY ILS    ");
  const int k = APT_RUNWAYS_PER_SUBPAGE * (subPage - 1);
  for (int j = 0; j < 2; ++j) {
    const RunwayRecord* runway = RunwayAt(a, k + j);
    if (!runway) {
      BlankRow(2 + 2 * j);
      BlankRow(3 + 2 * j);
      continue;
    }
    DrawIlsEnd(2 + 2 * j, runway->primaryName, runway->primaryIlsFreqHz);
    DrawIlsEnd(3 + 2 * j, runway->secondaryName, runway->secondaryIlsFreqHz);
  }
}

// Fixed texts; nothing of the airport is read.
void DrawPage6() {
  BlankRow(1);
  TextScreen::Print(2, WPT_FIRST_COLUMN, ATTR_NONE, "NO FUEL    ");
  BlankRow(3);
  TextScreen::Print(4, WPT_FIRST_COLUMN, ATTR_NONE, "NO OXYGEN  ");
  TextScreen::Print(5, WPT_FIRST_COLUMN, ATTR_NONE, "NO FEE INFO");
}

// The "+" beside the page label marks more than one view. APT 3 and APT 5 get it whenever there is
// a runway, even when APT 5 has only one sub-page. APT 4 gets it from six frequencies up. APT 7
// gets it when both SID and STAR lists are shown.
bool PlusMark(const AirportRecord& a, int page) {
  switch (page) {
    case 3: case 5: return RunwaysOf(&a) > 0;
    case 4: return ComSubPages(ComsOf(&a)) >= 2;
    case APT7_PAGE: return Apt7::BothListsShown(&a);
    default: return false;
  }
}

// Sub-page and count of a page entered forward (first sub-page) or backward (last).
void EnterPage(const AirportRecord* a, int page, bool forward, int* subPage, int* subPageCount) {
  // APT 3 counts one extra sub-page, the diagram. With 3 runways its count is 2 + 1 = 3; entering
  // forward lands on the diagram (1), and entering backward lands on sub-page 3. Other pages leave
  // both outputs untouched.
  const int r = RunwaysOf(a);
  const int c = ComsOf(a);
  switch (page) {
    case 3:
      *subPageCount = r > 0 ? RunwaySubPages(r) + 1 : 0;
      *subPage = r > 0 ? (forward ? 1 : *subPageCount) : 0;
      break;
    case 4:
      *subPageCount = ComSubPages(c);
      *subPage = c > 0 ? (forward ? 1 : *subPageCount) : 0;
      break;
    case 5:
      *subPageCount = RunwaySubPages(r);
      *subPage = r > 0 ? (forward ? 1 : *subPageCount) : 0;
      break;
    default:
      break;
  }
}

// An airport becomes the page's: its procedure names, its sub-page.
void MadeCurrent() {
  // Called from Init and TakeNearestRequest, and by the family through APT_MEMBER.madeCurrent. APT
  // 7's procedure names are loaded into the new airport before the sub-page is reset.
  Apt7::AirportMadeCurrent(AptPage::CurrentAirport());
  AptPage::ResetSubPage();
}

void BeforeCursorDraw() {
  // Clears APT 7's selected row and puts the sub-page back to the page's first before the cursor
  // is drawn.
  Apt7::CursorComing();
  AptPage::ResetSubPage();
}

void CursorLeft() { Apt7::CursorLeft(AptPage::CurrentAirport()); }

// The diagram's runway lines of the airport into the figure hand-over (none
// for null), with the layout's word that the diagram's place is on screen.
void ComposeDiagram(const AirportRecord* airport, bool shown) {
  FigureHandOver& figures = textScreen.composingFigures;
  // The flag is written on every call, so it always follows what the last drawing showed.
  figures.layout.runwayDiagramShown = shown ? 1 : 0;
  if (!shown) return;
  RunwayDiagramFigure& diagram = figures.runwayDiagram;
  // The runway geometry is completed before its line ends are read below.
  CompleteRunwayGeometry(airport);
  const int r = RunwaysOf(airport);
  // Only the first RUNWAY_DIAGRAM_ROOM runways fit the figure; any further runways are not drawn.
  diagram.count = r < RUNWAY_DIAGRAM_ROOM ? r : RUNWAY_DIAGRAM_ROOM;
  diagram.spanNm = airport ? airport->diagramSpan : 0.0;
  for (int i = 0; i < diagram.count; ++i) {
    const RunwayRecord& runway = airport->runways[i];
    RunwayDiagramLine& line = diagram.lines[i];
    line.x1 = runway.line.x1;
    line.x2 = runway.line.x2;
    line.y1 = runway.line.y1;
    line.y2 = runway.line.y2;
    CopyText(line.primaryName, sizeof line.primaryName, runway.primaryName);
    CopyText(line.secondaryName, sizeof line.secondaryName, runway.secondaryName);
  }
}

// ENT closing the message page asks for the nearest airport; a cursor the
// page had on goes off first, with APT 7's names back.
void TakeNearestRequest() {
  if (!pageManager.nearestAirportRequest) return;
  // The flag is cleared before the lookup, so a lookup that finds no airport drops the request and
  // leaves the page unchanged.
  pageManager.nearestAirportRequest = 0;
  int index = -1;
  const PointRecord* record = WaypointFamily::NearestRecord(APT_MEMBER, 0, &index);
  if (!record) return;
  // The cursor is switched off while the old record is still current; then the page enters nearest
  // mode at position 0, the nearest airport.
  WaypointFamily::SwitchCursorOff(APT_MEMBER, aptPageState);
  aptPageState.nearestMode = 1;
  aptPageState.nearestPosition = 0;
  aptPageState.index = index;
  aptPageState.record = record;
  MadeCurrent();
}

// After each database load: APT 4 of the nearest airport, else of the first.
int Init() {
  // The nearest lists are rebuilt first, so the lookup below works on the newly loaded database.
  UpdateNearestLists();
  aptPage.page = APT_START_PAGE;
  int index = -1;
  const PointRecord* record = WaypointFamily::NearestRecord(APT_MEMBER, 0, &index);
  // Without a nearest airport, the first airport is used. With no airports at all, the record
  // stays null and the status line shows APT_EMPTY_TEXT.
  if (!record && navDatabase.airportCount > 0) record = RecordAt(index = 0);
  aptPageState.record = record;
  if (record) aptPageState.index = index;
  else StatusLine::Command(STATUS_SHOW_TEXT, APT_EMPTY_TEXT);
  MadeCurrent();
  // APT_MEMBER's idle and pulled masks are both WPT_PULLED_MASK, so the knob state gives the same
  // mask here.
  aptPageState.keyMask = PageManager::IsRightKnobPulled() ? APT_MEMBER.pulledMask : APT_MEMBER.idleMask;
  Apt7::Clear();
  return 0;
}

}  // namespace

// APT_MEMBER plugs the airport callbacks into the shared waypoint family machine. Because its idle
// mask takes the inner-knob keys, those keys reach HandleEvent unpulled, where they step the
// pages.
const WaypointMember APT_MEMBER = {
    RIGHT_APT,            // kind
    APT_PAGE_NAME,        // name
    APT_EMPTY_TEXT,       // emptyText
    4,                    // identCells
    WPT_LAST_APT_COLUMN,  // lastCursorColumn
    WPT_PULLED_MASK,      // idleMask: the inner knob steps the pages
    WPT_PULLED_MASK,      // pulledMask
    WPT_CURSOR_MASK,      // cursorMask
    NEAREST_APT,          // nearestKind
    Count,
    RecordAt,
    FindAirportsByIdent,
    AptPage::IndexInList,
    RenderHeadAs<AirportRecord, AptPage::Render>,
    RenderNearestHeadAs<AirportRecord, AptPage::RenderNearest>,
    MadeCurrent,          // madeCurrent
    BeforeCursorDraw,     // beforeCursorDraw
    CursorLeft,           // cursorLeft
};

namespace AptPage {

int HandleEvent(int event) {
  // The pending nearest-airport request is taken before any event, including PAGE_INIT.
  TakeNearestRequest();
  if (event == PAGE_INIT) return Init();
  // On PAGE_RESET, the diagram flag and the runway figure are cleared, and the event still goes on
  // to the family handling below.
  if (event == PAGE_RESET) {
    ComposeDiagram(nullptr, false);
    textScreen.composingFigures.runwayDiagram = RunwayDiagramFigure{};
  }
  const bool inner = event == KEY_RIGHT_INNER_NEXT || event == KEY_RIGHT_INNER_PREV;
  // The inner knob steps pages only with airports present, the knob not pulled and the cursor off;
  // in every other case the event falls through.
  if (inner && Count() > 0 && !PageManager::IsRightKnobPulled() && !aptPageState.cursorOn) {
    if (event == KEY_RIGHT_INNER_NEXT) NextPage();
    else PrevPage();
    return 1;
  }
  // With the cursor on APT 7 (outside nearest mode), Apt7 sees the event first; any event it
  // refuses goes to the family.
  if (aptPage.page == APT7_PAGE && aptPageState.cursorOn && !aptPageState.nearestMode && Count() > 0 &&
      Apt7::HandleCursorEvent(CurrentAirport(), aptPageState, event))
    return 1;
  return WaypointFamily::HandleEvent(APT_MEMBER, aptPageState, event);
}

// Non-zero when the key has a bit in the current key mask.
int Accepts(int key) { return key & aptPageState.keyMask; }

const AirportRecord* CurrentAirport() { return RecordOfHead<AirportRecord>(aptPageState.record); }

int IsRunwayDiagramShown() { return textScreen.composingFigures.layout.runwayDiagramShown; }

// Without an airport, the page returns to 1. Pages other than 3-5 keep their sub-page.
void ResetSubPage() {
  const AirportRecord* a = CurrentAirport();
  if (!a) {
    aptPage.page = APT_FIRST_PAGE;
    return;
  }
  const int r = RunwaysOf(a);
  const int c = ComsOf(a);
  switch (aptPage.page) {
    case 3:
      // A newly chosen airport opens APT 3 on its first runway sub-page, 2, not on the diagram;
      // NextPage's EnterPage lands on the diagram instead.
      aptPage.subPage = r > 0 ? 2 : 0;
      aptPage.subPageCount = r > 0 ? RunwaySubPages(r) + 1 : 0;
      break;
    case 4:
      aptPage.subPage = c > 0 ? 1 : 0;
      aptPage.subPageCount = ComSubPages(c);
      break;
    case 5:
      aptPage.subPage = r > 0 ? 1 : 0;
      aptPage.subPageCount = RunwaySubPages(r);
      break;
    default:
      break;
  }
}

// For example, APT 3 with 3 runways (count 3) steps from 1 (the diagram) to 2, then 3, then to APT
// 4. APT 7 first tries switching from SID to STAR; APT 7 wraps round to APT 1.
void NextPage() {
  const AirportRecord* a = CurrentAirport();
  const bool runwaySubPages = (aptPage.page == 3 || aptPage.page == 5) && RunwaysOf(a) > 0;
  const bool comSubPages = aptPage.page == 4 && ComsOf(a) > 0;
  if ((runwaySubPages || comSubPages) && aptPage.subPage < aptPage.subPageCount) {
    ++aptPage.subPage;
    return;
  }
  if (aptPage.page == APT7_PAGE && Apt7::NextList(a)) return;
  aptPage.page = aptPage.page >= APT_LAST_PAGE ? APT_FIRST_PAGE : aptPage.page + 1;
  EnterPage(a, aptPage.page, true, &aptPage.subPage, &aptPage.subPageCount);
  // Entering APT 7 forward always starts on the SID list.
  if (aptPage.page == APT7_PAGE) Apt7::EnteredForward();
}

void PrevPage() {
  const AirportRecord* a = CurrentAirport();
  // From APT 3 sub-page 2, this steps back to the diagram (1); only at sub-page 1 does it leave
  // for APT 2. APT 1 wraps to APT 7, which keeps whichever list kind it showed last.
  if (aptPage.page >= 3 && aptPage.page <= 5 && aptPage.subPage > 1) {
    --aptPage.subPage;
    return;
  }
  if (aptPage.page == APT7_PAGE && Apt7::PrevList(a)) return;
  aptPage.page = aptPage.page <= APT_FIRST_PAGE ? APT_LAST_PAGE : aptPage.page - 1;
  EnterPage(a, aptPage.page, false, &aptPage.subPage, &aptPage.subPageCount);
}

// Only the values that change are written, so callers must preset outPage and outSubPage. Within
// APT 3, stepping from 0 skips the diagram to sub-page 2. Page 5 is never reached, because the
// view wraps from APT_VIEW_LAST_PAGE to 1.
void NextViewPage(int page, int subPage, int* outPage, int* outSubPage, const AirportRecord* airport) {
  const int r = RunwaysOf(airport);
  const int c = ComsOf(airport);
  if (page == 3 && r > 0 && subPage < RunwaySubPages(r) + 1) {
    *outSubPage = subPage + 1 == 1 ? 2 : subPage + 1;
    return;
  }
  if (page == 4 && c > 0 && subPage < ComSubPages(c)) {
    *outSubPage = subPage + 1;
    return;
  }
  const int next = page >= APT_VIEW_LAST_PAGE ? APT_FIRST_PAGE : page + 1;
  *outPage = next;
  // Entering APT 3 lands on its first runway sub-page and APT 4 on its first frequencies; on any
  // other page outSubPage is left as it was.
  if (next == 3) *outSubPage = r > 0 ? 2 : 0;
  if (next == 4) *outSubPage = c > 0 ? 1 : 0;
}

void PrevViewPage(int page, int subPage, int* outPage, int* outSubPage, const AirportRecord* airport) {
  const int r = RunwaysOf(airport);
  const int c = ComsOf(airport);
  if (page >= 3 && page <= 5 && subPage > 1) {
    *outSubPage = subPage - 1;
    // Stepping back from APT 3 sub-page 2 also moves the page to APT 2, so the view never shows
    // the diagram.
    if (page == 3 && subPage - 1 == 1) *outPage = 2;
    return;
  }
  const int prev = page <= APT_FIRST_PAGE ? APT_VIEW_LAST_PAGE : page - 1;
  *outPage = prev;
  // Entering backward lands on the last sub-page; for example, 3 runways give 2 + 1 = 3.
  if (prev == 3) *outSubPage = r > 0 ? RunwaySubPages(r) + 1 : 0;
  if (prev == 4) *outSubPage = c > 0 ? ComSubPages(c) : 0;
}

void Render(const AirportRecord* airport, const char* name) {
  if (!airport) {
    // With no airport, the page is forced to 1 and the diagram is switched off before the create
    // prompt is drawn.
    aptPage.page = APT_FIRST_PAGE;
    ComposeDiagram(nullptr, false);
    DrawCreatePrompt(name);
    TextScreen::Present();
    return;
  }
  const int page = aptPage.page;
  const bool diagram = page == 3 && aptPage.subPage == 1 && RunwaysOf(airport) > 0;
  if (diagram) {
    // On the diagram sub-page, every text row above the status row is blanked, and the figure
    // hand-over supplies the drawing.
    for (int row = 0; row < STATUS_ROW; ++row) BlankRow(row);
  } else {
    TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, " %-10s", airport->head.ident);
    switch (page) {
      case 1: DrawPage1(*airport); break;
      case 2: DrawPage2(*airport); break;
      case 3: DrawPage3(*airport, aptPage.subPage); break;
      case 4: DrawPage4(*airport, aptPage.subPage); break;
      case 5: DrawPage5(*airport, aptPage.subPage); break;
      case 6: DrawPage6(); break;
      // The default case covers APT 7; the cursor form of the list is drawn only when name is
      // WPT_CURSOR_NAME.
      default: Apt7::Draw(*airport, name && std::strcmp(name, WPT_CURSOR_NAME) == 0); break;
    }
  }
  // A name beginning with 'A' gives the "APT n" label with its "+"; any other name is printed as
  // given, in inverse when it is the cursor name.
  if (name && name[0] == 'A') {
    TextScreen::Print(STATUS_ROW, WPT_NAME_COLUMN, ATTR_NONE, "APT %d", page);
    if (PlusMark(*airport, page)) TextScreen::Print(STATUS_ROW, PLUS_COLUMN, ATTR_NONE, "+");
    if (page == APT7_PAGE) Apt7::PageLabelDrawn();
  } else {
    TextScreen::Print(STATUS_ROW, WPT_NAME_COLUMN, ATTR_NONE, "%s", name ? name : "");
    if (name && std::strcmp(name, WPT_CURSOR_NAME) == 0)
      TextScreen::SetAttr(STATUS_ROW, WPT_NAME_COLUMN, WPT_NAME_CELLS, ATTR_INVERSE);
  }
  if (!diagram) DrawActiveMarker(&airport->head);
  // Runs on every render, so the diagram flag and its lines follow what was just drawn.
  ComposeDiagram(airport, diagram);
  TextScreen::Present();
}

void RenderPageOf(const AirportRecord* airport, const char* name, int page, int subPage) {
  // The whole state is restored afterwards, which also undoes Render's own change to page 1 for a
  // null airport.
  const AptPageState kept = aptPage;
  aptPage.page = page;
  aptPage.subPage = subPage;
  Render(airport, name);
  aptPage = kept;
}

void RenderNearest(const AirportRecord* airport, int position, const char* name) {
  // Nearest entries never show the diagram. Position is counted from 0 and printed from 1.
  ComposeDiagram(nullptr, false);
  TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, " %-4s  NR %d", airport ? airport->head.ident : " ", position + 1);
  FlashNearestNumber();
  if (airport) {
    DrawNameRows(airport->name);
    // Only the first runway's length is shown.
    const float feet = RunwaysOf(airport) > 0 ? airport->runways[0].lengthM * M_TO_FT_SINGLE : 0.0f;
    TextScreen::Print(3, WPT_FIRST_COLUMN, ATTR_NONE, "%6d' HRD", TruncatedIn(feet, 0, LARGEST_FEET));
    DrawNearestEntryRows(NEAREST_APT, position, SimMagneticHeading());
    DrawActiveMarker(&airport->head);
  } else {
    for (int row = 1; row <= 3; ++row) BlankRow(row);
    DrawEmptyBearingRows();
  }
  TextScreen::Print(STATUS_ROW, WPT_NAME_COLUMN, ATTR_NONE, "%s", name);
}

int IndexInList(const int* list, int count, const PointRecord* record) {
  // Two airports count as the same when the first IDENT_BYTES bytes of their identifiers match and
  // their runway and COM counts are equal.
  return IndexOfSame<AirportRecord>(list, count, record, RecordAt, [](const AirportRecord& a, const AirportRecord& b) {
    return std::strncmp(a.head.ident, b.head.ident, IDENT_BYTES) == 0 && a.runwayCount == b.runwayCount &&
           a.comCount == b.comCount;
  });
}

int NearestListIndexOf(const AirportRecord* airport) {
  return WaypointFamily::NearestListIndexOf(APT_MEMBER, airport ? &airport->head : nullptr);
}

// Any code outside COM_ATIS..COM_AWOS gives "" rather than reading past the table.
const char* ComTypeName(int type) { return type >= COM_ATIS && type <= COM_AWOS ? COM_TYPE_NAMES[type] : ""; }

}  // namespace AptPage
