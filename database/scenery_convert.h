// Conversion of the simulator's scenery files into database lines: the
// sectioned format and the older navaid format, from a path or from bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "database/scenery_bytes.h"
#include "database/scenery_output.h"

// What BglFileKind answers.
constexpr int BGL_SECTIONED = 0;
constexpr int BGL_LEGACY_NAVAID = 2;
constexpr int BGL_OTHER = -1;

constexpr uint16_t BGL_SECTIONED_WORD = 0x0201;
constexpr uint64_t SCENERY_FILE_MAX_BYTES = 1ull << 30;  // larger files are not scenery we read

// 0 sectioned, 2 older navaid, -1 any other file or one that cannot be opened.
int BglFileKind(const char* path);
int BglKindOfWord(uint16_t firstWord);

// Reads a whole file; false (and bytes emptied) when it cannot be read.
bool ReadSceneryFile(const char* path, std::vector<uint8_t>* bytes);

void ParseSectionedBgl(const char* path, SceneryOutput& out);
// Opens a file once, tells its kind by its first word and converts a
// sectioned file (and an older navaid file when legacyToo); answers the kind.
int ParseBglFile(const char* path, SceneryOutput& out, bool legacyToo);
void ParseLegacyNavaidBgl(const char* path, SceneryOutput& out);

// The same conversions over bytes already in memory.
void ConvertSectionedBytes(const ByteSpan& file, SceneryOutput& out);
void ConvertLegacyBytes(const ByteSpan& file, SceneryOutput& out);

// n characters of a fixed-width text, cut at a NUL, trailing then leading
// blanks removed; "0" when nothing is left. target needs n + 1 bytes (at least 2).
void TrimField(const char* source, char* target, int n);
