// What the engine calls outside itself: the message queue and status line,
// settings, and the pages that own OBS mode, the FPL cursor and the
// direct-to target. Set once by the module's wiring; a null entry takes the
// default written beside it, so the engine runs (and is tested) alone.
#pragma once

#include "database/nav_records.h"

struct EngineCalls {
  void (*pushMessage)(const char* text) = nullptr;   // MessageQueue::Push; null: dropped
  void (*statusEntOff)() = nullptr;                  // StatusLine STATUS_ENT_OFF; null: nothing
  int (*obsOutSetting)() = nullptr;                  // the OBSOUT setting; null: 0
  int (*isObsMode)() = nullptr;                      // IsObsMode; null: leg mode (0)
  int (*obsCourse)() = nullptr;                      // ObsCourse, whole degrees; null: 0
  double (*cdiScaleNm)() = nullptr;                  // CdiScaleNm; null: 5.0
  int (*fplCursorSlot)() = nullptr;                  // FPL 0 slot under the FPL page cursor; null: unchanged
  void (*fplReturnToFpl0)() = nullptr;               // FPL page shows FPL 0 again, cursor off; null: nothing
  void (*fplRedraw)() = nullptr;                     // FPL page redraw after a deletion; null: nothing
  // The direct-to target's record (DirectToPage::Target); null: no target.
  const PointRecord* (*directToTarget)() = nullptr;
  // DirectToPage::SetTargetInPlan; null: only the leg kind is switched.
  void (*setTargetInPlan)(int flag) = nullptr;
  // DirectToPage::HandleEvent(PAGE_LEG_PASSED); null: nothing.
  void (*directToLegPassed)() = nullptr;
};
extern EngineCalls engineCalls;

// The engine's own use of the entries, each with its default.
void EnginePushMessage(const char* text);
void EngineStatusEntOff();
int EngineObsOut();
int EngineIsObsMode();
int EngineObsCourse();
double EngineCdiScaleNm();
const PointRecord* EngineDirectToTarget();
void EngineSetTargetInPlan(int flag);
void EngineDirectToLegPassed();
