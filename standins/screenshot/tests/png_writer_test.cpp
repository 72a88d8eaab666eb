// PNG files: the checksums against published values, the chunks of a small
// picture and pictures larger than one stored block.
#include <gtest/gtest.h>

#include <cstring>

#include "standins/screenshot/png_writer.h"

namespace {

uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

TEST(PngWriter, ChecksumsMatchPublishedValues) {
  const auto* text = reinterpret_cast<const uint8_t*>("123456789");
  EXPECT_EQ(Png::Crc32(text, 9), 0xCBF43926u);  // the CRC-32 check value
  const auto* iend = reinterpret_cast<const uint8_t*>("IEND");
  EXPECT_EQ(Png::Crc32(iend, 4), 0xAE426082u);  // every PNG file's last four bytes
  const auto* wiki = reinterpret_cast<const uint8_t*>("Wikipedia");
  EXPECT_EQ(Png::Adler32(wiki, 9), 0x11E60398u);
  EXPECT_EQ(Png::Adler32(wiki, 0), 1u);
}

TEST(PngWriter, ChunksOfATwoByTwoPicture) {
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 11, 11, 11};
  std::vector<uint8_t> png = Png::Encode(2, 2, rgb);
  ASSERT_EQ(png.size(), 8u + 25 + (12 + 2 + 5 + 14 + 4) + 12);
  const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
  EXPECT_EQ(U32At(png, 8), 13u);
  EXPECT_EQ(std::memcmp(&png[12], "IHDR", 4), 0);
  EXPECT_EQ(U32At(png, 16), 2u);
  EXPECT_EQ(U32At(png, 20), 2u);
  EXPECT_EQ(png[24], 8);  // bits per sample
  EXPECT_EQ(png[25], 2);  // truecolour
  EXPECT_EQ(U32At(png, 29), Png::Crc32(&png[12], 17));
  EXPECT_EQ(U32At(png, 33), 2u + 5 + 14 + 4);
  EXPECT_EQ(std::memcmp(&png[37], "IDAT", 4), 0);
  EXPECT_EQ(png[41], 0x78);
  EXPECT_EQ(png[43], 1);     // one final stored block
  EXPECT_EQ(png[44], 14);    // of 2 rows x (filter byte + 6)
  EXPECT_EQ(png[46], 0xF1);  // one's complement of the length
  EXPECT_EQ(png[48], 0);     // first row's filter byte
  EXPECT_EQ(png[49], 255);
  EXPECT_EQ(std::memcmp(&png[png.size() - 8], "IEND", 4), 0);
  EXPECT_EQ(U32At(png, png.size() - 4), 0xAE426082u);
}

TEST(PngWriter, LargePicturesSpanSeveralStoredBlocks) {
  const int width = 739, height = 236;  // the panel: 523448 bytes of rows, eight blocks
  std::vector<uint8_t> rgb(width * height * 3, 0x40);
  std::vector<uint8_t> png = Png::Encode(width, height, rgb);
  size_t raw = (width * 3 + 1) * height;
  size_t blocks = (raw + 65534) / 65535;
  ASSERT_EQ(blocks, 8u);
  EXPECT_EQ(U32At(png, 33), 2 + raw + 5 * blocks + 4);
  EXPECT_EQ(png[43], 0);  // the first block is not the last
}

TEST(PngWriter, RefusesMissingPixels) {
  EXPECT_TRUE(Png::Encode(0, 5, {}).empty());
  EXPECT_TRUE(Png::Encode(2, 2, std::vector<uint8_t>(11)).empty());
  EXPECT_FALSE(Png::Write("/nonexistent-folder/shot.png", 1, 1, {1, 2, 3}));
}

}  // namespace
