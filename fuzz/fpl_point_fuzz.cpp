// One fpls.dat point line over a small database: any text names the record
// that a walk over every record finds for its type, identifier and exact
// position, or none; the line written again names the same record.
#include <cstring>

#include "database/spatial_index.h"
#include "engine/plan_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/plan_oracle.h"

namespace {
SmallDatabase* world = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world = new SmallDatabase;
  world->ndbs = {Ndb("ABC", -33.946667, 151.177222, 350000)};
  world->vors = {Vor("ABC", -0.0, -0.5, 113900000)};
  world->airports = {Airport("KXYZ", 47.5, -122.25)};
  world->intersections = {Fix("FIX", 12.5, -0.000001)};
  world->users[7] = Fix("USR1", -45.123456, 170.654321, WPT_SUP);
  world->Install();
  BuildIndexes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = TextOf(data, size, PLAN_VALUE_BYTES);
  int expectedType = -1;
  const PointRecord* expected = OraclePointRecord(*world, text, &expectedType);
  WaypointRef ref;
  const bool resolved = ParseFplPointLine(text.c_str(), &ref);
  FUZZ_ASSERT(resolved == (expected != nullptr));
  FUZZ_ASSERT(ref.record == expected);
  if (resolved) {
    FUZZ_ASSERT(ref.type == expectedType);
    char line[PLAN_VALUE_BYTES];
    FormatFplPointLine(ref.type, *ref.record, line, sizeof line);
    WaypointRef back;
    FUZZ_ASSERT(ParseFplPointLine(line, &back));
    FUZZ_ASSERT(back.record == ref.record && back.type == ref.type);
  }
  int count = -1;
  double whole = 0.0;
  const bool counted = OracleWholeDecimal(OracleCText(text), &whole) && whole == std::floor(whole) &&
                       whole >= 0 && whole <= PLAN_MAX_SLOTS;
  FUZZ_ASSERT(ParsePlanPointsCount(text.c_str(), &count) == counted);
  if (counted) FUZZ_ASSERT(count == static_cast<int>(whole));
  return 0;
}
