// The item scanner of the database lines, shared by the line readers: the
// keys of one line kind found in one pass, and the values of the items found.
//
// A line is "KEY=[value] KEY=[value] ..."; an item starts at the line's start
// or just past a blank or tab, and the first item a key starts is the one
// read. Three walks find a line kind's keys, fastest first, each answering
// what the next would, or false so that the next is tried:
//   1. FindItemsByMarks: the line's closes and gaps marked sixteen characters
//      at a time, for a line of the writer's layout up to MARKED_LINE_CHARS
//      (waypoint lines, the most numerous);
//   2. FindItemsInWriterOrder: the keys compared in the order the project's
//      writer puts them, each value's close found on the way;
//   3. FindItems: every item start tried against every key not yet found,
//      for any line (another writer's, a damaged one).
// Where walk 1 or 2 found every key, the closes are known and each line kind
// reads its values on its closed path (FoundClosed), with nothing searched;
// otherwise on its searching path (Found). So each line kind's reader is
// compiled twice, once for each path (db_line_parsers.cpp).
// Nothing here reads past the terminator of the text it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "database/byte_scan.h"
#include "database/db_format.h"
#include "database/fixed_number.h"

namespace db_scan {

// The walk's and the value readers' inner steps below are inlined at any
// optimisation level: as calls they cost about a fifth of a load.

// ---------------------------------------------------------------------------
// Characters and blocks of characters: the gaps that start items, found
// sixteen characters at a time with SSE2 (every build of the module), else
// eight in a word, then one at a time near the end of the text.
// ---------------------------------------------------------------------------

// '0'..'9' only, whatever the locale.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of an item's text from just after its '[': its ']' or the end of
// the line, the text cut to the item room (DB_ITEM_BYTES - 1 characters).
const char* ItemEnd(const char* value);
// The same in a line whose terminator is at lineEnd, with no NUL before it.
const char* ItemEnd(const char* value, const char* lineEnd);

// A blank or a tab: what an item start follows.
inline bool IsItemGap(char c) { return c == ' ' || c == '\t'; }

// The blanks and tabs among the eight characters in v: the lowest marked byte
// is the first of them (marks above it may be false).
inline uint64_t ItemGapMarks(uint64_t v) {
  constexpr uint64_t ONES = 0x0101010101010101u, HIGHS = 0x8080808080808080u;
  const uint64_t blanks = v ^ (ONES * ' '), tabs = v ^ (ONES * '\t');
  return (((blanks - ONES) & ~blanks) | ((tabs - ONES) & ~tabs)) & HIGHS;
}

#if defined(__SSE2__)
// A bit for each of the sixteen characters at p that equals c, or that is a
// blank or tab.
inline unsigned ByteBits(__m128i v, char c) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
}
// The sixteen characters at p, unaligned; all sixteen must lie in the text.
inline __m128i SixteenAt(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// A bit for each blank or tab among sixteen characters, the first lowest.
inline unsigned ItemGapBits(__m128i v) { return ByteBits(v, ' ') | ByteBits(v, '\t'); }
inline unsigned ItemGapBits(const char* p) { return ItemGapBits(SixteenAt(p)); }
#endif

// The eight characters at p as one word, the first lowest; all eight must lie in the text.
inline uint64_t EightAt(const char* p) {
  uint64_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The next place after p where an item may start (just past a blank or tab),
// or end when there is none before it.
inline const char* NextItemStart(const char* p, const char* end) {
  // Sixteen or eight characters at a time while they lie before end (the first
  // byte of a block is its lowest), then one at a time.
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16)
    if (const unsigned marks = ItemGapBits(p)) return p + __builtin_ctz(marks) + 1;
#endif
  for (; end - p >= 8; p += 8)
    if (const uint64_t marks = ItemGapMarks(EightAt(p))) return p + __builtin_ctzll(marks) / 8 + 1;
  while (p < end && !IsItemGap(*p)) ++p;
  return p < end ? p + 1 : end;
}

// ---------------------------------------------------------------------------
// Keys: a key compared at a place, eight characters at once where eight lie
// before the end of the text, else one at a time.
// ---------------------------------------------------------------------------

// A key's first eight characters as one word, with the mask of those it has.
struct KeyWord {
  uint64_t word;
  uint64_t mask;
};

// The KeyWord of a key, at compile time.
constexpr KeyWord KeyWordOf(const char* key) {
  KeyWord w = {0, 0};
  for (int i = 0; i < 8 && key[i]; ++i) {
    w.word |= uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
    w.mask |= uint64_t{0xFF} << (8 * i);
  }
  return w;
}

// Whether key, of length n, is at p and ends by end.
inline bool KeyAt(const char* p, const char* end, const char* key, size_t n) {
  size_t i = 0;
  while (i < n && p[i] == key[i]) ++i;   // stops at the text's terminator
  return i == n && n <= static_cast<size_t>(end - p);
}

// The same with the key's first word: eight characters compared at once
// where eight lie before end.
inline bool KeyAt(const char* p, const char* end, const char* key, size_t n, const KeyWord& w) {
  if (end - p < 8) return KeyAt(p, end, key, n);
  if ((EightAt(p) ^ w.word) & w.mask) return false;
  for (size_t i = 8; i < n; ++i)
    if (p[i] != key[i]) return false;   // stops at the text's terminator
  return n <= static_cast<size_t>(end - p);
}

// The value of item "<prefix><number>=[" (just past its '[') where the key
// first starts an item in the terminated line; null when absent or without
// its '['. The slow look-up of one item, for the readers of one item by number.
const char* NumberedItem(const char* line, const char* prefix, int number);

// ---------------------------------------------------------------------------
// Key sets, and walk 3 (the fallback for any line): every item start tried
// against the keys not yet found whose first character it holds.
// ---------------------------------------------------------------------------

// The keys of one line kind found in one pass over the line: where each
// first starts an item, as ParseBracketField finds it one key at a time.
constexpr int ITEM_KEYS_MOST = 16;
struct ItemsFound {
  const char* end;                   // the end of the text looked in
  const char* at[ITEM_KEYS_MOST];    // just past each key of the set; null when absent
  const char* closes[ITEM_KEYS_MOST];   // each found value's close, where closedBy is set
  char closedBy = '\0';              // the close the walk found them by; NUL: not known
};

// The keys of one line kind, each ending in '=', with the keys that begin
// with each character.
using KeyBits = uint16_t;   // bit k: key k
static_assert(sizeof(KeyBits) * 8 >= ITEM_KEYS_MOST, "a bit for every key");
struct KeySet {
  const char* const* keys;
  int count;
  size_t lengths[ITEM_KEYS_MOST];
  KeyWord words[ITEM_KEYS_MOST];
  KeyBits byFirst[256];
};

// A line kind's keys made at compile time, from a table of its fields.
struct KeyList {
  const char* keys[ITEM_KEYS_MOST];
  int count;
};

// The KeySet of count keys (at most ITEM_KEYS_MOST), at compile time; the
// set points at the keys, which must outlive it.
constexpr KeySet KeySetOf(const char* const* keys, int count) {
  KeySet set = {};
  set.keys = keys;
  set.count = count;
  for (int k = 0; k < count; ++k) {
    size_t n = 0;
    while (keys[k][n]) ++n;
    set.lengths[k] = n;
    set.words[k] = KeyWordOf(keys[k]);
    set.byFirst[static_cast<unsigned char>(keys[k][0])] |= static_cast<KeyBits>(1u << k);
  }
  return set;
}
template <int N>
constexpr KeySet KeySetOf(const char* const (&keys)[N]) {
  static_assert(N <= ITEM_KEYS_MOST, "room for every key");
  return KeySetOf(keys, N);
}
constexpr KeySet KeySetOf(const KeyList& list) { return KeySetOf(list.keys, list.count); }

// Whether each key of set holds its only '=' as its last character, so that
// no two of them start an item at one place.
constexpr bool EachKeyEndsAtItsEquals(const KeySet& set) {
  for (int k = 0; k < set.count; ++k)
    for (size_t i = 0; i < set.lengths[k]; ++i)
      if ((set.keys[k][i] == '=') != (i + 1 == set.lengths[k])) return false;
  return true;
}

inline int LowestBit(unsigned bits) { return __builtin_ctz(bits); }   // bits is not 0

// The key of set that starts an item at p and is not yet found (bits of
// left): recorded, and cleared from left. At most one starts there in a set
// that EachKeyEndsAtItsEquals holds.
inline void TakeKeysAt(const char* p, const char* end, const KeySet& set, unsigned* left,
                const char** at) {
  unsigned candidates = set.byFirst[static_cast<unsigned char>(*p)] & *left;
  while (candidates) {
    const int k = LowestBit(candidates);
    candidates &= candidates - 1;
    if (!KeyAt(p, end, set.keys[k], set.lengths[k], set.words[k])) continue;
    at[k] = p + set.lengths[k];
    *left &= ~(1u << k);
    return;
  }
}


// The keys in the text from `text` to `end`, which lies at or before the
// text's terminator: walk 3, for any text; the closes are left unknown.
inline void FindItems(const char* text, const char* end, const KeySet& set, ItemsFound* found) {
  found->end = end;
  found->closedBy = '\0';
  for (int k = 0; k < set.count; ++k) found->at[k] = nullptr;   // the count is known where inlined
  unsigned left = (1u << set.count) - 1;   // keys not yet found
  for (const char* p = text; p < end && left; p = NextItemStart(p, end))
    TakeKeysAt(p, end, set, &left, found->at);
}

// ---------------------------------------------------------------------------
// Walk 2 (the fast path for the writer's lines): the keys of the writer's
// order compared one after the other, sixteen characters at once, each
// value's close found on the way; false where the line is laid out
// otherwise, and walk 3 reads it.
// ---------------------------------------------------------------------------

// The order in which the project's own writer puts a line kind's items, each
// key as the walk below looks for it: the blank before it (none before the
// first), the key and the open of its value.
constexpr unsigned WRITER_KEY_CHARS = 16;
struct WriterKey {
  char text[WRITER_KEY_CHARS];
  unsigned length;   // characters of text
  unsigned all;      // a bit for each of them
  int setIndex;      // the same key's index in the line kind's set; -1 when the set does not read it
};
struct WriterOrder {
  WriterKey keys[ITEM_KEYS_MOST];
  int count;
};

// Whether two terminated keys are the same text, at compile time.
constexpr bool SameKey(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

// The WriterOrder of the writer's keys (each at most WRITER_KEY_CHARS - 2
// characters, else no constant), values opened by `open`, at compile time.
constexpr WriterOrder WriterOrderOf(const KeySet& set, const char* const* keys, int count, char open) {
  WriterOrder order = {};
  order.count = count;
  for (int w = 0; w < count; ++w) {
    WriterKey& key = order.keys[w];
    unsigned n = 0;
    if (w > 0) key.text[n++] = ' ';
    for (const char* c = keys[w]; *c; ++c) key.text[n++] = *c;   // beyond the room: no constant
    key.text[n++] = open;
    key.length = n;
    key.all = (1u << n) - 1;
    key.setIndex = -1;
    for (int k = 0; k < set.count; ++k)
      if (SameKey(keys[w], set.keys[k])) key.setIndex = k;
  }
  return order;
}
template <int N>
constexpr WriterOrder WriterOrderOf(const KeySet& set, const char* const (&keys)[N], char open) {
  static_assert(N <= ITEM_KEYS_MOST, "room for every key");
  return WriterOrderOf(set, keys, N, open);
}
constexpr WriterOrder WriterOrderOf(const KeySet& set, const KeyList& list, char open) {
  return WriterOrderOf(set, list.keys, list.count, open);
}

// Whether the writer key is at p, before end: sixteen characters compared at
// once where they lie before end.
[[gnu::always_inline]] inline bool WriterKeyAt(const char* p, const char* end, const WriterKey& key) {
  if (end - p < static_cast<ptrdiff_t>(key.length)) return false;
#if defined(__SSE2__)
  if (end - p >= static_cast<ptrdiff_t>(WRITER_KEY_CHARS)) {
    const __m128i want = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key.text));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(SixteenAt(p), want)));
    return (same & key.all) == key.all;
  }
#endif
  for (unsigned i = 0; i < key.length; ++i)
    if (p[i] != key.text[i]) return false;
  return true;
}

// Whether a key of set not yet found (bits of left) starts an item just past
// a blank or tab of [p, end).
inline bool GapStartsKey(const char* p, const char* end, const KeySet& set, unsigned left) {
  for (; p < end; ++p) {
    if (!IsItemGap(*p) || p + 1 >= end) continue;
    unsigned candidates = set.byFirst[static_cast<unsigned char>(p[1])] & left;
    while (candidates) {
      const int k = LowestBit(candidates);
      candidates &= candidates - 1;
      if (KeyAt(p + 1, end, set.keys[k], set.lengths[k], set.words[k])) return true;
    }
  }
  return false;
}

// The first close in [p, end), or end; marked set where a blank or tab lies
// before it, and with bare also a ']'. Sixteen or eight characters at a time
// where they lie before end.
template <bool bare>
[[gnu::always_inline]] inline const char* FindMarkedClose(const char* p, const char* end, char close,
                                                          bool* marked) {
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16) {
    const __m128i v = SixteenAt(p);
    const unsigned closes = ByteBits(v, close);
    const unsigned below = closes ? (closes & (0u - closes)) - 1 : ~0u;
    const unsigned marks = ItemGapBits(v) | (bare ? ByteBits(v, ']') : 0u);
    *marked = *marked || (marks & below) != 0;
    if (closes) return p + __builtin_ctz(closes);
  }
#endif
  const unsigned char c = static_cast<unsigned char>(close);
  for (; end - p >= 8; p += 8) {
    const uint64_t v = EightAt(p);
    const uint64_t closes = byte_scan::Matches(v, c);
    // Marks below the first close include a true one wherever any is there.
    const uint64_t below = closes ? (closes & (0 - closes)) - 1 : ~uint64_t{0};
    const uint64_t marks = ItemGapMarks(v) | (bare ? byte_scan::Matches(v, ']') : uint64_t{0});
    *marked = *marked || (marks & below) != 0;
    if (closes) return p + __builtin_ctzll(closes) / 8;
  }
  for (; p < end && *p != close; ++p) *marked = *marked || IsItemGap(*p) || (bare && *p == ']');
  return p;
}

// The first close in [p, end), or end; gap set where a blank or tab lies before it.
[[gnu::always_inline]] inline const char* FindClose(const char* p, const char* end, char close,
                                                    bool* gap) {
  return FindMarkedClose<false>(p, end, close, gap);
}

// FindClose where a blank, tab or ']' before the close sets foul.
[[gnu::always_inline]] inline const char* FindBareClose(const char* p, const char* end, char close,
                                                        bool* foul) {
  return FindMarkedClose<true>(p, end, close, foul);
}

// The writer key at p and its value: the value's first character in *value
// and its close, found as FindMarkedClose<bare> finds it (marked set as it
// sets it); null where the key is not at p or no close follows before end.
template <bool bare>
[[gnu::always_inline]] inline const char* WriterValueAt(const char* p, const char* end, const WriterKey& key,
                                                        char close, const char** value, bool* marked) {
  if (!WriterKeyAt(p, end, key)) return nullptr;
  *value = p + key.length;
  const char* closed = FindMarkedClose<bare>(*value, end, close, marked);
  return closed == end ? nullptr : closed;
}

// The keys of set in a text laid out in the writer's order: each item its key,
// the value in the order's open and close, one blank before the next, until
// every key of the set is found. Answers false where the text is laid out
// otherwise or a blank inside a value starts a key still to be found; where
// it answers true, found holds what FindItems finds.
inline bool FindItemsInWriterOrder(const char* text, const char* end, const KeySet& set,
                                   const WriterOrder& order, char close, ItemsFound* found) {
  found->end = end;
  found->closedBy = '\0';
  for (int k = 0; k < set.count; ++k) found->at[k] = nullptr;   // the count is known where inlined
  unsigned left = (1u << set.count) - 1;
  const char* p = text;
  // Unrolled, so that each key's length, bits and index are constants where
  // the walk is inlined with a line kind's order.
#pragma GCC unroll 16
  for (int w = 0; w < order.count; ++w) {
    const WriterKey& key = order.keys[w];
    const char* value = nullptr;
    bool gap = false;   // a blank or tab in the value
    const char* closed = WriterValueAt<false>(p, end, key, close, &value, &gap);
    if (!closed || (gap && GapStartsKey(value, closed, set, left))) return false;
    const int k = key.setIndex;
    if (k >= 0 && (left & (1u << k))) {
      found->at[k] = value - 1;
      found->closes[k] = closed;
      left &= ~(1u << k);
    }
    p = closed + 1;
    if (!left || p == end) {   // no item starts after the last
      found->closedBy = close;
      return true;
    }
  }
  if (left != 0) return false;
  found->closedBy = close;
  return true;
}

// ---------------------------------------------------------------------------
// Walk 1 (the fastest, for waypoint lines): the whole line's closes and gaps
// marked first, the writer's keys then checked at the closes; false for a
// line shorter than 16 or longer than MARKED_LINE_CHARS characters, without
// SSE2, or laid out otherwise, and walk 2 reads it.
// ---------------------------------------------------------------------------

// The closes and the blanks or tabs of a line of 16 to MARKED_LINE_CHARS
// characters, a bit for each place, found sixteen characters at a time
// within the line.
constexpr size_t MARKED_LINE_CHARS = 256;
constexpr int MARK_WORDS = MARKED_LINE_CHARS / 64;
struct LineMarks {
  uint64_t closes[MARK_WORDS];
  uint64_t gaps[MARK_WORDS];
};

// false, marks untouched, outside those lengths or without SSE2.
[[gnu::always_inline]] inline bool MarkLine(const char* line, size_t length, char close, LineMarks* marks) {
#if defined(__SSE2__)
  if (length < 16 || length > MARKED_LINE_CHARS) return false;
  for (int i = 0; i < MARK_WORDS; ++i) marks->closes[i] = marks->gaps[i] = 0;
  // Whole blocks of sixteen, then the line's last sixteen characters shifted
  // to the places past the last whole block.
  const size_t whole = length / 16;
#pragma GCC unroll 16
  for (size_t block = 0; block < MARKED_LINE_CHARS / 16; ++block) {
    if (block > whole || (block == whole && length % 16 == 0)) break;
    const bool last = block == whole;
    const __m128i v = SixteenAt(last ? line + length - 16 : line + block * 16);
    const unsigned shift = last ? static_cast<unsigned>(16 - length % 16) : 0;
    const unsigned place = static_cast<unsigned>(block % 4) * 16;
    marks->closes[block / 4] |= uint64_t{ByteBits(v, close) >> shift} << place;
    marks->gaps[block / 4] |= uint64_t{ItemGapBits(v) >> shift} << place;
  }
  return true;
#else
  return false;
#endif
}

// Whether no key of the order, its blank and open included, holds c: the
// condition of walk 1, whose closes must all be values' closes.
constexpr bool NoKeyHolds(const WriterOrder& order, char c) {
  for (int w = 0; w < order.count; ++w)
    for (unsigned i = 0; i < order.keys[w].length; ++i)
      if (order.keys[w].text[i] == c) return false;
  return true;
}

// FindItemsInWriterOrder over a line's marks, for a line with no blank or tab
// inside the values it walks: the same answer, else false.
[[gnu::always_inline]] inline bool FindItemsByMarks(const char* line, size_t length, const KeySet& set,
                                                    const WriterOrder& order, ItemsFound* found) {
  LineMarks marks;
  if (!MarkLine(line, length, ']', &marks)) return false;
  const char* const end = line + length;
  found->end = end;
  found->closedBy = '\0';
  for (int k = 0; k < set.count; ++k) found->at[k] = nullptr;
  unsigned left = (1u << set.count) - 1;
  const char* p = line;
  int word = 0;
  uint64_t bits = marks.closes[0];
  size_t last = 0;   // the last close walked
#pragma GCC unroll 16
  for (int w = 0; w < order.count; ++w) {
    const WriterKey& key = order.keys[w];
    if (!WriterKeyAt(p, end, key)) return false;
    // The next close lies past the key, which holds none: the value's close.
    while (bits == 0) {
      if (++word == MARK_WORDS) return false;
      bits = marks.closes[word];
    }
    last = static_cast<size_t>(word) * 64 + static_cast<size_t>(__builtin_ctzll(bits));
    bits &= bits - 1;
    const int k = key.setIndex;
    if (k >= 0 && (left & (1u << k))) {
      found->at[k] = p + key.length - 1;
      found->closes[k] = line + last;
      left &= ~(1u << k);
    }
    p = line + last + 1;
    if (!left || p == end) break;
  }
  if (left != 0 && p != end) return false;
  // Before the last close, a blank or tab only just after a close.
  for (int i = 0; i <= static_cast<int>(last / 64); ++i) {
    const uint64_t afterClose = (marks.closes[i] << 1) | (i > 0 ? marks.closes[i - 1] >> 63 : 0);
    uint64_t stray = marks.gaps[i] & ~afterClose;
    if (i == static_cast<int>(last / 64)) stray &= (uint64_t{1} << (last % 64)) - 1;
    if (stray) return false;
  }
  found->closedBy = ']';
  return true;
}

// ---------------------------------------------------------------------------
// The walks chosen for a line of length characters (its terminator at
// line[length]): walk 2, then walk 3; without an order, walk 3 alone, and
// without a length also the strlen.
// ---------------------------------------------------------------------------
inline void FindLineItems(const char* line, size_t length, const KeySet& set,
                          const WriterOrder& order, ItemsFound* found) {
  if (!FindItemsInWriterOrder(line, line + length, set, order, ']', found))
    FindItems(line, line + length, set, found);
}
inline void FindLineItems(const char* line, size_t length, const KeySet& set, ItemsFound* found) {
  FindItems(line, line + length, set, found);
}
inline void FindLineItems(const char* line, const KeySet& set, ItemsFound* found) {
  FindLineItems(line, std::strlen(line), set, found);
}

// ---------------------------------------------------------------------------
// Numbers of a value, read by fixed rules whatever the host's locale. Fast
// paths first, each giving what the one after it gives, or false: SmallInt
// (ints of up to nine digits), ParseWrittenDecimal (the writer's decimals),
// then DecimalValueOfAnyForm, itself ParsePlainDecimal before ParseDecimal
// (fixed_number.h) over the number that starts the value.
// ---------------------------------------------------------------------------

// The number that starts a value's length characters after blanks or tabs
// (sign, digits, point, exponent), read by fixed rules; 0 for a value that
// starts with none, or one not finite.
double DecimalValueOfAnyForm(const char* text, size_t length);
// The same, the writer's form ("-12.345678") read first without the search.
inline double DecimalValue(const char* text, size_t length) {
  double v = 0.0;
  return ParseWrittenDecimal(text, length, &v) ? v : DecimalValueOfAnyForm(text, length);
}
// v (never NaN: no reader above gives one) truncated toward zero and held inside int32_t.
int32_t TruncatedInt32(double v);

// A text of one to nine digits after an optional '-': the int its decimal
// reading truncates to, without the reading.
[[gnu::always_inline]] inline bool SmallInt(const char* p, size_t n, int32_t* out) {
  const bool negative = n > 0 && *p == '-';
  if (negative) ++p, --n;
  if (n == 0 || n > 9) return false;
  int32_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    const unsigned d = static_cast<unsigned char>(p[i]) - unsigned{'0'};
    if (d > 9) return false;
    v = v * 10 + static_cast<int32_t>(d);
  }
  *out = negative ? -v : v;
  return true;
}

// ---------------------------------------------------------------------------
// Texts of a value copied into a record's room: a word at a time, upper-cased
// in the copy where the record keeps upper case.
// ---------------------------------------------------------------------------

// n characters copied with those before the first NUL upper-cased, as a
// copy and then ToUpperInPlace leave them: eight a word from the source,
// each of 'a'..'z' marked by its high bit and lowered by 0x20.
inline void CopyUpper(char* dst, const char* src, size_t n) {
  constexpr uint64_t ONES = 0x0101010101010101u, HIGHS = 0x8080808080808080u, LOWS = 0x7F7F7F7F7F7F7F7Fu;
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= n; i += sizeof(uint64_t)) {
    uint64_t v = 0;
    std::memcpy(&v, src + i, sizeof v);
    if ((v - ONES) & ~v & HIGHS) break;   // a NUL in the word: the rest one at a time
    const uint64_t t = v & LOWS;
    v -= ((t + (0x80 - 'a') * ONES) & ~(t + (0x80 - 'z' - 1) * ONES) & ~v & HIGHS) >> 2;
    std::memcpy(dst + i, &v, sizeof v);
  }
  bool upper = true;   // before the first NUL
  for (; i < n; ++i) {
    const char c = src[i];
    upper = upper && c != '\0';
    dst[i] = upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
  }
}

// n characters copied: up to sixteen in two moves of a word or less each,
// overlapping where n is not their sum, else by memcpy.
inline void CopyChars(char* dst, const char* src, size_t n) {
  if (n > 16) {
    std::memcpy(dst, src, n);
  } else if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(dst, src, 2);
    std::memcpy(dst + n - 2, src + n - 2, 2);
  } else if (n == 1) {
    dst[0] = src[0];
  }
}

// ---------------------------------------------------------------------------
// The values of the keys found, as ParseBracketField reads them: Found and
// the FoundX below search each value's close (the searching path);
// FoundClosed takes the close the walk found (the closed path).
// ---------------------------------------------------------------------------

// A value's length characters read into target as kind. upper: a text's
// characters upper-cased as it is copied.
[[gnu::always_inline]] inline FieldResult ValueInto(const char* value, size_t length, FieldKind kind,
                                                   void* target, size_t targetBytes, bool upper = false) {
  switch (kind) {
    case FIELD_TEXT: {
      if (targetBytes == 0) return FIELD_ABSENT;
      char* text = static_cast<char*>(target);
      const size_t n = length < targetBytes - 1 ? length : targetBytes - 1;
      if (upper)
        CopyUpper(text, value, n);
      else
        CopyChars(text, value, n);
      text[n] = '\0';
      return n < length ? FIELD_CUT : FIELD_SET;
    }
    case FIELD_INT: {
      if (targetBytes < sizeof(int32_t)) return FIELD_ABSENT;
      int32_t v = 0;
      if (!SmallInt(value, length, &v)) v = TruncatedInt32(DecimalValue(value, length));
      std::memcpy(target, &v, sizeof v);
      return FIELD_SET;
    }
    case FIELD_DOUBLE: {
      if (targetBytes < sizeof(double)) return FIELD_ABSENT;
      const double v = DecimalValue(value, length);
      std::memcpy(target, &v, sizeof v);
      return FIELD_SET;
    }
  }
  return FIELD_ABSENT;
}

// The value of an item whose key ends at `value`, in a text that ends at
// `textEnd`: up to `close` or the end. A known close (null: not known) spares
// the search for it. upper: a text's characters upper-cased as it is copied.
[[gnu::always_inline]] inline FieldResult FieldAt(const char* value, const char* textEnd,
                                                 FieldKind kind, void* target, size_t targetBytes,
                                                 char open, char close, const char* known = nullptr,
                                                 bool upper = false) {
  if (value >= textEnd || *value != open) return FIELD_ABSENT;
  ++value;
  const char* end = known ? known : FindByte(value, textEnd, close);
  if (!end) end = textEnd;
  return ValueInto(value, static_cast<size_t>(end - value), kind, target, targetBytes, upper);
}

// The value of found key k, as ParseBracketField reads it.
[[gnu::always_inline]] inline FieldResult Found(const ItemsFound& found, int k, FieldKind kind,
                                               void* target, size_t targetBytes, char open = '[',
                                               char close = ']') {
  if (!found.at[k] || !target) return FIELD_ABSENT;
  const char* known = found.closedBy != '\0' && found.closedBy == close ? found.closes[k] : nullptr;
  return FieldAt(found.at[k], found.end, kind, target, targetBytes, open, close, known);
}

// Found where every key of the set was found by a walk that knows the
// closes, each key just before its open: the same value, nothing searched.
[[gnu::always_inline]] inline FieldResult FoundClosed(const ItemsFound& found, int k, FieldKind kind,
                                                     void* target, size_t targetBytes, bool upper = false) {
  const char* value = found.at[k] + 1;
  return ValueInto(value, static_cast<size_t>(found.closes[k] - value), kind, target, targetBytes, upper);
}

// Found into a text, an int32_t or a double; an absent key leaves dst as it was.
inline void FoundText(const ItemsFound& found, int k, char* dst, size_t dstBytes, char open = '[',
                      char close = ']') {
  Found(found, k, FIELD_TEXT, dst, dstBytes, open, close);
}
// FoundText and then ToUpperInPlace, the upper-casing done in the copy.
inline void FoundUpperText(const ItemsFound& found, int k, char* dst, size_t dstBytes) {
  if (!found.at[k] || !dst ||
      FieldAt(found.at[k], found.end, FIELD_TEXT, dst, dstBytes, '[', ']',
              found.closedBy == ']' ? found.closes[k] : nullptr, true) == FIELD_ABSENT)
    ToUpperInPlace(dst);
}
inline void FoundInt(const ItemsFound& found, int k, int32_t* dst, char open = '[', char close = ']') {
  Found(found, k, FIELD_INT, dst, sizeof *dst, open, close);
}
inline void FoundDouble(const ItemsFound& found, int k, double* dst, char open = '[', char close = ']') {
  Found(found, k, FIELD_DOUBLE, dst, sizeof *dst, open, close);
}

}  // namespace db_scan

// ---------------------------------------------------------------------------
// The loader's fast paths over whole lines: a line read in the reader's chunk,
// and the writer's airport and facilities lines read in one walk each. Each
// answers false (or reads as ReadDbLine) for any other line, which the
// general readers of db_format.h then read: the runway, COM and airport
// readers are so compiled twice, once here for the writer's layout and once
// there.
// ---------------------------------------------------------------------------

// ReadDbLine, with the line read where it lies: a sound line whose end is in
// the reader's chunk is ended there with a NUL in place of its CR or LF and
// not copied; any other line is read into buffer as ReadDbLine reads it.
// *line: the line read (buffer, or a place in the chunk kept until the next read).
LineRead ReadDbLineInPlace(DbLineReader* reader, char* buffer, size_t bufferBytes, const char** line);

// The runway and COM items of a facilities line laid out as the project's
// writer lays it: RNW1.. then COM1.. in number order, each item's keys in the
// writer's order, no blank, tab or ']' inside a value, each runway item within
// its room, and the line ending with counts equal to the items. Each item is
// read as the loader's readers read it. False for any other line, which those
// readers then read.
struct WrittenFacilities {
  std::vector<RunwayItem> runways;   // the first runwayCount hold the line's
  std::vector<ComRecord> coms;
  int32_t runwayCount = 0;
  int32_t comCount = 0;
};
bool ReadWrittenFacilities(const char* line, size_t length, WrittenFacilities* out);
// The items of an airport line laid out in the writer's order, up to its
// end, as FindAirportLineItems finds them (no count key among them), the
// values' closes known: false for any other line, or one without its
// identifier. The airport keys at their AirportLineKey indexes.
bool FindWrittenAirportLine(const char* line, size_t length, db_scan::ItemsFound* found);
// ParseAirportLine over those items.
bool ParseAirportLine(const db_scan::ItemsFound& found, AirportRecord* out);
