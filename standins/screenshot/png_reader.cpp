// PNG decoding of the writer's own files: the chunks checked against their
// checksums, the stored deflate blocks joined, the unfiltered rows taken.
#include "standins/screenshot/png_reader.h"

#include <cstdio>
#include <cstring>

#include "standins/screenshot/png_writer.h"

namespace {

constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t MAX_SIDE_PX = 16384;

uint32_t U32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The stored blocks of a zlib stream joined; false at anything else.
bool Inflate(const std::vector<uint8_t>& z, std::vector<uint8_t>* raw) {
  if (z.size() < 6 || (z[0] & 0x0F) != 8) return false;
  size_t at = 2;
  bool last = false;
  while (!last) {
    if (at + 5 > z.size()) return false;
    uint8_t header = z[at];
    if ((header >> 1) != 0) return false;  // only stored blocks
    last = header & 1;
    size_t length = z[at + 1] | (size_t{z[at + 2]} << 8);
    size_t check = z[at + 3] | (size_t{z[at + 4]} << 8);
    if ((length ^ 0xFFFF) != check) return false;
    at += 5;
    if (length > z.size() - at) return false;
    raw->insert(raw->end(), z.begin() + at, z.begin() + at + length);
    at += length;
  }
  if (at + 4 > z.size()) return false;
  return U32(&z[at]) == Png::Adler32(raw->data(), raw->size());
}

}  // namespace

namespace Png {

bool Decode(const std::vector<uint8_t>& bytes, Picture* picture) {
  if (bytes.size() < sizeof SIGNATURE || std::memcmp(bytes.data(), SIGNATURE, sizeof SIGNATURE) != 0) return false;
  size_t at = sizeof SIGNATURE;
  uint32_t width = 0, height = 0;
  bool haveHeader = false, ended = false;
  std::vector<uint8_t> z;
  while (!ended) {
    if (bytes.size() - at < 12) return false;
    uint32_t length = U32(&bytes[at]);
    if (length > bytes.size() - at - 12) return false;
    const uint8_t* type = &bytes[at + 4];
    const uint8_t* body = type + 4;
    if (U32(body + length) != Crc32(type, length + 4)) return false;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13 || body[8] != 8 || body[9] != 2 || body[10] != 0 || body[11] != 0 || body[12] != 0)
        return false;
      width = U32(body);
      height = U32(body + 4);
      haveHeader = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      z.insert(z.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    at += 12 + length;
  }
  if (!haveHeader || width == 0 || height == 0 || width > MAX_SIDE_PX || height > MAX_SIDE_PX) return false;
  std::vector<uint8_t> raw;
  if (!Inflate(z, &raw)) return false;
  size_t rowBytes = size_t{width} * 3;
  if (raw.size() != (rowBytes + 1) * height) return false;
  picture->width = static_cast<int>(width);
  picture->height = static_cast<int>(height);
  picture->rgb.clear();
  picture->rgb.reserve(rowBytes * height);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = &raw[y * (rowBytes + 1)];
    if (row[0] != 0) return false;  // only unfiltered rows
    picture->rgb.insert(picture->rgb.end(), row + 1, row + 1 + rowBytes);
  }
  return true;
}

bool Read(const std::string& path, Picture* picture) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(file);
  return Decode(bytes, picture);
}

}  // namespace Png
