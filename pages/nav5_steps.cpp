// NAV 5: the map cursor and its fields on a half page, the full-screen map's
// menus and symbol switch, and the page's text beside the map.
#include <cstdio>

#include "engine/engine_calls.h"
#include "engine/great_circle.h"
#include "engine/sim_vars.h"
#include "pages/moving_map.h"
#include "pages/nav_pages.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/text_screen.h"

namespace {

constexpr char DEGREE = static_cast<char>(176);
constexpr int LEFT_MENU_LINES = 4;
constexpr int MAP_MENU_LINES = 4;
constexpr int FIELD_CHOICES = 3;   // each left-menu field has three values
constexpr int VOR_FILTERS = 4;
constexpr int MENU_LINE_RANGE = 0;
constexpr int MENU_LINE_ROW6 = 1;
constexpr int MENU_LINE_ROW5 = 2;
constexpr int MENU_LINE_ROW4 = 3;
constexpr int MAP_LINE_VOR = 0;
constexpr int MAP_LINE_NDB = 1;
constexpr int MAP_LINE_APT = 2;
constexpr int RANGE_CELL_COLUMN = 8;
constexpr int FULL_TEXT_COLUMNS = 8;

bool Next(int key) { return key == KEY_LEFT_INNER_NEXT || key == KEY_RIGHT_INNER_NEXT ||
                            key == KEY_LEFT_OUTER_NEXT || key == KEY_RIGHT_OUTER_NEXT; }

int Wrap(int value, int step, int count) { return ((value + step) % count + count) % count; }

// The OBS case of the left menu: OBS mode with the DTK field on row 5.
bool ObsCase() { return engineCalls.isObsMode() && nav5.row5Field == 0; }

int ClampedRangeNm() {
  double r = movingMap.mapRangeNm;
  return r >= 0.0 && r <= 9999.0 ? static_cast<int>(r) : 0;
}

int WholeRotation() {
  double r = MovingMap::Rotation();
  return r >= 0.0 && r <= 360.0 ? static_cast<int>(r) : 0;
}

void RenderHalf(int c, int side) {
  for (int row = 0; row < 5; ++row) TextScreen::Print(row, c, ATTR_NONE, "%-11s", " ");
  int r = ClampedRangeNm();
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
  if (nav5.mapCursor && nav5.rangeSelected) TextScreen::SetAttr(5, c + 7, 4, ATTR_INVERSE);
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

// The left text column beside the full-screen map: its rows and the range cell.
void RenderFullText() {
  for (int row = 0; row < 6; ++row) TextScreen::Print(row, 0, ATTR_NONE, "%-23s", " ");
  TextScreen::Print(6, 0, ATTR_NONE, "%-*s", FULL_TEXT_COLUMNS, " ");
  bool onRange = nav5.leftMenu && nav5.leftMenuLine == MENU_LINE_RANGE;
  uint32_t attr = onRange ? ATTR_INVERSE : ATTR_NONE;
  if (onRange && movingMap.mapRangeIndex == MAP_RANGE_AUTO) {
    TextScreen::Print(6, RANGE_CELL_COLUMN, attr, "AUTO");
  } else {
    char cell[8];
    snprintf(cell, sizeof cell, "%-4d", ClampedRangeNm());
    TextScreen::Print(6, RANGE_CELL_COLUMN, attr, "%.4s", cell);
  }
}

}  // namespace

namespace NavPages {

void RenderNav5(int column) {
  MovingMap::Update();
  textScreen.composingFigures.map = movingMap.tables;
  ComposeFigures();  // the menu frame the update took
  if (navPages.fullScreenMap) {
    if (column == 0) RenderFullText();
    return;
  }
  RenderHalf(column, column == 0 ? SIDE_LEFT : SIDE_RIGHT);
}

void MapCursorToggle(int side) {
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

void MapFieldSelectionToggle() {
  nav5.orientSelected = 1 - nav5.orientSelected;
  nav5.rangeSelected = 1 - nav5.rangeSelected;
}

void MapFieldStep(int key) {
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
  nav5.leftMenu = 1 - nav5.leftMenu;
  if (nav5.leftMenu) {
    navPages.navAcceptMask[SIDE_LEFT] = NAV_LEFT_CURSOR_MASK;
    nav5.leftMenuLine = MENU_LINE_RANGE;
  } else {
    navPages.navAcceptMask[SIDE_LEFT] = NAV_LEFT_IDLE_MASK;
  }
}

// In the OBS case line 2 is two stops: the course value, then the "OBS" label.
void LeftMenuLineStep(int key) {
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
      if (ObsCase() && nav5.obsField == 1) {
        if (step > 0) navPageCalls.obsIncrement();
        else navPageCalls.obsDecrement();
      } else {
        nav5.row5Field = Wrap(nav5.row5Field, step, FIELD_CHOICES);
      }
      break;
    case MENU_LINE_ROW4: nav5.row4Field = Wrap(nav5.row4Field, step, FIELD_CHOICES); break;
    default: break;
  }
}

void MapMenuToggle() {
  navPages.rightCursor = 1 - navPages.rightCursor;
  if (navPages.rightCursor) {
    navPages.navAcceptMask[SIDE_RIGHT] = NAV_RIGHT_CURSOR_MASK;
    nav5.rightMenuLine = MAP_LINE_VOR;
  } else {
    navPages.navAcceptMask[SIDE_RIGHT] = NAV_RIGHT_IDLE_MASK;
  }
}

void MapMenuLineStep(int key) { nav5.rightMenuLine = Wrap(nav5.rightMenuLine, Next(key) ? 1 : -1, MAP_MENU_LINES); }

void MapMenuValueStep(int key) {
  bool next = Next(key);
  switch (nav5.rightMenuLine) {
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
