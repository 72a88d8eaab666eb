// The page machine the right-side waypoint pages share: browsing, the pulled
// scan through the records into the nearest list, identifier entry with a
// look-up at each step, and cycling through duplicates nearest first.
#include "pages/waypoint_family.h"

#include "database/nearest_lists.h"
#include "pages/waypoint_lookup.h"
#include "pages/waypoint_rows.h"
#include "shell/char_entry.h"
#include "shell/key_codes.h"
#include "shell/page_manager.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

namespace WaypointFamily {

namespace {

const NearestList* ListOf(const WaypointMember& m) {
  if (m.nearestKind < 0 || m.nearestKind >= NEAREST_KIND_COUNT) return nullptr;
  return &nearestLists.lists[m.nearestKind];
}

// Entries of the member's nearest list the pages use: at most nine.
int ListCount(const WaypointMember& m) {
  const NearestList* list = ListOf(m);
  if (!list || list->count <= 0) return 0;
  return list->count < NEAREST_SHOWN ? list->count : NEAREST_SHOWN;
}

// The record at an index becomes the page's; the member hears of it.
void Take(const WaypointMember& m, WaypointPageState& s, int index) {
  s.index = index;
  s.record = m.recordAt(index);
  if (s.record && m.madeCurrent) m.madeCurrent();
}

// The nearest entry at a position becomes the page's.
bool TakeNearest(const WaypointMember& m, WaypointPageState& s, int position) {
  int index = -1;
  const PointRecord* record = NearestRecord(m, position, &index);
  if (!record) return false;
  Take(m, s, index);
  return true;
}

void HighlightCursor(const WaypointPageState& s) {
  TextScreen::SetAttr(s.cursorRow, s.cursorColumn, 1, ATTR_INVERSE);
  TextScreen::SetAttr(STATUS_ROW, WPT_NAME_COLUMN, WPT_NAME_CELLS, ATTR_INVERSE);
}

void HighlightIdent(const WaypointMember& m, uint32_t attr) {
  TextScreen::SetAttr(0, WPT_IDENT_COLUMN, m.identCells, attr);
}

void CursorOff(const WaypointMember& m, WaypointPageState& s) {
  s.matches = nullptr;
  s.matchCount = 0;
  s.dupMode = 0;
  s.cursorOn = 0;
  s.keyMask = PageManager::IsRightKnobPulled() ? m.pulledMask : m.idleMask;
  if (m.cursorLeft) m.cursorLeft();
}

void Reset(WaypointPageState& s) {
  s.record = nullptr;
  s.matches = nullptr;
  s.matchCount = 0;
  s.matchPosition = 0;
  s.dupMode = 0;
  s.cursorOn = 0;
  s.cursorRow = 0;
  s.cursorColumn = 0;
}

void Refresh(const WaypointMember& m, WaypointPageState& s) {
  if (!s.cursorOn) {
    if (!s.record) Take(m, s, 0);
    if (!s.nearestMode) {
      m.render(s.record, m.name);
    } else {
      const int p = NearestListIndexOf(m, s.record);
      if (p < 0) {  // the record has left the nine nearest: back to database order on it
        m.render(s.record, m.name);
        s.nearestMode = 0;
      } else {
        m.renderNearest(s.record, p, m.name);
        s.nearestPosition = p;
      }
    }
    TextScreen::Present();
  } else if (s.nearestMode) {  // the cursor holds the position, whatever record stands there
    const int p = s.nearestPosition;
    int index = -1;
    const PointRecord* record = NearestRecord(m, p, &index);
    if (record && record != s.record) {
      Take(m, s, index);
    } else if (!record) {
      s.index = -1;
      s.record = nullptr;
    }
    m.renderNearest(s.record, p, m.name);
    TextScreen::SetAttr(0, WPT_NR_COLUMN, WPT_NR_CELLS, ATTR_INVERSE);
    TextScreen::Present();
  }
}

void MoveCursor(const WaypointMember& m, WaypointPageState& s, int step) {
  const int column = s.cursorColumn + step;
  if (step > 0 && (TextScreen::GetChar(s.cursorRow, s.cursorColumn) == ' ' || s.cursorColumn >= m.lastCursorColumn))
    return;
  if (step < 0 && s.cursorColumn <= WPT_IDENT_COLUMN) return;
  TextScreen::SetAttr(s.cursorRow, s.cursorColumn, 1, ATTR_NONE);
  s.cursorColumn = column;
  TextScreen::SetAttr(s.cursorRow, s.cursorColumn, 1, ATTR_INVERSE);
}

void CycleDuplicates(const WaypointMember& m, WaypointPageState& s, bool next) {
  if (!s.matches || s.matchCount <= 0) return;
  if (next) s.matchPosition = s.matchPosition >= s.matchCount - 1 ? 0 : s.matchPosition + 1;
  else s.matchPosition = s.matchPosition <= 0 ? s.matchCount - 1 : s.matchPosition - 1;
  Take(m, s, s.matches[s.matchPosition]);
  m.render(s.record, WPT_CURSOR_NAME);
  TextScreen::SetAttr(STATUS_ROW, WPT_NAME_COLUMN, WPT_NAME_CELLS, ATTR_INVERSE);
  HighlightIdent(m, ATTR_INVERSE);
}

// The chain ... NR 2, NR 1, first record, second record, ... last record.
void Scan(const WaypointMember& m, WaypointPageState& s, bool next) {
  const int count = m.count();
  const int listCount = ListCount(m);
  if (next && !s.nearestMode) {
    if (s.index < count - 1) Take(m, s, s.index < 0 ? 0 : s.index + 1);
  } else if (next) {
    const int p = s.nearestPosition + 1;
    if (p >= listCount) {
      s.nearestMode = 0;
      Take(m, s, 0);
    } else {
      s.nearestPosition = p;
      TakeNearest(m, s, p);
    }
  } else if (!s.nearestMode && s.index <= 0) {
    if (listCount > 0) {
      s.nearestMode = 1;
      s.nearestPosition = 0;
      TakeNearest(m, s, 0);
    }
  } else if (!s.nearestMode) {
    Take(m, s, s.index - 1);
  } else if (s.nearestPosition > 0) {
    const int p = s.nearestPosition - 1;
    s.nearestPosition = p;
    if (p >= listCount) s.nearestMode = 0;  // the list has shrunk: the record stays
    else TakeNearest(m, s, p);
  }
}

// The inner knob changes the character under the cursor and looks the typed text up.
void Enter(const WaypointMember& m, WaypointPageState& s, bool next) {
  const char ch = TextScreen::GetChar(s.cursorRow, s.cursorColumn);
  TextScreen::SetChar(s.cursorRow, s.cursorColumn, next ? NextEntryChar(ch) : PrevEntryChar(ch));
  char text[SCREEN_COLUMNS + 1];
  TextScreen::ReadText(0, WPT_IDENT_COLUMN, s.cursorColumn, text);
  int count = 0;
  int* found = m.lookup(text, &count);
  s.matches = found;
  if (found) {
    s.matchCount = count;
    SortMatches(found, count, m.recordAt);
    Take(m, s, found[0]);
    m.render(s.record, WPT_CURSOR_NAME);
    HighlightCursor(s);
    if (count > 1) {
      StatusLine::Command(STATUS_SHOW_TEXT, WPT_DUP_TEXT);
      s.matchPosition = 0;
      s.dupMode = 1;
    } else {
      s.dupMode = 0;
    }
  } else {  // the previous record stays, shown again once the cursor is off
    m.render(nullptr, WPT_CURSOR_NAME);
    TextScreen::Print(0, WPT_FIRST_COLUMN, ATTR_NONE, " %-10s", text);
    HighlightCursor(s);
    s.dupMode = 0;
  }
  TextScreen::Present();
}

void InnerKnob(const WaypointMember& m, WaypointPageState& s, bool next, bool pulled) {
  if (pulled && s.dupMode && s.cursorOn) {
    CycleDuplicates(m, s, next);
  } else if (pulled && !s.cursorOn) {
    Scan(m, s, next);
  } else if (pulled) {
    if (s.nearestMode && next && s.nearestPosition < WPT_NEAREST_LAST) ++s.nearestPosition;
    if (s.nearestMode && !next && s.nearestPosition > 0) --s.nearestPosition;
  } else if (s.cursorOn) {
    Enter(m, s, next);
  }
}

void CursorOn(const WaypointMember& m, WaypointPageState& s) {
  if (!s.record) Take(m, s, 0);  // before the first refresh, or after a reset
  s.keyMask = m.cursorMask;
  s.cursorColumn = WPT_IDENT_COLUMN;
  s.cursorRow = 0;
  if (m.beforeCursorDraw) m.beforeCursorDraw();
  m.render(s.record, WPT_CURSOR_NAME);
  HighlightCursor(s);
  int count = 0;
  int* found = m.lookup(s.record->ident, &count);
  s.matches = found;
  s.matchCount = found ? count : 0;
  SortMatches(found, s.matchCount, m.recordAt);
  if (m.beforeCursorDraw) m.beforeCursorDraw();
  m.render(s.record, WPT_CURSOR_NAME);
  HighlightCursor(s);
  if (found && count > 1) {
    StatusLine::Command(STATUS_SHOW_TEXT, WPT_DUP_TEXT);
    const int position = m.indexInList(found, count, s.record);
    s.matchPosition = position < 0 ? 0 : position;
    s.index = found[s.matchPosition];
    s.dupMode = 1;
  }
  TextScreen::Present();
  s.cursorOn = 1;
}

void Crsr(const WaypointMember& m, WaypointPageState& s, bool pulled) {
  if (!s.cursorOn) {
    if (s.nearestMode && !pulled) s.nearestMode = 0;   // the nearest request's airport, the knob pushed: entry on it
    if (!s.nearestMode && !pulled) {
      CursorOn(m, s);
    } else if (s.nearestMode) {
      s.cursorOn = 1;
      s.keyMask = m.pulledMask;
    }
  } else if (!s.nearestMode) {
    CursorOff(m, s);
  } else {
    s.cursorOn = 0;
    s.keyMask = m.pulledMask;
  }
}

// The knob's pulled state has just changed; a page not shown keeps to its state.
void Pull(const WaypointMember& m, WaypointPageState& s, bool pulled, bool shown) {
  if (!s.nearestMode) {
    if (s.dupMode) {
      if (shown) {
        if (pulled) {
          HighlightIdent(m, ATTR_INVERSE);
        } else {
          HighlightIdent(m, ATTR_NONE);
          TextScreen::SetAttr(s.cursorRow, s.cursorColumn, 1, ATTR_INVERSE);
        }
        TextScreen::Present();
      }
    } else if (pulled && s.cursorOn) {
      CursorOff(m, s);
    }
    if (!s.cursorOn) s.keyMask = pulled ? m.pulledMask : m.idleMask;
  } else if (!pulled) {
    s.nearestMode = 0;  // the nearest record shown stays
    if (s.cursorOn) CursorOff(m, s);
    else s.keyMask = m.idleMask;
  }
}

// Power-on: cursor, nearest walk and matches off; the record is kept.
void Init(const WaypointMember& m, WaypointPageState& s) {
  s.cursorOn = 0;
  s.nearestMode = 0;
  s.dupMode = 0;
  s.matches = nullptr;
  s.matchCount = 0;
  s.keyMask = PageManager::IsRightKnobPulled() ? m.pulledMask : m.idleMask;   // the knob stays pulled over a power cycle
}

// A type without records: the empty text on entry, the create prompt drawn.
void ShowNoRecords(const WaypointMember& m, WaypointPageState& s, int event, bool shown) {
  if (event == PAGE_ENTER) StatusLine::Command(STATUS_SHOW_TEXT, m.emptyText);
  s.record = nullptr;
  s.nearestMode = 0;
  if (shown && event != PAGE_LEAVE) DrawCreatePrompt(m.name);
}

}  // namespace

bool IsShown(const WaypointMember& member) {
  return PageManager::RightKind() == member.kind && PageManager::LeftIsNotMessage();
}

const PointRecord* NearestRecord(const WaypointMember& member, int position, int* index) {
  if (position < 0 || position >= ListCount(member)) return nullptr;
  const int local = ListOf(member)->entries[position].localIndex;
  const PointRecord* record = member.recordAt(local);
  if (record && index) *index = local;
  return record;
}

void SwitchCursorOff(const WaypointMember& member, WaypointPageState& state) {
  if (state.cursorOn) CursorOff(member, state);
}

int NearestListIndexOf(const WaypointMember& member, const PointRecord* record) {
  const int n = ListCount(member);
  if (!record || n == 0) return -1;
  int locals[NEAREST_SHOWN];
  for (int i = 0; i < n; ++i) locals[i] = ListOf(member)->entries[i].localIndex;
  return member.indexInList(locals, n, record);
}

int HandleEvent(const WaypointMember& m, WaypointPageState& s, int event) {
  if (event == PAGE_INIT) {
    Init(m, s);
    return 0;
  }
  if (event == PAGE_RESET) {  // whatever the count: the records are gone
    Reset(s);
    return 0;
  }
  const bool shown = IsShown(m);
  if (m.count() <= 0) {
    ShowNoRecords(m, s, event, shown);
    return 0;
  }
  const bool pulled = PageManager::IsRightKnobPulled() != 0;
  switch (event) {
    case PAGE_LEAVE:
      if (s.cursorOn && !s.nearestMode) CursorOff(m, s);
      return 0;
    case PAGE_REFRESH:
      Refresh(m, s);
      break;
    case KEY_RIGHT_OUTER_NEXT:
    case KEY_RIGHT_OUTER_PREV:
      if (s.cursorOn && !pulled) MoveCursor(m, s, event == KEY_RIGHT_OUTER_NEXT ? 1 : -1);
      break;
    case KEY_RIGHT_INNER_NEXT:
    case KEY_RIGHT_INNER_PREV:
      InnerKnob(m, s, event == KEY_RIGHT_INNER_NEXT, pulled);
      break;
    case KEY_RIGHT_CRSR:
      Crsr(m, s, pulled);
      break;
    case KEY_RIGHT_PULL:
      Pull(m, s, pulled, shown);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace WaypointFamily
