// A file of sections and keys over the fuzz input's text, read as the
// private-profile call reads one (the procedure tests' memory files).
#pragma once

#include <string>

#include "testing/procedure_fixture.h"
#include "fuzz/fuzz_support.h"

constexpr const char* FUZZ_PROFILE_PATH = "C:\\data\\fuzz.dat";

// The input as the one file at path; earlier inputs' files and reads forgotten.
inline void SetProfileText(const std::string& path, const uint8_t* data, size_t size) {
  MemoryProcedureFiles& memory = MemoryFiles();
  memory = MemoryProcedureFiles{};
  memory.files[path] = std::string(reinterpret_cast<const char*>(data), size);
}

// A key's value, false when absent, empty or "NULL", as the module's store answers.
inline bool ReadProfileValue(const char* section, const char* key, char* out, size_t bytes) {
  ReadMemoryProfile(FUZZ_PROFILE_PATH, section, key, out, bytes);
  MemoryFiles().paths.clear();
  return out[0] != '\0' && std::strcmp(out, PROCEDURE_ABSENT_TEXT) != 0;
}
