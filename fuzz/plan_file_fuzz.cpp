// "fpls.dat": the 26 plans read from any text over a small database; each
// plan is the one an independent reading of its section makes (a plan whose
// section does not name its records whole loads empty), and the lines of
// every loaded plan, written again, name the same records.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "database/spatial_index.h"
#include "testing/small_database.h"
#include "engine/flight_plans.h"
#include "engine/plan_file.h"
#include "fuzz/plan_oracle.h"
#include "fuzz/profile_text.h"

namespace {

SmallDatabase* world = nullptr;

bool ReadPlanValue(int plan, const char* key, char* out, size_t bytes) {
  char section[16];
  std::snprintf(section, sizeof section, "FPL.%d", plan);
  return ReadProfileValue(section, key, out, bytes);
}

bool WriteNothing(int, const PlanFileEntry*, int) { return false; }

// The slots plan `number` must load: its PointsCount a whole number
// 1..PLAN_MAX_SLOTS and every point up to it naming a record; else none.
std::vector<std::pair<int, const PointRecord*>> PlanApart(int number) {
  char value[PLAN_VALUE_BYTES];
  double count = 0.0;
  if (!ReadPlanValue(number, PLAN_COUNT_KEY, value, sizeof value) || !OracleWholeDecimal(value, &count) ||
      count != std::floor(count) || count < 1 || count > PLAN_MAX_SLOTS)
    return {};
  std::vector<std::pair<int, const PointRecord*>> slots;
  for (int j = 0; j < static_cast<int>(count); ++j) {
    char key[16];
    std::snprintf(key, sizeof key, "Point.%d", j);
    int type = -1;
    const PointRecord* record =
        ReadPlanValue(number, key, value, sizeof value) ? OraclePointRecord(*world, value, &type) : nullptr;
    if (!record) return {};
    slots.emplace_back(type, record);
  }
  return slots;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Records of every type, two sharing an identifier and one at negative coordinates.
  world = new SmallDatabase;
  world->ndbs = {Ndb("ABC", -33.946667, 151.177222, 350000)};
  world->vors = {Vor("ABC", -0.0, -0.5, 113900000), Vor("SEA", 47.435, -122.31, 116800000)};
  world->airports = {Airport("KSEA", 47.45, -122.31), Airport("KXYZ", 47.5, -122.25)};
  world->intersections = {Fix("FIX", 12.5, -0.000001), Fix("COGAR", 47.1, -122.0)};
  world->users[7] = Fix("USR1", -45.123456, 170.654321, WPT_SUP);
  world->Install();
  BuildIndexes();
  planFileStore = PlanFileStore{ReadPlanValue, WriteNothing};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetProfileText(FUZZ_PROFILE_PATH, data, size);
  flightPlans = FlightPlanState{};
  LoadFlightPlans();
  for (int number = 0; number < PLAN_COUNT; ++number) {
    const FlightPlan& plan = flightPlans.plans[number];
    FUZZ_ASSERT(plan.count >= 0 && plan.count <= PLAN_MAX_SLOTS);
    const std::vector<std::pair<int, const PointRecord*>> apart = PlanApart(number);
    FUZZ_ASSERT(PlanRecordCount(plan) == static_cast<int>(apart.size()));
    for (size_t i = 0; i < apart.size(); ++i)
      FUZZ_ASSERT(plan.slots[i].slotType == apart[i].first && plan.slots[i].record == apart[i].second);
    PlanFileEntry entries[PLAN_MAX_SLOTS + 1];
    const int n = PlanFileEntries(plan, entries, PLAN_MAX_SLOTS + 1);
    FUZZ_ASSERT(n == PlanRecordCount(plan) + 1);
    for (int i = 0; i + 1 < n; ++i) {
      WaypointRef ref;
      FUZZ_ASSERT(ParseFplPointLine(entries[i].value, &ref));
      FUZZ_ASSERT(ref.record == plan.slots[i].record && ref.type == plan.slots[i].slotType);
    }
    int count = -1;
    FUZZ_ASSERT(ParsePlanPointsCount(entries[n - 1].value, &count) && count == n - 1);
  }
  return 0;
}
