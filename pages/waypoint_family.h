// The right-side waypoint pages (NDB, VOR, APT, INT): the state each keeps,
// the description each gives of itself, and the one page machine they share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "database/nav_records.h"
#include "shell/key_codes.h"

constexpr int WPT_FIRST_COLUMN = 12;      // the right half: columns 12-22
constexpr int WPT_IDENT_COLUMN = 13;      // first cell of the ident field
constexpr int WPT_NAME_COLUMN = 18;       // page name on row 6
constexpr int WPT_NAME_CELLS = 4;         // "CRSR" highlighted on row 6
constexpr int WPT_NR_COLUMN = 19;         // "NR n" of a nearest entry, row 0
constexpr int WPT_NR_CELLS = 4;           // the cells that flash
constexpr int WPT_NEAREST_LAST = 8;       // NR 9 is position 8
constexpr const char* WPT_CURSOR_NAME = "CRSR ";   // row 6's page name in cursor mode
constexpr int WPT_LAST_NDB_VOR_COLUMN = 15;   // three ident cells
constexpr int WPT_LAST_APT_COLUMN = 16;       // four
constexpr int WPT_LAST_INT_COLUMN = 17;       // five

// Key masks: the knob pushed (0x4800), pulled (0x4860), the cursor on (0x4878).
constexpr int WPT_IDLE_MASK = KEY_RIGHT_PULL | KEY_RIGHT_CRSR;
constexpr int WPT_PULLED_MASK = WPT_IDLE_MASK | KEY_RIGHT_INNER_NEXT | KEY_RIGHT_INNER_PREV;
constexpr int WPT_CURSOR_MASK = WPT_PULLED_MASK | KEY_RIGHT_OUTER_NEXT | KEY_RIGHT_OUTER_PREV;
constexpr const char* WPT_DUP_TEXT = " DUP IDENT ";

// One per page, module-level, navigator thread only; lives for the module's life.
struct WaypointPageState {
  const PointRecord* record = nullptr;  // head of the shown record; null: none chosen yet, or the database freed
  int index = 0;                        // position of record in its array; -1 on an empty nearest position
  int nearestMode = 0;                  // 1 while the page walks its nearest list
  int nearestPosition = 0;              // 0..8, shown as NR position + 1
  int cursorOn = 0;                     // cursor mode
  int cursorRow = 0;                    // row of the entry cursor: 0, the ident field
  int cursorColumn = 0;                 // column of the entry cursor, 13 to the member's last
  const int* matches = nullptr;         // the type's match list after the last lookup; null: nothing found
  int matchCount = 0;                   // valid entries of matches
  int matchPosition = 0;                // candidate shown while cycling duplicates
  int dupMode = 0;                      // the last lookup gave more than one record
  int keyMask = 0;                      // Accepts(key) = key & keyMask
};

// What makes one page of the family: names, masks, its records and its renderers.
struct WaypointMember {
  int kind;                  // RightPageKind of the page
  const char* name;          // page name at row 6, 5 cells
  const char* emptyText;     // status text when the type has no record
  int identCells;            // cells of the ident field from column 13
  int lastCursorColumn;      // rightmost column of the entry cursor
  int idleMask;              // keyMask with the knob pushed and the cursor off
  int pulledMask;            // with the knob pulled and the cursor off
  int cursorMask;            // with the cursor on
  int nearestKind;           // NearestKind of its list; -1: none
  int (*count)();                                             // records of the type
  const PointRecord* (*recordAt)(int index);                  // null outside the array
  int* (*lookup)(const char* text, int* count);               // the type's match list, or null
  int (*indexInList)(const int* list, int count, const PointRecord* record);  // by the DUP key
  void (*render)(const PointRecord* record, const char* name);                // the page; prompt for null
  void (*renderNearest)(const PointRecord* record, int position, const char* name);
  void (*madeCurrent)();                   // after the page took a record; may be null
  void (*beforeCursorDraw)();              // before each draw as the cursor goes on; may be null
  void (*cursorLeft)();                    // after the cursor went off outside the nearest list; may be null
};

// The record whose head a pointer holds: the head is every record's first member.
template <typename Record>
const Record* RecordOfHead(const PointRecord* head) {
  static_assert(std::is_standard_layout<Record>::value && offsetof(Record, head) == 0,
                "a record starts with its PointRecord head");
  return reinterpret_cast<const Record*>(head);
}

// A member's recordAt over one array: the head of records[index], null
// outside 0..count-1 or without the array.
template <typename Record>
const PointRecord* HeadAt(const Record* records, int count, int index) {
  return records && index >= 0 && index < count ? &records[index].head : nullptr;
}

// A member's indexInList: the first position of list (local indexes, read
// through recordAt) whose record same(other, wanted) holds for; -1 when none,
// or for a null list or record.
template <typename Record, typename Same>
int IndexOfSame(const int* list, int count, const PointRecord* record, const PointRecord* (*recordAt)(int),
                Same same) {
  if (!list || !record) return -1;
  const Record& wanted = *RecordOfHead<Record>(record);
  for (int i = 0; i < count; ++i) {
    const PointRecord* other = recordAt(list[i]);
    if (other && same(*RecordOfHead<Record>(other), wanted)) return i;
  }
  return -1;
}

// A member's render and renderNearest from the page's typed renderers.
template <typename Record, void (*Render)(const Record*, const char*)>
void RenderHeadAs(const PointRecord* head, const char* name) {
  Render(RecordOfHead<Record>(head), name);
}
template <typename Record, void (*RenderNearest)(const Record*, int, const char*)>
void RenderNearestHeadAs(const PointRecord* head, int position, const char* name) {
  RenderNearest(RecordOfHead<Record>(head), position, name);
}

namespace WaypointFamily {

// The page machine: one key or page event for the member's page.
int HandleEvent(const WaypointMember& member, WaypointPageState& state, int event);

// True while the member's page is the one on the right side and the left side
// is not the full-width message page: only then does the machine draw.
bool IsShown(const WaypointMember& member);

// The position of the record among the first nine entries of the member's
// nearest list, by its DUP key; -1 when absent or without a list.
int NearestListIndexOf(const WaypointMember& member, const PointRecord* record);

// The record of a nearest position, with its local index; null beyond the list.
const PointRecord* NearestRecord(const WaypointMember& member, int position, int* index);

// The cursor off, in identifier entry or in the nearest list, with the mask
// of the knob's state; nothing when it is off.
void SwitchCursorOff(const WaypointMember& member, WaypointPageState& state);

}  // namespace WaypointFamily
