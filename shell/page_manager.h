// The page dispatcher: the position of each side in its ring, exclusive
// routing, the chooser's hold on input and the right knob's pulled state.
#pragma once

#include <atomic>

#include "shell/page_kinds.h"

constexpr int START_LEFT_POSITION = 2;   // LEFT_NAV
constexpr int START_RIGHT_POSITION = 2;  // RIGHT_NAV

// Written on the navigator thread; the single ints the drawing reads are atomic.
struct PageManagerState {
  std::atomic<int> leftPosition{START_LEFT_POSITION};    // index into LEFT_PAGE_ORDER
  std::atomic<int> rightPosition{START_RIGHT_POSITION};  // index into RIGHT_PAGE_ORDER
  std::atomic<int> exclusive{0};                         // one left page takes every event
  int exclusiveKind = LEFT_NAV;                          // that page's LeftPageKind
  int chooserOpen = 0;                                   // the duplicate-ident chooser takes every event
  int chooserRequester = LEFT_NAV;                       // kind that opened the chooser
  int savedLeftKind = LEFT_NAV;                          // left kind before the message page opened
  std::atomic<int> rightKnobPulled{0};                   // survives power cycles and operation starts
  int nearestAirportRequest = 0;                         // set here, read and cleared by the APT page
};
extern PageManagerState pageManager;  // the module's one dispatcher

// Navigator thread, unless said otherwise.
namespace PageManager {
// The operating state's entry for every key, PAGE_REFRESH and, at the start of
// operation, PAGE_INIT (left NAV, right APT, the start screen). The chooser,
// then an exclusive page, take every event while they hold input; left keys go
// to the left page when its Accepts takes them, else to the left outer ring,
// and ENT and CLR go on to the right side unless the FPL or direct-to page
// answered -1. KEY_RIGHT_PULL reaches the NDB, VOR, APT, SUP and INT pages in
// that order whichever is shown. PAGE_REFRESH refreshes the pages, then
// applies a pending import of the simulator's plan, which the FPL page is told
// of (PAGE_FPL0_REPLACED).
void Dispatch(int event);
// The kind shown on each side; any thread. A position outside the ring
// answers the NAV kind.
int LeftKind();   // a LeftPageKind
int RightKind();  // a RightPageKind
int LeftIsNotMessage();  // 1 unless the message page is open on the left; any thread
// Shows a kind of the side's ring (a kind of no ring is ignored). navPage: the
// NAV page number for a NAV kind, 0 keeps the side's page. SetRightPage first
// sends PAGE_LEAVE to a waypoint page (NDB, VOR, APT, INT, SUP) being replaced.
// Both end with the NAV pages' layout update.
void SetLeftPage(int kind, int navPage);   // a LeftPageKind
void SetRightPage(int kind, int navPage);  // a RightPageKind
// One outer-knob step: the left ring's six places (leaving MOD switches its
// ENT prompt off, arriving at OTH sends it PAGE_ENTER), the right ring's eight
// (arriving at ACT or a waypoint page sends it PAGE_ENTER). Other keys only
// update the layout.
void CycleLeftGroup(int key);   // KEY_LEFT_OUTER_NEXT or KEY_LEFT_OUTER_PREV
void CycleRightGroup(int key);  // KEY_RIGHT_OUTER_NEXT or KEY_RIGHT_OUTER_PREV
// Exclusive routing: one left page (FPL, SET, OTH or direct-to) takes every
// event, PAGE_REFRESH included, until it releases it or PAGE_INIT clears it.
void TakeExclusive(int kind);       // LEFT_FPL, LEFT_SET, LEFT_OTH or LEFT_DIRECT_TO
void ReleaseExclusive();            // routing goes back to the sides
int IsExclusive();                  // 1 while a page holds it; any thread
void DispatchExclusive(int event);  // the event to the holder; another kind takes none
// Closes the message page and shows the kind that was on the left before.
void RestoreLeftPage(int savedKind);
// The right knob's pulled state: the pages' scan and nearest-list mode.
int IsRightKnobPulled();
// The chooser's owner opens it here, naming the kind that asked; until the
// chooser answers 1 it takes every event.
void OpenChooser(int requesterKind);
}  // namespace PageManager
