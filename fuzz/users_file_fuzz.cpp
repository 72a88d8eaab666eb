// "users.dat": the slots of section "User Points" read from any text; each
// slot is what an independent reading of its value makes, a damaged entry's
// slot held, every used one a waypoint on the globe, and the lists sorted by
// type hold each used slot once.
#include <cstdio>

#include "database/user_waypoints.h"
#include "fuzz/profile_text.h"
#include "fuzz/user_oracle.h"

namespace {

bool ReadSlot(int slot, char* out, size_t bytes) {
  char key[24];
  std::snprintf(key, sizeof key, "Point.%d", slot);
  return ReadProfileValue(USER_SECTION, key, out, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetProfileText(FUZZ_PROFILE_PATH, data, size);
  userStore = DEFAULT_USER_STORE;
  userStore.readSlot = ReadSlot;
  const int damaged = LoadUserWaypoints(USER_SLOT_COUNT, FUZZ_HEAP);
  FUZZ_ASSERT(damaged >= 0 && damaged <= USER_SLOT_COUNT);
  FUZZ_ASSERT(navDatabase.userSlotCount == USER_SLOT_COUNT);
  int held = 0;
  for (int slot = 0; slot < USER_SLOT_COUNT; ++slot) {
    char value[USER_VALUE_BYTES] = {};
    const UserReading apart =
        ReadSlot(slot, value, sizeof value) ? UserValueApart(value) : UserValueApart("");
    const WaypointRecord& r = *UserWaypointBySlot(slot);
    FUZZ_ASSERT(UserSlotHeld(slot) == !apart.sound);
    FUZZ_ASSERT(r.head.ident == apart.ident && r.type == apart.type);
    held += !apart.sound;
  }
  FUZZ_ASSERT(damaged == held);
  RebuildUserLists();
  int listed = 0;
  for (int type = 0; type < WAYPOINT_TYPE_COUNT; ++type) {
    const int n = UserWaypointCount(type);
    FUZZ_ASSERT(n >= 0 && n <= USER_SLOT_COUNT);
    listed += n;
    for (int i = 0; i < n; ++i) {
      const WaypointRecord* r = UserWaypointBySortedIndex(type, i);
      FUZZ_ASSERT(r != nullptr);
      FUZZ_ASSERT(r->head.lat >= -90.0 && r->head.lat <= 90.0);
      FUZZ_ASSERT(r->head.lon >= -180.0 && r->head.lon <= 180.0);
    }
  }
  FUZZ_ASSERT(listed == UserWaypointTotal() && listed <= USER_SLOT_COUNT);
  FreeUserWaypoints(FUZZ_HEAP);
  return 0;
}
