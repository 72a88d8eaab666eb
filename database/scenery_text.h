// Cleaning of the texts read from scenery files, so that they stay inside
// the items of the database lines.
#pragma once

#include <cstddef>

constexpr size_t SCENERY_TEXT_BYTES = 260;  // a scenery name: 259 characters

// Copies at most maxChars characters of src (ending at its NUL) into dst of
// dstBytes, every item delimiter "[]{}=" and control character made a blank.
void CleanText(const char* src, size_t maxChars, char* dst, size_t dstBytes);
