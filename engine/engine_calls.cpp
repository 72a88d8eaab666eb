// The defaults of the engine's calls outside itself.
#include "engine/engine_calls.h"

#include "engine/active_leg.h"
#include "engine/flight_plans.h"

namespace {

constexpr double DEFAULT_CDI_SCALE_NM = 5.0;

void Dropped(const char*) {}
void Nothing() {}
int Zero() { return 0; }
double FullScale() { return DEFAULT_CDI_SCALE_NM; }
int SameDirectToIndex() { return flightPlans.directToIndex; }
const PointRecord* NoTarget() { return nullptr; }
void SwitchKindOnly(int flag) {
  if (flag == 0 || flag == 1) SwitchDirectToKind(flag ? LEG_DIRECT_TO_IN_PLAN : LEG_DIRECT_TO);
}

}  // namespace

constexpr EngineCalls DEFAULT_ENGINE_CALLS = {
    Dropped,            // pushMessage
    Nothing,            // statusEntOff
    Zero,               // obsOutSetting
    Zero,               // isObsMode
    Zero,               // obsCourse
    FullScale,          // cdiScaleNm
    SameDirectToIndex,  // fplCursorSlot
    Nothing,            // fplReturnToFpl0
    Nothing,            // fplRedraw
    NoTarget,           // directToTarget
    SwitchKindOnly,     // setTargetInPlan
    Nothing,            // directToLegPassed
};

EngineCalls engineCalls = DEFAULT_ENGINE_CALLS;
