// The status line's state changes and the redraw of row 6.
#include "shell/status_line.h"

#include <cstdio>

#include "shell/device_state.h"
#include "shell/shell_links.h"
#include "shell/text_screen.h"
#include "shell/tick_clock.h"

StatusLineState statusLine;

namespace {

// Row 6's layout: the mode field starts at column 6 and is 8 characters wide ("ENR-LEG "), ending
// at column 13; the three-character annunciator takes columns 14 to 16.
constexpr int MODE_COLUMN = 6;
constexpr int ANNUNCIATOR_COLUMN = 14;
constexpr int FULL_MAP_MSG_ROW = 5;
constexpr int FULL_MAP_MSG_COLUMN = 8;
// The columns before the mode field and after the annunciator, kept blank by BlankGaps.
constexpr int GAP_COLUMNS[] = {5, 17};

void SetMsgFrame(int on) { shellToPages.navSetMsgFrame(on); }

bool FullScreenMap() { return shellToPages.navFullScreenMap() != 0; }

// snprintf cuts the text to STATUS_TEXT_CAPACITY - 1 = 15 characters; a null text still lights an
// empty temporary text and restarts its timer.
void SetText(const char* text) {
  snprintf(statusLine.text, sizeof statusLine.text, "%s", text ? text : "");
  statusLine.textOn = 1;
  statusLine.textStampMs = TickCountMs();
}

// Called by STATUS_TICK; e.g. a text set at tick 1000 goes out at the first tick at or after 6000,
// and MSG lit at 1000 goes out, with the pages' frame, at or after 31000.
void Expire() {
  uint32_t now = TickCountMs();
  if (statusLine.textOn && ElapsedMs(statusLine.textStampMs, now) >= STATUS_TEXT_MS) statusLine.textOn = 0;
  if (statusLine.msgOn && ElapsedMs(statusLine.msgStampMs, now) >= STATUS_MSG_MS) {
    statusLine.msgOn = 0;
    SetMsgFrame(0);
  }
}

// An op not listed changes nothing, but Command may still redraw for it.
void ChangeState(int op, const char* text) {
  switch (op) {
    case STATUS_SHOW_TEXT: SetText(text); break;
    case STATUS_ENT_ON: statusLine.entPromptA = 1; break;
    case STATUS_ENT_OFF: statusLine.entPromptA = 0; break;
    case STATUS_MSG_ON:
      statusLine.msgOn = 1;
      statusLine.msgStampMs = TickCountMs();
      SetMsgFrame(1);
      break;
    case STATUS_MSG_OFF:
      statusLine.msgOn = 0;
      SetMsgFrame(0);
      break;
    case STATUS_ENT2_ON: statusLine.entPromptB = 1; break;
    case STATUS_ENT2_OFF: statusLine.entPromptB = 0; break;
    case STATUS_TICK: Expire(); break;
    case STATUS_INIT:   // the NAV pages' MSG frame goes with the annunciator
      // Clears both ENT prompts, MSG, the text and both stamps together.
      statusLine = StatusLineState{};
      SetMsgFrame(0);
      break;
  }
}

// While set 0 is the current page, 18 columns from column 5 are blanked, mode field and
// annunciator included, whether or not the map fills the screen. Otherwise the full-screen map
// leaves the field untouched. In OBS mode a course of 45 shows as "ENR:045 ".
void DrawModeField(bool fullMap) {
  if (shellToPages.isSet0Current()) {
    TextScreen::Print(STATUS_ROW, 5, ATTR_NONE, "%-18s", " ");
    return;
  }
  if (fullMap) return;
  if (shellToEngine.isObsMode()) {
    if (shellToEngine.legActive())
      TextScreen::Print(STATUS_ROW, MODE_COLUMN, ATTR_SMALL_RIGHT, "ENR:%03d ", shellToEngine.obsCourseRounded());
    else
      TextScreen::Print(STATUS_ROW, MODE_COLUMN, ATTR_SMALL_RIGHT, "ENR:--- ");
  } else {
    TextScreen::Print(STATUS_ROW, MODE_COLUMN, ATTR_SMALL_RIGHT, "ENR-LEG ");
  }
}

// MSG takes precedence over ENT, and both ENT prompts light the same ENT. On the full-screen map
// MSG moves to row 5 column 8, and an unlit annunciator is not blanked.
void DrawAnnunciator(bool fullMap) {
  if (statusLine.msgOn) {
    if (fullMap)
      TextScreen::Print(FULL_MAP_MSG_ROW, FULL_MAP_MSG_COLUMN, ATTR_FLASH | ATTR_INVERSE, "MSG");
    else
      TextScreen::Print(STATUS_ROW, ANNUNCIATOR_COLUMN, ATTR_FLASH | ATTR_INVERSE, "MSG");
  } else if (statusLine.entPromptA || statusLine.entPromptB) {
    TextScreen::Print(STATUS_ROW, ANNUNCIATOR_COLUMN, ATTR_FLASH, "ENT");
  } else if (!fullMap) {
    TextScreen::Print(STATUS_ROW, ANNUNCIATOR_COLUMN, ATTR_NONE, "   ");
  }
}

void BlankGaps() {
  // A gap is printed only when its character or attribute differs, so an already blank gap is not
  // rewritten.
  for (int column : GAP_COLUMNS)
    if (TextScreen::GetChar(STATUS_ROW, column) != ' ' || TextScreen::GetAttr(STATUS_ROW, column) != ATTR_NONE)
      TextScreen::Print(STATUS_ROW, column, ATTR_NONE, " ");
}

// A temporary text covers the row from column 6 in inverse, and it is the only thing drawn while
// it is shown.
void Redraw() {
  if (statusLine.textOn) {
    TextScreen::Print(STATUS_ROW, MODE_COLUMN, ATTR_INVERSE, "%s", statusLine.text);
    return;
  }
  bool fullMap = FullScreenMap();
  DrawModeField(fullMap);
  DrawAnnunciator(fullMap);
  if (!fullMap) BlankGaps();
  TextScreen::Present();
}

}  // namespace

namespace StatusLine {

int Command(int op, const char* text) {
  ChangeState(op, text);
  // STATUS_INIT never redraws; other ops redraw only while the device is operating, so a tick
  // while starting up only expires timers.
  if (op != STATUS_INIT && deviceState.load() == DEVICE_OPERATING) Redraw();
  return 0;
}

}  // namespace StatusLine
