// Conversion of the simulator's scenery files into database lines: the
// sectioned format and the older navaid format, from a path or from bytes.
#pragma once

#include <cstdint>

#include "database/scenery_bytes.h"
#include "database/scenery_output.h"

// What BglKindOfWord and ParseBglFile answer.
constexpr int BGL_SECTIONED = 0;
constexpr int BGL_LEGACY_NAVAID = 2;
constexpr int BGL_OTHER = -1;

constexpr uint16_t BGL_SECTIONED_WORD = 0x0201;        // first word of a sectioned file
constexpr uint16_t BGL_LEGACY_WORDS[] = {3, 4};       // first words of an older navaid file
constexpr uint64_t SCENERY_FILE_MAX_BYTES = 1ull << 30;  // larger files are not scenery we read

// The kind of a file by its first word (little-endian): BGL_SECTIONED,
// BGL_LEGACY_NAVAID or BGL_OTHER.
int BglKindOfWord(uint16_t firstWord);

// Opens a file once, tells its kind by its first word and converts a
// sectioned file (and an older navaid file when legacyToo) into out; answers
// the kind, BGL_OTHER when the file cannot be opened. A file that cannot be
// read whole, or is larger than SCENERY_FILE_MAX_BYTES, writes nothing.
// Called on the build's thread.
int ParseBglFile(const char* path, SceneryOutput& out, bool legacyToo);

// The same conversions over bytes already in memory: every line a valid
// record makes goes to its stream in out and is counted there; damaged
// records are left out and the walk goes on where the sizes allow. Both
// stop early when DatabaseStopRequested.
void ConvertSectionedBytes(const ByteSpan& file, SceneryOutput& out);
void ConvertLegacyBytes(const ByteSpan& file, SceneryOutput& out);

// n characters of a fixed-width text, cut at a NUL, trailing then leading
// blanks removed; "0" when nothing is left. target needs n + 1 bytes (at least 2).
void TrimField(const char* source, char* target, int n);
