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
extern PageManagerState pageManager;

namespace PageManager {
void Dispatch(int event);
int LeftKind();
int RightKind();
int LeftIsNotMessage();
void SetLeftPage(int kind, int navPage);
void SetRightPage(int kind, int navPage);
void CycleLeftGroup(int key);
void CycleRightGroup(int key);
void TakeExclusive(int kind);
void ReleaseExclusive();
int IsExclusive();
void DispatchExclusive(int event);
void RestoreLeftPage(int savedKind);
int IsRightKnobPulled();
// The chooser's owner opens it here, naming the kind that asked.
void OpenChooser(int requesterKind);
}  // namespace PageManager
