// Reading back the writer's PNG files and rows in every filter, damaged files
// and image data of the wrong length refused, and the text
// grid found from separator lines drawn as the navigator draws them on a
// surface placed inside a larger panel picture.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "standins/screenshot/png_reader.h"
#include "standins/screenshot/png_writer.h"
#include "standins/screenshot/shot_grid.h"

namespace {

constexpr uint32_t PANEL = 0x404040;
constexpr uint32_t BACKGROUND = 0x0B0B0B;
constexpr uint32_t TEXT = 0x008000;

struct Canvas {
  int width, height;
  std::vector<uint8_t> rgb;
  Canvas(int w, int h, uint32_t colour) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3) {
    Fill(0, 0, w - 1, h - 1, colour);
  }
  void Put(int x, int y, uint32_t c) {
    uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    p[0] = c >> 16;
    p[1] = (c >> 8) & 0xFF;
    p[2] = c & 0xFF;
  }
  void Fill(int x1, int y1, int x2, int y2, uint32_t c) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) Put(x, y, c);
  }
  Png::Picture Picture() const {
    Png::Picture p;
    EXPECT_TRUE(Png::Decode(Png::Encode(width, height, rgb), &p));
    return p;
  }
};

TEST(PngReader, ReadsWhatTheWriterWrites) {
  Canvas canvas(300, 260, PANEL);  // more than one stored block
  canvas.Fill(10, 20, 30, 40, TEXT);
  std::vector<uint8_t> bytes = Png::Encode(canvas.width, canvas.height, canvas.rgb);
  Png::Picture p;
  ASSERT_TRUE(Png::Decode(bytes, &p));
  EXPECT_EQ(p.width, 300);
  EXPECT_EQ(p.height, 260);
  EXPECT_EQ(p.rgb, canvas.rgb);
  EXPECT_EQ(Shot::PixelAt(p, 10, 20), TEXT);
  EXPECT_EQ(Shot::PixelAt(p, 9, 20), PANEL);
  EXPECT_EQ(Shot::PixelAt(p, 300, 0), NO_PIXEL);
}

TEST(PngReader, RefusesDamagedFiles) {
  Canvas canvas(20, 10, PANEL);
  const std::vector<uint8_t> good = Png::Encode(canvas.width, canvas.height, canvas.rgb);
  std::vector<std::vector<uint8_t>> bad;
  bad.push_back({});
  bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));  // cut short
  std::vector<uint8_t> crc = good;
  crc[30] ^= 1;  // a byte of the header chunk
  bad.push_back(crc);
  std::vector<uint8_t> signature = good;
  signature[1] = 'Q';
  bad.push_back(signature);
  std::vector<uint8_t> length = good;
  length[8] = 0x7F;  // the header chunk's length past the end
  bad.push_back(length);
  for (size_t i = 0; i < bad.size(); ++i) {
    Png::Picture p;
    EXPECT_FALSE(Png::Decode(bad[i], &p)) << i;
  }
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  PutU32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutU32(out, static_cast<uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

// A truecolour file of the size whose image data is the given zlib stream.
std::vector<uint8_t> FileOf(uint32_t width, uint32_t height, const std::vector<uint8_t>& z) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, width);
  PutU32(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> Deflated(const std::vector<uint8_t>& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(size);
  EXPECT_EQ(compress(z.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
  z.resize(size);
  return z;
}

// Five rows of two pixels, row N in filter N (none, sub, up, average, Paeth),
// the filtered bytes worked out by hand from the format's definitions.
const std::vector<uint8_t> FILTERED_ROWS = {
    0, 10,  20,  30,  200, 100, 50,   // none
    1, 15,  25,  35,  195, 65,  25,   // sub: less the pixel to the left
    2, 235, 236, 93,  49,  165, 196,  // up: less the pixel above
    3, 138, 5,   199, 95,  19,  197,  // average of left and above
    4, 53,  63,  73,  246, 206, 166,  // Paeth predictor
};
const std::vector<uint8_t> FILTERED_PIXELS = {
    10, 20, 30, 200, 100, 50, 15, 25, 35, 210, 90, 60, 250, 5, 128, 3, 255, 0,
    7,  7,  7,  100, 150, 200, 60, 70, 80, 90, 100, 110,
};

TEST(PngReader, UndoesEveryRowFilter) {
  Png::Picture p;
  ASSERT_TRUE(Png::Decode(FileOf(2, 5, Deflated(FILTERED_ROWS)), &p));
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(p.height, 5);
  EXPECT_EQ(p.rgb, FILTERED_PIXELS);
}

TEST(PngReader, RefusesImageDataOfTheWrongLengthOrKind) {
  std::vector<uint8_t> longer = FILTERED_ROWS, shorter = FILTERED_ROWS, badFilter = FILTERED_ROWS;
  longer.push_back(0);
  shorter.pop_back();
  badFilter[7 * 4] = 5;  // no such filter
  std::vector<uint8_t> damaged = Deflated(FILTERED_ROWS);
  damaged[damaged.size() / 2] ^= 0x55;
  std::vector<uint8_t> cut = Deflated(FILTERED_ROWS);
  cut.resize(cut.size() - 6);
  const std::vector<std::vector<uint8_t>> bad = {
      FileOf(2, 5, Deflated(longer)), FileOf(2, 5, Deflated(shorter)), FileOf(2, 5, Deflated(badFilter)),
      FileOf(2, 5, damaged),          FileOf(2, 5, cut),               FileOf(2, 5, {}),
      FileOf(4000, 4000, Deflated(FILTERED_ROWS)),  // rows the little data cannot hold
      FileOf(5000, 1, Deflated(std::vector<uint8_t>(15001))),
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    Png::Picture p;
    EXPECT_FALSE(Png::Decode(bad[i], &p)) << i;
    EXPECT_EQ(p.width, 0) << i;
  }
}

// A 330 x 150 surface at (30, 40): cell 14, pitch 21, margins x0/2 = 6, v/2 = 4.
Canvas TwoPagesPanel() {
  Canvas c(420, 230, PANEL);
  const int ox = 30, oy = 40, w = 330, h = 150, left = 6, top = 4, cell = 14, pitch = 21;
  c.Fill(ox, oy, ox + w - 1, oy + h - 1, BACKGROUND);
  int ys = oy + top + 6 * pitch;
  c.Fill(ox + 20, oy + top + 2 * pitch, ox + 200, oy + top + 2 * pitch, TEXT);  // a long line of text colour
  c.Fill(ox + left, ys + 3, ox + left + 60, ys + 12, TEXT);                       // "text" on the status row
  c.Fill(ox + left, ys + 1, ox + w - left, ys + 1, TEXT);
  for (int column : {5, 17}) c.Fill(ox + left + column * cell + cell / 2, ys + 1, ox + left + column * cell + cell / 2, oy + h - top, TEXT);
  c.Fill(ox + left + 11 * cell + cell / 2, oy + top, ox + left + 11 * cell + cell / 2, ys + 1, TEXT);
  return c;
}

TEST(ShotGrid, FoundFromTheSeparatorLines) {
  Png::Picture p = TwoPagesPanel().Picture();
  ShotGrid g;
  ASSERT_TRUE(Shot::FindGrid(p, &g));
  EXPECT_EQ(g.left, 36);
  EXPECT_EQ(g.top, 44);
  EXPECT_EQ(g.cellPx, 14);
  EXPECT_EQ(g.pitchPx, 21);
  EXPECT_EQ(g.text, TEXT);
  EXPECT_EQ(g.background, BACKGROUND);
  EXPECT_EQ(Shot::XOf(g, 12, 3), 36 + 168 + 3);
  EXPECT_EQ(Shot::YOf(g, 1, 2), 44 + 21 + 2);
  EXPECT_TRUE(Shot::LitNear(p, g, Shot::XOf(g, 11, 7), Shot::YOf(g, 3, 0), 0));   // on the page separator
  EXPECT_FALSE(Shot::LitNear(p, g, Shot::XOf(g, 11, 5), Shot::YOf(g, 3, 0), 1));  // two pixels beside it
  EXPECT_TRUE(Shot::LitNear(p, g, Shot::XOf(g, 11, 5), Shot::YOf(g, 3, 0), 2));
}

TEST(ShotGrid, NotFoundWithoutThePageSeparator) {
  Canvas c = TwoPagesPanel();
  c.Fill(30 + 6 + 11 * 14 + 7, 44, 30 + 6 + 11 * 14 + 7, 40 + 4 + 6 * 21, BACKGROUND);
  ShotGrid g;
  EXPECT_FALSE(Shot::FindGrid(c.Picture(), &g));
  EXPECT_FALSE(Shot::FindGrid(Canvas(200, 100, PANEL).Picture(), &g));
}

}  // namespace
