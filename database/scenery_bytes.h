// Bounded little-endian reads over the bytes of one scenery file: every read
// answers false instead of touching a byte that is not there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>

struct ByteSpan {
  const uint8_t* data;  // first byte; null only when size is 0
  size_t size;          // bytes there are
};

// Whether the bytes [offset, offset + bytes) all lie within span.
inline bool Fits(const ByteSpan& span, uint64_t offset, uint64_t bytes) {
  return offset <= span.size && bytes <= span.size - offset;
}

// ReadU8, ReadU16, ReadU32, ReadF32: the little-endian value at offset into
// *out; false, *out untouched, when its bytes are not all there.
inline bool ReadU8(const ByteSpan& span, uint64_t offset, uint8_t* out) {
  if (!Fits(span, offset, 1)) return false;
  *out = span.data[offset];
  return true;
}

inline bool ReadU16(const ByteSpan& span, uint64_t offset, uint16_t* out) {
  if (!Fits(span, offset, 2)) return false;
  const uint8_t* p = span.data + offset;
  *out = static_cast<uint16_t>(p[0] | (p[1] << 8));
  return true;
}

inline bool ReadU32(const ByteSpan& span, uint64_t offset, uint32_t* out) {
  if (!Fits(span, offset, 4)) return false;
  const uint8_t* p = span.data + offset;
  *out = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return true;
}

inline bool ReadF32(const ByteSpan& span, uint64_t offset, float* out) {
  uint32_t bits = 0;
  if (!ReadU32(span, offset, &bits)) return false;
  std::memcpy(out, &bits, sizeof bits);
  return true;
}

// The bytes [offset, offset + bytes) of span; false (and an empty out) when they are not all there.
inline bool SubSpan(const ByteSpan& span, uint64_t offset, uint64_t bytes, ByteSpan* out) {
  if (!Fits(span, offset, bytes)) {
    *out = ByteSpan{nullptr, 0};
    return false;
  }
  *out = ByteSpan{span.data + offset, static_cast<size_t>(bytes)};
  return true;
}

// The bytes from offset to at most offset + bytes, cut at the end of span;
// empty (null data) for an offset at or past the end.
inline ByteSpan ClampedSpan(const ByteSpan& span, uint64_t offset, uint64_t bytes) {
  if (offset >= span.size) return ByteSpan{nullptr, 0};
  const uint64_t room = span.size - offset;
  return ByteSpan{span.data + offset, static_cast<size_t>(bytes < room ? bytes : room)};
}

// Byte ranges of a file already taken by an entry of one of its tables: an
// entry whose bytes another one took ends its table, so that entries pointing
// at the same bytes never multiply the work.
struct Coverage {
  std::map<uint64_t, uint64_t> ranges;  // start -> end, none overlapping
};

// Takes [start, end) unless it overlaps a range already taken; false (nothing
// taken) when it does.
inline bool Claim(Coverage& c, uint64_t start, uint64_t end) {
  const auto after = c.ranges.lower_bound(start);
  if (after != c.ranges.end() && after->first < end) return false;
  if (after != c.ranges.begin() && std::prev(after)->second > start) return false;
  c.ranges.emplace(start, end);
  return true;
}
