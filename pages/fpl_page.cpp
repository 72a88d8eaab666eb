// The FPL page: the rows of a plan and FPL 0's view around the active leg,
// its marks, the cursor with its prompts and questions, identifier entry
// with the chooser and the create form, and every change saved at once.
//
// In cursor mode the rows follow from the cursor's slot and row: rows 0-4
// show the slots from (cursorIndex - cursorRow) on and row 5 the plan's last
// slot; a plan of fewer than six slots starts on row 1 (row 0: the prompt of
// a stored plan, or blank).
#include "pages/fpl_page.h"

#include <cstdio>
#include <cstring>

#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/leg_sequencing.h"
#include "engine/plan_edits.h"
#include "pages/direct_to_page.h"
#include "pages/dup_ident_chooser.h"
#include "pages/form_hand_over.h"
#include "pages/waypoint_show.h"
#include "shell/char_entry.h"
#include "shell/key_codes.h"
#include "shell/navigator_keys.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"

FplPageState fplPage;

namespace {

constexpr int HALF_CELLS = 11;
constexpr int FIELD_CELLS = FPL_FIELD_LAST_COLUMN - FPL_FIELD_FIRST_COLUMN + 1;
constexpr int HEADER_FIELD_FIRST = 1;
constexpr int HEADER_FIELD_CELLS = 10;
constexpr int USE_CELLS = 4;
constexpr int SHORT_PLAN_SLOTS = 6;     // fewer slots: the rows start on row 1
constexpr int VIEW_ROWS_ABOVE_LAST = 5; // rows 0-4 above the last slot's row 5
constexpr uint32_t CURSOR_LOOK = ATTR_INVERSE;
constexpr uint32_t ASKING_LOOK = ATTR_INVERSE | ATTR_FLASH;
constexpr const char* FULL_TEXT = " FPL  FULL ";

FplPageState& page = fplPage;

struct View {
  int firstSlot;   // the slot of the first row
  int firstRow;    // rows before it show no slot
};

int ShownNumber() { return page.shownPlan >= 0 && page.shownPlan < PLAN_COUNT ? page.shownPlan : 0; }
FlightPlan& Shown() { return flightPlans.plans[ShownNumber()]; }
bool Fpl0Shown() { return ShownNumber() == 0; }
int NumberOf(const FlightPlan& plan) {
  const int n = static_cast<int>(&plan - flightPlans.plans);
  return n >= 0 && n < PLAN_COUNT ? n : 0;
}

void EntPrompt(bool on) { StatusLine::Command(on ? STATUS_ENT_ON : STATUS_ENT_OFF, nullptr); }

bool OnPrompt() { return page.usePrompt || page.invertPrompt || page.loadFpl0Prompt; }

bool IsEmptyEntrySlot(const FlightPlan& plan, int i) {
  return i >= 0 && i < PlanSlotsInUse(plan) && !plan.slots[i].record && !IsHeaderSlot(plan.slots[i]);
}

bool PlanLegActive() {
  const int kind = ActiveLegKind();
  return GetActiveLeg() && (kind == LEG_PLAN || kind == LEG_DIRECT_TO_IN_PLAN);
}

// --- Rows ---

void DrawSlotRow(const FlightPlan& plan, int row, int s) {
  const PlanSlot& slot = plan.slots[s];
  const int number = NumberedSlotCount(plan, 0, s + 1);
  if (IsHeaderSlot(slot)) {
    TextScreen::Print(row, 0, ATTR_NONE, " %-10.10s", slot.headerText);
  } else if (slot.record && slot.slotType != SLOT_NEW) {
    TextScreen::Print(row, 0, ATTR_NONE, "%3d%c%-7s", number, slot.slotType == SLOT_PROCEDURE_POINT ? '.' : ':',
                      slot.record->ident);
  } else {
    TextScreen::Print(row, 0, ATTR_NONE, "%3d:%-7s", number, "");
  }
}

void BlankRow(int row) { TextScreen::Print(row, 0, ATTR_NONE, "%-*s", HALF_CELLS, ""); }

// Row 0 when it shows no slot: the plan question, a stored plan's prompt, or blank.
void DrawRowZero(int number, const FlightPlan& plan) {
  if (page.deletePlanQuestion) {
    TextScreen::Print(0, 0, ASKING_LOOK, "%-*s", HALF_CELLS, "DELETE FPL?");
  } else if (number != 0) {
    TextScreen::Print(0, 0, ATTR_NONE, "%-*s", HALF_CELLS, PlanHasLeg(plan) ? "USE? INVRT?" : "LOAD FPL 0?");
    if (page.usePrompt) TextScreen::SetAttr(0, 0, USE_CELLS, ASKING_LOOK);
    if (page.invertPrompt || page.loadFpl0Prompt) TextScreen::SetAttr(0, 0, HALF_CELLS, ASKING_LOOK);
  } else {
    BlankRow(0);
  }
}

// The slot shown on row 4 of a view; row 5 shows the last slot after it.
int RowFourSlot(const View& view) { return view.firstSlot + (4 - view.firstRow); }

void DrawRows(int number, const View& view) {
  const FlightPlan& plan = flightPlans.plans[number];
  const int count = PlanSlotsInUse(plan);
  for (int row = 0; row < FPL_LAST_ROW; ++row) {
    const int s = view.firstSlot + (row - view.firstRow);
    if (row < view.firstRow) DrawRowZero(number, plan);
    else if (s >= 0 && s < count) DrawSlotRow(plan, row, s);
    else BlankRow(row);
  }
  if (count - 1 > RowFourSlot(view)) DrawSlotRow(plan, FPL_LAST_ROW, count - 1);
  else BlankRow(FPL_LAST_ROW);
}

void DrawName() {
  if (page.cursorOn) {
    TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, " ");
    TextScreen::Print(STATUS_ROW, 1, CURSOR_LOOK, "CRSR");
  } else {
    TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "FPL%2d", ShownNumber());
  }
}

// --- The active leg's marks on FPL 0 ---

bool SamePosition(const PointRecord& r, double lat, double lon) { return r.lat == lat && r.lon == lon; }

bool SameWaypoint(const PointRecord& r, double lat, double lon, const PointRecord* ident) {
  return ident && SamePosition(r, lat, lon) && std::strncmp(r.ident, ident->ident, IDENT_BYTES) == 0;
}

// The marks of the rows 0-5 as they are worked out, and what is placed so far.
struct LegMarks {
  char marks[FPL_LAST_ROW + 1];           // the column-0 character of each row
  uint32_t looks[FPL_LAST_ROW + 1] = {};  // its attribute
  bool toPlaced = false;                  // '}' on the TO waypoint
  bool fromPlaced = false;                // '{' on the FROM waypoint
  bool barPlaced = false;                 // '|' on the header before the TO waypoint
  bool inPlanPlaced = false;              // '>' on a direct-to waypoint of the plan
  bool headerShown = false;               // a procedure header is among the rows
  int fromRow = -1;                       // the row of '{'
  LegMarks() { std::memset(marks, ' ', sizeof marks); }
};

// A header row takes '|' when the plan leg's TO waypoint follows it (past an
// empty slot).
void MarkHeaderRow(const FlightPlan& plan, int slot, int count, int kind, const ActiveLeg* leg, int row,
                   LegMarks& m) {
  m.headerShown = true;
  int next = slot + 1;
  if (next < count && !plan.slots[next].record) ++next;
  if (kind == LEG_PLAN && !m.barPlaced && next < count && plan.slots[next].record &&
      SamePosition(*plan.slots[next].record, leg->toLat, leg->toLon)) {
    m.marks[row] = '|';
    m.barPlaced = true;
  }
}

// A waypoint row takes '}' or '{' on the plan leg's ends, '>' as the
// direct-to's waypoint; the first of each only.
void MarkWaypointRow(const PointRecord& record, int kind, const ActiveLeg& leg, uint32_t alert, int row,
                     LegMarks& m) {
  if (kind == LEG_PLAN) {
    if (!m.toPlaced && SameWaypoint(record, leg.toLat, leg.toLon, leg.toIdent)) {
      m.marks[row] = '}';
      m.looks[row] = alert;
      m.toPlaced = true;
    } else if (!m.fromPlaced && SameWaypoint(record, leg.fromLat, leg.fromLon, leg.fromIdent)) {
      m.marks[row] = '{';
      m.fromPlaced = true;
      m.fromRow = row;
    }
  } else if (kind == LEG_DIRECT_TO_IN_PLAN && !m.inPlanPlaced &&
             SameWaypoint(record, leg.toLat, leg.toLon, leg.toIdent)) {
    m.marks[row] = '>';
    m.looks[row] = alert;
    m.inPlanPlaced = true;
  }
}

// Row 5 shows the plan's last slot: it takes '}' when the FROM waypoint is on
// row 4 just before it, '>' when it is the direct-to's waypoint not shown above.
void MarkLastRow(const View& view, int count, int kind, uint32_t alert, LegMarks& m) {
  const int last = count - 1;
  if (kind == LEG_PLAN && m.fromRow == 4 && !m.headerShown && last == RowFourSlot(view) + 1) {
    m.marks[FPL_LAST_ROW] = '}';
    m.looks[FPL_LAST_ROW] = alert;
  } else if (kind == LEG_DIRECT_TO_IN_PLAN && !m.inPlanPlaced && flightPlans.directToIndex == last &&
             last > RowFourSlot(view)) {
    m.marks[FPL_LAST_ROW] = '>';
    m.looks[FPL_LAST_ROW] = alert;
  }
}

void DrawActiveLegMarkers(const View& view) {
  const FlightPlan& plan = Fpl0();
  const int count = PlanSlotsInUse(plan);
  if (PlanRecordCount(plan) < 2) return;
  const ActiveLeg* leg = GetActiveLeg();
  const int kind = leg ? ActiveLegKind() : LEG_NONE;
  const uint32_t alert = WaypointAlertAttr();
  LegMarks m;
  for (int row = view.firstRow; row < FPL_LAST_ROW; ++row) {
    const int s = view.firstSlot + (row - view.firstRow);
    if (s < 0 || s >= count) continue;
    const PlanSlot& slot = plan.slots[s];
    if (IsHeaderSlot(slot)) MarkHeaderRow(plan, s, count, kind, leg, row, m);
    else if (slot.record && leg) MarkWaypointRow(*slot.record, kind, *leg, alert, row, m);
  }
  MarkLastRow(view, count, kind, alert, m);
  for (int row = view.firstRow; row <= FPL_LAST_ROW; ++row) {
    if (TextScreen::GetChar(row, 0) == 'D') continue;   // a delete question
    TextScreen::Print(row, 0, m.looks[row], "%c", m.marks[row]);
  }
}

// --- Views ---

View Fpl0View() {
  int first = 1, startRow = 1;
  FirstVisibleFplRow(&first, &startRow);
  return View{first - 1, startRow};
}

View CursorView() {
  const int top = page.cursorIndex - page.cursorRow;
  return top < 0 ? View{0, -top} : View{top, 0};
}

// The cursor's row kept where the plan's slots allow it.
void NormalizeCursor() {
  const int count = PlanSlotsInUse(Shown());
  if (page.cursorIndex > count - 1) page.cursorIndex = count - 1;
  if (page.cursorIndex < 0) page.cursorIndex = 0;
  if (count < SHORT_PLAN_SLOTS) {
    page.cursorRow = page.cursorIndex + 1;
  } else if (page.cursorIndex == count - 1) {
    page.cursorRow = FPL_LAST_ROW;
  } else {
    const int lowest = page.cursorIndex - (count - SHORT_PLAN_SLOTS);
    const int highest = page.cursorIndex + 1;
    if (page.cursorRow > 4) page.cursorRow = 4;
    if (page.cursorRow > highest) page.cursorRow = highest;
    if (page.cursorRow < lowest) page.cursorRow = lowest;
    if (page.cursorRow < 0) page.cursorRow = 0;
  }
}

void HighlightCursorField() {
  const FlightPlan& plan = Shown();
  if (page.cursorIndex < 0 || page.cursorIndex >= PlanSlotsInUse(plan)) return;
  if (IsHeaderSlot(plan.slots[page.cursorIndex]))
    TextScreen::SetAttr(page.cursorRow, HEADER_FIELD_FIRST, HEADER_FIELD_CELLS, CURSOR_LOOK);
  else
    TextScreen::SetAttr(page.cursorRow, FPL_FIELD_FIRST_COLUMN, FIELD_CELLS, CURSOR_LOOK);
}

void DrawSlotQuestion() {
  const PlanSlot& slot = Shown().slots[page.cursorIndex];
  if (IsHeaderSlot(slot)) {
    char name[PLAN_HEADER_BYTES + 1] = {};
    std::snprintf(name, sizeof name, "%s", slot.headerText);
    TextScreen::Print(page.cursorRow, 0, ASKING_LOOK, "DEL %-6.6s?", CutIdent(name));
  } else {
    TextScreen::Print(page.cursorRow, 0, ASKING_LOOK, "DEL %-5s?", slot.record ? slot.record->ident : "");
  }
}

void DrawCursorOffPage() {
  DrawRows(ShownNumber(), Fpl0Shown() ? Fpl0View() : View{0, 1});
  if (Fpl0Shown()) DrawActiveLegMarkers(Fpl0View());
  DrawName();
}

void DrawCursorPage() {
  if (page.deletePlanQuestion) {
    const View view = Fpl0Shown() ? Fpl0View() : View{0, 1};
    DrawRows(ShownNumber(), view);
    if (Fpl0Shown()) DrawActiveLegMarkers(view);
    DrawName();
    return;
  }
  DrawRows(ShownNumber(), CursorView());
  DrawName();
  if (OnPrompt()) return;
  if (page.deleteSlotQuestion) DrawSlotQuestion();
  else HighlightCursorField();
}

void Refresh() {
  if (!page.cursorOn) {
    DrawCursorOffPage();
  } else if (Fpl0Shown() && page.deletePlanQuestion) {
    DrawCursorPage();
  } else if (Fpl0Shown() && !page.typing) {
    DrawActiveLegMarkers(CursorView());
  }
  TextScreen::Present();
}

// --- Cursor mode ---

void EnterCursorMode() {
  FlightPlan& plan = Shown();
  if (plan.count < 1) EmptyPlan(plan);
  page.cursorOn = 1;
  page.cursorIndex = 0;
  page.cursorRow = 1;
  page.typingColumn = FPL_FIELD_FIRST_COLUMN;
  if (Fpl0Shown()) {
    const View view = Fpl0View();
    page.cursorIndex = view.firstSlot;
    page.cursorRow = view.firstRow;
    if (page.cursorIndex > 0 && IsHeaderSlot(plan.slots[page.cursorIndex])) --page.cursorIndex;
  } else if (PlanHasLeg(plan)) {
    page.usePrompt = 1;
    EntPrompt(true);
  }
  NormalizeCursor();
  page.keyMask = FPL_IDLE_MASK | FPL_CURSOR_KEYS;
  DrawCursorPage();
  TextScreen::Present();
}

void RestoreAfterConfirming() {
  if (!page.confirming) return;
  TextScreen::SaveOrRestore(SCREEN_RESTORE);
  PageManager::ReleaseExclusive();
  page.confirming = 0;
}

// The cursor's entry, prompt or question given up and cursor mode ended;
// nothing drawn.
void EndCursorMode() {
  FormHandOvers::Cancel(page.handOver);
  RestoreAfterConfirming();
  const int number = page.shownPlan;
  page.cursorOn = page.typing = page.confirming = page.entryInserted = 0;
  page.usePrompt = page.invertPrompt = page.loadFpl0Prompt = 0;
  page.deletePlanQuestion = page.deleteSlotQuestion = 0;
  if (number >= 0 && number < PLAN_COUNT) CompactPlan(flightPlans.plans[number]);
  page.keyMask = FPL_IDLE_MASK;
  if (page.shownPlan < 0) page.shownPlan = 0;
}

void LeaveCursorMode() {
  EndCursorMode();
  EntPrompt(false);
  DrawCursorOffPage();
  TextScreen::Present();
}

// FPL 0 replaced whole under the page (the simulator's plan taken in): a
// cursor on it ends, since its slot, entry or question was on the old plan,
// and the page, when shown, draws the new plan at once. The ENT prompt goes
// with the cursor unless another page than the message page holds the left
// side (the prompt is then that page's).
void Fpl0Replaced() {
  const int left = PageManager::LeftKind();
  if (page.cursorOn && Fpl0Shown()) {
    EndCursorMode();
    if (left == LEFT_FPL || (left == LEFT_MSG && pageManager.savedLeftKind == LEFT_FPL)) EntPrompt(false);
  }
  if (left != LEFT_FPL || page.cursorOn) return;
  DrawCursorOffPage();
  TextScreen::Present();
}

void SelectPlan(int step) { page.shownPlan = (ShownNumber() + step + PLAN_COUNT) % PLAN_COUNT; }

// Down one slot; past the last an empty entry slot is appended.
void MoveDown() {
  FlightPlan& plan = Shown();
  const int i = page.cursorIndex;
  if (i >= PLAN_MAX_SLOTS - 1 || i < 0 || i >= PlanSlotsInUse(plan)) return;
  if (!plan.slots[i].record && !IsHeaderSlot(plan.slots[i])) return;
  if (i == plan.count - 1 && !InsertPlanSlot(plan, nullptr, plan.count)) return;
  page.cursorIndex = i + 1;
  if (page.cursorRow < 4) ++page.cursorRow;
  else if (page.cursorIndex == plan.count - 1) page.cursorRow = FPL_LAST_ROW;
  else page.cursorRow = 4;
  NormalizeCursor();
  DrawCursorPage();
}

void OntoPrompt() {
  const FlightPlan& plan = Shown();
  if (PlanHasLeg(plan)) page.usePrompt = 1;
  else page.loadFpl0Prompt = 1;
  page.cursorIndex = 0;
  page.cursorRow = 1;
  EntPrompt(true);
  DrawCursorPage();
}

void MoveUp() {
  FlightPlan& plan = Shown();
  if (OnPrompt()) return;
  if (page.cursorIndex <= 0) {
    if (!Fpl0Shown()) OntoPrompt();
    return;
  }
  if (IsEmptyEntrySlot(plan, page.cursorIndex)) RemovePlanSlot(plan, page.cursorIndex);
  --page.cursorIndex;
  if (page.cursorRow > 0 && page.cursorRow < FPL_LAST_ROW) --page.cursorRow;
  else if (page.cursorRow == FPL_LAST_ROW) page.cursorRow = 4;
  NormalizeCursor();
  DrawCursorPage();
}

// From a prompt into the rows: the cursor on slot 0.
void IntoRows() {
  page.usePrompt = page.invertPrompt = page.loadFpl0Prompt = 0;
  page.cursorIndex = 0;
  page.cursorRow = PlanSlotsInUse(Shown()) >= SHORT_PLAN_SLOTS ? 0 : 1;
  EntPrompt(false);
  NormalizeCursor();
  DrawCursorPage();
}

void OuterKnob(int step) {
  if (page.deleteSlotQuestion || page.deletePlanQuestion || page.confirming) return;
  const IdentField field = {page.cursorRow, FPL_FIELD_FIRST_COLUMN, FPL_FIELD_LAST_COLUMN};
  if (page.typing) {
    page.typingColumn = MoveEntryColumn(field, page.typingColumn, step);
  } else if (step > 0) {
    if (page.usePrompt) {
      page.usePrompt = 0;
      page.invertPrompt = 1;
      DrawCursorPage();
    } else if (page.invertPrompt || page.loadFpl0Prompt) {
      IntoRows();
    } else {
      MoveDown();
    }
  } else {
    MoveUp();
  }
  TextScreen::Present();
}

// --- Identifier entry ---

// The entry's slot: an empty slot inserted before the cursor, or in a full
// plan the empty entry slot under the cursor itself. False when there is none.
bool OpenEntrySlot() {
  FlightPlan& plan = Shown();
  if (plan.count >= PLAN_MAX_SLOTS) {
    StatusLine::Command(STATUS_SHOW_TEXT, FULL_TEXT);
    if (!IsEmptyEntrySlot(plan, page.cursorIndex)) return false;
    page.entryInserted = 0;
  } else {
    if (!InsertPlanSlot(plan, nullptr, page.cursorIndex)) return false;
    page.entryInserted = 1;
    if (page.cursorRow == FPL_LAST_ROW) page.cursorRow = 4;
    NormalizeCursor();
    DrawCursorPage();
  }
  page.typingColumn = FPL_FIELD_FIRST_COLUMN;
  if (Fpl0Shown())
    for (int row = 0; row <= FPL_LAST_ROW; ++row)
      if (TextScreen::GetChar(row, 0) != 'D') TextScreen::Print(row, 0, ATTR_NONE, " ");
  return true;
}

void InnerKnobInCursorMode(bool next) {
  if (OnPrompt() || page.deleteSlotQuestion || page.deletePlanQuestion || page.confirming || page.cursorIndex < 0)
    return;
  const bool firstStep = !page.typing;
  if (firstStep && !OpenEntrySlot()) {
    TextScreen::Present();
    return;
  }
  const IdentField field = {page.cursorRow, FPL_FIELD_FIRST_COLUMN, FPL_FIELD_LAST_COLUMN};
  StepIdentChar(field, page.typingColumn, next, firstStep, &page.candidates);
  page.typing = 1;
  EntPrompt(true);
  TextScreen::Present();
}

// The entry given up: its inserted slot goes, the rows are as before it.
void CancelEntry() {
  FormHandOvers::Cancel(page.handOver);
  RestoreAfterConfirming();
  EntPrompt(false);
  page.typing = 0;
  FlightPlan& plan = Shown();
  if (page.entryInserted && IsEmptyEntrySlot(plan, page.cursorIndex)) RemovePlanSlot(plan, page.cursorIndex);
  page.entryInserted = 0;
  NormalizeCursor();
  DrawCursorPage();
  TextScreen::Present();
}

// The one candidate's page on the right, waiting for ENT.
void Confirm(DatabaseId id) {
  const WaypointRef* shown = ShowWaypointPageById(id);
  if (!shown || !shown->record) return;
  page.selected = *shown;
  TextScreen::SetAttr(page.cursorRow, FPL_FIELD_FIRST_COLUMN, FIELD_CELLS, ASKING_LOOK);
  EntPrompt(true);
  page.confirming = 1;
  TextScreen::Present();
  PageManager::TakeExclusive(LEFT_FPL);
}

int ResolveTyped() {
  const IdentField field = {page.cursorRow, FPL_FIELD_FIRST_COLUMN, FPL_FIELD_LAST_COLUMN};
  return FormHandOvers::ResolveTyped(page.handOver, page.candidates, field, page.typingColumn, LEFT_FPL, Confirm);
}

void EntryMade(const WaypointRef& ref) {
  FormHandOvers::Cancel(page.handOver);
  EntPrompt(false);
  page.typing = 0;
  page.confirming = 0;
  page.entryInserted = 0;
  SetPlanSlot(Shown(), ref, page.cursorIndex);
}

// --- ENT and CLR ---

void DeletePlan() {
  FlightPlan& plan = Shown();
  const int number = ShownNumber();
  if (number == 0 && ActiveLegKind() == LEG_DIRECT_TO_IN_PLAN) SetTargetInPlan(0);
  EmptyPlan(plan);
  if (number == 0) RestartSequencing();
  SaveFlightPlan(plan, number);
  page.deletePlanQuestion = 0;
  page.cursorOn = 0;
  EntPrompt(false);
}

void DeleteAsked() {
  FlightPlan& plan = Shown();
  page.deleteSlotQuestion = 0;
  const int type = page.cursorIndex >= 0 && page.cursorIndex < PlanSlotsInUse(plan)
                       ? plan.slots[page.cursorIndex].slotType : SLOT_NEW;
  if (type == SLOT_SID_HEADER || type == SLOT_STAR_HEADER) {
    if (type == SLOT_SID_HEADER) RemoveSidBlock();
    else RemoveStarBlock();
    FplRedrawAfterDeletion();
  } else {
    DeleteSlotAndRedraw(plan, page.cursorIndex);
  }
  EntPrompt(false);
  TextScreen::Present();
}

// ENT with the cursor on a row: the right page's waypoint is inserted before it.
void InsertRightPageWaypoint() {
  WaypointRef ref = {WPT_NDB, nullptr};
  if (!CurrentWaypointRef(&ref) || !ref.record) return;
  FlightPlan& plan = Shown();
  if (plan.count >= PLAN_MAX_SLOTS) {
    StatusLine::Command(STATUS_SHOW_TEXT, FULL_TEXT);
    return;
  }
  if (!InsertPlanSlot(plan, nullptr, page.cursorIndex)) return;
  SetPlanSlot(plan, ref, page.cursorIndex);
}

int Ent() {
  FlightPlan& plan = Shown();
  const int number = ShownNumber();
  if (page.deleteSlotQuestion) {
    DeleteAsked();
  } else if (page.deletePlanQuestion) {
    DeletePlan();
  } else if (page.typing && page.confirming) {
    TextScreen::SaveOrRestore(SCREEN_RESTORE);
    const WaypointRef selected = page.selected;
    EntryMade(selected);
    PageManager::ReleaseExclusive();
  } else if (page.typing) {
    return ResolveTyped();
  } else if (page.loadFpl0Prompt) {
    CopyPlan(plan, Fpl0());
    SaveFlightPlan(plan, number);
    EntPrompt(false);
    LeaveCursorMode();
  } else if (page.usePrompt || page.invertPrompt) {
    LoadPlanIntoFpl0(plan, page.invertPrompt != 0);
    FplReturnToFpl0();
  } else if (!page.cursorOn && number == 0) {
    navigatorRoutes.importSimPlan();
  } else if (page.cursorOn) {
    InsertRightPageWaypoint();
  }
  return 0;
}

void AskDeletePlan() {
  TextScreen::Print(0, 0, ASKING_LOOK, "%-*s", HALF_CELLS, "DELETE FPL?");
  page.deletePlanQuestion = 1;
  page.cursorOn = 1;
  DrawName();
  EntPrompt(true);
  TextScreen::Present();
}

void Clr() {
  if (!page.cursorOn) {
    AskDeletePlan();
  } else if (page.deletePlanQuestion) {
    page.deletePlanQuestion = 0;
    page.cursorOn = 0;
    EntPrompt(false);
  } else if (page.typing) {
    CancelEntry();
  } else if (OnPrompt() || IsEmptyEntrySlot(Shown(), page.cursorIndex)) {
    // nothing to delete
  } else if (page.deleteSlotQuestion) {
    page.deleteSlotQuestion = 0;
    DrawCursorPage();
    EntPrompt(false);
    TextScreen::Present();
  } else if (page.cursorIndex >= 0 && page.cursorIndex < PlanSlotsInUse(Shown())) {
    page.deleteSlotQuestion = 1;
    DrawSlotQuestion();
    EntPrompt(true);
    TextScreen::Present();
  }
}

void ChoiceMade() {
  DatabaseId id = 0;
  if (DupIdentChooser::ChosenId(&id)) {
    Confirm(id);
    return;
  }
  TextScreen::SaveOrRestore(SCREEN_RESTORE);
  if (page.typing) CancelEntry();
  PageManager::ReleaseExclusive();
}

// The SUP page's form made a user waypoint (or none: the entry is cancelled);
// only the one typed here becomes the entry.
void WaypointCreated() {
  if (!page.typing) return;
  const WaypointRecord* sup = FormHandOvers::CreatedFor(page.handOver, CancelEntry);
  if (!sup) return;
  RestoreAfterConfirming();
  EntryMade(WaypointRef{WPT_SUP, &sup->head});
  PageManager::ReleaseExclusive();
}

void Reset() {
  page = FplPageState{};
  ResetFlightPlans();
}

}  // namespace

int FplPageHandler(int event) {
  switch (event) {
    case PAGE_INIT: LoadFlightPlans(); break;
    case PAGE_RESET: Reset(); break;
    case PAGE_REFRESH: Refresh(); break;
    case KEY_LEFT_INNER_NEXT:
    case KEY_LEFT_INNER_PREV:
      if (page.cursorOn) InnerKnobInCursorMode(event == KEY_LEFT_INNER_NEXT);
      else SelectPlan(event == KEY_LEFT_INNER_NEXT ? 1 : -1);
      break;
    case KEY_LEFT_OUTER_NEXT:
    case KEY_LEFT_OUTER_PREV:
      if (page.cursorOn) OuterKnob(event == KEY_LEFT_OUTER_NEXT ? 1 : -1);
      break;
    case KEY_LEFT_CRSR:
      if (page.cursorOn) LeaveCursorMode();
      else EnterCursorMode();
      break;
    case KEY_ENT: return Ent();
    case KEY_CLR: Clr(); break;
    case PAGE_CHOICE_MADE: ChoiceMade(); break;
    case PAGE_WAYPOINT_CREATED: WaypointCreated(); break;
    case PAGE_FPL0_REPLACED: Fpl0Replaced(); break;
    default: break;
  }
  return 0;
}

int FplPageAccepts(int key) { return key & page.keyMask; }

FlightPlan& SelectedPlan(int* outNumber) {
  if (outNumber) *outNumber = ShownNumber();
  return Shown();
}

PlanSlot* FplCursorSlot() {
  if (!Fpl0Shown() || !page.cursorOn || page.typing || page.deletePlanQuestion) return nullptr;
  if (page.cursorIndex < 0 || page.cursorIndex >= PlanSlotsInUse(Fpl0())) return nullptr;
  return &Fpl0().slots[page.cursorIndex];
}


PlanSlot* FplSlotAtRow(int row, int* outKind) {
  FlightPlan& plan = Shown();
  const int count = PlanSlotsInUse(plan);
  const bool fpl0 = Fpl0Shown();
  int s = -1;
  if (row < 0 || row > FPL_LAST_ROW) return nullptr;
  if (page.cursorOn) {
    if (page.typing && row >= page.cursorRow) return nullptr;
    if (row == FPL_LAST_ROW && count > 4) {
      s = count - 1;
    } else {
      const char digit = TextScreen::GetChar(row, 2);
      const bool numbered = (digit >= '0' && digit <= '9') || TextScreen::GetChar(row, 0) == 'D';
      if (numbered) s = page.cursorIndex - page.cursorRow + row;
    }
  } else if (fpl0) {
    int first = 1, startRow = 1;
    FirstVisibleFplRow(&first, &startRow);
    if (row == FPL_LAST_ROW && count > 4) s = startRow == 0 && count < SHORT_PLAN_SLOTS ? -1 : count - 1;
    else if (row >= startRow && row < FPL_LAST_ROW) s = first - 1 + (row - startRow);
  } else {
    if (row == FPL_LAST_ROW && count > 4) s = count - 1;
    else if (row >= 1 && row < FPL_LAST_ROW) s = row - 1;
  }
  if (s < 0 || s >= count || !plan.slots[s].record) return nullptr;
  if (outKind) *outKind = fpl0 ? RowMarkerKind(s) : FPL_STORED_MARK_KIND;
  return &plan.slots[s];
}

void FirstVisibleFplRow(int* outFirst, int* outStartRow) {
  const FlightPlan& plan = Fpl0();
  const int count = PlanSlotsInUse(plan);
  const bool legOn = PlanLegActive();
  int startRow = legOn ? 0 : 1;
  if ((page.cursorOn && Fpl0Shown() && count < SHORT_PLAN_SLOTS) || page.deletePlanQuestion) startRow = 1;
  int first = 1;
  if (count > VIEW_ROWS_ABOVE_LAST && legOn) {
    const int t = ActiveToIndex();
    if (t > 0) first = t + 4 >= count ? count - VIEW_ROWS_ABOVE_LAST : t;
  }
  if (first > 1 && first - 1 < count && IsHeaderSlot(plan.slots[first - 1])) --first;
  if (outFirst) *outFirst = first;
  if (outStartRow) *outStartRow = startRow;
}

void SetPlanSlot(FlightPlan& plan, const WaypointRef& ref, int index) {
  if (!ref.record || index < 0 || index >= PlanSlotsInUse(plan)) return;
  plan.slots[index].slotType = ref.type;
  plan.slots[index].record = ref.record;
  page.cursorIndex = index;
  MoveDown();
  if (page.cursorIndex == index) DrawCursorPage();   // the last slot: the cursor stays on the entry
  TextScreen::Present();
  SaveFlightPlan(plan, NumberOf(plan));
}

void DeleteSlotAndRedraw(FlightPlan& plan, int index) {
  RemovePlanSlot(plan, index);
  CompactPlan(plan);
  FplRedrawAfterDeletion();
  SaveFlightPlan(plan, NumberOf(plan));
}

void FplRedrawAfterDeletion() {
  if (!page.cursorOn) return;
  NormalizeCursor();
  DrawCursorPage();
  TextScreen::Present();
}

void FplReturnToFpl0() {
  page.shownPlan = -1;
  if (page.cursorOn) LeaveCursorMode();
  page.shownPlan = 0;
}
