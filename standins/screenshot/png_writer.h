// PNG files of 24-bit pictures (the stand-in simulator's screenshots): the
// image rows deflated through zlib, with the checksums the format asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Png {

// The format's CRC-32 of the bytes, going on from crc (0 to start).
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

// The whole file for rows of width x 3 bytes, red, green, blue, top row first.
// Empty when the size is zero, the pixels are fewer than it needs or zlib fails.
std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgb);

// Writes Encode's bytes; false, leaving no file, when there are none or the
// file cannot be written whole.
bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace Png
