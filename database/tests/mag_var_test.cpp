// Magnetic variation: value conversion, nodes and cells of the look-up, the
// latitude limits, the longitude wrap, the reference file and damaged files.
#include "database/mag_var.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "testing/files.h"

namespace {

// Raw values that are whole sixteenths of 360 degrees.
constexpr int16_t RAW_11_25 = 2048;
// With 65536 raw steps to the full circle, 4096 steps is 22.5 degrees and 8192 is 45, each twice
// the one before.
constexpr int16_t RAW_22_5 = 4096;
constexpr int16_t RAW_45 = 8192;

// Gives every node of a table one value; 7.0 marks nodes a load left alone, and 0.0 puts the
// shared table back afterwards.
void FillTable(MagVarTable& table, float value) {
  for (auto& row : table)
    for (float& v : row) v = value;
}

// Builds a file image: MAGDEC_HEADER_BYTES bytes of headerByte, then each value low byte first, so
// -1000 (0xFC18) is written as 0x18, 0xFC.
std::vector<unsigned char> FileBytes(const std::vector<int16_t>& values, unsigned char headerByte) {
  std::vector<unsigned char> bytes(MAGDEC_HEADER_BYTES, headerByte);
  for (int16_t v : values) {
    // Going through uint16_t makes the shift give the high byte of the two's-complement pattern
    // for negative values.
    const uint16_t u = static_cast<uint16_t>(v);
    bytes.push_back(static_cast<unsigned char>(u & 0xFF));
    bytes.push_back(static_cast<unsigned char>(u >> 8));
  }
  return bytes;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  test_files::WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
}

// A full table whose value k is (k mod 2000) - 1000.
std::vector<int16_t> PatternValues() {
  std::vector<int16_t> values(MAGVAR_LON_CELLS * MAGVAR_LAT_CELLS);
  // Values run from -1000 to 999 and repeat every 2000, so a test can recompute the value at any
  // index; index 1950 holds 950.
  for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<int16_t>(k % 2000) - 1000;
  return values;
}

class MagVarFiles : public ::testing::Test {
 protected:
  // Starting from 7.0 shows which nodes a load wrote and which it left untouched.
  void SetUp() override { FillTable(navDatabase.magVarTable, 7.0f); }
  void TearDown() override { FillTable(navDatabase.magVarTable, 0.0f); }
};

// Degrees are raw × 360 / 65536: 16384 gives 90, 1 gives 0.0054931640625, and -32768 gives -180.
TEST(MagVarValues, StoredValuesConvert) {
  const struct { int16_t raw; float deg; } cases[] = {
      {16384, 90.0f}, {-8192, -45.0f}, {0, 0.0f}, {1, 0.0054931640625f},
      {32767, 179.9945068359375f}, {-32768, -180.0f}, {RAW_11_25, 11.25f}};
  for (const auto& c : cases) EXPECT_EQ(MagVarDegreesOf(c.raw), c.deg) << c.raw;
}

TEST(MagVarLookup, NodesCellsAndWrap) {
  static MagVarTable table;
  FillTable(table, 0.0f);
  // The first index is the longitude node and the second is latitude + 90, so lat 50 is index 140.
  table[10][140] = 0.0f;     // lon 10, lat 50
  table[11][140] = 11.25f;   // lon 11, lat 50
  table[10][141] = 22.5f;    // lon 10, lat 51
  table[11][141] = 45.0f;    // lon 11, lat 51
  // Negative longitudes use column 360 + lon, so -1 is 359 and -30 is 330.
  table[359][140] = 11.25f;  // lon -1, lat 50
  table[0][140] = 22.5f;     // lon 0, lat 50
  table[330][140] = -22.5f;  // lon -30, lat 50
  // Column 180 serves both +180 and -180, so both cases read 45.
  table[180][100] = 45.0f;   // lon 180, lat 10
  // A point halfway between two nodes takes their mean: lon 10.5 gives (0 + 11.25) / 2 = 5.625,
  // and lon -0.5 gives (11.25 + 22.5) / 2 = 16.875.
  const struct { double lon, lat, expected; } cases[] = {
      {10.0, 50.0, 0.0},
      {11.0, 50.0, 11.25},
      {10.0, 51.0, 22.5},
      {-30.0, 50.0, -22.5},
      // Inside the cell, corners weighted by whole tenths: fx 0.3, fy 0.7:
      // 0.09 x 11.25 + 0.49 x 22.5 + 0.21 x 45 = 21.4875.
      {10.35, 50.75, 21.4875},
      {10.39, 50.79, 21.4875},
      {10.3, 50.7, 21.4875},
      {10.5, 50.0, 5.625},
      {10.0, 50.5, 11.25},
      {-0.5, 50.0, 16.875},      // cells 359 and 0
      {-1.0, 50.0, 11.25},
      {0.0, 50.0, 22.5},
      {360.0, 50.0, 22.5},       // index 360 wraps to 0
      {180.0, 10.0, 45.0},
      {-180.0, 10.0, 45.0},
  };
  // The interpolated sums are done in double, so they are compared within 1e-9 and not exactly.
  for (const auto& c : cases)
    EXPECT_NEAR(MagVarIn(table, c.lon, c.lat), c.expected, 1e-9) << c.lon << " " << c.lat;
}

TEST(MagVarLookup, LatitudeLimits) {
  static MagVarTable table;
  FillTable(table, 5.0f);
  const struct { double lat, expected; } cases[] = {
      {74.0, 5.0}, {74.01, 0.0}, {-60.0, 5.0}, {-60.01, 0.0}, {90.0, 0.0}, {-90.0, 0.0}};
  for (const auto& c : cases) EXPECT_EQ(MagVarIn(table, 20.0, c.lat), c.expected) << c.lat;
  EXPECT_EQ(MagVarIn(table, NAN, 10.0), 0.0);
  EXPECT_EQ(MagVarIn(table, 10.0, NAN), 0.0);
  // A huge longitude is wrapped into the table's columns and lands on a node that holds 5.
  EXPECT_EQ(MagVarIn(table, 1e300, 10.0), 5.0);   // far outside: wrapped, never outside the table
  EXPECT_EQ(MagVarIn(table, -1e300, 10.0), 5.0);
}

TEST_F(MagVarFiles, HandMadeFileFillsTheTable) {
  const std::string path = "magvar_full.bgl";
  std::vector<unsigned char> bytes = FileBytes(PatternValues(), 0);
  // The 40 extra bytes after the table are ignored, and the count stays at the full 65160 values.
  bytes.resize(bytes.size() + 40, 0x55);   // spare bytes and more
  WriteFile(path, bytes);
  EXPECT_EQ(LoadMagVarTable(path.c_str()), 65160u);
  EXPECT_EQ(navDatabase.magVarTable[0][0], MagVarDegreesOf(-1000));
  // Node [10][140] is value 10 × 181 + 140 = 1950, which holds 950.
  EXPECT_EQ(navDatabase.magVarTable[10][140], MagVarDegreesOf(static_cast<int16_t>(1950 % 2000 - 1000)));
  EXPECT_EQ(navDatabase.magVarTable[359][180], MagVarDegreesOf(static_cast<int16_t>(65159 % 2000 - 1000)));
  // MagVarAt reads the table the load filled, and lon 10, lat 50 falls exactly on node 1950.
  EXPECT_EQ(MagVarAt(10.0, 50.0), MagVarDegreesOf(950));
  std::remove(path.c_str());
}

TEST_F(MagVarFiles, ForeignHeaderIsSkipped) {
  const std::string path = "magvar_header.bgl";
  WriteFile(path, FileBytes(PatternValues(), 0xFF));
  EXPECT_EQ(LoadMagVarTable(path.c_str()), 65160u);
  // The 0xFF header is skipped as a whole, so node [0][1] holds value 1, which is -999.
  EXPECT_EQ(navDatabase.magVarTable[0][1], MagVarDegreesOf(-999));
  std::remove(path.c_str());
}

TEST_F(MagVarFiles, DamagedFilesChangeOnlyWhatTheyHold) {
  // Only whole values are stored: header + 201 bytes holds 100 values and half of the 101st, and a
  // file that ends inside the header stores none.
  const struct { const char* name; size_t bytes; size_t valuesSet; } cases[] = {
      {"magvar_cut_table.bgl", MAGDEC_HEADER_BYTES + 201, 100},   // 100 values and half of one
      {"magvar_cut_header.bgl", 100, 0},
      {"magvar_header_only.bgl", MAGDEC_HEADER_BYTES, 0},
      {"magvar_empty.bgl", 0, 0},
  };
  for (const auto& c : cases) {
    FillTable(navDatabase.magVarTable, 7.0f);
    std::vector<unsigned char> bytes = FileBytes(PatternValues(), 0);
    bytes.resize(c.bytes);
    WriteFile(c.name, bytes);
    EXPECT_EQ(LoadMagVarTable(c.name), c.valuesSet) << c.name;
    for (size_t k = 0; k < 200; ++k) {
      // For k below 2000 the pattern value is simply k - 1000.
      const float expected = k < c.valuesSet ? MagVarDegreesOf(static_cast<int16_t>(k - 1000)) : 7.0f;
      // Value k sits at longitude k / 181 and latitude k % 181.
      ASSERT_EQ(navDatabase.magVarTable[k / 181][k % 181], expected) << c.name << " value " << k;
    }
    EXPECT_EQ(navDatabase.magVarTable[359][180], 7.0f) << c.name;
    std::remove(c.name);
  }
  FillTable(navDatabase.magVarTable, 7.0f);
  EXPECT_EQ(LoadMagVarTable("no_such_magvar_file.bgl"), 0u);
  // A missing file and a null path both load nothing and leave the 7.0 fill in place.
  EXPECT_EQ(LoadMagVarTable(nullptr), 0u);
  EXPECT_EQ(navDatabase.magVarTable[0][0], 7.0f);
}

class ReferenceFile : public ::testing::Test {
 protected:
  std::vector<unsigned char> bytes;
  void SetUp() override {
    std::FILE* f = std::fopen(ZELTAR_MAGDEC_PATH, "rb");
    ASSERT_NE(f, nullptr) << "no reference file at " << ZELTAR_MAGDEC_PATH;
    // Reads up to 200000 bytes and then shrinks the vector to the count actually read, which the
    // first test checks against MAGDEC_READ_BYTES.
    bytes.resize(200000);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    ASSERT_EQ(LoadMagVarTable(ZELTAR_MAGDEC_PATH), 65160u);
  }
  void TearDown() override { FillTable(navDatabase.magVarTable, 0.0f); }
  // The file's value at lon index i, lat index j, in degrees.
  float Node(int i, int j) const {
    // Each value is 2 bytes at header + 2 × (i × 181 + j); node (10, 140) starts at header + 3900.
    const size_t at = MAGDEC_HEADER_BYTES + 2 * (static_cast<size_t>(i) * 181 + j);
    const int16_t raw = static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
    // This is the same conversion as MagVarDegreesOf, so results can be compared exactly.
    return static_cast<float>(raw) * (1.0f / 65536.0f) * 360.0f;
  }
};

TEST_F(ReferenceFile, NodesAsTheFileHoldsThem) {
  ASSERT_EQ(bytes.size(), MAGDEC_READ_BYTES);
  EXPECT_EQ(MagVarAt(10.0, 50.0), Node(10, 140));
  EXPECT_EQ(MagVarAt(-30.0, 50.0), Node(330, 140));
  // Lon -122 maps to column 238 and lat 47 to index 137.
  EXPECT_EQ(MagVarAt(-122.0, 47.0), Node(238, 137));
  // Lat 74 is the northern limit, at index 164; lat 74.5 past it reads 0.
  EXPECT_EQ(MagVarAt(0.0, 74.0), Node(0, 164));
  EXPECT_EQ(MagVarAt(-180.0, -60.0), Node(180, 30));
  EXPECT_EQ(MagVarAt(180.0, -60.0), Node(180, 30));
  EXPECT_EQ(MagVarAt(359.0, 0.0), Node(359, 90));
  EXPECT_EQ(MagVarAt(0.0, 74.5), 0.0);
}

TEST_F(ReferenceFile, KnownPlaces) {
  const struct { const char* place; double lat, lon, deg; } places[] = {
      {"Seattle", 47.45, -122.31, 14.9},
      {"Frankfurt", 50.03, 8.57, 3.7},
  };
  for (const auto& p : places) EXPECT_NEAR(MagVarAt(p.lon, p.lat), p.deg, 0.1) << p.place;
}

}  // namespace
