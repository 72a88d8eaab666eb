// The simulator's token variables through the panel services, their plain
// readings, and the published panel variables: one row each, copied from the
// steering outputs at every update service.
#include "shell/sim_variables.h"

#include <initializer_list>

#include "shell/panel_services.h"
#include "shell/whole_units.h"

SimVarTable simVarTable = {};
SteeringOutputs steeringOutputs = {};
PublishedOutputs publishedOutputs = {};

namespace {

// A published variable: its panel name (null: kept for the heading-bug key
// event, not registered), its panel type, and its storage with the steering
// output copied into it, a double or a flag by the type.
struct PublishedVariable {
  const char* name;
  int32_t panelType;                        // PANEL_VAR_DOUBLE or PANEL_VAR_FLAG32
  double* value;                            // PANEL_VAR_DOUBLE: storage
  const std::atomic<double>* source;        //   and its steering output
  int32_t* flag;                            // PANEL_VAR_FLAG32: storage
  const std::atomic<int32_t>* flagSource;   //   and its steering output
};

constexpr PublishedVariable PublishedDouble(const char* name, double* value, const std::atomic<double>* source) {
  return PublishedVariable{name, PANEL_VAR_DOUBLE, value, source, nullptr, nullptr};
}

constexpr PublishedVariable PublishedFlag(const char* name, int32_t* flag, const std::atomic<int32_t>* source) {
  return PublishedVariable{name, PANEL_VAR_FLAG32, nullptr, nullptr, flag, source};
}

// Registered in this order; a new published variable is a row here, its
// storage and its steering output.
constexpr PublishedVariable PUBLISHED_VARIABLES[] = {
    PublishedDouble("GPS_N1_LBU", &publishedOutputs.gpsN1Lbu, &steeringOutputs.crossTrackM),
    PublishedDouble("GPS_N1_LBU_DIF", &publishedOutputs.gpsN1LbuDif, &steeringOutputs.crossTrackRateKt),
    PublishedFlag("GPS_N1_GOT", &publishedOutputs.gpsN1Got, &steeringOutputs.legValid),
    PublishedDouble("GPS_N1_PU_DELTA", &publishedOutputs.gpsN1PuDelta, &steeringOutputs.trackAngleErrorDeg),
    PublishedDouble(nullptr, &publishedOutputs.headingBugDeg, &steeringOutputs.apHeadingDeg),
};

bool IsFlag(const PublishedVariable& variable) { return variable.panelType == PANEL_VAR_FLAG32; }

// Flags and clock entries: the value truncated, NaN and overflow kept inside int.
int TruncatedInt(double value) {
  if (!(value > -2147483648.0 && value < 2147483648.0)) return 0;
  return static_cast<int>(value);
}

void RefreshTokens() {
  const PanelServiceTable* services = PanelServices();
  if (!services || !services->lookup_var) return;
  for (int i = 0; i < SIMVAR_COUNT; ++i) {
    services->lookup_var(&simVarTable.records[i]);
    simVarTable.values[i].store(simVarTable.records[i].value, std::memory_order_relaxed);
  }
}

// The flags first, with acquire order: the values after them are at least as
// new as the steering they were stored after.
void PublishSteering() {
  for (const PublishedVariable& variable : PUBLISHED_VARIABLES)
    if (IsFlag(variable)) *variable.flag = variable.flagSource->load(std::memory_order_acquire);
  for (const PublishedVariable& variable : PUBLISHED_VARIABLES)
    if (!IsFlag(variable)) *variable.value = variable.source->load(std::memory_order_relaxed);
}

void* StorageOf(const PublishedVariable& variable) {
  return IsFlag(variable) ? static_cast<void*>(variable.flag) : static_cast<void*>(variable.value);
}

}  // namespace

void InitSimVars() {
  for (int i = 0; i < SIMVAR_COUNT; ++i) {
    SimVarRecord& record = simVarTable.records[i];
    record = SimVarRecord{};
    record.token = SIMVAR_TOKENS[i];
  }
  const PanelServiceTable* services = PanelServices();
  if (!services || !services->initialize_var) return;
  for (int i = 0; i < SIMVAR_COUNT; ++i) services->initialize_var(&simVarTable.records[i]);
}

void ReadSimVarsAndPublish() {
  RefreshTokens();
  PublishSteering();
}

void RegisterPublishedVariables() {
  const PanelServiceTable* services = PanelServices();
  if (!services || !services->register_var_by_name) return;
  for (const PublishedVariable& variable : PUBLISHED_VARIABLES)
    if (variable.name) services->register_var_by_name(StorageOf(variable), variable.panelType, variable.name);
}

void UnregisterPublishedVariables() {
  const PanelServiceTable* services = PanelServices();
  if (!services || !services->unregister_var_by_name) return;
  for (bool flags : {true, false})
    for (const PublishedVariable& variable : PUBLISHED_VARIABLES)
      if (variable.name && IsFlag(variable) == flags) services->unregister_var_by_name(variable.name);
}

double SimVarValue(SimVarIndex index) {
  if (index < 0 || index >= SIMVAR_COUNT) return 0.0;
  return simVarTable.values[index].load(std::memory_order_relaxed);
}

double SimAltitudeMeters() { return SimVarValue(SIMVAR_ALTITUDE_M); }
double SimAltitudeFeet() { return SimVarValue(SIMVAR_ALTITUDE_FT); }
double SimKohlsmanInHg() { return SimVarValue(SIMVAR_KOHLSMAN_INHG); }
int SimOnGround() { return TruncatedInt(SimVarValue(SIMVAR_ON_GROUND)); }
int SimApFlag848() { return TruncatedInt(SimVarValue(SIMVAR_AP_848)); }
int SimApFlag106() { return TruncatedInt(SimVarValue(SIMVAR_AP_106)); }
int SimApFlag103() { return TruncatedInt(SimVarValue(SIMVAR_AP_103)); }

int HeadingBugWholeDeg() { return RoundBearing(publishedOutputs.headingBugDeg); }
