// The MOD 1 / MOD 2 pages: the mode on ENT, the scale and the course in cursor mode.
#include "pages/mod_pages.h"

#include "engine/obs_leg.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

// Reset to its defaults on PAGE_INIT.
ModPageState modPage;

namespace {

constexpr char DEGREE = static_cast<char>(176);
constexpr char PLUS_MINUS = static_cast<char>(177);
constexpr int COURSE_ROW = 3;
constexpr int COURSE_COLUMN = 4;
constexpr int COURSE_CELLS = 4;
constexpr int SCALE_ROW = 5;
constexpr int SCALE_COLUMN = 5;
constexpr int SCALE_CELLS = 4;
constexpr int NAME_ROW = 6;

// Pads a single blank to eleven cells, clearing the row from column 0.
void Blank(int row) { TextScreen::Print(row, 0, ATTR_NONE, "%-11s", " "); }

// Rows 0-1: which mode is active, or the ENT prompt to activate the page's own.
void ModeRows(bool pageModeActive) {
  if (pageModeActive) {
    TextScreen::Print(0, 0, ATTR_NONE, "ACTIVE MODE");
    Blank(1);
    // ENT is switched off because the page's own mode is already active, so Ent would do nothing.
    StatusLine::Command(STATUS_ENT_OFF, nullptr);
  } else {
    TextScreen::Print(0, 0, ATTR_NONE, "PRESS ENT  ");
    TextScreen::Print(1, 0, ATTR_NONE, "TO ACTIVATE");
    StatusLine::Command(STATUS_ENT_ON, nullptr);
  }
  // Rows 2 and 4 are cleared in both states.
  Blank(2);
  Blank(4);
}

void ScaleRow(bool selected) {
  TextScreen::Print(SCALE_ROW, 0, ATTR_NONE, "CDI:%c%.2fNM", PLUS_MINUS, CdiScaleNm());
  if (selected) TextScreen::SetAttr(SCALE_ROW, SCALE_COLUMN, SCALE_CELLS, ATTR_INVERSE);
}

void NameRow(const char* name) {
  if (modPage.cursorOn) {
    TextScreen::Print(NAME_ROW, 0, ATTR_INVERSE, " CRSR");
    // Only the first cell is set back to normal, so " CRSR" shows plain in cell 0 and inverse in
    // cells 1-4.
    TextScreen::SetAttr(NAME_ROW, 0, 1, ATTR_NONE);
  } else {
    TextScreen::Print(NAME_ROW, 0, ATTR_NONE, "%s", name);
  }
}

// Flips cursorOn between 0 and 1. Turning it off narrows the key mask; turning it on selects
// exactly one field and widens the mask to the outer knob.
void ToggleCursor() {
  modPage.cursorOn = 1 - modPage.cursorOn;
  if (!modPage.cursorOn) {
    modPage.modKeyMask = MOD_IDLE_MASK;
    return;
  }
  modPage.obsFieldSelected = 0;
  modPage.cdiFieldSelected = 0;
  // MOD 1, or MOD 2 outside OBS mode where the course shows dashes, can only step the scale;
  // otherwise the course is selected first.
  if (modPage.modPage == MOD_FIRST_PAGE || !obsState.obsMode) modPage.cdiFieldSelected = 1;
  else modPage.obsFieldSelected = 1;
  modPage.modKeyMask = MOD_CURSOR_MASK;
}

// With the cursor on, this steps the selected field. Otherwise it changes pages with wrap-around:
// page 2 stepped +1 becomes 3 and wraps to 1.
void InnerKnob(int step) {
  if (modPage.cursorOn) {
    if (modPage.cdiFieldSelected) {
      StepCdiScale(step);
    } else if (modPage.obsFieldSelected) {
      if (step > 0) ObsIncrement();
      else ObsDecrement();
    }
    return;
  }
  modPage.modPage += step;
  if (modPage.modPage > MOD_LAST_PAGE) modPage.modPage = MOD_FIRST_PAGE;
  if (modPage.modPage < MOD_FIRST_PAGE) modPage.modPage = MOD_LAST_PAGE;
}

void Ent() {
  // ENT acts only when the page's own mode is not active: MOD 2 enters OBS mode and MOD 1 leaves
  // it.
  if (modPage.modPage == MOD_LAST_PAGE && !obsState.obsMode) SetObsMode(1);
  else if (modPage.modPage == MOD_FIRST_PAGE && obsState.obsMode) SetObsMode(0);
}

}  // namespace

namespace ModPage {

int HandleEvent(int event) {
  switch (event) {
    case PAGE_INIT:
      // Both the page state and OBS mode go back to their defaults.
      modPage = ModPageState{};
      ResetObsMode();
      break;
    case PAGE_REFRESH:
      if (modPage.modPage == MOD_LAST_PAGE) RenderObs();
      else RenderLeg();
      break;
    case KEY_LEFT_CRSR: ToggleCursor(); break;
    case KEY_LEFT_OUTER_NEXT:
    case KEY_LEFT_OUTER_PREV:
      // Both flags are flipped together, so exactly one of them stays selected. This happens only
      // on MOD 2 in OBS mode with the cursor on.
      if (modPage.cursorOn && modPage.modPage == MOD_LAST_PAGE && obsState.obsMode) {
        modPage.obsFieldSelected = 1 - modPage.obsFieldSelected;
        modPage.cdiFieldSelected = 1 - modPage.cdiFieldSelected;
      }
      break;
    case KEY_LEFT_INNER_NEXT: InnerKnob(1); break;
    case KEY_LEFT_INNER_PREV: InnerKnob(-1); break;
    case KEY_ENT: Ent(); break;
    default: break;
  }
  // Every event answers 0.
  return 0;
}

// Non-zero when the key's bit is in the current mask; the mask changes only in ToggleCursor.
int Accepts(int key) { return key & modPage.modKeyMask; }

void RenderLeg() {
  // MOD 1's own mode, leg mode, is active when OBS mode is off.
  ModeRows(!obsState.obsMode);
  TextScreen::Print(COURSE_ROW, 0, ATTR_NONE, "%-11s", "LEG");
  ScaleRow(modPage.cursorOn != 0);
  NameRow("MOD 1");
  TextScreen::Present();
}

void RenderObs() {
  ModeRows(obsState.obsMode != 0);
  if (obsState.obsMode) {
    TextScreen::Print(COURSE_ROW, 0, ATTR_NONE, "OBS:%03d%c   ", ObsCourse(), DEGREE);
    if (modPage.cursorOn && modPage.obsFieldSelected)
      TextScreen::SetAttr(COURSE_ROW, COURSE_COLUMN, COURSE_CELLS, ATTR_INVERSE);
  } else {
    TextScreen::Print(COURSE_ROW, 0, ATTR_NONE, "OBS:---%c   ", DEGREE);
  }
  ScaleRow(modPage.cursorOn && modPage.cdiFieldSelected);
  NameRow("MOD 2");
  TextScreen::Present();
}

}  // namespace ModPage
