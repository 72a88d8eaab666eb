// The fixture procedure file on disc, read through the private-profile call.
#include "database/procedure_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "testing/procedure_fixture.h"

namespace {

// Never asks calloc for zero bytes.
void* Calloc(size_t bytes) { return std::calloc(1, bytes ? bytes : 1); }
// The fixture passes this same allocator to SetProcedureSource and to FreeProcedureLists.
const DbAllocator HEAP = {Calloc, std::free};

class ProcedureFile : public ::testing::Test {
 protected:
  RunwayRecord runways[2];
  AirportRecord airport = ProcedureFixtureAirport(runways);
  char folder[MAX_PATH] = {};
  void SetUp() override {
    // Gives a full path ending in a backslash, because PathOf appends to it directly.
    GetFullPathNameA(".\\procroot\\", sizeof folder, folder, nullptr);
    CreateDirectoryA(folder, nullptr);
    CreateDirectoryA((std::string(folder) + "SID_STAR").c_str(), nullptr);
    Write("KS", ProcedureFixtureText());
    // Removes any ED file left from an earlier run, so the missing-file test starts without one.
    DeleteFileA(PathOf("ED").c_str());
    SetProcedureSource(PrivateProfileProcedureStore(), HEAP, folder);
  }
  void TearDown() override {
    FreeProcedureLists(&airport, HEAP);
    // Resets the source to empty only after the lists have been freed.
    SetProcedureSource(ProcedureStore{}, DbAllocator{}, "");
  }
  std::string PathOf(const char* two) const {
    // The file is chosen by the two characters passed in, as in ZLT_sid_star_KS.dat.
    return std::string(folder) + "SID_STAR\\ZLT_sid_star_" + two + ".dat";
  }
  void Write(const char* two, const std::string& text) {
    std::ofstream(PathOf(two), std::ios::binary) << text;
  }
};

TEST_F(ProcedureFile, NamesRunwaysAndPointsFromTheFile) {
  LoadProcedureNames(&airport);
  ASSERT_EQ(NameCount(airport.sidNames), 2);
  EXPECT_STREQ(NameAt(airport.sidNames, 0), "BANGR9");
  EXPECT_STREQ(NameAt(airport.sidNames, 1), "SUMMA2");
  ASSERT_EQ(NameCount(airport.starNames), 1);
  LoadSidRunways(&airport, "SUMMA2");
  ASSERT_EQ(NameCount(airport.sidNames), 3);
  EXPECT_STREQ(NameAt(airport.sidNames, 2), "RW34R");
  LoadStarPoints(&airport, "GLASR3", "16L");
  ASSERT_EQ(procedurePoints.starCount, 4);
  EXPECT_STREQ(StarPoint(1)->ident, "HAWKZ");
  EXPECT_DOUBLE_EQ(StarPoint(1)->lon, -121.9);
  EXPECT_STREQ(StarPoint(3)->ident, "RW16L");
}

TEST_F(ProcedureFile, MissingFileAndLongIdThroughTheRealCall) {
  std::strcpy(airport.head.ident, "EDDF");
  LoadProcedureNames(&airport);
  EXPECT_EQ(NameCount(airport.sidNames), 0);
  // Frees the lists from the failed load before the second load.
  FreeProcedureLists(&airport, HEAP);
  // The 400-character Id must come back cut to PROCEDURE_TEXT_BYTES - 1 characters.
  Write("ED", "[EDDF_SIDS]\r\nCount=1\r\n[EDDF_SID_000]\r\nId=" + std::string(400, 'Q') +
                  "\r\nRNW=25C\r\n");
  LoadProcedureNames(&airport);
  ASSERT_EQ(NameCount(airport.sidNames), 1);
  const std::string name = NameAt(airport.sidNames, 0);
  EXPECT_EQ(name.size(), PROCEDURE_TEXT_BYTES - 1);
  LoadSidRunways(&airport, name.c_str());
  ASSERT_EQ(NameCount(airport.sidNames), 1);
  // The runway value 25C comes back with an RW prefix.
  EXPECT_STREQ(NameAt(airport.sidNames, 0), "RW25C");
}

}  // namespace
