// The D/T pages: distances, times en route, arrival times in UTC and desired
// tracks of the active leg's TO, the next waypoint and the destination, the
// departure, clock and flight time; beside the FPL page one line per row.
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/active_leg.h"
#include "engine/flight_timer.h"
#include "engine/great_circle.h"
#include "engine/leg_sequencing.h"
#include "engine/sim_clock.h"
#include "engine/sim_vars.h"
#include "pages/act_dt_pages.h"
#include "pages/fpl_page.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/text_screen.h"

// Renders the right-side D/T pages, which the right inner knob cycles with wrap-around. When FPL
// is on the left and the page is not the clock page, RenderFplRows gives one line per plan row.
// Otherwise RenderLegRows uses the active leg's TO, next and destination slots: page 1 shows times
// en route, 2 arrival times in UTC, 3 desired tracks and 4 the clock rows. Each line goes through
// Row into column 12, padded or cut to 11 cells. Distances are whole nm capped at 9999, and times
// show only above 30 kt ground speed.
DtPageState dtPage;

namespace {

constexpr char DEGREE = static_cast<char>(176);
constexpr int RIGHT_COLUMN = 12;
constexpr int NAME_COLUMN = 18;
constexpr int ALERT_COLUMN = 13;
constexpr int MIN_TIME_SPEED_KT = 30;      // times from 31 kt
constexpr int MAX_DISTANCE_NM = 9999;
// From 1000 nm a distance takes four digits, and each format drops one pad cell to stay at 11.
constexpr int WIDE_DISTANCE_NM = 1000;
constexpr int MAX_HOURS = 9999;
constexpr int MINUTES_PER_HOUR = 60;
constexpr int FPL_ROW_FIRST = 1;
constexpr int FPL_ROW_LAST = 5;
constexpr int ROW_MARK_BEFORE = 1;         // RowMarkerKind: before the TO
constexpr int ROW_MARK_AFTER = 4;          // after the TO
constexpr int ROW_MARK_TO = 6;             // the TO
constexpr int DTK_PAGE = 3;
constexpr int CLOCK_PAGE = 4;

// Indexed by page - 1. The clock page draws its own heading in ClockRows, and NoLegRows prints a
// blank there.
const char* const HEADINGS[DT_LAST_PAGE] = {"DIS     ETE", "DIS     UTC", "DIS     DTK", ""};

struct Hours {
  int h;
  int m;
};

// Lets the compiler check each Row call's arguments against its format.
void Row(int row, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats into 32 bytes, then %-11.11s writes exactly 11 cells, overwriting the row's old text;
// for example "DIS%6dNM" is 3 + 6 + 2 = 11.
void Row(int row, const char* format, ...) {
  char text[32];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  TextScreen::Print(row, RIGHT_COLUMN, ATTR_NONE, "%-11.11s", text);
}

void BlankRow(int row) { Row(row, "%s", " "); }

// Whole nautical miles in 0..9999.
int WholeNm(double nm) {
  // NaN and values of 0 or less give 0, 9999 or more gives 9999, and the rest truncate, so 12.9
  // gives 12.
  if (!(nm > 0.0)) return 0;
  return nm >= MAX_DISTANCE_NM ? MAX_DISTANCE_NM : static_cast<int>(nm);
}

int DistanceToNm(const PointRecord& to) {
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  // Straight from the present position; the km result is divided by NM_KM_SINGLE.
  return WholeNm(DistanceKm(lat, lon, to.lat, to.lon) / NM_KM_SINGLE);
}

int GroundSpeedKt() { return GroundSpeedRounded(NM_KM_SINGLE); }
// TimeFrom divides by this speed, so each caller checks it first.
bool TimesShown() { return GroundSpeedKt() > MIN_TIME_SPEED_KT; }

Hours TimeFrom(int nm) {
  // For example, 150 nm at 120 kt gives 1.25 h, which is 1 h 15 min; hours cap at 9999 and minutes
  // truncate.
  const double t = static_cast<double>(nm) / GroundSpeedKt();
  const double whole = std::floor(t);
  Hours out = {whole > MAX_HOURS ? MAX_HOURS : static_cast<int>(whole),
               static_cast<int>((t - whole) * MINUTES_PER_HOUR)};
  return out;
}

Hours ArrivalFrom(int nm) {
  // The time en route goes through AddTimeOffset to give the arrival's hour and minute.
  const Hours ete = TimeFrom(nm);
  DateTimeFields t = {};
  t.hour = ete.h;
  t.minute = ete.m;
  AddTimeOffset(&t);
  return Hours{t.hour, t.minute};
}

// A course in whole degrees, or -1 outside 0..360.
int WholeDeg(double deg) { return deg >= 0.0 && deg <= 360.0 ? static_cast<int>(deg) : -1; }

void CourseText(char* text, size_t bytes, double deg) {
  // A WholeDeg result of -1 prints dashes; otherwise the value is zero-padded, so 7.9 prints as
  // 007 with the degree sign.
  const int whole = WholeDeg(deg);
  if (whole < 0 || whole > 360) snprintf(text, bytes, "---%c", DEGREE);  // three digits at most
  else snprintf(text, bytes, "%03d%c", whole, DEGREE);
}

// One FPL row's line: d with a time on pages 1-2, the course on page 3.
void FplRowLine(int row, int d, bool withTime, double desiredTrack) {
  const int page = dtPage.page;
  const bool wide = d >= WIDE_DISTANCE_NM;
  char course[8];
  if (page == DTK_PAGE) {
    CourseText(course, sizeof course, desiredTrack);
    // "%4d   %s" and "%3d    %s" both come to 11 cells with a four-character course.
    Row(row, wide ? "%4d   %s" : "%3d    %s", d, course);
  } else if (!withTime) {
    Row(row, wide ? "%4d%-7s" : "%3d%-8s", d, " ");
  } else if (!TimesShown()) {
    Row(row, wide ? "%4d  --:--" : "%3d   --:--", d);
  } else {
    // Page 1 shows the time en route, page 2 the UTC of arrival.
    const Hours t = page == 1 ? TimeFrom(d) : ArrivalFrom(d);
    Row(row, wide ? "%4d%4d:%02d" : "%3d%5d:%02d", d, t.h, t.m);
  }
}

void RenderFplRows() {
  Row(0, "%s", HEADINGS[dtPage.page - 1]);
  int number = 0;
  const FlightPlan& plan = SelectedPlan(&number);
  for (int row = FPL_ROW_FIRST; row <= FPL_ROW_LAST; ++row) {
    int kind = 0;
    const PlanSlot* slot = FplSlotAtRow(row, &kind);
    // Rows with no record, and rows before the TO, stay blank.
    if (!slot || !slot->record || kind == ROW_MARK_BEFORE) {
      BlankRow(row);
    } else if (number == 0) {
      // For plan 0 the TO is measured from the present position and later slots use fromPresentNm.
      // Other plans show cumulative distance without a time, and their first slot is blank.
      if (kind == ROW_MARK_TO) FplRowLine(row, DistanceToNm(*slot->record), true, slot->desiredTrack);
      else if (kind == ROW_MARK_AFTER) FplRowLine(row, WholeNm(slot->fromPresentNm), true, slot->desiredTrack);
      else BlankRow(row);
    } else if (slot == &plan.slots[0]) {
      BlankRow(row);
    } else {
      FplRowLine(row, WholeNm(slot->cumulativeNm), false, slot->desiredTrack);
    }
  }
}

void NoLegRows() {
  Row(0, "%s", dtPage.page == CLOCK_PAGE ? " " : HEADINGS[dtPage.page - 1]);
  // Clears rows 1 to 5 so no stale leg lines remain.
  for (int row = 1; row < 6; ++row) BlankRow(row);
}

// A time to d nm on a row: the time en route, or the UTC of arrival.
void TimeRow(int row, int d, bool arrival) {
  if (!TimesShown()) {
    Row(row, arrival ? "   --:--UTC" : "ETE   --:--");
    return;
  }
  const Hours t = arrival ? ArrivalFrom(d) : TimeFrom(d);
  // "ETE%5d:%02d" is 3 + 5 + 1 + 2 = 11 cells.
  Row(row, arrival ? "   %02d:%02dUTC" : "ETE%5d:%02d", t.h, t.m);
}

void EteRow(int row, int d) { TimeRow(row, d, false); }
void UtcRow(int row, int d) { TimeRow(row, d, true); }

void ClockRows(const PlanSlot& dest, bool toIsDest, int dDest) {
  // '>' marks that the TO is the destination.
  Row(0, " %c%-5.5s UTC", toIsDest ? '>' : ' ', dest.record->ident);
  TextScreen::SetAttr(0, ALERT_COLUMN, 1, WaypointAlertAttr());
  const DateTimeFields* departure = UpdateFlightTimer(TIMER_DEPARTURE_TIME);
  if (departure) Row(1, "DEP   %02d:%02d", departure->hour, departure->minute);
  else Row(1, "DEP   --:--");
  DateTimeFields now = {};
  ReadSimDateTime(&now);
  Row(2, "TIME  %02d:%02d", now.hour, now.minute);
  if (TimesShown()) {
    const Hours eta = ArrivalFrom(dDest);
    Row(3, "ETA   %02d:%02d", eta.h, eta.m);
  } else {
    Row(3, "ETA   --:--");
  }
  const DateTimeFields* flight = UpdateFlightTimer(TIMER_FLIGHT_TIME);
  // A null timer result prints dashes instead of a time.
  if (flight) Row(4, "FLT   %2d:%02d", flight->hour, flight->minute);
  else Row(4, "FLT   --:--");
  EteRow(5, dDest);
}

// The active leg's TO slot, the slot after it and the plan's last one, with
// their indexes in the plan.
struct LegSlots {
  const PlanSlot* to = nullptr;
  const PlanSlot* next = nullptr;
  const PlanSlot* dest = nullptr;
  int toIndex = 0;
  int nextIndex = 0;
  int destIndex = 0;
};

// False without a plan leg or when any of the three slots holds no record;
// on the last leg next is the TO slot.
bool FindLegSlots(LegSlots* out) {
  LegSlots& l = *out;
  const int kind = ActiveLegKind();
  // Only a plan leg or an in-plan direct-to has a TO slot here.
  l.to = kind == LEG_PLAN || kind == LEG_DIRECT_TO_IN_PLAN ? ActiveToSlot(&l.toIndex) : nullptr;
  l.next = l.to ? SlotAfterActive(&l.nextIndex) : nullptr;
  l.dest = l.to ? LastPlanSlot(&l.destIndex) : nullptr;
  // On the last leg the TO is also the destination, so the next slot is the TO itself with the
  // destination's index.
  if (l.to && l.to == l.dest) {
    l.next = l.to;
    l.nextIndex = l.destIndex;
  }
  return l.to && l.next && l.dest && l.to->record && l.next->record && l.dest->record;
}

// Page 3: the TO and the next waypoint, each with its distance and course.
void DtkRows(const LegSlots& l, int dNext) {
  char course[8];
  CourseText(course, sizeof course, l.to->desiredTrack);
  Row(2, "DTK    %s", course);
  Row(3, "  %2d %-6.5s", l.nextIndex + 1, l.next->record->ident);
  Row(4, "DIS%6dNM", dNext);
  CourseText(course, sizeof course, l.next->desiredTrack);
  Row(5, "DTK    %s", course);
}

void RenderLegRows() {
  LegSlots l;
  if (!FindLegSlots(&l)) {
    NoLegRows();
    return;
  }
  const bool toIsDest = l.to == l.dest;
  // Only the TO's distance is computed live; the others come from each slot's fromPresentNm, or
  // reuse dTo when the slot is the TO.
  const int dTo = DistanceToNm(*l.to->record);
  const int dDest = toIsDest ? dTo : WholeNm(l.dest->fromPresentNm);
  const int dNext = l.next == l.to ? dTo : WholeNm(l.next->fromPresentNm);
  const int page = dtPage.page;
  if (page == CLOCK_PAGE) {
    ClockRows(*l.dest, toIsDest, dDest);
    return;
  }
  // Plan indexes are shown one-based, so toIndex 2 prints as 3.
  Row(0, " >%2d %-6.5s", l.toIndex + 1, l.to->record->ident);
  TextScreen::SetAttr(0, ALERT_COLUMN, 1, WaypointAlertAttr());
  Row(1, "DIS%6dNM", dTo);
  if (page == DTK_PAGE) {
    DtkRows(l, dNext);
    return;
  }
  Row(3, "  %2d %-6.5s", l.destIndex + 1, l.dest->record->ident);
  Row(4, "DIS%6dNM", dDest);
  if (page == 1) {
    EteRow(2, dTo);
    EteRow(5, dDest);
  } else {
    UtcRow(2, dTo);
    UtcRow(5, dDest);
  }
}

}  // namespace

namespace DtPage {

int HandleEvent(int event) {
  switch (event) {
    // Re-entering the page restarts it from the state's defaults.
    case PAGE_INIT: dtPage = DtPageState{}; break;
    case PAGE_REFRESH: Render(); break;
    // Moving past DT_LAST_PAGE wraps to DT_FIRST_PAGE, and the other key wraps the other way.
    case KEY_RIGHT_INNER_NEXT: dtPage.page = dtPage.page >= DT_LAST_PAGE ? DT_FIRST_PAGE : dtPage.page + 1; break;
    case KEY_RIGHT_INNER_PREV: dtPage.page = dtPage.page <= DT_FIRST_PAGE ? DT_LAST_PAGE : dtPage.page - 1; break;
    default: break;
  }
  return 0;
}

int Accepts(int key) { return key & DT_KEY_MASK; }

void Render() {
  // An out-of-range page number is forced back to the first before drawing.
  if (dtPage.page < DT_FIRST_PAGE || dtPage.page > DT_LAST_PAGE) dtPage.page = DT_FIRST_PAGE;
  if (PageManager::LeftKind() == LEFT_FPL && dtPage.page != CLOCK_PAGE) RenderFplRows();
  else RenderLegRows();
  TextScreen::Print(6, NAME_COLUMN, ATTR_NONE, "D/T %d", dtPage.page);
  TextScreen::Present();
}

}  // namespace DtPage
