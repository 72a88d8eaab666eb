// Cleaning of the texts read from scenery files.
#include "database/scenery_text.h"

#include <cstring>

namespace {

bool IsItemBreaker(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::strchr("[]{}=", c) != nullptr;
}

}  // namespace

void CleanText(const char* src, size_t maxChars, char* dst, size_t dstBytes) {
  if (!dst || dstBytes == 0) return;
  size_t n = 0;
  if (src) {
    // Stops at the first of maxChars, the room left before the NUL, or src's own NUL.
    while (n < maxChars && n + 1 < dstBytes && src[n] != '\0') {
      const unsigned char c = static_cast<unsigned char>(src[n]);
      dst[n] = IsItemBreaker(c) ? ' ' : static_cast<char>(c);
      ++n;
    }
  }
  // dst always ends with a NUL here, even for a null src.
  dst[n] = '\0';
}
