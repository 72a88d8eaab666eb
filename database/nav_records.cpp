// The navigation database object, the id decoders and the helpers on records.
#include "database/nav_records.h"

#include <cstring>

NavDatabase navDatabase = {};

// Working buffers of the record helpers.
struct RecordHelperState {
  char copyBuffer[COPYN_BUFFER_BYTES];  // CopyN's own destination; the next call overwrites it
};
static RecordHelperState recordHelpers = {};

namespace {

// Start of each block in DatabaseId order; block 5 is the user block.
struct BlockStarts {
  int64_t start[6];
  int64_t end[6];
};

BlockStarts CurrentBlocks() {
  const int64_t counts[6] = {navDatabase.ndbCount, navDatabase.vorCount, navDatabase.airportCount,
                             navDatabase.intersectionCount, navDatabase.supCount,
                             navDatabase.userSlotCount};
  BlockStarts blocks = {};
  int64_t at = 0;
  for (int i = 0; i < 6; ++i) {
    blocks.start[i] = at;
    at += counts[i] > 0 ? counts[i] : 0;
    blocks.end[i] = at;
  }
  return blocks;
}

bool InBlock(DatabaseId id, int block, int* local) {
  const BlockStarts blocks = CurrentBlocks();
  if (id < blocks.start[block] || id >= blocks.end[block]) return false;
  if (local) *local = static_cast<int>(id - blocks.start[block]);
  return true;
}

int LowerAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

}  // namespace

bool NdbIndexOf(DatabaseId id, int* local) { return InBlock(id, 0, local); }
bool VorIndexOf(DatabaseId id, int* local) { return InBlock(id, 1, local); }
bool AirportIndexOf(DatabaseId id, int* local) { return InBlock(id, 2, local); }
bool IntIndexOf(DatabaseId id, int* local) { return InBlock(id, 3, local); }

bool SupIndexOf(DatabaseId id, int* local) {
  const BlockStarts blocks = CurrentBlocks();
  if (id < blocks.start[4]) return false;
  if (id < blocks.end[4]) {
    if (local) *local = static_cast<int>(id - blocks.start[4]);
    return true;
  }
  // Beyond the user block there is no slot to hand out.
  if (id >= blocks.end[5]) return false;
  if (local) *local = UserHandleOfSlot(static_cast<int>(id - blocks.start[5]));
  return true;
}

WaypointType RecordTypeOf(DatabaseId id, int* local) {
  if (NdbIndexOf(id, local)) return WPT_NDB;
  if (VorIndexOf(id, local)) return WPT_VOR;
  if (AirportIndexOf(id, local)) return WPT_APT;
  if (IntIndexOf(id, local)) return WPT_INT;
  // Never asked for supplementary or user ids; they answer WPT_SUP.
  SupIndexOf(id, local);
  return WPT_SUP;
}

const PointRecord* RecordByType(int local, int32_t type) {
  if (local < 0) return nullptr;
  switch (type) {
    case WPT_NDB: return local < navDatabase.ndbCount ? &navDatabase.ndbs[local].head : nullptr;
    case WPT_VOR: return local < navDatabase.vorCount ? &navDatabase.vors[local].head : nullptr;
    case WPT_APT:
      return local < navDatabase.airportCount ? &navDatabase.airports[local].head : nullptr;
    case WPT_INT:
      return local < navDatabase.intersectionCount ? &navDatabase.intersections[local].head
                                                   : nullptr;
    case WPT_SUP:
      return local < navDatabase.supCount ? &navDatabase.supWaypoints[local].head : nullptr;
    default: return nullptr;
  }
}

const char* RunwaySideText(int side) {
  switch (side) {
    case 1: return "L";
    case 2: return "R";
    default: return "";
  }
}

int CompareIdent(const void* a, const void* b) {
  return CompareIdentText(static_cast<const PointRecord*>(a)->ident, static_cast<const PointRecord*>(b)->ident);
}

int CompareIdentText(const char* x, const char* y) {
  for (size_t i = 0; i < IDENT_BYTES; ++i) {
    const int cx = LowerAscii(static_cast<unsigned char>(x[i]));
    const int cy = LowerAscii(static_cast<unsigned char>(y[i]));
    if (cx != cy) return cx - cy;
    if (cx == 0) return 0;
  }
  return 0;
}

uint64_t IdentOrder(const char* ident) {
  // The lower-case characters up to the terminator, first the highest, and
  // zeros after: the bytes as one word, the first lowest (little-endian).
  static_assert(IDENT_BYTES == 6 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                "a little-endian word with zero bytes above the identifier");
  constexpr uint64_t ONES = 0x0101010101010101u, HIGHS = 0x8080808080808080u, LOWS = 0x7F7F7F7F7F7F7F7Fu;
  // Read in two loads put together in registers: one word read back from
  // smaller stores of it would wait for them.
  uint32_t first = 0;
  uint16_t last = 0;
  std::memcpy(&first, ident, sizeof first);
  std::memcpy(&last, ident + sizeof first, sizeof last);
  uint64_t v = first | uint64_t{last} << 32;
  const uint64_t zeros = (v - ONES) & ~v & HIGHS;   // its lowest mark is the first NUL
  v &= ((zeros & (0 - zeros)) >> 7) - 1;            // a NUL is always there above the text
  const uint64_t t = v & LOWS;
  const uint64_t capitals = (t + (0x80 - 'A') * ONES) & ~(t + (0x80 - 'Z' - 1) * ONES) & ~v & HIGHS;
  v |= capitals >> 2;                               // 'A'..'Z' gain 0x20
  return __builtin_bswap64(v) >> (8 * (8 - IDENT_BYTES));
}

int CompareRunwayLength(const void* a, const void* b) {
  const float x = static_cast<const RunwayRecord*>(a)->lengthM;
  const float y = static_cast<const RunwayRecord*>(b)->lengthM;
  if (x > y) return -1;
  if (x < y) return 1;
  return 0;
}

const char* CopyN(const char* src, char* dst, int n, size_t dstBytes) {
  if (!dst) {
    dst = recordHelpers.copyBuffer;
    dstBytes = sizeof recordHelpers.copyBuffer;
  }
  if (dstBytes == 0) return dst;
  size_t count = 0;
  if (src && n > 0) {
    const size_t room = dstBytes - 1;
    const size_t want = static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room;
    while (count < want && src[count] != '\0') ++count;
    std::memcpy(dst, src, count);
  }
  dst[count] = '\0';
  return dst;
}

void CopyText(char* dst, size_t dstBytes, const char* src) {
  if (dstBytes == 0) return;
  size_t count = 0;
  // Copied as it is measured: the texts are a few characters, shorter than a call.
  if (src)
    for (; count + 1 < dstBytes && src[count] != '\0'; ++count) dst[count] = src[count];
  dst[count] = '\0';
}

bool ArrayBytes(size_t count, size_t size, size_t* bytes) {
  if (size != 0 && count > SIZE_MAX / size) return false;
  *bytes = count * size;
  return true;
}
