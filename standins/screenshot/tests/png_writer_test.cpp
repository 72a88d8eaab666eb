// PNG files: the checksum against published values, the chunks of a small
// picture with its rows inflated by zlib, and the size of a screen picture.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>

#include "standins/screenshot/png_writer.h"

namespace {

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// The rows an IDAT chunk at the offset holds, inflated; empty when it does not inflate to size bytes.
std::vector<uint8_t> InflatedRows(const std::vector<uint8_t>& png, size_t at, size_t size) {
  std::vector<uint8_t> raw(size + 1);
  uLongf length = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &length, &png[at + 8], U32At(png, at)) != Z_OK || length != size) return {};
  raw.resize(length);
  return raw;
}

TEST(PngWriter, ChecksumMatchesPublishedValues) {
  const auto* text = reinterpret_cast<const uint8_t*>("123456789");
  EXPECT_EQ(Png::Crc32(text, 9), 0xCBF43926u);  // the CRC-32 check value
  const auto* iend = reinterpret_cast<const uint8_t*>("IEND");
  EXPECT_EQ(Png::Crc32(iend, 4), 0xAE426082u);  // every PNG file's last four bytes
}

TEST(PngWriter, ChunksOfATwoByTwoPicture) {
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 11, 11, 11};
  std::vector<uint8_t> png = Png::Encode(2, 2, rgb);
  ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
  const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
  EXPECT_EQ(U32At(png, 8), 13u);
  EXPECT_EQ(std::memcmp(&png[12], "IHDR", 4), 0);
  EXPECT_EQ(U32At(png, 16), 2u);
  EXPECT_EQ(U32At(png, 20), 2u);
  EXPECT_EQ(png[24], 8);  // bits per sample
  EXPECT_EQ(png[25], 2);  // truecolour
  EXPECT_EQ(png[26], 0);  // deflate
  EXPECT_EQ(U32At(png, 29), Png::Crc32(&png[12], 17));
  const uint32_t idat = U32At(png, 33);
  EXPECT_EQ(std::memcmp(&png[37], "IDAT", 4), 0);
  EXPECT_EQ(U32At(png, 41 + idat), Png::Crc32(&png[37], idat + 4));
  const std::vector<uint8_t> rows = {0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 11, 11, 11};  // each after its filter byte
  EXPECT_EQ(InflatedRows(png, 33, rows.size()), rows);
  ASSERT_EQ(png.size(), 45u + idat + 12);
  EXPECT_EQ(std::memcmp(&png[png.size() - 8], "IEND", 4), 0);
  EXPECT_EQ(U32At(png, png.size() - 4), 0xAE426082u);
}

// A screen as the navigator paints it: a dark background, green text blocks,
// a separator row. Its stored rows alone take 150 x (1 + 990) bytes.
TEST(PngWriter, AScreenPictureIsDeflated) {
  const int width = 330, height = 150;
  std::vector<uint8_t> rgb(width * height * 3, 0x0B);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool text = (y % 21 > 4 && y % 21 < 16 && x % 14 > 3 && x % 14 < 11 && (x / 14 + y / 21) % 3 != 0) ||
                        y == 131;
      if (text) {
        rgb[(y * width + x) * 3] = 0;
        rgb[(y * width + x) * 3 + 1] = 0x80;
        rgb[(y * width + x) * 3 + 2] = 0;
      }
    }
  std::vector<uint8_t> png = Png::Encode(width, height, rgb);
  ASSERT_FALSE(png.empty());
  EXPECT_LT(png.size(), 148728u / 10);
  EXPECT_EQ(InflatedRows(png, 33, size_t{150} * 991).size(), size_t{150} * 991);
}

TEST(PngWriter, RefusesMissingPixels) {
  EXPECT_TRUE(Png::Encode(0, 5, {}).empty());
  EXPECT_TRUE(Png::Encode(2, 2, std::vector<uint8_t>(11)).empty());
  EXPECT_FALSE(Png::Write("/nonexistent-folder/shot.png", 1, 1, {1, 2, 3}));
}

}  // namespace
