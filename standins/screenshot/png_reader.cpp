// PNG decoding: the chunks checked against their checksums, the image data
// inflated by zlib into exactly the rows the header asks for, the rows'
// filters undone.
#include "standins/screenshot/png_reader.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "standins/screenshot/png_writer.h"

namespace {

constexpr uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t MAX_SIDE_PX = 4096;     // far beyond any panel or plot
constexpr size_t MAX_DEFLATE_RATIO = 1032;  // deflate's largest expansion of its input
constexpr int BYTES_PER_PIXEL = 3;

enum Filter { FILTER_NONE, FILTER_SUB, FILTER_UP, FILTER_AVERAGE, FILTER_PAETH };

uint32_t U32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The zlib stream inflated into exactly size bytes: false when it is damaged,
// ends short, or holds more than that.
bool Inflate(const std::vector<uint8_t>& z, size_t size, std::vector<uint8_t>* raw) {
  raw->assign(size + 1, 0);  // one byte more shows a stream that goes on
  z_stream s{};
  if (inflateInit(&s) != Z_OK) return false;
  s.next_in = const_cast<Bytef*>(z.data());
  s.avail_in = static_cast<uInt>(z.size());
  s.next_out = raw->data();
  s.avail_out = static_cast<uInt>(raw->size());
  const int result = inflate(&s, Z_FINISH);
  const size_t produced = raw->size() - s.avail_out;
  inflateEnd(&s);
  raw->resize(size);
  return result == Z_STREAM_END && produced == size;
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// One row's filter undone in place, against the row above (zeros for the first).
bool Unfilter(int filter, uint8_t* row, const uint8_t* above, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) {
    const int a = i >= BYTES_PER_PIXEL ? row[i - BYTES_PER_PIXEL] : 0;
    const int b = above ? above[i] : 0;
    const int c = above && i >= BYTES_PER_PIXEL ? above[i - BYTES_PER_PIXEL] : 0;
    int predicted = 0;
    switch (filter) {
      case FILTER_NONE: predicted = 0; break;
      case FILTER_SUB: predicted = a; break;
      case FILTER_UP: predicted = b; break;
      case FILTER_AVERAGE: predicted = (a + b) / 2; break;
      case FILTER_PAETH: predicted = Paeth(a, b, c); break;
      default: return false;
    }
    row[i] = static_cast<uint8_t>(row[i] + predicted);
  }
  return true;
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
  const size_t rowBytes = size_t{width} * BYTES_PER_PIXEL;
  const size_t rawBytes = (rowBytes + 1) * height;
  if (rawBytes / MAX_DEFLATE_RATIO > z.size()) return false;  // more rows than the data could hold
  std::vector<uint8_t> raw;
  if (!Inflate(z, rawBytes, &raw)) return false;
  Picture read;
  read.width = static_cast<int>(width);
  read.height = static_cast<int>(height);
  read.rgb.assign(rowBytes * height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* line = &raw[y * (rowBytes + 1)];
    uint8_t* row = &read.rgb[y * rowBytes];
    std::memcpy(row, line + 1, rowBytes);
    if (!Unfilter(line[0], row, y > 0 ? row - rowBytes : nullptr, rowBytes)) return false;
  }
  *picture = std::move(read);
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
