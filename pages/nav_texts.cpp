// The texts of NAV 1 to 4: distance, ground speed, time and bearing to the
// active waypoint, the wide NAV 1, the present position, track and
// cross-track, and the VNAV settings.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "database/mag_var.h"
#include "database/nearest_lists.h"
#include "engine/active_leg.h"
#include "engine/great_circle.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"
#include "engine/vnav.h"
#include "pages/nav_pages.h"
#include "pages/waypoint_rows.h"
#include "pages/waypoint_show.h"
#include "shell/page_kinds.h"
#include "shell/text_screen.h"

namespace {

// Example: 42.37 NM shows "DIS  42.3NM", while 100.0 NM goes to the wide form "DIS   100NM"
// without tenths.
constexpr char DEGREE = static_cast<char>(176);
constexpr int HALF_CELLS = 11;
constexpr int ETE_MAX_HOURS_SHOWN = 99;
// The ETE and TK rows share this limit: a ground speed of 2 kt or less shows dashes, and 3 kt and
// above shows a value.
constexpr int MIN_GROUND_SPEED_KT = 2;       // at or below: no ETE, no track
constexpr double SHORT_DISTANCE_NM = 100.0;  // below: tenths shown
// Example: a cross-track of 123.4 NM shows "FLY L 123NM", and 12.34 NM shows "FLY L12.3NM".
constexpr double XTK_WIDE_NM = 99.9;         // above: whole miles only
// This value also caps CountdownText, and the countdown text is only printed while the time is
// below it, so the longest countdown shown is 9:59.
constexpr double VNV_COUNTDOWN_SEC = 600.0;  // below: the time to the descent shown
// The VNV cursor on row 4 at column 12 sits on the waypoint field and is drawn inverse over 5
// cells; on any other cell the inverse covers one cell.
constexpr int VNV_CURSOR_FIELD_ROW = 4;
constexpr int VNV_WAYPOINT_COLUMN = 12;
constexpr int VNV_WAYPOINT_CELLS = 5;

// Text of one half: printed at column c, never wider than its 11 cells.
void PrintHalf(int row, int c, uint32_t attr, const char* format, ...) __attribute__((format(printf, 4, 5)));
// The 12-byte buffer makes vsnprintf cut the text to 11 characters, so one half never writes into
// the other. The result is printed through "%s", so a '%' in it is not read as a format again.
void PrintHalf(int row, int c, uint32_t attr, const char* format, ...) {
  char text[HALF_CELLS + 1];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  TextScreen::Print(row, c, attr, "%s", text);
}

int GroundSpeedKt() { return GroundSpeedRounded(NM_KM_SINGLE); }

bool IsObs() { return IsObsMode() != 0; }

// The FROM text of a leg line: its identifier, else blanks or the direct-to bar.
void FromText(const ActiveLeg& leg, char out[6]) {
  // The identifier wins. Otherwise OBS mode or a held course leaves five blanks, and anything else
  // puts the direct-to bar in the fifth cell, right before the '>'.
  if (leg.fromIdent) {
    CopyText(out, 6, leg.fromIdent->ident);
  } else if (IsObs() || leg.courseMode == COURSE_HELD) {
    snprintf(out, 6, "     ");
  } else {
    snprintf(out, 6, "    %c", GLYPH_DBAR);
  }
}

const char* ToText(const ActiveLeg& leg) { return leg.toIdent ? leg.toIdent->ident : ""; }

// "FROM >TO" with the alert look on the '>' cell.
void LegLine(int c, const ActiveLeg& leg) {
  // Six bytes hold five cells and the terminator. The five FROM cells, the '>' at c+5 and the five
  // TO cells fill the 11-cell half exactly.
  char from[6];
  FromText(leg, from);
  PrintHalf(0, c, ATTR_NONE, "%-5.5s>%-5.5s", from, ToText(leg));
  TextScreen::SetAttr(0, c + 5, 1, WaypointAlertAttr());
}

// Whole units of a non-negative value that may be huge or not a number.
int WholeOf(double value, int limit) { return TruncatedIn(value, 0, limit); }

// The value is multiplied before truncating, so 7.25 gives 72, and 72 % 10 gives 2. The limit
// keeps the product inside int; a value clamped to that limit gives tenths 0.
int TenthsOf(double value) { return WholeOf(10.0 * value, 2000000000) % 10; }

void DistanceText(char* out, size_t bytes, const ActiveLeg* leg) {
  if (!leg) {
    snprintf(out, bytes, "DIS  --.-NM");
    return;
  }
  double d = leg->distanceNm;
  if (d < SHORT_DISTANCE_NM) snprintf(out, bytes, "DIS  %2d.%dNM", WholeOf(d, 99), TenthsOf(d));
  else snprintf(out, bytes, "DIS%6dNM", WholeOf(d, 999999));
}

// "h:mm" of the time to go, the hours shown at most as 99; false without a value.
bool EteText(char* out, size_t bytes, const ActiveLeg& leg) {
  double ete = leg.eteHours;
  // A negative value, NaN (which fails the >= test) or infinity gives no text. Example: 1.75 h
  // gives " 1:45", and 123.5 h gives "99:30". The limit of 59 keeps the minutes below 60.
  if (!(ete >= 0.0) || !std::isfinite(ete)) return false;
  double hours = std::floor(ete);
  int minutes = WholeOf((ete - hours) * 60.0, 59);
  int shown = hours > ETE_MAX_HOURS_SHOWN ? ETE_MAX_HOURS_SHOWN : static_cast<int>(hours);
  snprintf(out, bytes, "%2d:%02d", shown, minutes);
  return true;
}

// A difference of exactly 90 degrees, as AngleSum180 returns it, still counts as TO.
bool ToFlagOf(const ActiveLeg& leg) { return std::fabs(AngleSum180(leg.bearingMag, -MagneticTrack())) <= 90.0; }

void CdiRow(int c, const ActiveLeg* leg) {
  // Without a leg, "F L A G" is printed inverse from c+2 over the scale. With a leg, the scale is
  // transparent and the TO or FROM glyph goes on the centre cell c+5.
  if (!leg) {
    TextScreen::Print(1, c, ATTR_SMALL_RIGHT, "+++++ +++++");
    TextScreen::Print(1, c + 2, ATTR_INVERSE, "F L A G");
    return;
  }
  TextScreen::Print(1, c, ATTR_SMALL_RIGHT | ATTR_TRANSPARENT, "+++++ +++++");
  TextScreen::Print(1, c + 5, ATTR_NONE, "%c", ToFlagOf(*leg) ? GLYPH_TO : GLYPH_FROM);
}

// The page name goes on status row 6, at column 0 for the left side and at column 18 for the right
// side.
void SideName(int side, const char* name) { TextScreen::Print(6, side == SIDE_LEFT ? 0 : 18, ATTR_NONE, "%s", name); }

// The hemisphere letter comes from the sign of the value and the degrees are printed as an
// absolute number. Latitude uses two degree digits and longitude uses three.
void Latitude(int row, int c, double lat, bool isLatitude) {
  DegreesMinutes m = SplitDegrees(lat);
  if (isLatitude)
    PrintHalf(row, c, ATTR_NONE, "%c %.2d%c%.2d.%.2d'", lat < 0 ? 'S' : 'N', std::abs(m.degrees), DEGREE, m.minutes,
              m.hundredths);
  else
    PrintHalf(row, c, ATTR_NONE, "%c%.3d%c%.2d.%.2d'", lat < 0 ? 'W' : 'E', std::abs(m.degrees), DEGREE, m.minutes,
              m.hundredths);
}

// Null when the nearest VOR list is empty, when there is no VOR table, or when the first entry's
// index is outside it. distanceKm is written only on success, so the caller presets it.
const VorRecord* NearestVor(double* distanceKm) {
  const NearestList& list = nearestLists.lists[NEAREST_VOR];
  if (list.count <= 0 || !navDatabase.vors) return nullptr;
  int index = list.entries[0].localIndex;
  if (index < 0 || index >= navDatabase.vorCount) return nullptr;
  *distanceKm = list.entries[0].distanceKm;
  return &navDatabase.vors[index];
}

// The NAV 4 VNV cursor cell (the waypoint field five cells wide) in inverse.
void VnvCursorLook() {
  int row = navPages.vnvCursorRow;
  int col = navPages.vnvCursorCol;
  // A cell outside the screen, or on the status row or below it, is not marked.
  if (row < 0 || row >= STATUS_ROW || col < 0 || col >= SCREEN_COLUMNS) return;
  bool waypointField = row == VNV_CURSOR_FIELD_ROW && col == VNV_WAYPOINT_COLUMN;
  TextScreen::SetAttr(row, col, waypointField ? VNV_WAYPOINT_CELLS : 1, ATTR_INVERSE);
}

// Whole seconds to the descent as "m:ss"; before the descent point 0:00.
void CountdownText(char* out, size_t bytes, double seconds) {
  // Seconds are clamped to 0..600, so a negative time shows 0:00. Example: 125.7 s becomes 125,
  // shown as "2:05".
  int whole = WholeOf(seconds, static_cast<int>(VNV_COUNTDOWN_SEC));
  snprintf(out, bytes, "%d:%02d", whole / 60, whole % 60);
}

}  // namespace

namespace NavPages {

void Render(int page, int side) {
  // Any other side returns at once, with nothing composed or presented.
  if (side != SIDE_LEFT && side != SIDE_RIGHT) return;
  int c = side == SIDE_LEFT ? 0 : 12;
  const ActiveLeg* leg = GetActiveLeg();
  ComposeFigures();
  switch (page) {
    case 1: RenderNav1(c, leg); break;
    case 2: RenderNav2(c); break;
    case 3: RenderNav3(c, leg); break;
    case 4: RenderNav4(c); break;
    case 5: RenderNav5(c); break;
    // An unknown page returns without presenting, though the figures were already composed above.
    default: return;
  }
  TextScreen::Present();
}

void RenderNav1(int c, const ActiveLeg* leg) {
  // On the wide NAV 1 only the left call draws, over all 23 cells, and the right call draws
  // nothing, so the halves do not overwrite each other.
  if (navPages.wideNav1) {
    if (c == 0) RenderSuperNav1(leg);
    return;
  }
  if (leg) LegLine(c, *leg);
  else PrintHalf(0, c, ATTR_NONE, "%-11s", " ");
  CdiRow(c, leg);
  char text[16];
  DistanceText(text, sizeof text, leg);
  PrintHalf(2, c, ATTR_NONE, "%s", text);
  int gs = GroundSpeedKt();
  // A negative ground speed is shown as 0.
  PrintHalf(3, c, ATTR_NONE, "GS    %3luKT", static_cast<unsigned long>(gs < 0 ? 0 : gs));
  char ete[8];
  // The ETE is shown only with a leg, a ground speed above 2 kt and a finite, non-negative
  // eteHours.
  if (leg && gs > MIN_GROUND_SPEED_KT && EteText(ete, sizeof ete, *leg)) PrintHalf(4, c, ATTR_NONE, "ETE   %s", ete);
  else PrintHalf(4, c, ATTR_NONE, "ETE   --:--");
  if (leg) PrintHalf(5, c, ATTR_NONE, "BRG    %03d%c", RoundBearingTenths(leg->bearingMag), DEGREE);
  else PrintHalf(5, c, ATTR_NONE, "BRG    ---%c", DEGREE);
  SideName(c == 0 ? SIDE_LEFT : SIDE_RIGHT, "NAV 1");
}

void RenderSuperNav1(const ActiveLeg* leg) {
  if (leg) {
    char from[6];
    FromText(*leg, from);
    // The line is 6 blanks, the FROM field, '>' at column 11, the TO field and 6 blanks, which
    // fills all 23 cells; the alert look goes on column 11.
    TextScreen::Print(0, 0, ATTR_NONE, "%-6s%-5.5s>%-5.5s%-6s", " ", from, ToText(*leg), " ");
    TextScreen::SetAttr(0, 11, 1, WaypointAlertAttr());
  } else {
    TextScreen::Print(0, 0, ATTR_NONE, "%-23s", " ");
  }
  // Rows 1, 2 and 5 carry nothing on the wide page and are blanked over the full width.
  for (int row : {1, 2, 5}) TextScreen::Print(row, 0, ATTR_NONE, "%-23s", " ");
  int gs = GroundSpeedKt();
  char distance[16];
  DistanceText(distance, sizeof distance, leg);
  char ete[8];
  if (!leg) {
    TextScreen::Print(3, 0, ATTR_NONE, "DIS  --.-NM   ETE --:--");
    TextScreen::Print(4, 0, ATTR_NONE, "GS    %3dKT   BRG  ---%c", GroundSpeedRounded(NM_KM_DOUBLE), DEGREE);
  } else {
    TextScreen::Print(3, 0, ATTR_NONE, "%s", distance);
    if (gs > MIN_GROUND_SPEED_KT && EteText(ete, sizeof ete, *leg)) TextScreen::Print(3, 11, ATTR_NONE, "   ETE %s", ete);
    else TextScreen::Print(3, 11, ATTR_NONE, "   ETE --:--");
    TextScreen::Print(4, 0, ATTR_NONE, "GS    %3luKT   BRG  %03d%c", static_cast<unsigned long>(gs < 0 ? 0 : gs),
                      RoundBearingTenths(leg->bearingMag), DEGREE);
  }
  SideName(SIDE_LEFT, "NAV 1");
  SideName(SIDE_RIGHT, "NAV 1");
}

void RenderNav2(int c) {
  PrintHalf(0, c, ATTR_NONE, "PRESENT POS");
  PrintHalf(1, c, ATTR_NONE, "%-11s", " ");
  double lat = 0.0;
  double lon = 0.0;
  PresentPosition(&lat, &lon);
  double distanceKm = 0.0;
  const VorRecord* vor = NearestVor(&distanceKm);
  if (vor) {
    const PointRecord& v = vor->head;
    // The radial is the bearing from the VOR to the present position, using the magnetic variation
    // at the VOR, so it is labelled "FR".
    int radial = RoundBearing(Bearing(v.lat, v.lon, lat, lon, MagVarAt(v.lon, v.lat)));
    double nm = distanceKm / NM_KM_SINGLE;
    PrintHalf(2, c, ATTR_NONE, "%3.5s  %03d%c%s", v.ident, radial, DEGREE, "FR");
    // The miles are capped at 999 and padded with zeros: 7.46 NM shows "    007.4NM".
    PrintHalf(3, c, ATTR_NONE, "    %03d.%dNM", WholeOf(nm, 999), TenthsOf(nm));
  } else {
    PrintHalf(2, c, ATTR_NONE, "---  ---%cFR", DEGREE);
    PrintHalf(3, c, ATTR_NONE, "   ----.-NM");
  }
  Latitude(4, c, lat, true);
  Latitude(5, c, lon, false);
  SideName(c == 0 ? SIDE_LEFT : SIDE_RIGHT, "NAV 2");
}

void RenderNav3(int c, const ActiveLeg* leg) {
  int side = c == 0 ? SIDE_LEFT : SIDE_RIGHT;
  bool obs = IsObs();
  if (leg) LegLine(c, *leg);
  else PrintHalf(0, c, ATTR_NONE, "%-11s", " ");
  // Without a leg the row shows dashes; in OBS mode it shows the OBS course, and otherwise the
  // desired track.
  if (!leg) PrintHalf(1, c, ATTR_NONE, "%s   ---%c", "DTK ", DEGREE);
  else if (obs) PrintHalf(1, c, ATTR_NONE, "%s   %03d%c", "OBS:", ObsCourse(), DEGREE);
  else PrintHalf(1, c, ATTR_NONE, "%s   %03d%c", "DTK ", RoundBearing(leg->desiredTrack), DEGREE);
  if (GroundSpeedKt() > MIN_GROUND_SPEED_KT)
    PrintHalf(2, c, ATTR_NONE, "TK     %.3lu%c", static_cast<unsigned long>(MagneticTrackRounded()), DEGREE);
  else PrintHalf(2, c, ATTR_NONE, "TK     ---%c", DEGREE);
  if (!leg) {
    PrintHalf(3, c, ATTR_NONE, "FLY  --.-NM");
  } else {
    double x = leg->crossTrackNm;
    double ax = std::fabs(x);
    // A negative cross-track shows 'R' and anything else 'L'. Example: -0.35 gives "FLY R 0.3NM".
    char sideChar = x < 0 ? 'R' : 'L';
    if (ax > XTK_WIDE_NM) PrintHalf(3, c, ATTR_NONE, "FLY %c%4dNM", sideChar, WholeOf(ax, 9999));
    else PrintHalf(3, c, ATTR_NONE, "FLY %c%2d.%dNM", sideChar, WholeOf(ax, 99), TenthsOf(ax));
  }
  PrintHalf(4, c, ATTR_NONE, "MSA -----FT");
  PrintHalf(5, c, ATTR_NONE, "ESA -----FT");
  // Each side has its own OBS cursor. "OBS:" plus three blanks puts the course digits at c+7,
  // which is column 7 on the left and column 19 on the right; those three cells are inverted. The
  // CRSR label is inverse, with one edge cell restored to normal.
  bool cursor = side == SIDE_LEFT ? navPages.leftObsCursor : navPages.rightObsCursor;
  if (!cursor) {
    SideName(side, "NAV 3");
  } else if (side == SIDE_RIGHT) {
    TextScreen::Print(6, 18, ATTR_INVERSE, "CRSR ");
    TextScreen::SetAttr(6, 22, 1, ATTR_NONE);
    TextScreen::SetAttr(1, 19, 3, ATTR_INVERSE);
  } else {
    TextScreen::Print(6, 0, ATTR_INVERSE, " CRSR");
    TextScreen::SetAttr(6, 0, 1, ATTR_NONE);
    TextScreen::SetAttr(1, 7, 3, ATTR_INVERSE);
  }
}

void RenderNav4(int c) {
  int side = c == 0 ? SIDE_LEFT : SIDE_RIGHT;
  // When armed, the countdown is shown under 600 s to the descent and "ARMED" otherwise. When
  // descending, the advisory altitude is shown. Any other state shows inactive.
  int state = VnavStateOf();
  if (state == VNAV_ARMED) {
    double t = VnavTimeToDescent();
    char countdown[16];
    CountdownText(countdown, sizeof countdown, t);
    if (t < VNV_COUNTDOWN_SEC) PrintHalf(0, c, ATTR_NONE, "VNV IN %s", countdown);
    else PrintHalf(0, c, ATTR_NONE, "VNV ARMED  ");
  } else if (state == VNAV_DESCENDING) {
    PrintHalf(0, c, ATTR_NONE, "VNV %5dFT", VnavAdvisoryAltitude());
  } else {
    PrintHalf(0, c, ATTR_NONE, "VNV INACTV ");
  }
  PrintHalf(1, c, ATTR_NONE, "%-11s", " ");
  PrintHalf(2, c, ATTR_NONE, "IND %05dFT", IndicatedAltitude100());
  PrintHalf(3, c, ATTR_NONE, "SEL:%05dFT", VnavSelectedAltitude());
  const PointRecord* waypoint = VnavWaypointRecord();
  // The waypoint identifier takes five cells, with blanks when there is none, and the offset
  // follows ":-".
  PrintHalf(4, c, ATTR_NONE, "%-5.5s:-%02dNM", waypoint ? waypoint->ident : " ", VnavOffsetNm());
  double angle = VnavAngle();
  // The sign is printed apart from the magnitude: -3.0 gives "ANGLE:-3.0" plus the degree cell, 11
  // cells in all.
  PrintHalf(5, c, ATTR_NONE, "ANGLE:%c%.1f%c", angle < 0 ? '-' : '+', std::fabs(angle), DEGREE);
  // Only the right NAV 4 shows the VNV cursor; the left one always shows its page name.
  if (side == SIDE_RIGHT && navPages.rightCursor) {
    TextScreen::Print(6, 18, ATTR_NONE, "CRSR ");
    TextScreen::SetAttr(6, 18, 4, ATTR_INVERSE);
    VnvCursorLook();
    // Each render with the cursor on row 4 calls ArmVnavComputedAngle again.
    if (navPages.vnvCursorRow == VNV_CURSOR_FIELD_ROW) ArmVnavComputedAngle();
  } else {
    SideName(side, "NAV 4");
  }
}

}  // namespace NavPages
