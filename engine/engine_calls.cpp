// The engine's calls outside itself, each with its default when not wired.
#include "engine/engine_calls.h"

#include "engine/active_leg.h"

EngineCalls engineCalls;

namespace {
constexpr double DEFAULT_CDI_SCALE_NM = 5.0;
}

void EnginePushMessage(const char* text) {
  if (engineCalls.pushMessage) engineCalls.pushMessage(text);
}

void EngineStatusEntOff() {
  if (engineCalls.statusEntOff) engineCalls.statusEntOff();
}

int EngineObsOut() { return engineCalls.obsOutSetting ? engineCalls.obsOutSetting() : 0; }

int EngineIsObsMode() { return engineCalls.isObsMode ? engineCalls.isObsMode() : 0; }

int EngineObsCourse() { return engineCalls.obsCourse ? engineCalls.obsCourse() : 0; }

double EngineCdiScaleNm() {
  return engineCalls.cdiScaleNm ? engineCalls.cdiScaleNm() : DEFAULT_CDI_SCALE_NM;
}

const PointRecord* EngineDirectToTarget() {
  return engineCalls.directToTarget ? engineCalls.directToTarget() : nullptr;
}

void EngineSetTargetInPlan(int flag) {
  if (engineCalls.setTargetInPlan) {
    engineCalls.setTargetInPlan(flag);
  } else if (flag == 0 || flag == 1) {
    SwitchDirectToKind(flag ? LEG_DIRECT_TO_IN_PLAN : LEG_DIRECT_TO);
  }
}

void EngineDirectToLegPassed() {
  if (engineCalls.directToLegPassed) engineCalls.directToLegPassed();
}
