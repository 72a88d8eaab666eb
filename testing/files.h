// Whole-file reads and writes for the tests: a file's bytes as one string,
// and a file made of one string, byte for byte (no line-end translation).
#pragma once

#include <string>

namespace test_files {

// Every byte of the file; whenMissing when it cannot be opened.
std::string ReadWholeFile(const std::string& path, const std::string& whenMissing = "");

// Replaces the file with exactly bytes; a file that cannot be written is the
// test's failure, and false.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace test_files
