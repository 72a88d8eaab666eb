// One fpls.dat point line over a small database: any text names a record of
// its type with the exact position it gives, or none.
#include <cstring>

#include "database/spatial_index.h"
#include "database/tests/small_database.h"
#include "engine/plan_file.h"
#include "fuzz/fuzz_support.h"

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
  WaypointRef ref;
  if (ParseFplPointLine(text.c_str(), &ref)) {
    FUZZ_ASSERT(ref.record != nullptr && ref.type >= 0 && ref.type < WAYPOINT_TYPE_COUNT);
    char line[PLAN_VALUE_BYTES];
    FormatFplPointLine(ref.type, *ref.record, line, sizeof line);
    WaypointRef back;
    FUZZ_ASSERT(ParseFplPointLine(line, &back));
    FUZZ_ASSERT(back.record == ref.record && back.type == ref.type);
  } else {
    FUZZ_ASSERT(ref.record == nullptr);
  }
  int count = -1;
  if (ParsePlanPointsCount(text.c_str(), &count)) FUZZ_ASSERT(count >= 0 && count <= PLAN_MAX_SLOTS);
  return 0;
}
