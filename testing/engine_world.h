// The engine's test world: a small database with its indexes, fpls.dat in
// memory, the aircraft held at a position with a ground speed and track, the
// queued messages, and every engine state put back between tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "database/mag_var.h"
#include "database/spatial_index.h"
#include "testing/small_database.h"
#include "engine/active_leg.h"
#include "engine/direct_to_target.h"
#include "engine/flight_plans.h"
#include "engine/leg_sequencing.h"
#include "engine/navigation.h"
#include "engine/obs_mode.h"
#include "engine/plan_file.h"
#include "engine/sim_vars.h"
#include "shell/device.h"
#include "shell/device_state.h"
#include "shell/message_queue.h"
#include "testing/steering_outputs.h"

// fpls.dat as sections of keys; each writeEntries call is one whole save.
struct MemoryPlanFile {
  std::map<int, std::map<std::string, std::string>> sections;
  int saves = 0;                 // writeEntries calls
  int reads = 0;                 // readValue calls
  bool failWrites = false;
};
inline MemoryPlanFile memoryPlanFile;

// The message queue's texts in the order they were queued.
inline std::vector<std::string> QueuedMessages() {
  return std::vector<std::string>(messageQueue.texts.rbegin(), messageQueue.texts.rend());
}

inline bool ReadMemoryPlan(int plan, const char* key, char* out, size_t bytes) {
  ++memoryPlanFile.reads;
  auto section = memoryPlanFile.sections.find(plan);
  if (section == memoryPlanFile.sections.end()) return false;
  auto value = section->second.find(key);
  if (value == section->second.end() || value->second == PLAN_ABSENT_VALUE) return false;
  CopyText(out, bytes, value->second.c_str());
  return true;
}

inline bool WriteMemoryPlan(int plan, const PlanFileEntry* entries, int count) {
  if (memoryPlanFile.failWrites) return false;
  ++memoryPlanFile.saves;
  for (int i = 0; i < count; ++i) memoryPlanFile.sections[plan][entries[i].key] = entries[i].value;
  return true;
}

// The identifiers of a plan's slots, "SID" and "STAR" for a header, "-" for
// another slot without record.
inline std::string PlanIdents(const FlightPlan& plan) {
  std::string text;
  for (int i = 0; i < plan.count; ++i) {
    if (!text.empty()) text += ' ';
    const PlanSlot& s = plan.slots[i];
    text += s.record ? s.record->ident
                     : s.slotType == SLOT_SID_HEADER    ? "SID"
                     : s.slotType == SLOT_STAR_HEADER   ? "STAR"
                                                        : "-";
  }
  return text;
}

inline void SetSimVar(SimVarIndex index, double value) { simVarTable.values[index].store(value); }

// The aircraft at a position with a ground speed along a true track; the
// heading equals the track and the variation is 0 unless set apart.
inline void HoldAircraft(double latDeg, double lonDeg, double groundSpeedKt, double trackDeg) {
  SetSimVar(SIMVAR_LATITUDE, latDeg * 40007000.0 / 360.0);
  SetSimVar(SIMVAR_LONGITUDE, lonDeg / 360.0 * 281474976710656.0);
  const double kmh = groundSpeedKt * 1.852;
  const double rad = trackDeg * 3.14159265358979323846 / 180.0;
  SetSimVar(SIMVAR_VEL_NORTH, kmh * std::cos(rad) / FTPS_TO_KMH);
  SetSimVar(SIMVAR_VEL_EAST, kmh * std::sin(rad) / FTPS_TO_KMH);
  SetSimVar(SIMVAR_TRUE_HEADING, trackDeg);
  SetSimVar(SIMVAR_MAG_HEADING, trackDeg);
}

inline void SetWind(double fromDeg, double kt) {
  SetSimVar(SIMVAR_WIND_DIRECTION, fromDeg);
  SetSimVar(SIMVAR_WIND_SPEED, kt);
}

class EngineWorld : public ::testing::Test {
 protected:
  SmallDatabase db;

  void SetUp() override { ResetEngine(); }
  void TearDown() override {
    ResetEngine();
    UninstallDatabase();
  }

  static void ResetEngine() {
    for (int i = 0; i < SIMVAR_COUNT; ++i) SetSimVar(static_cast<SimVarIndex>(i), 0.0);
    activeLeg = ActiveLegState{};
    ResetActiveLeg();
    sequencing = SequencingState{};
    flightPlans = FlightPlanState{};
    ClearSteeringOutputs();
    memoryPlanFile = MemoryPlanFile{};
    messageQueue = MessageQueueState{};
    device.obsOut = 0;
    directTo = DirectToTargetState{};
    obsState = ObsState{};
    planFileStore = PlanFileStore{ReadMemoryPlan, WriteMemoryPlan};
    deviceState = DEVICE_OPERATING;
  }

  // The arrays are filled by the test before this; the indexes follow them.
  void InstallDatabase() {
    db.Install();
    BuildIndexes();
  }

  // FPL 0 of the given records (null: an empty slot), legs computed.
  static void SetFpl0(const std::vector<std::pair<int, const PointRecord*>>& slots) {
    SetPlan(Fpl0(), slots);
  }
  static void SetPlan(FlightPlan& plan, const std::vector<std::pair<int, const PointRecord*>>& slots) {
    plan = FlightPlan{};
    for (const auto& s : slots) {
      plan.slots[plan.count].slotType = s.first;
      plan.slots[plan.count].record = s.second;
      ++plan.count;
    }
    ComputePlanLegs(plan);
  }

  // A direct-to of the kind from the aircraft's position (here) to a slot.
  PlanSlot here = {};
  PointRecord present = {};
  void DirectTo(const PlanSlot* target, int kind = LEG_DIRECT_TO) {
    double lat = 0, lon = 0;
    PresentPosition(&lat, &lon);
    present = Point("", lat, lon);
    here.slotType = -1;
    here.record = &present;
    ActivateLeg(&here, target, kind);
  }

  // One operating tick of the engine: the update, then the plan's distances.
  static void Tick() {
    UpdateNavigation();
    UpdateFpl0Distances();
  }
};

constexpr double NM_SINGLE = static_cast<double>(1.852f);   // km per nm as the engine keeps it
