// One users.dat value: a slot read from any text, and a used slot written
// and read again gives the same waypoint.
#include <cmath>
#include <cstring>

#include "database/user_waypoints.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = TextOf(data, size, USER_VALUE_BYTES);
  WaypointRecord slot;
  if (!ParseUserValue(text.c_str(), &slot)) return 0;
  FUZZ_ASSERT(slot.head.lat >= -90.0 && slot.head.lat <= 90.0);
  FUZZ_ASSERT(slot.head.lon >= -180.0 && slot.head.lon <= 180.0);
  FUZZ_ASSERT(strnlen(slot.head.ident, sizeof slot.head.ident) <= IDENT_MAX_CHARS);
  if (slot.head.ident[0] == '\0') return 0;   // a free slot writes as "NULL"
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
