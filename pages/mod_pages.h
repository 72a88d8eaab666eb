// The MOD pages of the left side over OBS mode (engine/obs_mode.h): MOD 1
// (leg mode) and MOD 2 (OBS mode), the scale and the course changed in
// cursor mode, and ENT switching between the two modes.
#pragma once

#include <cstdint>

#include "engine/obs_mode.h"

constexpr int32_t MOD_IDLE_MASK = 0x18380;     // ENT, both left inner, CLR, CRSR
constexpr int32_t MOD_CURSOR_MASK = 0x1B380;   // and both left outer
constexpr int MOD_FIRST_PAGE = 1;
constexpr int MOD_LAST_PAGE = 2;

// The MOD pages; navigator thread.
struct ModPageState {
  int32_t modPage = MOD_FIRST_PAGE;   // 1 or 2
  int32_t cursorOn = 0;
  int32_t obsFieldSelected = 0;       // the inner knob steps the course
  int32_t cdiFieldSelected = 0;       // the inner knob steps the scale
  int32_t modKeyMask = MOD_IDLE_MASK;
};
extern ModPageState modPage;

namespace ModPage {

// The page table's pair, navigator thread: HandleEvent takes a PageEvent or a
// KeyCode; Accepts is non-zero when the page takes the key now.
int HandleEvent(int event);
int Accepts(int key);
// MOD 1 and MOD 2 drawn on the left half with the mode and the scale, the
// course of OBS mode (dashes outside it) on MOD 2; present.
void RenderLeg();
void RenderObs();

}  // namespace ModPage
