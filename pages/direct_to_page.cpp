// The direct-to page: the default target, identifier entry and the
// active-list scan, the candidate's page on the right, the direct-to leg
// from the present position, its cancel, and the end of an in-plan direct-to.
#include "pages/direct_to_page.h"

#include <cmath>
#include <cstdio>

#include "engine/active_leg.h"
#include "engine/active_waypoint_list.h"
#include "engine/direct_to_target.h"
#include "engine/great_circle.h"
#include "engine/navigation.h"
#include "engine/obs_leg.h"
#include "engine/obs_mode.h"
#include "engine/sim_vars.h"
#include "pages/dup_ident_chooser.h"
#include "pages/fpl_page.h"
#include "pages/nav_pages.h"
#include "pages/waypoint_show.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/status_line.h"

// Runs the left-side direct-to page from HandleEvent, with all of its state kept in directToPage.
// PAGE_INIT picks a default candidate and saves the screen. The inner knob then either scans the
// active waypoint list (right knob pulled) or types an identifier. ENT works in two stages: the
// first takes the candidate (showing its waypoint page, or resolving typed text through the
// chooser or the SUP page's form) and sets readyToExecute. The next ENT calls Execute, which flies
// direct to the candidate or, after CLR, cancels, then restores the saved screen and returns to
// the opening page. The chooser and the SUP page reach back here through PAGE_CHOICE_MADE and
// PAGE_WAYPOINT_CREATED.
DirectToState directToPage;

namespace {

constexpr IdentField FIELD = {DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, DIRECT_TO_LAST_COLUMN};
// 6 - 2 + 1 = 5 cells, the width inverted and flashed once a candidate is taken.
constexpr int FIELD_CELLS = DIRECT_TO_LAST_COLUMN - DIRECT_TO_FIRST_COLUMN + 1;
// Width of the left half; Render pads each of its rows to it.
constexpr int HALF_CELLS = 11;
// NAV page numbers used by ShowNavOnTheRight: 5 is kept only when both sides show it, otherwise
// page 1.
constexpr int NAV_MAP_PAGE = 5;
constexpr int NAV_FIRST_PAGE = 1;
// The OBS course text "%c> CRS %03d " takes 11 characters plus the terminator, so 16 bytes leave
// room.
constexpr size_t COURSE_TEXT_BYTES = 16;

DirectToState& page = directToPage;

// The other PlanSlot fields stay zeroed; only the type and record are carried.
PlanSlot SlotOf(int type, const PointRecord* record) {
  PlanSlot slot = {};
  slot.slotType = type;
  slot.record = record;
  return slot;
}

// Any angle into 0..360.
double Fold360(double deg) {
  // fmod keeps the sign, so -10 gives -10 and becomes 350; 370 gives 10.
  double folded = std::fmod(deg, 360.0);
  if (folded < 0.0) folded += 360.0;
  return folded;
}

void EntPrompt(bool on) { StatusLine::Command(on ? STATUS_ENT_ON : STATUS_ENT_OFF, nullptr); }

void RestoreSavedScreen() { TextScreen::SaveOrRestoreTo(SCREEN_RESTORE, &page.saved); }

void BackToReturnPage(int kind) { PageManager::SetLeftPage(kind, 0); }

// The active leg's TO waypoint as a candidate: its slot's type with its record.
PlanSlot ActiveToCandidate() {
  // Only accepted when the TO slot's record is the leg's toIdent; otherwise an empty candidate (no
  // record) is returned.
  const ActiveLeg* leg = GetActiveLeg();
  if (leg && leg->toSlot && leg->toSlot->record && leg->toSlot->record == leg->toIdent)
    return SlotOf(leg->toSlot->slotType, leg->toSlot->record);
  return PlanSlot{};
}

bool ActiveListEntry(PlanSlot* out) {
  WaypointRef ref = {WPT_NDB, nullptr};
  // False when there is no entry at the list position or it has no record, leaving out untouched.
  if (!ActiveWaypointList::EntryAtPosition(&ref) || !ref.record) return false;
  *out = SlotOf(ref.type, ref.record);
  return true;
}

void Open(int returnKind) {
  page.candidate = directTo.target;
  page.returnKind = returnKind;
  DirectToPage::ChooseDefaultTarget(returnKind);
  // Saved after the default is chosen; Clear and Execute restore exactly this screen.
  TextScreen::SaveOrRestoreTo(SCREEN_SAVE, &page.saved);
  page.targetCleared = 0;
  page.activateMode = 0;
  page.typing = 0;
  page.candidates.ids.clear();
  // With no candidate the first ENT executes at once; targetCleared is 0, so Execute only restores
  // the screen and returns without cancelling anything.
  page.readyToExecute = page.candidate.record ? 0 : 1;
}

void ScanActiveList(bool next) {
  if (ActiveWaypointList::CountWithPosition() <= 0) return;
  // The first turn after typing only leaves typing and keeps the current list entry; later turns
  // step the list by one.
  if (page.typing) page.typing = 0;
  else ActiveWaypointList::Step(next ? 1 : -1);
  PlanSlot entry = {};
  if (ActiveListEntry(&entry)) page.candidate = entry;
  // A scanned entry still needs an ENT to be taken before one executes.
  page.readyToExecute = 0;
}

void TypeIdent(bool next) {
  if (!page.typing) {
    // The first turn starts typing at the field's first column and drops any readiness.
    page.typing = 1;
    page.typingColumn = DIRECT_TO_FIRST_COLUMN;
    page.readyToExecute = 0;
  }
  StepIdentChar(FIELD, page.typingColumn, next, false, &page.candidates);
  EntPrompt(true);
  TextScreen::Present();
}

void InnerKnob(bool next) {
  // After a typed match has been taken, the knobs are frozen until ENT or CLR.
  if (page.typing && page.readyToExecute) return;
  if (PageManager::IsRightKnobPulled()) ScanActiveList(next);
  else TypeIdent(next);
}

void OuterKnob(int step) {
  // The cursor only moves while typing and before a match is taken.
  if (!page.typing || page.readyToExecute) return;
  page.typingColumn = MoveEntryColumn(FIELD, page.typingColumn, step);
  TextScreen::Present();
}

void Clear() {
  FormHandOvers::Cancel(page.handOver);
  PageManager::ReleaseExclusive();
  // First CLR with a candidate empties it and arms a cancel: the next ENT runs Execute with
  // targetCleared set. A CLR with no candidate leaves the page instead.
  if (page.candidate.record) {
    page.candidate = PlanSlot{};
    page.targetCleared = 1;
    page.readyToExecute = 1;
    page.typing = 0;
    return;
  }
  RestoreSavedScreen();
  BackToReturnPage(page.returnKind);
  EntPrompt(false);
}

// ENT on a typed identifier: one match is shown, several go to the chooser,
// none to the SUP page's create form.
int Resolve() {
  return FormHandOvers::ResolveTyped(page.handOver, page.candidates, FIELD, page.typingColumn, LEFT_DIRECT_TO,
                                     [](DatabaseId id) { DirectToPage::TakeCandidate(nullptr, id); });
}

int Ent() {
  if (page.readyToExecute) {
    PageManager::ReleaseExclusive();
    DirectToPage::Execute(page.returnKind);
    return 0;
  }
  if (page.typing) return Resolve();
  // A default or scanned candidate: its page is shown and the next ENT executes.
  const WaypointRef ref = {page.candidate.slotType, page.candidate.record};
  DirectToPage::TakeCandidate(&ref, 0);
  return 0;
}

void ChoiceMade() {
  DatabaseId id = 0;
  // A CLR in the chooser, or an index outside its list, acts as CLR here.
  if (DupIdentChooser::ChosenId(&id)) DirectToPage::TakeCandidate(nullptr, id);
  else Clear();
}

// The waypoint the SUP page's form made is flown to at once; none cancels as CLR.
void WaypointCreated() {
  if (!page.typing) return;
  const WaypointRecord* sup = FormHandOvers::CreatedFor(page.handOver, Clear);
  if (!sup) return;
  // The created waypoint is executed straight away, without a second ENT.
  page.candidate = SlotOf(WPT_SUP, &sup->head);
  PageManager::ReleaseExclusive();
  DirectToPage::Execute(page.returnKind);
}

void Reset() {
  ResetDirectToTarget();
  page.candidate = PlanSlot{};
  page.targetCleared = 0;
  page.typing = 0;
  page.readyToExecute = 0;
  page.candidates.ids.clear();
}

// In OBS mode the course of the new leg, magnetic, or the one selected.
void SetObsCourseOfLeg() {
  const ActiveLeg* leg = GetActiveLeg();
  if (!leg || !IsObsMode()) return;
  if (page.activateMode) {
    SetObsCourse(ObsCourse());
    return;
  }
  // An unusable true course leaves the OBS course as it was; otherwise, for example, 5 true with a
  // variation of 10 folds to 355 magnetic.
  if (!std::isfinite(leg->legCourseTrue) || leg->legCourseTrue == NO_VALUE) return;
  const double courseDeg = Fold360(leg->legCourseTrue - SimMagVar());
  SetObsCourse(courseDeg);
  char text[COURSE_TEXT_BYTES];
  snprintf(text, sizeof text, "%c> CRS %03d ", static_cast<char>(GLYPH_DBAR), RoundBearing(courseDeg));
  StatusLine::Command(STATUS_SHOW_TEXT, text);
}

void ShowNavOnTheRight(int returnKind) {
  // The map stays on the right only when returning to NAV with both sides already on the map page.
  const bool mapOnBoth = returnKind == LEFT_NAV && PageManager::RightKind() == RIGHT_NAV &&
                         NavPages::PageOfSide(SIDE_LEFT) == NAV_MAP_PAGE &&
                         NavPages::PageOfSide(SIDE_RIGHT) == NAV_MAP_PAGE;
  PageManager::SetRightPage(RIGHT_NAV, mapOnBoth ? NAV_MAP_PAGE : NAV_FIRST_PAGE);
}

}  // namespace

namespace DirectToPage {

int HandleEvent(int event, int returnKind) {
  // returnKind is read only by PAGE_INIT; only ENT can return a non-zero value.
  switch (event) {
    case PAGE_INIT: Open(returnKind); break;
    case PAGE_REFRESH:
      Render();
      TextScreen::Present();
      break;
    case KEY_DIRECT_TO:
      // 1 - x toggles between 0 and 1; outside OBS mode the key does nothing here.
      if (IsObsMode()) page.activateMode = 1 - page.activateMode;
      break;
    case KEY_LEFT_INNER_NEXT: InnerKnob(true); break;
    case KEY_LEFT_INNER_PREV: InnerKnob(false); break;
    case KEY_LEFT_OUTER_NEXT: OuterKnob(1); break;
    case KEY_LEFT_OUTER_PREV: OuterKnob(-1); break;
    case KEY_ENT: return Ent();
    case KEY_CLR: Clear(); break;
    case PAGE_CHOICE_MADE: ChoiceMade(); break;
    case PAGE_WAYPOINT_CREATED: WaypointCreated(); break;
    case PAGE_LEG_PASSED: EndInPlanDirectTo(); break;
    case PAGE_RESET: Reset(); break;
    default: break;
  }
  return 0;
}

int Accepts(int key) { return key & DIRECT_TO_KEY_MASK; }

void ChooseDefaultTarget(int returnKind) {
  // Cleared first; only the FPL cursor branch or an active in-plan direct-to leg sets it again.
  directTo.targetInPlan = 0;
  WaypointRef ref = {WPT_NDB, nullptr};
  PlanSlot entry = {};
  const PlanSlot* cursorSlot = nullptr;
  // Checked in this order, and each branch assigns the candidate; the last one can leave it
  // without a record.
  if (CurrentWaypointRef(&ref)) {
    page.candidate = SlotOf(ref.type, ref.record);
  } else if (PageManager::IsRightKnobPulled() && ActiveWaypointList::CountWithPosition() > 0 && ActiveListEntry(&entry)) {
    page.candidate = entry;
  } else if (returnKind == LEFT_FPL && (cursorSlot = FplCursorSlot()) != nullptr) {
    page.candidate = SlotOf(cursorSlot->slotType, cursorSlot->record);
    directTo.targetInPlan = 1;
  } else {
    directTo.targetInPlan = ActiveLegKind() == LEG_DIRECT_TO_IN_PLAN ? 1 : 0;
    page.candidate = ActiveToCandidate();
  }
}

void TakeCandidate(const WaypointRef* ref, DatabaseId id) {
  if (ref) {
    page.candidate = SlotOf(ref->type, ref->record);
    ShowWaypointPage(ref, 1);
  } else {
    const WaypointRef* shown = ShowWaypointPageById(id);
    // An id that gives no waypoint page leaves the candidate and readiness unchanged.
    if (!shown) return;
    page.candidate = SlotOf(shown->type, shown->record);
  }
  TextScreen::SetAttr(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, FIELD_CELLS, ATTR_INVERSE | ATTR_FLASH);
  EntPrompt(true);
  TextScreen::Present();
  page.readyToExecute = 1;
  // Taken last, after the field, prompt and readiness are set.
  PageManager::TakeExclusive(LEFT_DIRECT_TO);
}

void Execute(int returnKind) {
  EntPrompt(false);
  if (page.candidate.record) {
    const PlanSlot chosen = SlotOf(page.candidate.slotType, page.candidate.record);
    ActivateDirectTo(&chosen);
    // Runs after ActivateDirectTo so GetActiveLeg gives the new leg's course.
    SetObsCourseOfLeg();
    RestoreSavedScreen();
    BackToReturnPage(returnKind);
    ShowNavOnTheRight(returnKind);
    return;
  }
  RestoreSavedScreen();
  BackToReturnPage(returnKind);
  // Inside OBS mode a cleared target only returns to the page; the flag is reset in both cases.
  if (page.targetCleared && !IsObsMode()) {
    CancelDirectTo();
  }
  page.targetCleared = 0;
}

void Render() {
  TextScreen::Print(0, 0, ATTR_NONE, "%-*s", HALF_CELLS, page.activateMode ? "ACTIVATE:" : "DIRECT TO:");
  TextScreen::Print(1, 0, ATTR_NONE, "%-*s", HALF_CELLS, "");
  if (!page.typing) {
    // 2 + 5 + 4 = 11 cells, so the ident or five dashes starts at DIRECT_TO_FIRST_COLUMN. While
    // typing, row 2 is left to StepIdentChar.
    TextScreen::Print(DIRECT_TO_FIELD_ROW, 0, ATTR_NONE, "  %-5s    ",
                      page.candidate.record ? page.candidate.record->ident : "-----");
    TextScreen::SetAttr(DIRECT_TO_FIELD_ROW, DIRECT_TO_FIRST_COLUMN, FIELD_CELLS, ATTR_INVERSE | ATTR_FLASH);
  }
  for (int row = 3; row < STATUS_ROW; ++row) TextScreen::Print(row, 0, ATTR_NONE, "%-*s", HALF_CELLS, "");
  TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, " ");
  TextScreen::Print(STATUS_ROW, 1, ATTR_INVERSE, "CRSR");
  // ENT is lit when an ENT would do something: take, execute or cancel.
  EntPrompt(page.candidate.record != nullptr || page.targetCleared || page.typing);
}

void ForgetCandidate(const PointRecord* record) {
  // A null record, or one the candidate does not hold, changes nothing.
  if (record && page.candidate.record == record) page.candidate = PlanSlot{};
}

}  // namespace DirectToPage
