// What the engine calls outside itself: the message queue and status line,
// a setting, and the pages that own OBS mode, the FPL cursor and the
// direct-to target. Every entry has a harmless default here, so the engine
// makes plain calls and runs (and is tested) alone; the module's wiring
// puts the real entry points in.
#pragma once

#include "database/nav_records.h"

struct EngineCalls {
  void (*pushMessage)(const char* text);    // MessageQueue::Push; default: dropped
  void (*statusEntOff)();                   // StatusLine STATUS_ENT_OFF; default: nothing
  int (*obsOutSetting)();                   // the OBSOUT setting; default 0
  int (*isObsMode)();                       // IsObsMode; default 0: leg mode
  int (*obsCourse)();                       // ObsCourse, whole degrees; default 0
  double (*cdiScaleNm)();                   // CdiScaleNm; default 5.0
  int (*fplCursorSlot)();                   // FPL 0 slot under the FPL page cursor; default: DirectToIndex as it is
  void (*fplReturnToFpl0)();                // FPL page shows FPL 0 again, cursor off; default: nothing
  void (*fplRedraw)();                      // FPL page redraw after a deletion; default: nothing
  const PointRecord* (*directToTarget)();   // DirectToPage::Target's record; default: none (null)
  void (*setTargetInPlan)(int flag);        // DirectToPage::SetTargetInPlan; default: the leg kind switched
  void (*directToLegPassed)();              // DirectToPage::HandleEvent(PAGE_LEG_PASSED); default: nothing
};
extern EngineCalls engineCalls;
extern const EngineCalls DEFAULT_ENGINE_CALLS;
