// Reading scenery files from disk and telling their format by the first word.
#include <cstdio>

#include "database/scenery_convert.h"

int ConversionSetting(const SceneryOutput& out, const char* key, int fallback) {
  return out.readSetting ? out.readSetting(key, fallback, out.settingContext) : fallback;
}

int BglKindOfWord(uint16_t firstWord) {
  if (firstWord == BGL_SECTIONED_WORD) return BGL_SECTIONED;
  if (firstWord == 3 || firstWord == 4) return BGL_LEGACY_NAVAID;
  return BGL_OTHER;
}

int BglFileKind(const char* path) {
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return BGL_OTHER;
  uint8_t head[2] = {0, 0};
  const size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  const uint16_t word = got == sizeof head ? static_cast<uint16_t>(head[0] | (head[1] << 8)) : 0;
  return BglKindOfWord(word);
}

namespace {

// The rest of ReadSceneryFile on an open file, read from its start.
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

bool ReadSceneryFile(const char* path, std::vector<uint8_t>* bytes) {
  bytes->clear();
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return false;
  const bool ok = ReadOpenFile(f, bytes);
  std::fclose(f);
  return ok;
}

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

void ParseSectionedBgl(const char* path, SceneryOutput& out) {
  std::vector<uint8_t> bytes;
  if (!ReadSceneryFile(path, &bytes)) return;
  ConvertSectionedBytes(ByteSpan{bytes.data(), bytes.size()}, out);
}

void ParseLegacyNavaidBgl(const char* path, SceneryOutput& out) {
  std::vector<uint8_t> bytes;
  if (!ReadSceneryFile(path, &bytes)) return;
  ConvertLegacyBytes(ByteSpan{bytes.data(), bytes.size()}, out);
}
