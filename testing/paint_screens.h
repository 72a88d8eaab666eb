// The two screens the drawing is timed and pictured on: a busy two-page screen
// with every kind of cell, and the full-screen map of 30 labelled legs.
#pragma once

#include <cstdio>

#include "shell/device_state.h"
#include "shell/text_screen.h"

// A screen with every kind of cell: text, inverse, flashing, small, glyphs;
// presented in the two-page layout.
inline void ComposeBusyScreen() {
  TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
  textScreen.composingFigures = FigureHandOver{};
  TextScreen::Print(0, 0, ATTR_NONE, "%s", "DIS  34.5NM DATE/TIME  ");
  TextScreen::Print(1, 0, ATTR_NONE, "%s", "OBS IN ---\xB0 08:10:00UTC");
  TextScreen::Print(2, 0, ATTR_NONE, "%c%c%c%c%c%c%c|{}^<>  ALT 12345FT", GLYPH_DBAR, GLYPH_FROM, GLYPH_TO,
                    GLYPH_CIRCLE, GLYPH_DOT_CIRCLE, GLYPH_DIAMOND, GLYPH_ARROW);
  TextScreen::Print(3, 0, ATTR_SMALL, "%s", "ETE 00:12");
  TextScreen::Print(3, 12, ATTR_SMALL_RIGHT, "%s", "BARO:29.92");
  TextScreen::Print(4, 0, ATTR_NONE, "%s", "    S/W Rev 0.076B     ");
  TextScreen::Print(5, 14, ATTR_INVERSE, "%s", "APPROVE?");
  TextScreen::Print(6, 0, ATTR_NONE, "%s", " NAV  ENR-LEG     APT  ");
  TextScreen::Print(6, 14, ATTR_FLASH, "%s", "ENT");
  TextScreen::Print(6, 18, ATTR_INVERSE | ATTR_FLASH, "%s", "CRSR");
  screenLayout = LAYOUT_TWO_PAGES;
  TextScreen::Present();
}

// The full-screen map with 30 legs zigzagging up the window, each labelled
// with its identifier and the last with its arrow, beside the text column.
inline void ComposeFullScreenMap() {
  TextScreen::FillBlank(textScreen.composing, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
  textScreen.composingFigures = FigureHandOver{};
  TextScreen::Print(0, 0, ATTR_NONE, "%s", "12.3 NM");
  TextScreen::Print(1, 0, ATTR_NONE, "%s", "WPT30");
  TextScreen::Print(6, 8, ATTR_NONE, "%s", "20  ");
  MapTables& map = textScreen.composingFigures.map;
  map.mapRangeNm = 20.0;
  map.mapOrientation = MAP_TRACK_UP;
  for (int i = 0; i < MAP_TABLE_ROOM; ++i) {
    MapSegment& s = map.mapLegs[i];
    s.x1 = (i % 2 ? 4.0 : -4.0) + 0.1 * i;
    s.y1 = -5.0 + 0.8 * i;
    s.x2 = (i % 2 ? -4.0 : 4.0) + 0.1 * i;
    s.y2 = -5.0 + 0.8 * (i + 1);
    s.end1Number = i + 1;
    s.end2Number = i + 2;
    std::snprintf(s.end1Ident, sizeof s.end1Ident, "WP%02d", i);
    std::snprintf(s.end2Ident, sizeof s.end2Ident, "WP%02d", i + 1);
    s.arrow = i == MAP_TABLE_ROOM - 1;
    s.legStyle = MAP_LEG_PLAN;
  }
  map.mapLegCount = MAP_TABLE_ROOM;
  textScreen.composingFigures.layout.navLayout = NAV_LAYOUT_FULL_MAP;
  textScreen.composingFigures.layout.leftKind = 0;
  screenLayout = LAYOUT_BLANK;
  TextScreen::Present();
}
