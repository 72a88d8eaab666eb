// Helpers the fuzz targets share: inputs cut into parts, memory streams, a
// zero-filling heap and an INI-shaped store over the input's text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database/nav_records.h"

// A finding the sanitizers do not see (a broken promise): reported and ended
// as a crash, so that libFuzzer keeps the input.
#define FUZZ_ASSERT(cond)                                                             \
  do {                                                                                \
    if (!(cond)) {                                                                    \
      std::fprintf(stderr, "fuzz assertion failed: %s (%s:%d)\n", #cond, __FILE__, \
                   __LINE__);                                                         \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

// Files of one input are separated by this line.
constexpr const char* FUZZ_PART_MARK = "\n%%%%\n";

inline std::vector<std::string> SplitParts(const uint8_t* data, size_t size, size_t parts) {
  std::vector<std::string> out(parts);
  const std::string all(reinterpret_cast<const char*>(data), size);
  const std::string mark = FUZZ_PART_MARK;
  size_t at = 0;
  for (size_t i = 0; i < parts && at <= all.size(); ++i) {
    const size_t end = i + 1 == parts ? std::string::npos : all.find(mark, at);
    if (end == std::string::npos) {
      out[i] = all.substr(at);
      break;
    }
    out[i] = all.substr(at, end - at);
    at = end + mark.size();
  }
  return out;
}

// A stream reading a copy of the bytes; null for no bytes (fmemopen needs some).
struct MemoryReadFile {
  std::string bytes;
  std::FILE* file = nullptr;
  explicit MemoryReadFile(const std::string& text) : bytes(text) {
    if (!bytes.empty()) file = fmemopen(&bytes[0], bytes.size(), "rb");
  }
  ~MemoryReadFile() {
    if (file) std::fclose(file);
  }
  MemoryReadFile(const MemoryReadFile&) = delete;
  MemoryReadFile& operator=(const MemoryReadFile&) = delete;
};

// A stream collecting what is written into it.
struct MemoryWriteFile {
  char* bytes = nullptr;
  size_t size = 0;
  std::FILE* file = nullptr;
  MemoryWriteFile() { file = open_memstream(&bytes, &size); }
  ~MemoryWriteFile() {
    if (file) std::fclose(file);
    std::free(bytes);
  }
  std::string Text() {
    std::fflush(file);
    return std::string(bytes ? bytes : "", size);
  }
  MemoryWriteFile(const MemoryWriteFile&) = delete;
  MemoryWriteFile& operator=(const MemoryWriteFile&) = delete;
};

inline void* FuzzAlloc(size_t bytes) { return std::calloc(1, bytes ? bytes : 1); }
inline void FuzzFree(void* block) { std::free(block); }
constexpr DbAllocator FUZZ_HEAP = {FuzzAlloc, FuzzFree};

// The input as a terminated text of at most room - 1 characters.
inline std::string TextOf(const uint8_t* data, size_t size, size_t room) {
  std::string s(reinterpret_cast<const char*>(data), size < room ? size : room - 1);
  return s;
}
