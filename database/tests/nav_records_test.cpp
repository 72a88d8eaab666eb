// Record numbers, record look-up by type, runway sides, comparators and CopyN.
#include "database/nav_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "testing/small_database.h"

namespace {

// A database of NDB 10, VOR 5, airport 3, intersection 0, supplementary 2, 250 user slots.
class RecordNumbers : public ::testing::Test {
 protected:
  // SetUp points navDatabase at these arrays, and TearDown detaches them through
  // UninstallDatabase.
  NdbRecord ndbs[10] = {};
  VorRecord vors[5] = {};
  AirportRecord airports[3] = {};
  WaypointRecord sups[2] = {};
  WaypointRecord users[USER_SLOT_COUNT] = {};

  void SetUp() override {
    navDatabase.ndbs = ndbs;
    navDatabase.ndbCount = 10;
    navDatabase.vors = vors;
    navDatabase.vorCount = 5;
    navDatabase.airports = airports;
    navDatabase.airportCount = 3;
    navDatabase.supWaypoints = sups;
    navDatabase.supCount = 2;
    navDatabase.userWaypoints = users;
    navDatabase.userSlotCount = USER_SLOT_COUNT;
  }
  void TearDown() override { UninstallDatabase(); }
};

enum Decoder { NDB, VOR, APT, INT, SUP };

struct IdCase {
  DatabaseId id;
  Decoder decoder;
  bool inBlock;
  int local;
};

// Ids number the blocks one after another: NDB 0–9, VOR 10–14, airport 15–17, no intersections,
// supplementary 18–19. User slots 20–269 come after that, and SupIndexOf gives them negative
// locals, so 20 is -1 and 269 is -250.
const IdCase ID_CASES[] = {
    {0, NDB, true, 0},    {9, NDB, true, 9},    {10, NDB, false, 0},  {-1, NDB, false, 0},
    {10, VOR, true, 0},   {14, VOR, true, 4},   {15, VOR, false, 0},  {9, VOR, false, 0},
    {15, APT, true, 0},   {17, APT, true, 2},   {18, APT, false, 0},
    {18, INT, false, 0},  {17, INT, false, 0},  // empty block
    {18, SUP, true, 0},   {19, SUP, true, 1},   {17, SUP, false, 0},
    {20, SUP, true, -1},  {21, SUP, true, -2},  {269, SUP, true, -250},
    {270, SUP, false, 0},  // beyond the last user slot
};

// Sends each case to the IndexOf function of its block; an out-of-range enum gives false.
bool Decode(Decoder decoder, DatabaseId id, int* local) {
  switch (decoder) {
    case NDB: return NdbIndexOf(id, local);
    case VOR: return VorIndexOf(id, local);
    case APT: return AirportIndexOf(id, local);
    case INT: return IntIndexOf(id, local);
    case SUP: return SupIndexOf(id, local);
  }
  return false;
}

TEST_F(RecordNumbers, DecodersAnswerTheirBlocks) {
  for (const IdCase& c : ID_CASES) {
    // The sentinel 12345 shows that local is written only when the id is in the block.
    int local = 12345;
    EXPECT_EQ(Decode(c.decoder, c.id, &local), c.inBlock) << c.id << " decoder " << c.decoder;
    EXPECT_EQ(local, c.inBlock ? c.local : 12345) << c.id << " decoder " << c.decoder;
    // A null local pointer is accepted and still gives the same answer.
    EXPECT_EQ(Decode(c.decoder, c.id, nullptr), c.inBlock) << c.id;
  }
}

TEST_F(RecordNumbers, RecordTypeOfTheFirstFourBlocks) {
  int local = -5;
  // RecordTypeOf subtracts the block's start: id 12 is VOR local 2 and id 16 is airport local 1.
  EXPECT_EQ(RecordTypeOf(3, &local), WPT_NDB);
  EXPECT_EQ(local, 3);
  EXPECT_EQ(RecordTypeOf(12, &local), WPT_VOR);
  EXPECT_EQ(local, 2);
  EXPECT_EQ(RecordTypeOf(16, &local), WPT_APT);
  EXPECT_EQ(local, 1);
}

// RecordByType takes a local index within its type's array and returns that record's head; an
// index outside the array, or an unknown type, gives null.
TEST_F(RecordNumbers, RecordByTypeStaysInsideItsArray) {
  EXPECT_EQ(RecordByType(0, WPT_NDB), &ndbs[0].head);
  EXPECT_EQ(RecordByType(9, WPT_NDB), &ndbs[9].head);
  EXPECT_EQ(RecordByType(10, WPT_NDB), nullptr);
  EXPECT_EQ(RecordByType(-1, WPT_NDB), nullptr);
  EXPECT_EQ(RecordByType(4, WPT_VOR), &vors[4].head);
  EXPECT_EQ(RecordByType(2, WPT_APT), &airports[2].head);
  EXPECT_EQ(RecordByType(0, WPT_INT), nullptr);
  EXPECT_EQ(RecordByType(1, WPT_SUP), &sups[1].head);
  EXPECT_EQ(RecordByType(0, 5), nullptr);
  EXPECT_EQ(RecordByType(0, -1), nullptr);
}

TEST_F(RecordNumbers, SupplementaryTypeNeverReachesUserSlots) {
  // With no supplementary records, local 0 is refused even though the user slots follow the
  // supplementary block.
  navDatabase.supCount = 0;
  EXPECT_EQ(RecordByType(0, WPT_SUP), nullptr);
}

TEST(RunwaySides, Texts) {
  const struct { int side; const char* text; } cases[] = {
      {1, "L"}, {2, "R"}, {0, ""}, {3, ""}, {-1, ""}, {255, ""}};
  for (const auto& c : cases) EXPECT_STREQ(RunwaySideText(c.side), c.text) << c.side;
}

// Both poles and both sides of the antimeridian are on the globe; a hair
// beyond any of them, and any value not a number, is not.
TEST(OnTheGlobe, EdgesAndValuesThatAreNoNumbers) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  const struct { double lat, lon; bool on; } cases[] = {
      {0.0, 0.0, true},         {90.0, 180.0, true},     {-90.0, -180.0, true},
      {90.000001, 0.0, false},  {-90.000001, 0.0, false}, {0.0, 180.000001, false},
      {0.0, -180.000001, false}, {nan, 0.0, false},      {0.0, nan, false},
      {inf, 0.0, false},        {0.0, -inf, false},
  };
  for (const auto& c : cases) EXPECT_EQ(OnTheGlobe(c.lat, c.lon), c.on) << c.lat << " " << c.lon;
}

TEST(Comparators, IdentifiersSortWithoutCase) {
  PointRecord points[5] = {};
  const char* idents[] = {"KSEA", "abc", "ABD", "AB", "ABC"};
  for (int i = 0; i < 5; ++i) std::strcpy(points[i].ident, idents[i]);
  EXPECT_EQ(CompareIdent(&points[1], &points[4]), 0);
  EXPECT_LT(CompareIdent(&points[3], &points[4]), 0);
  EXPECT_GT(CompareIdent(&points[2], &points[1]), 0);
  // "abc" and "ABC" compare equal and qsort may leave them in either order, so only positions 0, 3
  // and 4 are checked.
  std::qsort(points, 5, sizeof(PointRecord), CompareIdent);
  EXPECT_STREQ(points[0].ident, "AB");
  EXPECT_STREQ(points[3].ident, "ABD");
  EXPECT_STREQ(points[4].ident, "KSEA");
}

// The identifier's number orders as the comparator: case aside, a text before
// its longer ones, characters by their codes (after lowering), nothing after
// the terminator.
TEST(Comparators, IdentifierOrderNumbers) {
  // "_" (0x5F) sorts before "A", which is lowered to 0x61, while "\xDA" and "\xFA" keep their
  // codes and are not lowered.
  const struct { const char x[IDENT_BYTES]; const char y[IDENT_BYTES]; int sign; } cases[] = {
      {"AB", "ab", 0},       {"AB", "ABC", -1},   {"abc", "ABD", -1},  {"Z", "a", 1},
      {"[", "a", -1},        {"_", "A", -1},      {"\xC4", "z", 1},    {"", "0", -1},
      {"AB\0X", "AB\0Y", 0}, {"ABCDE", "ABCDF", -1},
      {"@", "A", -1},        {"`", "a", -1},      {"{", "z", 1},       {"ZZZZZ", "zzzzz", 0},
      {"\xDA", "\xFA", -1},  {"A\x80", "A", 1},
  };
  for (const auto& c : cases) {
    const uint64_t x = IdentOrder(c.x), y = IdentOrder(c.y);
    // (x > y) - (x < y) reduces each comparison to -1, 0 or 1.
    EXPECT_EQ((x > y) - (x < y), c.sign) << c.x << " " << c.y;
    const int compared = CompareIdentText(c.x, c.y);
    EXPECT_EQ((compared > 0) - (compared < 0), c.sign) << c.x << " " << c.y;
  }
}

TEST(Comparators, LongestRunwayFirst) {
  RunwayRecord runways[4] = {};
  const float lengths[] = {1200.0f, 3000.0f, 800.0f, 3000.0f};
  for (int i = 0; i < 4; ++i) runways[i].lengthM = lengths[i];
  // A shorter first runway gives 1, so qsort puts the longest runways first.
  EXPECT_EQ(CompareRunwayLength(&runways[0], &runways[1]), 1);
  EXPECT_EQ(CompareRunwayLength(&runways[1], &runways[3]), 0);
  std::qsort(runways, 4, sizeof(RunwayRecord), CompareRunwayLength);
  const float sorted[] = {3000.0f, 3000.0f, 1200.0f, 800.0f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(runways[i].lengthM, sorted[i]);
}

TEST(CopyN, OwnBufferAndCallerBuffer) {
  // A null buffer makes CopyN use a buffer of its own, which holds at most 259 characters, as the
  // 400-character case shows.
  EXPECT_STREQ(CopyN("ABCDEF", nullptr, 3, 0), "ABC");
  EXPECT_STREQ(CopyN("ABCDEF", nullptr, 0, 0), "");
  // A zero or negative count gives the empty text.
  EXPECT_STREQ(CopyN("ABCDEF", nullptr, -4, 0), "");
  EXPECT_STREQ(CopyN("AB", nullptr, 10, 0), "AB");   // stops at the source's end
  const std::string longText(400, 'Q');
  EXPECT_EQ(std::string(CopyN(longText.c_str(), nullptr, 400, 0)), std::string(259, 'Q'));
  char small[5] = {'x', 'x', 'x', 'x', 'x'};
  // With a caller buffer of size 4, CopyN writes at most 3 characters and a terminator, returns
  // that buffer, and leaves small[4] alone.
  EXPECT_EQ(CopyN("ABCDEFGH", small, 8, 4), small);
  EXPECT_STREQ(small, "ABC");
  EXPECT_EQ(small[4], 'x');
}

TEST(CopyText, CutsToTheRoom) {
  char ident[IDENT_BYTES];
  // The text is cut to what fits in the room along with its terminator.
  CopyText(ident, sizeof ident, "ABCDEFGH");
  EXPECT_STREQ(ident, "ABCDE");
  // A null source gives the empty text.
  CopyText(ident, sizeof ident, nullptr);
  EXPECT_STREQ(ident, "");
}

TEST(ArrayBytes, WrapIsRefused) {
  size_t bytes = 0;
  EXPECT_TRUE(ArrayBytes(1000, sizeof(AirportRecord), &bytes));
  EXPECT_EQ(bytes, 1000 * sizeof(AirportRecord));
  // ArrayBytes refuses a count × size that overflows size_t, such as SIZE_MAX / 2 × 3.
  EXPECT_FALSE(ArrayBytes(SIZE_MAX / 2, 3, &bytes));
}

}  // namespace
