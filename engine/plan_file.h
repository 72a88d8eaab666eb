// "fpls.dat": one section "FPL.n" a plan, its PointsCount and Point.n lines,
// read and written through a store so that the plans are tested without
// Windows; the module's store is the private-profile file in the data folder.
#pragma once

#include <cstddef>

#include "engine/flight_plans.h"

constexpr const char* PLAN_FILE_NAME = "fpls.dat";
constexpr const char* PLAN_ABSENT_VALUE = "NULL";
constexpr const char* PLAN_COUNT_KEY = "PointsCount";
constexpr size_t PLAN_VALUE_BYTES = 259;    // a value with its terminator
constexpr size_t PLAN_KEY_BYTES = 24;

struct PlanFileEntry {
  char key[PLAN_KEY_BYTES];       // "Point.%d" or "PointsCount"
  char value[PLAN_VALUE_BYTES];
};

// The module's wiring puts the private-profile store in; the defaults read no
// plan and write none.
struct PlanFileStore {
  // The value of a key of section "FPL.<plan>"; false when absent ("NULL").
  bool (*readValue)(int plan, const char* key, char* out, size_t outBytes);
  // Writes the entries into the plan's section so that the file holds either
  // all of them or its old content; false when it was not changed.
  bool (*writeEntries)(int plan, const PlanFileEntry* entries, int count);
};
extern PlanFileStore planFileStore;
extern const PlanFileStore DEFAULT_PLAN_FILE_STORE;

// "TYPE=[%d] ICAO_ID=[%s] Lat=[%f] Lon=[%f]" with locale-independent numbers.
void FormatFplPointLine(int slotType, const PointRecord& record, char* out, size_t outBytes);
// The record a point line names: its type 0..4, its identifier and its exact
// position; false for anything that does not name one record whole.
bool ParseFplPointLine(const char* line, WaypointRef* out);
// A PointsCount value: a whole number 0..PLAN_MAX_SLOTS; false otherwise.
bool ParsePlanPointsCount(const char* value, int* out);
// The entries SaveFlightPlan writes for a plan: its points, then PointsCount.
int PlanFileEntries(const FlightPlan& plan, PlanFileEntry* out, int room);
