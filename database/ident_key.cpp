// Base-38 identifier keys both ways.
#include "database/ident_key.h"

namespace {

constexpr uint32_t IDENT_BASE = 38;
constexpr int IDENT_KEY_SHIFT = 5;
constexpr int IDENT_KEY_MAX_CHARS = 5;

// '0' (48) gives digit 2 and 'A' (65) gives 12, so digits 2 to 37 stand for '0'-'9' and 'A'-'Z'.
uint32_t DigitOf(unsigned char c) {
  return c <= 64 ? static_cast<uint32_t>(c) - 46u : static_cast<uint32_t>(c) - 53u;
}

char CharOf(uint32_t d) {
  return static_cast<char>(d <= 11 ? d + 46 : d + 53);
}

void WriteAbsent(char* out, size_t outBytes) {
  if (outBytes >= 2) {
    out[0] = '0';
    out[1] = '\0';
  } else if (outBytes == 1) {
    out[0] = '\0';
  }
}

}  // namespace

IdentKey KeyFromIdent(const char* text) {
  uint32_t key = 0;
  if (text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
      key = key * IDENT_BASE + DigitOf(*p);
  }
  // Five digits stay below 38^5 = 79,235,168, which is under 2^27, so the shift keeps every bit.
  // "AB" is (12*38+13) << 5 = 15008.
  return key << IDENT_KEY_SHIFT;
}

bool IdentFromKey(IdentKey key, char* out, size_t outBytes) {
  if (!out || outBytes == 0) return false;
  uint32_t v = key >> IDENT_KEY_SHIFT;
  char reversed[8];
  int count = 0;
  // Reaching a sixth digit marks a key too long to be an identifier.
  while (v != 0 && count <= IDENT_KEY_MAX_CHARS) {
    reversed[count++] = CharOf(v % IDENT_BASE);
    v /= IDENT_BASE;
  }
  // A key that is too long, or too little room, gives "0" and false; a zero key gives "0" and
  // true.
  if (count == 0 || count > IDENT_KEY_MAX_CHARS ||
      static_cast<size_t>(count) + 1 > outBytes) {
    WriteAbsent(out, outBytes);
    return count == 0;
  }
  for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
  out[count] = '\0';
  return true;
}
