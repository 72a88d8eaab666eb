// One users.dat value: a slot read from any text agrees with an independent
// reading of its items, and a used slot written and read again gives the
// same waypoint.
#include <cmath>
#include <cstring>

#include "database/user_waypoints.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/user_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = TextOf(data, size, USER_VALUE_BYTES);
  const UserReading apart = UserValueApart(text);
  WaypointRecord slot;
  const bool sound = ParseUserValue(text.c_str(), &slot);
  FUZZ_ASSERT(sound == apart.sound);
  FUZZ_ASSERT(slot.head.ident == apart.ident);
  FUZZ_ASSERT(slot.type == apart.type);
  FUZZ_ASSERT(OracleSameNumber(slot.head.lat, apart.lat) && OracleSameNumber(slot.head.lon, apart.lon));
  if (!sound || slot.head.ident[0] == '\0') return 0;   // a free slot writes as "NULL"
  char written[USER_VALUE_BYTES];
  FormatUserValue(slot, written, sizeof written);
  WaypointRecord back;
  FUZZ_ASSERT(ParseUserValue(written, &back));
  FUZZ_ASSERT(std::strcmp(back.head.ident, slot.head.ident) == 0);
  FUZZ_ASSERT(back.type == slot.type);
  // Six decimals written: the position within half a millionth of a degree.
  FUZZ_ASSERT(std::fabs(back.head.lat - slot.head.lat) <= 5.000001e-7);
  FUZZ_ASSERT(std::fabs(back.head.lon - slot.head.lon) <= 5.000001e-7);
  return 0;
}
