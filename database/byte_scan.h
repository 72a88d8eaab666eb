// Byte searches sixteen bytes at a time where the target has SSE2 (every
// build of the module), else eight, for the loader's passes over whole files:
// some C runtimes the module runs on search one byte at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byte_scan {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");

constexpr uint64_t ONES = 0x0101010101010101u;   // 1 in every byte
constexpr uint64_t LOWS = 0x7F7F7F7F7F7F7F7Fu;   // the low seven bits of every byte

// The high bit of each byte of v that equals c, and no other bit.
inline uint64_t Matches(uint64_t v, unsigned char c) {
  const uint64_t x = v ^ (ONES * c);   // zero where v holds c
  return ~(((x & LOWS) + LOWS) | x | LOWS);
}

// The eight bytes at p as one word, the first lowest; any alignment.
inline uint64_t Load8(const char* p) {
  uint64_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

constexpr uint64_t ASCII_ZEROS = 0x3030303030303030u;   // '0' in every byte

// Whether every byte of v is a digit.
inline bool AllDigits(uint64_t v) {
  constexpr uint64_t HIGH_NIBBLES = 0xF0F0F0F0F0F0F0F0u, SIXES = 0x0606060606060606u;
  // A carry out of a byte comes from one that is no digit and fails the first test.
  return (v & HIGH_NIBBLES) == ASCII_ZEROS && ((v + SIXES) & HIGH_NIBBLES) == ASCII_ZEROS;
}

// Eight digits, the first in the lowest byte, as one number.
inline uint32_t EightDigits(uint64_t v) {
  v = ((v & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;              // pairs: 10 * 256 + 1
  v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;          // fours: 100 * 65536 + 1
  return static_cast<uint32_t>(((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32);   // 10000 * 2^32 + 1
}

}  // namespace byte_scan

// The first a or b in [p, end), or null. The lowest marked byte of a block
// is the first (the module's targets are little-endian).
inline const char* FindEitherByte(const char* p, const char* end, char a, char b) {
#if defined(__SSE2__)
  const __m128i as = _mm_set1_epi8(a), bs = _mm_set1_epi8(b);
  // Thirty-two at a time, one test for both blocks, then sixteen.
  for (; end - p >= 32; p += 32) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const unsigned m = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, as), _mm_cmpeq_epi8(v, bs))));
    const unsigned n = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(w, as), _mm_cmpeq_epi8(w, bs))));
    if (m | n) return p + __builtin_ctz(m | (n << 16));
  }
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned m = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, as), _mm_cmpeq_epi8(v, bs))));
    if (m) return p + __builtin_ctz(m);
  }
#endif
  const unsigned char ua = static_cast<unsigned char>(a), ub = static_cast<unsigned char>(b);
  for (; end - p >= 8; p += 8) {
    const uint64_t v = byte_scan::Load8(p);
    if (const uint64_t m = byte_scan::Matches(v, ua) | byte_scan::Matches(v, ub))
      return p + __builtin_ctzll(m) / 8;
  }
  for (; p < end; ++p)
    if (*p == a || *p == b) return p;
  return nullptr;
}

// The first c in [p, end), or null.
inline const char* FindByte(const char* p, const char* end, char c) { return FindEitherByte(p, end, c, c); }

// How many bytes of [p, p + n) equal c.
inline size_t CountByte(const char* p, size_t n, char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  size_t count = 0;
  for (; n >= 8; p += 8, n -= 8)
    count += static_cast<size_t>(((byte_scan::Matches(byte_scan::Load8(p), u) >> 7) * byte_scan::ONES) >> 56);
  for (; n > 0; ++p, --n) count += *p == c;
  return count;
}
