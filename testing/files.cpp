// Whole-file reads and writes for the tests, through the C runtime's streams.
#include "testing/files.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace test_files {

std::string ReadWholeFile(const std::string& path, const std::string& whenMissing) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened cannot be told apart from one that holds exactly whenMissing.
  if (!file) return whenMissing;
  std::string bytes;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // A failing fclose also counts, since buffered bytes may be written only then.
  if (file && std::fclose(file) != 0) written = false;
  if (!written) ADD_FAILURE() << "cannot write " << path;
  return written;
}

}  // namespace test_files
