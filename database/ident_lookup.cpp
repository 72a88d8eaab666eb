// Identifier look-up with completion over the identifier index. Completions
// are found by walking the index's key range of each added length, which
// answers the same first completion as trying every string in order.
#include "database/ident_lookup.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "database/ident_key.h"
#include "database/spatial_index.h"

namespace {

constexpr uint32_t KEY_BASE = 38;
constexpr int KEY_SHIFT = 5;
constexpr int MAX_IDENT_CHARS = 5;
constexpr uint32_t FIRST_ENTRY_DIGIT = 2;    // '0'
constexpr uint32_t LAST_ENTRY_DIGIT = 37;    // 'Z'

struct LookupState {
  std::vector<DatabaseId> result;   // the answer of the last look-up
};
LookupState lookup;

bool IsEntryChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

bool AllEntryChars(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (!IsEntryChar(text[i])) return false;
  return true;
}

const DatabaseId* Answer(const IdRun& ids, int* count) {
  lookup.result.assign(ids.begin(), ids.end());
  if (count) *count = static_cast<int>(lookup.result.size());
  return lookup.result.data();
}

uint32_t Power38(int n) {
  uint32_t p = 1;
  for (int i = 0; i < n; ++i) p *= KEY_BASE;
  return p;
}

// True when the `added` low base-38 digits of v are all entry characters.
bool SuffixIsEntryText(uint32_t v, int added) {
  for (int i = 0; i < added; ++i, v /= KEY_BASE) {
    const uint32_t d = v % KEY_BASE;
    if (d < FIRST_ENTRY_DIGIT || d > LAST_ENTRY_DIGIT) return false;
  }
  return true;
}

// The first key that completes the prefix value by `added` characters.
const IdRun* FirstCompletion(uint32_t prefixValue, int added) {
  const uint32_t span = Power38(added);
  const uint32_t low = prefixValue * span;
  const uint32_t high = low + span - 1;
  const auto& keys = spatialIndex.identIndex.keys;
  for (auto it = std::lower_bound(keys.begin(), keys.end(), low << KEY_SHIFT); it != keys.end();
       it = std::upper_bound(it, keys.end(), *it)) {
    const uint32_t v = *it >> KEY_SHIFT;
    if (v > high) break;
    if (SuffixIsEntryText(v - low, added)) return FindIdentKey(*it);
  }
  return nullptr;
}

}  // namespace

const DatabaseId* LookupIdentCompleting(const char* text, int* count) {
  if (!text || text[0] == '\0') return nullptr;
  const size_t length = std::strlen(text);
  if (length > static_cast<size_t>(MAX_IDENT_CHARS)) return nullptr;
  const IdentKey key = KeyFromIdent(text);
  if (const IdRun* ids = FindIdentKey(key)) return Answer(*ids, count);
  // Only texts of the entry alphabet are completed: nothing else begins an identifier.
  if (length == static_cast<size_t>(MAX_IDENT_CHARS) || !AllEntryChars(text, length))
    return nullptr;
  const uint32_t prefixValue = key >> KEY_SHIFT;
  for (int added = 1; added + static_cast<int>(length) <= MAX_IDENT_CHARS; ++added)
    if (const IdRun* ids = FirstCompletion(prefixValue, added)) return Answer(*ids, count);
  return nullptr;
}
