// The duplicate-identifier chooser: its own sorted copy of the candidates,
// their lines, the window over the left half and the answer to the page that
// opened it.
#include "pages/dup_ident_chooser.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "database/spatial_index.h"
#include "engine/great_circle.h"
#include "engine/sim_vars.h"
#include "pages/waypoint_lookup.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/page_table.h"
#include "shell/text_screen.h"

// Keeps the duplicate-identifier chooser's state in duplicateIdentList. SetDuplicateCandidates
// copies the ids nearest first, truncates them to CHOOSER_ENTRY_ROOM and builds the line texts.
// Open saves the screen, draws the window and hands the chooser to PageManager. The left outer
// knob then scrolls a four-row window with wrap-around. ENT or CLR calls Answer, which restores
// the screen, records the choice and sends PAGE_CHOICE_MADE to the FPL or direct-to page, which
// reads it back through ChosenId.
DuplicateIdentList duplicateIdentList;

namespace {

// 5 - 2 + 1 = 4 visible lines.
constexpr int WINDOW_ROWS = CHOOSER_LAST_ROW - CHOOSER_FIRST_ROW + 1;
constexpr uint32_t SELECTED = ATTR_INVERSE | ATTR_FLASH;

DuplicateIdentList& list = duplicateIdentList;

double DistanceFromAircraftKm(DatabaseId id) {
  const PointRecord* record = RecordOfId(id);
  // An id without a record counts as 0 km and so sorts first.
  if (!record) return 0.0;
  double lat = 0.0, lon = 0.0;
  PresentPosition(&lat, &lon);
  return DistanceKm(lat, lon, record->lat, record->lon);
}

// Strict less-than for stable_sort; ids at equal distance keep their input order.
bool Nearer(DatabaseId a, DatabaseId b) { return CompareIdDistance(a, b) < 0; }

// The type word and area text of a candidate's line.
void TypeAndArea(DatabaseId id, const char** type, const char** area) {
  int local = 0;
  *type = "SUP";
  *area = "";
  // Checked in this order; an id matched by none keeps the "SUP" type.
  if (NdbIndexOf(id, &local)) {
    *type = "NDB";
    *area = navDatabase.ndbs[local].region;
  } else if (VorIndexOf(id, &local)) {
    *type = "VOR";
    *area = navDatabase.vors[local].region;
  } else if (AirportIndexOf(id, &local)) {
    *type = "APT";
    *area = navDatabase.airports[local].area;
  } else if (IntIndexOf(id, &local)) {
    *type = "INT";
    *area = navDatabase.intersections[local].region;
  } else if (SupIndexOf(id, &local)) {
    const WaypointRecord* sup = SupByIndex(local);
    if (sup) *area = sup->region;
  }
}

void PrintEntry(int row, int index, uint32_t attr) {
  TextScreen::Print(row, 0, attr, "%-*s", CHOOSER_ENTRY_CHARS, list.entries[index]);
}

// Rows 2-5 from the line at the top row on, as many as exist.
void PrintFrom(int top) {
  // Stops at the list's end, so rows past the last line keep whatever they showed.
  for (int r = 0; r < WINDOW_ROWS && top + r < list.count; ++r) PrintEntry(CHOOSER_FIRST_ROW + r, top + r, ATTR_NONE);
}

void Select(int index, int row) {
  list.selectedIndex = index;
  list.selectedRow = row;
  PrintEntry(row, index, SELECTED);
}

void DrawWindow() {
  // Blanks rows 0 to STATUS_ROW - 1 across the left half before drawing.
  for (int row = 0; row < STATUS_ROW; ++row) TextScreen::Print(row, 0, ATTR_NONE, "%*s", CHOOSER_ENTRY_CHARS, "");
  TextScreen::Print(0, 1, ATTR_NONE, "%-5s%5d", list.title, list.count);
  TextScreen::Print(1, 2, ATTR_NONE, "TYPE AREA");
  TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, " ");
  TextScreen::Print(STATUS_ROW, 1, ATTR_INVERSE, "CRSR");
  PrintFrom(0);
  Select(0, CHOOSER_FIRST_ROW);
}

void StepDown() {
  const int last = list.count - 1;
  // From the last line the selection wraps to the first, shown at the top row.
  if (list.selectedIndex >= last) {
    PrintFrom(0);
    Select(0, CHOOSER_FIRST_ROW);
  } else if (list.selectedRow < CHOOSER_LAST_ROW) {
    PrintEntry(list.selectedRow, list.selectedIndex, ATTR_NONE);
    Select(list.selectedIndex + 1, list.selectedRow + 1);
  } else {
    // At the bottom row the window scrolls down by one.
    DupIdentChooser::RenderWindow(list.selectedIndex + 1);
  }
}

void StepUp() {
  if (list.selectedIndex <= 0) {
    const int last = list.count - 1;
    // Wrapping up from the first line lands on the last. With 3 lines that line is at row 4 (rows
    // 2 to 4 used); with 4 or more it is at row 5, and the lines above it are redrawn.
    const int row = list.count < WINDOW_ROWS ? list.count + 1 : CHOOSER_LAST_ROW;
    for (int r = row - 1, index = last - 1; r >= CHOOSER_FIRST_ROW && index >= 0; --r, --index)
      PrintEntry(r, index, ATTR_NONE);
    Select(last, row);
  } else if (list.selectedRow > CHOOSER_FIRST_ROW) {
    PrintEntry(list.selectedRow, list.selectedIndex, ATTR_NONE);
    Select(list.selectedIndex - 1, list.selectedRow - 1);
  } else {
    // At the top row the window scrolls up by one.
    PrintFrom(list.selectedIndex - 1);
    Select(list.selectedIndex - 1, CHOOSER_FIRST_ROW);
  }
}

// The saved screen back, the choice set, the page that asked told.
void Answer(int choice) {
  // Pairs with the save made in Open or in HandleEvent's PAGE_INIT.
  TextScreen::SaveOrRestore(SCREEN_RESTORE);
  list.choice = choice;
  list.open = 0;
  // Any other requester is not told.
  if (list.requester == LEFT_FPL) SendLeftPage(LEFT_FPL, PAGE_CHOICE_MADE);
  else if (list.requester == LEFT_DIRECT_TO) SendDirectTo(PAGE_CHOICE_MADE, 0);
}

}  // namespace

int CompareIdDistance(DatabaseId a, DatabaseId b) {
  const double da = DistanceFromAircraftKm(a);
  const double db = DistanceFromAircraftKm(b);
  return da < db ? -1 : da > db ? 1 : 0;
}

void SetDuplicateCandidates(int count, const DatabaseId* ids) {
  std::vector<DatabaseId> all;
  // A null array or a count of 0 or less gives an empty list.
  if (ids && count > 0) all.assign(ids, ids + count);
  std::stable_sort(all.begin(), all.end(), Nearer);
  // The sort runs before truncation, so the nearest 99 are kept.
  if (all.size() > static_cast<size_t>(CHOOSER_ENTRY_ROOM)) all.resize(CHOOSER_ENTRY_ROOM);
  list.count = static_cast<int>(all.size());
  std::copy(all.begin(), all.end(), list.candidates);
  DupIdentChooser::BuildList();
}

namespace DupIdentChooser {

void BuildList() {
  // Clamps the count into 0..CHOOSER_ENTRY_ROOM before indexing.
  if (list.count < 0) list.count = 0;
  if (list.count > CHOOSER_ENTRY_ROOM) list.count = CHOOSER_ENTRY_ROOM;
  std::stable_sort(list.candidates, list.candidates + list.count, Nearer);
  for (int i = 0; i < list.count; ++i) {
    const char* type = nullptr;
    const char* area = nullptr;
    TypeAndArea(list.candidates[i], &type, &area);
    char line[32];  // cut to the list's width below
    snprintf(line, sizeof line, "%2d %s  %s?", i + 1, type, area);
    // The number, type and spaces fill 8 of the 11 cells, so an area of more than two characters
    // loses the trailing '?'.
    snprintf(list.entries[i], sizeof list.entries[i], "%.*s", CHOOSER_ENTRY_CHARS, line);
  }
  const PointRecord* first = list.count > 0 ? RecordOfId(list.candidates[0]) : nullptr;
  snprintf(list.title, sizeof list.title, "%s", first ? first->ident : "");
}

void Open(int requester) {
  list.requester = requester;
  // The screen is saved only so that Answer's restore has a matching save.
  if (list.count <= 0) {
    TextScreen::SaveOrRestore(SCREEN_SAVE);
    Answer(CHOOSER_NO_CHOICE);
    return;
  }
  // Saves the screen and draws before the window is marked open.
  HandleEvent(PAGE_INIT);
  list.open = 1;
  PageManager::OpenChooser(requester);
}

int HandleEvent(int event) {
  switch (event) {
    case PAGE_INIT:
      TextScreen::SaveOrRestore(SCREEN_SAVE);
      DrawWindow();
      TextScreen::Present();
      return 0;
    case KEY_LEFT_OUTER_NEXT:
      StepDown();
      TextScreen::Present();
      return 0;
    case KEY_LEFT_OUTER_PREV:
      StepUp();
      TextScreen::Present();
      return 0;
    case KEY_ENT:
      Answer(list.selectedIndex);
      // 1 tells the caller the chooser has answered and closes.
      return 1;
    case KEY_CLR:
      Answer(CHOOSER_NO_CHOICE);
      return 1;
    default:
      return 0;
  }
}

void RenderWindow(int index) {
  for (int r = 0; r < WINDOW_ROWS - 1; ++r) {
    const int line = index - (WINDOW_ROWS - 1) + r;
    if (line >= 0) PrintEntry(CHOOSER_FIRST_ROW + r, line, ATTR_NONE);
  }
  Select(index, CHOOSER_LAST_ROW);
  TextScreen::Present();
}

bool ChosenId(DatabaseId* out) {
  // The CHOOSER_NO_CHOICE value of -1 fails the first test.
  if (list.choice < 0 || list.choice >= list.count) return false;
  if (out) *out = list.candidates[list.choice];
  return true;
}

}  // namespace DupIdentChooser
