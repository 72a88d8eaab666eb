// Reading a scenery file from disk, telling its format by the first word,
// and the settings the conversion asks for.
#include <cstdio>
#include <vector>

#include "database/scenery_convert.h"

int ConversionSetting(const SceneryOutput& out, const char* key, int fallback) {
  return out.readSetting ? out.readSetting(key, fallback, out.settingContext) : fallback;
}

int BglKindOfWord(uint16_t firstWord) {
  if (firstWord == BGL_SECTIONED_WORD) return BGL_SECTIONED;
  for (uint16_t word : BGL_LEGACY_WORDS)
    if (firstWord == word) return BGL_LEGACY_NAVAID;
  return BGL_OTHER;
}

namespace {

// The whole of an open file, read from its start; false (bytes emptied) when
// it cannot be read or is larger than SCENERY_FILE_MAX_BYTES.
bool ReadOpenFile(FILE* f, std::vector<uint8_t>* bytes) {
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && static_cast<uint64_t>(size) <= SCENERY_FILE_MAX_BYTES &&
       std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(size));
    ok = size == 0 || std::fread(bytes->data(), 1, bytes->size(), f) == bytes->size();
  }
  if (!ok) bytes->clear();
  return ok;
}

}  // namespace

int ParseBglFile(const char* path, SceneryOutput& out, bool legacyToo) {
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return BGL_OTHER;
  uint8_t head[2] = {0, 0};
  const size_t got = std::fread(head, 1, sizeof head, f);
  const uint16_t word = got == sizeof head ? static_cast<uint16_t>(head[0] | (head[1] << 8)) : 0;
  const int kind = BglKindOfWord(word);
  const bool wanted = kind == BGL_SECTIONED || (legacyToo && kind == BGL_LEGACY_NAVAID);
  std::vector<uint8_t> bytes;
  if (wanted && ReadOpenFile(f, &bytes)) {
    const ByteSpan span{bytes.data(), bytes.size()};
    std::fclose(f);
    f = nullptr;
    if (kind == BGL_SECTIONED) ConvertSectionedBytes(span, out);
    else ConvertLegacyBytes(span, out);
  }
  if (f) std::fclose(f);
  return kind;
}
