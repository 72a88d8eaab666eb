// NAV 5: the map cursor and its fields on a half page, the full-screen map's
// menus and symbol switch, and the page's text beside the map.
#include <cmath>
#include <cstdio>

#include "database/mag_var.h"
#include "engine/active_leg.h"
#include "engine/active_waypoint_list.h"
#include "engine/great_circle.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"
#include "pages/moving_map.h"
#include "pages/nav_pages.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/text_screen.h"

namespace {

// Printed after every three-digit bearing, track and rotation on this page.
constexpr char DEGREE = static_cast<char>(176);
constexpr int LEFT_MENU_LINES = 4;
constexpr int MAP_MENU_LINES = 4;
constexpr int FIELD_CHOICES = 3;   // each left-menu field has three values
// The number of VOR_FILTER_NAMES entries; vorClassFilter is wrapped over it both when stepped and
// before indexing the names.
constexpr int VOR_FILTERS = 4;
constexpr int MENU_LINE_RANGE = 0;
constexpr int MENU_LINE_ROW6 = 1;
constexpr int MENU_LINE_ROW5 = 2;
constexpr int MENU_LINE_ROW4 = 3;
constexpr int MAP_LINE_VOR = 0;
constexpr int MAP_LINE_NDB = 1;
constexpr int MAP_LINE_APT = 2;
constexpr int RANGE_CELL_COLUMN = 8;
// Row 6 is blanked only over its first eight columns; the range cell from column 8 and the list
// identifier at column 18 are written by their own functions.
constexpr int FULL_TEXT_COLUMNS = 8;

// Only the four NEXT keys count as a step forward; every other key passed in counts as a step
// back.
bool Next(int key) { return key == KEY_LEFT_INNER_NEXT || key == KEY_RIGHT_INNER_NEXT ||
                            key == KEY_LEFT_OUTER_NEXT || key == KEY_RIGHT_OUTER_NEXT; }

// The result stays in 0..count-1 even when value + step is negative: Wrap(0, -1, 4) = ((-1 % 4) +
// 4) % 4 = 3. A step of 0 just brings a stored value into range before it indexes a table.
int Wrap(int value, int step, int count) { return ((value + step) % count + count) % count; }

// The OBS case of the left menu: OBS mode with the DTK field on row 5.
bool ObsCase() { return IsObsMode() && nav5.row5Field == 0; }

// Truncates the range to whole nm; a value outside 0..9999, or NaN (which fails both comparisons),
// prints as 0. Under AUTO this is the range last chosen.
int ClampedRangeNm() {
  double r = movingMap.mapRangeNm;
  return r >= 0.0 && r <= 9999.0 ? static_cast<int>(r) : 0;
}

// Truncates, so 359.7 becomes 359; NaN or a value outside 0..360 gives 0.
int WholeRotation() {
  double r = MovingMap::Rotation();
  return r >= 0.0 && r <= 360.0 ? static_cast<int>(r) : 0;
}

// The half-page map's text in column c: rows 0 to 4 blanked over 11 cells, row 5 the up direction
// and the range, row 6 the page title or CRSR on the side's own edge.
void RenderHalf(int c, int side) {
  for (int row = 0; row < 5; ++row) TextScreen::Print(row, c, ATTR_NONE, "%-11s", " ");
  int r = ClampedRangeNm();
  // With the cursor on the orientation field its name replaces the rotation, and the name's four
  // cells are inverted.
  if (nav5.mapCursor && nav5.orientSelected) {
    TextScreen::Print(5, c, ATTR_NONE, "%s   %4d", ORIENTATION_NAMES[movingMap.mapOrientation], r);
    TextScreen::SetAttr(5, c, 4, ATTR_INVERSE);
  } else if (movingMap.mapOrientation == MAP_TRACK_UP && GroundSpeedRounded(NM_KM_SINGLE) <= 2) {
    TextScreen::Print(5, c, ATTR_NONE, "---%c   %4d", DEGREE, r);
  } else if (movingMap.mapOrientation == MAP_NORTH_UP) {
    TextScreen::Print(5, c, ATTR_NONE, "N^     %4d", r);
  } else {
    TextScreen::Print(5, c, ATTR_NONE, "%03d%c   %4d", WholeRotation(), DEGREE, r);
  }
  // The range's four digits start at c + 7: four cells of name or rotation plus three spaces.
  if (nav5.mapCursor && nav5.rangeSelected) TextScreen::SetAttr(5, c + 7, 4, ATTR_INVERSE);
  // The title's column: 0 on the left half, 18 on the right; " CRSR" on the left puts CRSR itself
  // at column 1.
  int n = side == SIDE_LEFT ? 0 : 18;
  if (!nav5.mapCursor) {
    TextScreen::Print(6, n, ATTR_NONE, "NAV 5");
  } else if (side == SIDE_RIGHT) {
    TextScreen::Print(6, n, ATTR_NONE, "CRSR ");
    TextScreen::SetAttr(6, 18, 4, ATTR_INVERSE);
  } else {
    TextScreen::Print(6, n, ATTR_NONE, " CRSR");
    TextScreen::SetAttr(6, 1, 4, ATTR_INVERSE);
  }
}

constexpr int MIN_MAP_SPEED_KT = 2;     // the track and ETE need more
constexpr int MENU_COLUMN = 15;
constexpr int ORIENT_NAME_COLUMN = 19;
constexpr int LIST_IDENT_COLUMN = 18;
constexpr int FIELD_VALUE_COLUMN = 3;
// ETE prints its hours as one digit, so 9 is the most shown.
constexpr int MAX_ETE_HOURS_SHOWN = 9;
constexpr float MAX_FLY_NM = 99.9f;
// FLY prints at most two whole digits: any cross-track above MAX_FLY_NM shows 99.
constexpr int MAX_FLY_WHOLE_NM = 99;
const char* const ROW4_NAMES[FIELD_CHOICES] = {"ETE    ", "FLY    ", "VNAV   "};
const char* const VOR_FILTER_NAMES[VOR_FILTERS] = {"OFF", "TLH", " LH", "  H"};

int MapGroundSpeedKt() { return GroundSpeedRounded(NM_KM_SINGLE); }

// "%03d" and the degree sign, or "---" and the sign.
void BearingText(char* text, size_t bytes, bool known, double deg) {
  if (known) snprintf(text, bytes, "%03d%c", RoundBearing(deg), DEGREE);
  else snprintf(text, bytes, "---%c", DEGREE);
}

// The radial of the aircraft from the TO waypoint, with the variation there.
void RadialText(char* text, size_t bytes, const ActiveLeg* leg) {
  if (!leg) {
    BearingText(text, bytes, false, 0.0);
    return;
  }
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  // The bearing runs from the TO waypoint to the aircraft, with the variation at the TO waypoint;
  // MagVarAt takes longitude first.
  BearingText(text, bytes, true, Bearing(leg->toLat, leg->toLon, lat, lon, MagVarAt(leg->toLon, leg->toLat)));
}

void Row4Field(const ActiveLeg* leg) {
  // While the left menu is on row 4, the row shows the chosen field's name inverted instead of its
  // value.
  if (nav5.leftMenu && nav5.leftMenuLine == MENU_LINE_ROW4) {
    TextScreen::Print(4, 0, ATTR_INVERSE, "%s", ROW4_NAMES[Wrap(nav5.row4Field, 0, FIELD_CHOICES)]);
    return;
  }
  if (nav5.row4Field == 2) {
    TextScreen::Print(4, 0, ATTR_NONE, "V OFF  ");
  } else if (nav5.row4Field == 1) {
    // Without a leg or with a non-finite cross-track, FLY prints dashes.
    if (!leg || !std::isfinite(leg->crossTrackNm)) {
      TextScreen::Print(4, 0, ATTR_NONE, "--.-NM ");
      return;
    }
    const double x = std::fabs(leg->crossTrackNm);
    // A negative cross-track prints '>' after the value, a positive one '<'.
    const char side = leg->crossTrackNm < 0.0 ? '>' : '<';
    if (x < 1.0) {
      // Under 1 nm the hundredths show: 0.37 prints " .37NM".
      TextScreen::Print(4, 0, ATTR_NONE, " .%02dNM%c", static_cast<int>(100.0 * x) % 100, side);
    } else {
      // 12.34 prints "12.3NM": whole 12, tenths floor(123.4) mod 10 = 3. 150.0 is capped to 99,
      // and its tenths floor(1500) mod 10 = 0, so it prints "99.0NM".
      const int whole = static_cast<float>(x) > MAX_FLY_NM ? MAX_FLY_WHOLE_NM : static_cast<int>(x);
      const int tenths = static_cast<int>(std::fmod(std::floor(10.0 * x), 10.0));
      TextScreen::Print(4, 0, ATTR_NONE, "%2d.%dNM%c", whole, tenths, side);
    }
  } else {
    // ETE needs a leg, more than 2 kt ground speed and a finite, non-negative time.
    if (leg && MapGroundSpeedKt() > MIN_MAP_SPEED_KT && std::isfinite(leg->eteHours) && leg->eteHours >= 0.0) {
      const double hours = std::floor(leg->eteHours);
      // 1.75 h prints "1:45". 12.5 h prints "9:30": the hours are capped but the minutes still
      // come from the fraction.
      const int h = hours > MAX_ETE_HOURS_SHOWN ? MAX_ETE_HOURS_SHOWN : static_cast<int>(hours);
      TextScreen::Print(4, FIELD_VALUE_COLUMN, ATTR_NONE, "%1d:%02d", h,
                        static_cast<int>((leg->eteHours - hours) * 60.0));
    } else {
      TextScreen::Print(4, FIELD_VALUE_COLUMN, ATTR_NONE, "-:--");
    }
    TextScreen::Print(4, 0, ATTR_SMALL, "ETE");
  }
}

// Field 1 (bearing) or 2 (radial) of a selectable row; false for the others.
bool BearingOrRadialField(int row, int field, uint32_t label, const ActiveLeg* leg) {
  // Field 0 is the row's own value (DTK or OBS on row 5, TK on row 6), drawn by the caller.
  if (field != 1 && field != 2) return false;
  char text[8];
  if (field == 1) BearingText(text, sizeof text, leg != nullptr, leg ? leg->bearingMag : 0.0);
  else RadialText(text, sizeof text, leg);
  TextScreen::Print(row, FIELD_VALUE_COLUMN, ATTR_NONE, "%s", text);
  // The label's attribute comes from the caller, inverted while the row's menu line is selected.
  TextScreen::Print(row, 0, label, field == 1 ? "BRG" : "RAD");
  return true;
}

void Row5Field(const ActiveLeg* leg) {
  const bool selected = nav5.leftMenu && nav5.leftMenuLine == MENU_LINE_ROW5;
  // A selected row inverts its label, and its value only where a field offers it.
  const uint32_t label = selected ? ATTR_SMALL | ATTR_INVERSE : ATTR_SMALL;
  const uint32_t value = selected ? ATTR_INVERSE : ATTR_NONE;
  if (BearingOrRadialField(5, nav5.row5Field, label, leg)) return;
  char text[8];
  if (IsObsMode()) {
    // In OBS mode the two OBS stops invert separately: the course value only when obsField is 1,
    // the "OBS" label only when it is 0.
    TextScreen::Print(5, FIELD_VALUE_COLUMN, nav5.obsField == 1 ? value : ATTR_NONE, ":%03d%-16s",
                      ObsCourse(), " ");
    // Puts the ':' back to normal, so only the course digits show inverted.
    TextScreen::SetAttr(5, FIELD_VALUE_COLUMN, 1, ATTR_NONE);
    TextScreen::Print(5, 0, nav5.obsField == 0 ? label : ATTR_SMALL, "OBS");
  } else {
    BearingText(text, sizeof text, leg != nullptr, leg ? leg->desiredTrack : 0.0);
    TextScreen::Print(5, FIELD_VALUE_COLUMN, ATTR_NONE, "%s%-16s", text, " ");
    TextScreen::Print(5, 0, label, "%s", "DTK");
  }
}

void Row6Field(const ActiveLeg* leg) {
  const bool selected = nav5.leftMenu && nav5.leftMenuLine == MENU_LINE_ROW6;
  const uint32_t label = selected ? ATTR_SMALL | ATTR_INVERSE : ATTR_SMALL;
  if (BearingOrRadialField(6, nav5.row6Field, label, leg)) return;
  if (MapGroundSpeedKt() > MIN_MAP_SPEED_KT) {
    // A negative track prints as 0.
    const int track = MagneticTrackRounded();
    TextScreen::Print(6, FIELD_VALUE_COLUMN, ATTR_NONE, "%03lu%c%-16s",
                      static_cast<unsigned long>(track < 0 ? 0 : track), DEGREE, " ");
  } else {
    TextScreen::Print(6, FIELD_VALUE_COLUMN, ATTR_NONE, "---%c%-16s", DEGREE, " ");
  }
  TextScreen::Print(6, 0, label, " TK");
}

void RangeCell() {
  bool onRange = nav5.leftMenu && nav5.leftMenuLine == MENU_LINE_RANGE;
  uint32_t attr = onRange ? ATTR_INVERSE : ATTR_NONE;
  // AUTO shows only while the menu sits on the range line; otherwise the cell shows the range in
  // use, AUTO or not.
  if (onRange && movingMap.mapRangeIndex == MAP_RANGE_AUTO) {
    TextScreen::Print(6, RANGE_CELL_COLUMN, attr, "AUTO");
  } else {
    char cell[8];
    // "%-4d" pads to four cells and "%.4s" cuts to four; ClampedRangeNm keeps the number at four
    // digits at most.
    snprintf(cell, sizeof cell, "%-4d", ClampedRangeNm());
    TextScreen::Print(6, RANGE_CELL_COLUMN, attr, "%.4s", cell);
  }
}

// The active waypoint list's entry while the right knob is pulled.
void ListIdent() {
  // listFrame becomes 1 only when an entry with a record is shown. ComposeFigures copies it into
  // the layout, which is why RenderNav5 composes again after this text.
  WaypointRef entry = {WPT_NDB, nullptr};
  if (PageManager::IsRightKnobPulled() && ActiveWaypointList::CountWithPosition() > 0 &&
      ActiveWaypointList::EntryAtPosition(&entry) && entry.record) {
    TextScreen::Print(6, LIST_IDENT_COLUMN, ATTR_INVERSE, "%-5.5s", entry.record->ident);
    nav5.listFrame = 1;
  } else {
    nav5.listFrame = 0;
  }
}

// The rotation of the menu's orientation line, four cells.
void RotationText(char* text, size_t bytes, const ActiveLeg* leg) {
  switch (movingMap.mapOrientation) {
    case MAP_TRACK_UP:
      // Track up shows the track only above 2 kt, here by GroundSpeedRounded(NM_KM_DOUBLE) where
      // the other checks use NM_KM_SINGLE. North up leaves four blanks.
      BearingText(text, bytes, GroundSpeedRounded(NM_KM_DOUBLE) > MIN_MAP_SPEED_KT, MagneticTrackRounded());
      break;
    case MAP_DTK_UP: BearingText(text, bytes, leg != nullptr, leg ? leg->desiredTrack : 0.0); break;
    case MAP_HEADING_UP: BearingText(text, bytes, true, SimMagneticHeading()); break;
    default: snprintf(text, bytes, "%-4s", " "); break;
  }
}

void MapMenu(const ActiveLeg* leg) {
  // The filter values start at column 20, after the glyph and the four characters of "VOR:",
  // "NDB:" or "APT:".
  TextScreen::Print(0, MENU_COLUMN, ATTR_NONE, "%cVOR:%s", static_cast<char>(GLYPH_DOT_CIRCLE),
                    VOR_FILTER_NAMES[Wrap(nav5.vorClassFilter, 0, VOR_FILTERS)]);
  TextScreen::Print(1, MENU_COLUMN, ATTR_NONE, "%cNDB:%s", static_cast<char>(GLYPH_CIRCLE), nav5.ndbFilter ? " ON" : "OFF");
  TextScreen::Print(2, MENU_COLUMN, ATTR_NONE, "%cAPT:%s", static_cast<char>(GLYPH_DIAMOND), nav5.aptFilter ? " ON" : "OFF");
  char rotation[8];
  RotationText(rotation, sizeof rotation, leg);
  TextScreen::Print(3, MENU_COLUMN, ATTR_NONE, "%.4s", rotation);
  const int orientation = movingMap.mapOrientation;
  // An orientation outside the table prints nothing rather than reading past it.
  TextScreen::Print(3, ORIENT_NAME_COLUMN, ATTR_NONE, "%s",
                    orientation >= 0 && orientation < MAP_ORIENTATION_COUNT ? ORIENTATION_NAMES[orientation] : "");
  // The orientation line inverts the name's four cells at column 19; every other line inverts its
  // three-cell value at column 20.
  if (nav5.rightMenuLine == MAP_MENU_LINES - 1) TextScreen::SetAttr(3, ORIENT_NAME_COLUMN, 4, ATTR_INVERSE);
  else TextScreen::SetAttr(Wrap(nav5.rightMenuLine, 0, MAP_MENU_LINES), 20, 3, ATTR_INVERSE);
}

// The left text column beside the full-screen map: distance, identifier,
// mode, ground speed and the three selectable fields; the range cell, the
// list identifier and the map menu.
void RenderFullText() {
  for (int row = 0; row < 6; ++row) TextScreen::Print(row, 0, ATTR_NONE, "%-23s", " ");
  TextScreen::Print(6, 0, ATTR_NONE, "%-*s", FULL_TEXT_COLUMNS, " ");
  const ActiveLeg* leg = GetActiveLeg();
  const double d = leg ? leg->distanceNm : 0.0;
  // A missing leg, or a distance that is NaN, infinite or negative, shows dashes. Below 100 nm,
  // 12.37 prints "12.3 NM"; from 100 nm the whole miles show, capped at 9999.
  if (!leg || !std::isfinite(d) || d < 0.0) {
    TextScreen::Print(0, 0, ATTR_NONE, "--.- NM%-16s", " ");
  } else if (d < 100.0) {
    TextScreen::Print(0, 0, ATTR_NONE, "%2d.%d NM%-16s", static_cast<int>(d), static_cast<int>(10.0 * d) % 10, " ");
  } else {
    TextScreen::Print(0, 0, ATTR_NONE, "%4d NM%-16s", d > 9999.0 ? 9999 : static_cast<int>(d), " ");
  }
  // The identifier is cut or padded to five cells, and those five take the waypoint alert's
  // attribute.
  TextScreen::Print(1, 0, ATTR_NONE, "%-5.5s%-18s", leg && leg->toIdent ? leg->toIdent->ident : " ", " ");
  TextScreen::SetAttr(1, 0, 5, WaypointAlertAttr());
  if (IsObsMode()) TextScreen::Print(2, 0, ATTR_SMALL, "ENR:%03d", RoundBearing(ObsCourse()));
  else TextScreen::Print(2, 0, ATTR_SMALL, "ENR-LEG");
  TextScreen::Print(2, 7, ATTR_NONE, "%-16s", " ");
  const int gs = MapGroundSpeedKt();
  // A negative ground speed prints as 0.
  TextScreen::Print(3, 0, ATTR_NONE, "%4lu KT%-16s", static_cast<unsigned long>(gs < 0 ? 0 : gs), " ");
  Row4Field(leg);
  Row5Field(leg);
  Row6Field(leg);
  RangeCell();
  ListIdent();
  // The map menu is drawn only while the right cursor has it on.
  if (navPages.rightCursor) MapMenu(leg);
}

// A side's menu on or off: the side takes the menu's keys or its idle ones,
// and a menu turned on starts on its first line.
void ToggleMenu(int32_t& on, int side, int32_t cursorMask, int32_t idleMask, int32_t& line, int32_t firstLine) {
  // Flips between 0 and 1; the side's accept mask follows, so its keys reach the menu only while
  // it is on.
  on = 1 - on;
  navPages.navAcceptMask[side] = on ? cursorMask : idleMask;
  if (on) line = firstLine;
}

}  // namespace

namespace NavPages {

void RenderNav5(int column) {
  // The tables are rebuilt before they are copied, so the figures always draw this update's map.
  MovingMap::Update();
  textScreen.composingFigures.map = movingMap.tables;
  ComposeFigures();  // the menu frame the update took
  // On the full-screen map only column 0 draws the text; the other column adds nothing.
  if (navPages.fullScreenMap) {
    if (column == 0) {
      RenderFullText();
      ComposeFigures();  // and the list frame the text took
    }
    return;
  }
  RenderHalf(column, column == 0 ? SIDE_LEFT : SIDE_RIGHT);
}

void MapCursorToggle(int side) {
  // The orientation field is always deselected; turning the cursor on starts it on the range
  // field.
  nav5.orientSelected = 0;
  if (!nav5.mapCursor) {
    nav5.mapCursor = 1;
    nav5.rangeSelected = 1;
    navPages.navAcceptMask[side] = side == SIDE_LEFT ? NAV_LEFT_CURSOR_MASK : NAV_RIGHT_CURSOR_MASK;
  } else {
    nav5.rangeSelected = 0;
    nav5.mapCursor = 0;
    navPages.navAcceptMask[side] = side == SIDE_LEFT ? NAV_LEFT_IDLE_MASK : NAV_RIGHT_IDLE_MASK;
  }
}

// From the state the cursor starts in (range 1, orientation 0), each call swaps which field is
// selected.
void MapFieldSelectionToggle() {
  nav5.orientSelected = 1 - nav5.orientSelected;
  nav5.rangeSelected = 1 - nav5.rangeSelected;
}

void MapFieldStep(int key) {
  // When both flags are set, orientation wins.
  if (nav5.orientSelected) {
    if (Next(key)) MovingMap::NextOrientation();
    else MovingMap::PrevOrientation();
  } else if (nav5.rangeSelected) {
    if (Next(key)) MovingMap::RangeUp();
    else MovingMap::RangeDown();
  }
}

void SymbolToggle() { nav5.mapSymbolsOn = 1 - nav5.mapSymbolsOn; }

void LeftMenuToggle() {
  ToggleMenu(nav5.leftMenu, SIDE_LEFT, NAV_LEFT_CURSOR_MASK, NAV_LEFT_IDLE_MASK, nav5.leftMenuLine, MENU_LINE_RANGE);
}

// In the OBS case line 2 is two stops: the course value, then the "OBS" label.
void LeftMenuLineStep(int key) {
  // In the OBS case NEXT runs row 6, course value (obsField 1), "OBS" label (obsField 0), row 4;
  // PREV runs the same stops backwards, from row 4 to the label, then the course, then row 6.
  int& line = nav5.leftMenuLine;
  bool obs = ObsCase();
  if (Next(key)) {
    if (line == MENU_LINE_ROW6 && obs) {
      nav5.obsField = 1;
      line = MENU_LINE_ROW5;
    } else if (line == MENU_LINE_ROW5 && obs && nav5.obsField == 1) {
      nav5.obsField = 0;
    } else {
      line = Wrap(line, 1, LEFT_MENU_LINES);
    }
  } else {
    if (line == MENU_LINE_ROW5 && obs && nav5.obsField == 0) {
      nav5.obsField = 1;
    } else if (line == MENU_LINE_ROW4 && obs) {
      nav5.obsField = 0;
      line = MENU_LINE_ROW5;
    } else {
      line = Wrap(line, -1, LEFT_MENU_LINES);
    }
  }
}

void LeftMenuValueStep(int key) {
  int step = Next(key) ? 1 : -1;
  switch (nav5.leftMenuLine) {
    case MENU_LINE_RANGE:
      if (step > 0) MovingMap::RangeUp();
      else MovingMap::RangeDown();
      break;
    case MENU_LINE_ROW6: nav5.row6Field = Wrap(nav5.row6Field, step, FIELD_CHOICES); break;
    case MENU_LINE_ROW5:
      // On the course stop the knob moves the OBS course; on the label stop it cycles row5Field,
      // and leaving value 0 also ends the OBS case.
      if (ObsCase() && nav5.obsField == 1) {
        if (step > 0) ObsIncrement();
        else ObsDecrement();
      } else {
        nav5.row5Field = Wrap(nav5.row5Field, step, FIELD_CHOICES);
      }
      break;
    case MENU_LINE_ROW4: nav5.row4Field = Wrap(nav5.row4Field, step, FIELD_CHOICES); break;
    default: break;
  }
}

void MapMenuToggle() {
  ToggleMenu(navPages.rightCursor, SIDE_RIGHT, NAV_RIGHT_CURSOR_MASK, NAV_RIGHT_IDLE_MASK, nav5.rightMenuLine,
             MAP_LINE_VOR);
}

// Menu lines wrap around, unlike the orientations, which stop at both ends of their list.
void MapMenuLineStep(int key) { nav5.rightMenuLine = Wrap(nav5.rightMenuLine, Next(key) ? 1 : -1, MAP_MENU_LINES); }

void MapMenuValueStep(int key) {
  bool next = Next(key);
  switch (nav5.rightMenuLine) {
    // The VOR filter wraps over its four values; NDB and APT just flip on and off.
    case MAP_LINE_VOR: nav5.vorClassFilter = Wrap(nav5.vorClassFilter, next ? 1 : -1, VOR_FILTERS); break;
    case MAP_LINE_NDB: nav5.ndbFilter = 1 - nav5.ndbFilter; break;
    case MAP_LINE_APT: nav5.aptFilter = 1 - nav5.aptFilter; break;
    default:
      if (next) MovingMap::NextOrientation();
      else MovingMap::PrevOrientation();
      break;
  }
}

}  // namespace NavPages
