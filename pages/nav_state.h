// The NAV pages' state: page numbers, key masks, layout flags and cursors of
// NAV 1 to 4, and the NAV 5 map cursor, menus, fields and symbol filters.
#pragma once

#include <cstdint>

#include "shell/figure_handover.h"

// Key masks of the NAV page of each side (KeyCode bits).
constexpr int32_t NAV_LEFT_IDLE_MASK = 0x18380;      // CRSR, CLR, both inner, ENT
constexpr int32_t NAV_LEFT_CURSOR_MASK = 0x1B380;    // and both outer
constexpr int32_t NAV_RIGHT_IDLE_MASK = 0x860;       // CRSR, both inner
constexpr int32_t NAV_RIGHT_CURSOR_MASK = 0x878;     // and both outer
constexpr int32_t NAV_RIGHT_OBS_ON_MASK = 0x88F8;    // CLR, CRSR, ENT, both inner and outer
constexpr int32_t NAV_RIGHT_OBS_OFF_MASK = 0x88E0;   // CLR, CRSR, ENT, both inner

constexpr int NAV_FIRST_PAGE = 1;
constexpr int NAV_LAST_PAGE = 5;
constexpr int NAV_START_PAGE = 2;


// NAV 1 to 4; navigator thread. Reset by PAGE_INIT and PAGE_RESET.
struct NavPagesState {
  int32_t navPage[2] = {NAV_START_PAGE, NAV_START_PAGE};                // page 1..5 of the left, right side
  int32_t navAcceptMask[2] = {NAV_LEFT_IDLE_MASK, NAV_RIGHT_IDLE_MASK};  // keys each side takes
  int32_t fullScreenMap = 0;   // both sides show NAV 5
  int32_t wideNav1 = 0;        // both sides show NAV 1
  int32_t rightCursor = 0;     // full screen: the map menu; right NAV 4: the VNV cursor
  int32_t leftObsCursor = 0;   // cursor on the OBS course of a NAV 3 (OBS mode only)
  int32_t rightObsCursor = 0;
  int32_t vnvCursorRow = 0;    // screen cell of the NAV 4 VNV cursor
  int32_t vnvCursorCol = 0;
  int32_t msgFrame = 0;        // the full-screen map frames "MSG"; set by the status line
};
extern NavPagesState navPages;

// NAV 5; navigator thread. Reset with the NAV state unless said otherwise.
struct Nav5State {
  int32_t mapCursor = 0;       // cursor on a half-page NAV 5 (one flag for both sides)
  int32_t orientSelected = 0;  // the map cursor is on the orientation field
  int32_t rangeSelected = 0;   // the map cursor is on the range field
  int32_t leftMenu = 0;        // full-screen left menu on
  int32_t leftMenuLine = 0;    // 0 range, 1 row-6 field, 2 row-5 field, 3 row-4 field
  int32_t row4Field = 0;       // 0 ETE, 1 FLY, 2 VNAV
  int32_t row5Field = 0;       // 0 DTK (OBS in OBS mode), 1 BRG, 2 RAD
  int32_t row6Field = 0;       // 0 TK, 1 BRG, 2 RAD
  int32_t obsField = 0;        // OBS case of menu line 2: 0 the label, 1 the course; not reset
  int32_t rightMenuLine = 0;   // map menu: 0 VOR, 1 NDB, 2 APT, 3 orientation
  int32_t vorClassFilter = 0;  // VOR symbols: 0 none, 1 T L H, 2 L H, 3 H
  int32_t ndbFilter = 0;       // NDB symbols on
  int32_t aptFilter = 0;       // airport symbols on
  int32_t mapSymbolsOn = 1;    // symbols shown at all
  int32_t mapMenuFrame = 0;    // the drawing frames the map menu; copied from rightCursor; not reset
  int32_t listFrame = 0;       // the drawing frames the list identifier; not reset
};
extern Nav5State nav5;
