// The SUP page: browsing and scanning the SUP waypoints, identifier entry
// with duplicates nearest first, and the new-waypoint prompt whose rows the
// outer knob walks into the create form.
#include "pages/sup_page.h"

#include "database/user_waypoints.h"
#include "pages/create_waypoint_form.h"
#include "pages/int_page.h"
#include "pages/waypoint_lookup.h"
#include "pages/waypoint_rows.h"
#include "shell/char_entry.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

SupPageState supPage;

namespace {

constexpr const char* NO_SUP_TEXT = "NO SUP WPTS";
constexpr int PROMPT_CELLS = 11;   // a prompt row's highlight, columns 12-22

WaypointPageState& Page() { return supPage.page; }

bool Shown() { return PageManager::RightKind() == RIGHT_SUP && PageManager::LeftIsNotMessage(); }
bool Pulled() { return PageManager::IsRightKnobPulled() != 0; }
bool NoSupAtAll() { return SupTotal() <= 0; }

const WaypointRecord* Current() { return RecordOfHead<WaypointRecord>(Page().record); }

void Render(const char* name) { RenderIntSupPage(Current(), name); }

// The record of a match entry, for the distance sort.
const PointRecord* SupHead(int supIndex) {
  const WaypointRecord* record = SupByIndex(supIndex);
  return record ? &record->head : nullptr;
}

void HighlightNameAndCursorCell() {
  TextScreen::SetAttr(Page().cursorRow, Page().cursorColumn, 1, ATTR_INVERSE);
  TextScreen::SetAttr(STATUS_ROW, WPT_NAME_COLUMN, WPT_NAME_CELLS, ATTR_INVERSE);
}

void HighlightIdent(uint32_t attr) { TextScreen::SetAttr(0, WPT_IDENT_COLUMN, 5, attr); }

// The place of a SUP waypoint among 0 .. SupTotal() - 1; a UserHandle
// becomes n + its sorted position, -1 when it is in no list.
int PositionOf(int supIndex) {
  if (supIndex >= 0) return supIndex;
  for (int p = 0; p < UserWaypointCount(WPT_SUP); ++p)
    if (UserListEntry(WPT_SUP, p) == supIndex) return navDatabase.supCount + p;
  return -1;
}

void ClearMatches() {
  Page().matches = nullptr;
  Page().matchCount = 0;
  Page().dupMode = 0;
}

// Cursor mode on the ident field, with the duplicates of the shown record.
void CursorOn() {
  WaypointPageState& s = Page();
  s.cursorOn = 1;
  s.keyMask = SUP_CURSOR_MASK;
  s.cursorRow = 0;
  s.cursorColumn = WPT_IDENT_COLUMN;
  Render(WPT_CURSOR_NAME);
  HighlightNameAndCursorCell();
  ClearMatches();
  if (const WaypointRecord* record = Current()) {
    int count = 0;
    int* found = FindSupByIdent(record->head.ident, &count);
    if (found) {
      s.matches = found;
      s.matchCount = count;
      SortMatches(found, count, SupHead);
    }
  }
  Render(WPT_CURSOR_NAME);
  HighlightNameAndCursorCell();
  if (s.matches && s.matchCount > 1) {
    StatusLine::Command(STATUS_SHOW_TEXT, WPT_DUP_TEXT);
    const int position = IndexOfWaypoint(s.matches, s.matchCount, Current());
    s.matchPosition = position < 0 ? 0 : position;
    s.dupMode = 1;
    if (position < 0) {  // the record is not among them: the nearest one is shown
      SupPage::TakeIndex(s.matches[0]);
      Render(WPT_CURSOR_NAME);
      HighlightNameAndCursorCell();
    } else {
      s.index = PositionOf(s.matches[position]);
    }
  }
  TextScreen::Present();
}

void Crsr() {
  if (Page().cursorOn) SupPage::LeaveCursor();
  else if (!Pulled()) CursorOn();
}

// A prompt row, or row 0's cursor cell, shown as the cursor's place.
void ShowRow(int row) {
  if (row == 0) TextScreen::SetAttr(0, Page().cursorColumn, 1, ATTR_INVERSE);
  else TextScreen::SetAttr(row, WPT_FIRST_COLUMN, PROMPT_CELLS, ATTR_INVERSE);
}

void HideRow(int row) {
  if (row == 0) TextScreen::SetAttr(0, Page().cursorColumn, 1, ATTR_NONE);
  else TextScreen::SetAttr(row, WPT_FIRST_COLUMN, PROMPT_CELLS, ATTR_NONE);
}

// The cursor goes from one of rows 0, 4 and 5 to another; the form stays closed.
void MoveToRow(int row) {
  HideRow(Page().cursorRow);
  Page().cursorRow = row;
  if (row != 0) supPage.formOpen = 0;
  StatusLine::Command(row == 0 ? STATUS_ENT2_OFF : STATUS_ENT2_ON, nullptr);
  ShowRow(row);
  TextScreen::Present();
}

void MoveIdentCursor(int step) {
  WaypointPageState& s = Page();
  TextScreen::SetAttr(0, s.cursorColumn, 1, ATTR_NONE);
  s.cursorColumn += step;
  TextScreen::SetAttr(0, s.cursorColumn, 1, ATTR_INVERSE);
  TextScreen::Present();
}

int OuterKnob(int key) {
  WaypointPageState& s = Page();
  if (Pulled()) return 1;
  const bool next = key == KEY_RIGHT_OUTER_NEXT;
  if (next && s.cursorRow == 0 && TextScreen::GetChar(0, s.cursorColumn) != ' ' &&
      s.cursorColumn < SUP_LAST_IDENT_COLUMN) {
    MoveIdentCursor(1);
  } else if (!next && s.cursorRow == 0 && s.cursorColumn > WPT_IDENT_COLUMN) {
    MoveIdentCursor(-1);
  } else if (s.matches) {
    // a known ident keeps the cursor in the ident field
  } else if (s.cursorRow == 0) {
    MoveToRow(next ? SUP_USER_POS_ROW : SUP_PRES_POS_ROW);
  } else if (s.cursorRow == SUP_USER_POS_ROW && !supPage.formOpen) {
    MoveToRow(next ? SUP_PRES_POS_ROW : 0);
  } else if (s.cursorRow == SUP_PRES_POS_ROW && !supPage.formOpen) {
    MoveToRow(next ? 0 : SUP_USER_POS_ROW);
  } else {
    CreateWaypointForm::HandleEvent(key);
    return 0;
  }
  return 1;
}

void CycleDuplicates(bool next) {
  WaypointPageState& s = Page();
  if (!s.matches || s.matchCount <= 0) return;
  if (next) s.matchPosition = s.matchPosition >= s.matchCount - 1 ? 0 : s.matchPosition + 1;
  else s.matchPosition = s.matchPosition <= 0 ? s.matchCount - 1 : s.matchPosition - 1;
  SupPage::TakeIndex(s.matches[s.matchPosition]);
  Render(WPT_CURSOR_NAME);
  TextScreen::SetAttr(STATUS_ROW, WPT_NAME_COLUMN, WPT_NAME_CELLS, ATTR_INVERSE);
  HighlightIdent(ATTR_INVERSE);
  TextScreen::Present();   // the status line does not present while " DUP IDENT " shows
}

// Database SUP records, then the SUP user waypoints; no wrap at either end.
void Scan(bool next) {
  int position = PositionOf(Page().index);
  if (next && position < SupTotal() - 1) ++position;
  else if (!next) position = position > 0 ? position - 1 : 0;
  SupPage::TakeIndex(position);
}

// The character under the cursor steps and the typed text is looked up.
void Enter(bool next) {
  WaypointPageState& s = Page();
  const char ch = TextScreen::GetChar(0, s.cursorColumn);
  TextScreen::SetChar(0, s.cursorColumn, next ? NextEntryChar(ch) : PrevEntryChar(ch));
  char text[SCREEN_COLUMNS + 1];
  TextScreen::ReadText(0, WPT_IDENT_COLUMN, s.cursorColumn, text);
  int count = 0;
  int* found = FindSupByIdent(text, &count);
  ClearMatches();
  if (found) {
    s.matches = found;
    s.matchCount = count;
    SortMatches(found, count, SupHead);
    SupPage::TakeIndex(found[0]);
    Render(WPT_CURSOR_NAME);
    HighlightNameAndCursorCell();
    if (count > 1) {
      StatusLine::Command(STATUS_SHOW_TEXT, WPT_DUP_TEXT);
      s.matchPosition = 0;
      s.dupMode = 1;
    }
  } else {  // the prompt; the shown record stays for when the cursor goes off
    RenderIntSupPage(nullptr, WPT_CURSOR_NAME);
    TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, " %-10s", text);
    HighlightNameAndCursorCell();
  }
  TextScreen::Present();
}

int InnerKnob(int key) {
  WaypointPageState& s = Page();
  const bool next = key == KEY_RIGHT_INNER_NEXT;
  const bool pulled = Pulled();
  if (s.cursorOn && s.cursorRow != 0) {
    CreateWaypointForm::HandleEvent(key);
    return 0;
  }
  if (pulled && s.dupMode) CycleDuplicates(next);
  else if (pulled && !s.cursorOn) Scan(next);
  else if (!pulled && s.cursorOn) Enter(next);
  return 1;
}

// The dispatcher has toggled the pulled state; sent whether the page is shown or not.
void Pull() {
  WaypointPageState& s = Page();
  const bool pulled = Pulled();
  const bool shown = Shown();
  if (s.cursorRow != 0) {
    // Only the shown page starts cursor mode: a hidden one must not draw.
    if (s.cursorOn) SupPage::LeaveCursor();
    else if (!pulled && shown) CursorOn();
  }
  if (s.dupMode) {
    if (shown) {
      if (pulled) {
        HighlightIdent(ATTR_INVERSE);
      } else {
        HighlightIdent(ATTR_NONE);
        TextScreen::SetAttr(0, s.cursorColumn, 1, ATTR_INVERSE);
      }
      TextScreen::Present();
    }
    if (s.cursorOn) return;
  } else if (pulled && s.cursorOn) {
    SupPage::LeaveCursor();
  }
  if (!s.cursorOn) s.keyMask = pulled ? SUP_PULLED_MASK : SUP_IDLE_MASK;
}

void Refresh() {
  if (Page().cursorOn) return;  // the cursor's screen stays
  if (!Page().record) SupPage::TakeIndex(0);
  Render(SUP_PAGE_NAME);
  TextScreen::Present();
}

void Reset() {
  WaypointPageState& s = Page();
  s.record = nullptr;
  ClearMatches();
  s.matchPosition = 0;
  s.cursorRow = 0;
  s.cursorColumn = 0;
  s.cursorOn = 0;
  supPage.formOpen = 0;
}

// With no SUP waypoint at all and the cursor off, the page shows the prompt.
bool DrawsOnEvent(int event) {
  return event != PAGE_LEAVE && event != PAGE_RESET && event != SUP_QUERY_FORM;
}

// Power-on: cursor and matches off, the mask of the knob's state; the record is kept.
void Init() {
  Page().keyMask = Pulled() ? SUP_PULLED_MASK : SUP_IDLE_MASK;
  Page().cursorOn = 0;
  ClearMatches();
}

// No SUP waypoint at all: the empty text on entry and, outside cursor mode,
// no record and the create prompt drawn.
void ShowNoSup(int event) {
  WaypointPageState& s = Page();
  if (event == PAGE_ENTER) StatusLine::Command(STATUS_SHOW_TEXT, NO_SUP_TEXT);
  if (s.cursorOn) return;
  s.record = nullptr;
  if (Shown() && DrawsOnEvent(event)) RenderIntSupPage(nullptr, SUP_PAGE_NAME);
}

}  // namespace

namespace SupPage {

void TakeIndex(int supIndex) {
  const int position = PositionOf(supIndex);
  const WaypointRecord* record = SupByIndex(supIndex);
  Page().index = position >= 0 ? position : supIndex;
  Page().record = record ? &record->head : nullptr;
}

void LeaveCursor() {
  WaypointPageState& s = Page();
  s.cursorOn = 0;
  supPage.formOpen = 0;   // the form's rows go with the cursor
  s.keyMask = Pulled() ? SUP_PULLED_MASK : SUP_IDLE_MASK;
  ClearMatches();
  StatusLine::Command(STATUS_ENT2_OFF, nullptr);
}

int IsFormActive() { return Page().cursorOn && Page().cursorRow != 0 ? 1 : 0; }

const WaypointRecord* CurrentSup() { return IsFormActive() ? nullptr : Current(); }

int HandleEvent(int event) {
  WaypointPageState& s = Page();
  if (event == PAGE_INIT) {
    Init();
    return 0;
  }
  if (NoSupAtAll()) ShowNoSup(event);
  switch (event) {
    case PAGE_ENTER:
      return 1;
    case PAGE_LEAVE:
      if (s.cursorOn) LeaveCursor();
      return 0;
    case PAGE_RESET:
      Reset();
      return 0;
    case PAGE_REFRESH:
      Refresh();
      return 1;
    case SUP_QUERY_FORM:
      return IsFormActive();
    case KEY_RIGHT_CRSR:
      Crsr();
      return 1;
    case KEY_RIGHT_OUTER_NEXT:
    case KEY_RIGHT_OUTER_PREV:
      return s.cursorOn ? OuterKnob(event) : 1;
    case KEY_RIGHT_INNER_NEXT:
    case KEY_RIGHT_INNER_PREV:
      return InnerKnob(event);
    case KEY_RIGHT_PULL:
      Pull();
      return 1;
    case KEY_ENT:
    case KEY_CLR:
      if (s.cursorOn && s.cursorRow != 0) CreateWaypointForm::HandleEvent(event);
      return 1;
    default:
      return 1;
  }
}

int Accepts(int key) { return key & Page().keyMask; }

int StartCreateWaypoint(const char* ident) {
  if (Pulled()) return -1;
  if (IsFormActive()) return -2;
  WaypointPageState& s = Page();
  HandleEvent(PAGE_LEAVE);
  const PointRecord* kept = s.record;
  const int keptIndex = s.index;
  s.record = nullptr;
  HandleEvent(KEY_RIGHT_CRSR);
  char cut[IDENT_BYTES] = {};
  CopyText(cut, sizeof cut, ident ? ident : "");
  int length = 0;
  while (cut[length] != '\0') ++length;
  TextScreen::Print(0, WPT_IDENT_COLUMN, ATTR_NONE, "%-5s", cut);
  s.cursorRow = SUP_USER_POS_ROW;
  supPage.formOpen = 0;
  const int column = WPT_IDENT_COLUMN + length;
  s.cursorColumn = column < SUP_LAST_IDENT_COLUMN ? column : SUP_LAST_IDENT_COLUMN;
  StatusLine::Command(STATUS_ENT2_ON, nullptr);
  ShowRow(SUP_USER_POS_ROW);
  TextScreen::Present();
  s.record = kept;
  s.index = keptIndex;
  return 0;
}

void OnUserWaypointDeleted(const WaypointRecord* record) {
  if (!record || &record->head != Page().record) return;
  if (NoSupAtAll()) {
    Page().record = nullptr;
    Page().index = 0;
  } else {
    TakeIndex(0);   // the first database SUP record, else the first SUP user waypoint
  }
}

}  // namespace SupPage
