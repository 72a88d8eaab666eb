// SID and STAR files: names, runways and points of the fixture airport,
// STAR runway ends, damaged counts, points and idents, and the lists' freeing.
#include "database/procedures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "database/db_file_reading.h"
#include "testing/procedure_fixture.h"

namespace {

// Blocks taken through CountedAlloc and not yet given back; TearDown expects it to be back at 0.
int outstanding = 0;
void* CountedAlloc(size_t bytes) {
  ++outstanding;
  // A zero-byte request still gets one byte, so every call returns a distinct block and counts
  // once.
  return std::calloc(1, bytes ? bytes : 1);
}
void CountedFree(void* block) {
  // Null is not counted, matching free's no-op on null.
  if (block) --outstanding;
  std::free(block);
}
const DbAllocator HEAP = {CountedAlloc, CountedFree};

constexpr const char* FOLDER = "C:\\sim\\ZELTAR\\";
// The file of KSEA is named after the ident's first two letters, as FilePathsOfIdents shows with
// "7K" and "KS".
constexpr const char* KS_FILE = "C:\\sim\\ZELTAR\\SID_STAR\\ZLT_sid_star_KS.dat";

std::vector<std::string> Names(const NameList* list) {
  std::vector<std::string> v;
  for (int i = 0; i < NameCount(list); ++i) v.push_back(NameAt(list, i));
  return v;
}
using Texts = std::vector<std::string>;

class Procedures : public ::testing::Test {
 protected:
  RunwayRecord runways[2];
  // runways is declared before airport, so it is built before this initializer takes its address.
  AirportRecord airport = ProcedureFixtureAirport(runways);
  void SetUp() override {
    // Resetting the store makes reads and paths count for this test only.
    MemoryFiles() = MemoryProcedureFiles{};
    MemoryFiles().files[KS_FILE] = ProcedureFixtureText();
    outstanding = 0;
    procedurePoints = ProcedurePointTables{};
    SetProcedureSource(ProcedureStore{ReadMemoryProfile}, HEAP, FOLDER);
  }
  void TearDown() override {
    // Frees the lists that any test loaded, and then checks that every counted block came back.
    FreeProcedureLists(&airport, HEAP);
    EXPECT_EQ(outstanding, 0);
    // Clears the source so nothing after this test reads through the memory reader or the counted
    // heap.
    SetProcedureSource(ProcedureStore{}, DbAllocator{}, "");
  }
  // One airport's file of its own in place of the fixture.
  void FileOf(const char* ident, const std::string& text) {
    std::strcpy(airport.head.ident, ident);
    char path[PROCEDURE_PATH_BYTES];
    // Inside a void helper, ASSERT only returns from FileOf, so the calling test keeps running.
    ASSERT_TRUE(ProcedureFilePath(FOLDER, ident, path, sizeof path));
    MemoryFiles().files[path] = text;
  }
};

// SID_002 has no Id and is left out, and SUMMA2, which appears in three sections, is listed once.
TEST_F(Procedures, NamesSortedOnceEachWithoutTheSectionLackingAnId) {
  LoadProcedureNames(&airport);
  EXPECT_EQ(Names(airport.sidNames), (Texts{"BANGR9", "SUMMA2"}));
  EXPECT_EQ(Names(airport.starNames), (Texts{"GLASR3"}));
  EXPECT_EQ(MemoryFiles().paths.front(), KS_FILE);
}

TEST_F(Procedures, RunwaysOfOneProcedureSorted) {
  LoadProcedureNames(&airport);
  LoadSidRunways(&airport, "SUMMA2");
  // The SUMMA2 sections 000, 001 and 004 give 16L, 16R and 34R; the runway names replace the
  // procedure names in sidNames.
  EXPECT_EQ(Names(airport.sidNames), (Texts{"RW16L", "RW16R", "RW34R"}));
  LoadStarRunways(&airport, "GLASR3");
  EXPECT_EQ(Names(airport.starNames), (Texts{"RW16L", "RW34L"}));
  // Matches nothing: the lookup is case-sensitive, so the list comes back empty.
  LoadSidRunways(&airport, "summa2");   // exact, case-sensitive
  EXPECT_EQ(NameCount(airport.sidNames), 0);
}

TEST_F(Procedures, PointsOfTheChosenRunwayOnly) {
  LoadProcedureNames(&airport);
  // Only the section whose RNW is 16L contributes, so BRAVO of 16R is absent.
  LoadSidPoints(&airport, "SUMMA2", "16L");
  EXPECT_EQ(Names(airport.sidNames), (Texts{"SUMMA", "ALPHA"}));
  ASSERT_EQ(procedurePoints.sidCount, 2);
  EXPECT_STREQ(SidPoint(1)->ident, "ALPHA");
  EXPECT_DOUBLE_EQ(SidPoint(1)->lat, 47.0);
  EXPECT_DOUBLE_EQ(SidPoint(1)->lon, -122.0);
  LoadSidPoints(&airport, "SUMMA2", "16R");
  EXPECT_EQ(Names(airport.sidNames), (Texts{"BRAVO"}));
  EXPECT_STREQ(SidPoint(0)->ident, "BRAVO");
  // Indices outside the table answer null rather than a point.
  EXPECT_EQ(SidPoint(PROCEDURE_POINT_ROOM), nullptr);
  EXPECT_EQ(SidPoint(-1), nullptr);
}

TEST_F(Procedures, StarGetsItsRunwayEndAfterThePoints) {
  LoadProcedureNames(&airport);
  // The runway end is appended to the point table but not to the name list: three names, four
  // points.
  LoadStarPoints(&airport, "GLASR3", "16L");
  EXPECT_EQ(Names(airport.starNames), (Texts{"GLASR", "HAWKZ", "JAWBN"}));
  ASSERT_EQ(procedurePoints.starCount, 4);
  EXPECT_STREQ(StarPoint(3)->ident, "RW16L");
  EXPECT_DOUBLE_EQ(StarPoint(3)->lat, R16L_LAT);
  // No points: the runway end alone (end B of 16R/34L), an empty list.
  LoadStarPoints(&airport, "GLASR3", "34L");
  EXPECT_EQ(NameCount(airport.starNames), 0);
  ASSERT_EQ(procedurePoints.starCount, 1);
  EXPECT_STREQ(StarPoint(0)->ident, "RW34L");
  EXPECT_DOUBLE_EQ(StarPoint(0)->lat, R34L_LAT);
  EXPECT_DOUBLE_EQ(StarPoint(0)->lon, R34L_LON);
}

TEST_F(Procedures, CountsStartAgainWhenNoSectionIsFound) {
  LoadProcedureNames(&airport);
  LoadStarPoints(&airport, "GLASR3", "16L");
  LoadSidPoints(&airport, "SUMMA2", "16L");
  ASSERT_EQ(procedurePoints.starCount, 4);
  // No section matches runway 99 or NOSUCH, and a load that finds none leaves count 0 and an empty
  // list instead of the earlier results.
  LoadStarPoints(&airport, "GLASR3", "99");
  LoadSidPoints(&airport, "NOSUCH", "16L");
  EXPECT_EQ(procedurePoints.starCount, 0);
  EXPECT_EQ(procedurePoints.sidCount, 0);
  EXPECT_EQ(NameCount(airport.starNames), 0);
  EXPECT_EQ(NameCount(airport.sidNames), 0);
}

TEST_F(Procedures, NamesStayUntilReset) {
  LoadProcedureNames(&airport);
  LoadSidRunways(&airport, "SUMMA2");
  // The second call reads nothing, so sidNames still holds the three runways.
  LoadProcedureNames(&airport);   // both lists exist: nothing read
  EXPECT_EQ(NameCount(airport.sidNames), 3);
  // ResetProcedures lets the next load read the names again.
  ResetProcedures(&airport);
  EXPECT_EQ(Names(airport.sidNames), (Texts{"BANGR9", "SUMMA2"}));
}

TEST_F(Procedures, SortedByByteValue) {
  FileOf("EDDF",
         "[EDDF_SIDS]\nCount=4\n[EDDF_SID_000]\nId=a1\n[EDDF_SID_001]\nId=A1\n"
         "[EDDF_SID_002]\nId=1A\n[EDDF_SID_003]\nId=Z\n");
  LoadProcedureNames(&airport);
  // Byte order puts digits before capitals and capitals before lower case.
  EXPECT_EQ(Names(airport.sidNames), (Texts{"1A", "A1", "Z", "a1"}));
}

TEST_F(Procedures, NoFileOrNoUsableCountGivesEmptyLists) {
  // Null stands for no file at all; the other counts are not usable, yet the lists must still be
  // allocated.
  const char* counts[] = {nullptr, "NULL", "abc", "-1", "0"};
  for (const char* count : counts) {
    SCOPED_TRACE(count ? count : "no file");
    // Freed on each pass so that every load starts without lists.
    FreeProcedureLists(&airport, HEAP);
    MemoryFiles().files.clear();
    if (count)
      FileOf("KSEA", std::string("[KSEA_SIDS]\nCount=") + count + "\n[KSEA_SID_000]\nId=SUMMA2\n");
    LoadProcedureNames(&airport);
    ASSERT_NE(airport.sidNames, nullptr);
    EXPECT_EQ(NameCount(airport.sidNames), 0);
    EXPECT_EQ(NameCount(airport.starNames), 0);
  }
}

TEST_F(Procedures, HugeCountReadsOnlyTheNumberedSections) {
  FileOf("KSEA",
         "[KSEA_SIDS]\nCount=100000\n[KSEA_SID_999]\nId=LAST\n[KSEA_SID_1000]\nId=BEYOND\n");
  LoadProcedureNames(&airport);
  EXPECT_EQ(Names(airport.sidNames), (Texts{"LAST"}));
  // The count, one Id per section of each kind's numbering, the STAR count.
  EXPECT_LE(MemoryFiles().reads, PROCEDURE_SECTION_LIMIT + 2);
}

TEST_F(Procedures, DamagedPointsLeftOutOfListAndTableAlike) {
  FileOf("KSEA",
         "[KSEA_SIDS]\nCount=1\n[KSEA_SID_000]\nId=S1\nRNW=16L\n"
         "Point00=Name=[FIRST] Lat=[1.5] Lon=[2.5]\n"
         "Point01=Name=[NOLAT] Lon=[2.5]\n"
         "Point02=Name=[NOLON] Lat=[1.5]\n"
         "Point03=Name=[] Lat=[1.5] Lon=[2.5]\n"
         "Point04=Lat=[1.5] Lon=[2.5]\n"
         "Point05=Name=[BADLA] Lat=[1.5x] Lon=[2.5]\n"
         "Point06=Name=[FAR] Lat=[91] Lon=[2.5]\n"
         "Point07=Name=[LONGNAME] Lat=[3.5] Lon=[4.5]\n"
         "Point08=Name=[LAST] Lat=[ -5.25 ] Lon=[-6.75]\n");
  LoadSidPoints(&airport, "S1", "16L");
  // Points missing a latitude, a longitude or a name, with an empty name, a non-numeric latitude
  // or a latitude of 91 are dropped; LONGNAME is cut to five characters and the spaces inside [
  // -5.25 ] are accepted.
  EXPECT_EQ(Names(airport.sidNames), (Texts{"FIRST", "LONGN", "LAST"}));
  ASSERT_EQ(procedurePoints.sidCount, 3);
  const char* idents[] = {"FIRST", "LONGN", "LAST"};
  const double lats[] = {1.5, 3.5, -5.25};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(SidPoint(i)->ident, idents[i]);
    EXPECT_DOUBLE_EQ(SidPoint(i)->lat, lats[i]);
  }
  EXPECT_DOUBLE_EQ(SidPoint(2)->lon, -6.75);
}

TEST_F(Procedures, FortyPointsAtMostAndTheRunwayEndOnlyWhenThereIsRoom) {
  std::string text = "[KSEA_STARS]\nCount=1\n[KSEA_STAR_000]\nId=LONG1\nRNW=16L\n";
  // Forty-two points, Point00 to Point41.
  for (int n = 0; n <= 41; ++n) {
    char line[64];
    std::snprintf(line, sizeof line, "Point%02d=Name=[P%d] Lat=[%d] Lon=[1]\n", n, n, n);
    text += line;
  }
  FileOf("KSEA", text);
  LoadStarPoints(&airport, "LONG1", "16L");
  // The table stops at PROCEDURE_POINT_ROOM, the later points are dropped, and the runway end is
  // not appended because there is no room.
  EXPECT_EQ(NameCount(airport.starNames), PROCEDURE_POINT_ROOM);
  ASSERT_EQ(procedurePoints.starCount, PROCEDURE_POINT_ROOM);
  EXPECT_STREQ(StarPoint(39)->ident, "P39");
  EXPECT_DOUBLE_EQ(StarPoint(39)->lat, 39.0);
}

TEST_F(Procedures, RunwayEndsByDesignator) {
  RunwayRecord r[2];
  AirportRecord a = ProcedureFixtureAirport(r);
  // The second runway becomes 9/27 with the same sides and ends.
  r[1].primaryNumber = 9, r[1].primarySide = 1, r[1].secondaryNumber = 27, r[1].secondarySide = 2;
  struct {
    const char* designator;
    int result;
    const char* ident;
    double lat;
  } cases[] = {
      {"16L", 1, "RW16L", R16L_LAT}, {"34R", 1, "RW34R", R34R_LAT}, {"9L", 1, "RW09L", R16R_LAT},
      {"27R", 1, "RW27R", R34L_LAT}, {"09L", 0, "KEEP", 0.0},       {"16", 0, "KEEP", 0.0},
  };
  // A designator maps to a runway end: "9L" gives RW09L with a padded ident, while "09L" and "16"
  // without a side fail and leave out untouched.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designator);
    PointRecord out = {};
    std::strcpy(out.ident, "KEEP");
    EXPECT_EQ(RunwayEndPoint(&out, c.designator, &a), c.result);
    EXPECT_STREQ(out.ident, c.ident);
    EXPECT_DOUBLE_EQ(out.lat, c.lat);
  }
}

TEST_F(Procedures, LeadingZeroRunwayGetsNoEnd) {
  FileOf("KSEA",
         "[KSEA_STARS]\nCount=1\n[KSEA_STAR_000]\nId=S\nRNW=016L\n"
         "Point00=Name=[A] Lat=[1] Lon=[1]\n");
  LoadStarPoints(&airport, "S", "016L");
  // 016L matches no runway, so only the one point is stored and no runway end follows it.
  EXPECT_EQ(procedurePoints.starCount, 1);
}

TEST_F(Procedures, FilePathsOfIdents) {
  struct {
    const char* ident;
    const char* path;
  } cases[] = {
      {"KSEA", KS_FILE},
      {"K", ""},
      {"", ""},
      {"K\\X", ""},
      {".KX", ""},
      {"7K", "C:\\sim\\ZELTAR\\SID_STAR\\ZLT_sid_star_7K.dat"},
  };
  // Idents of fewer than two characters, or with a backslash or a leading dot, fail. Even on
  // failure the "junk" is replaced by an empty string.
  for (const auto& c : cases) {
    char path[PROCEDURE_PATH_BYTES] = "junk";
    EXPECT_EQ(ProcedureFilePath(FOLDER, c.ident, path, sizeof path), c.path[0] != '\0') << c.ident;
    EXPECT_STREQ(path, c.path) << c.ident;
  }
  char path[PROCEDURE_PATH_BYTES];
  // A folder without a trailing backslash gets one.
  ASSERT_TRUE(ProcedureFilePath("C:\\sim\\ZELTAR", "KS", path, sizeof path));
  EXPECT_STREQ(path, KS_FILE);
  char small[20];
  // A buffer too small for the path fails and is left empty.
  EXPECT_FALSE(ProcedureFilePath(FOLDER, "KSEA", small, sizeof small));
  EXPECT_STREQ(small, "");
}

TEST_F(Procedures, OneCharacterIdentReadsNoFile) {
  std::strcpy(airport.head.ident, "K");
  LoadProcedureNames(&airport);
  EXPECT_EQ(NameCount(airport.sidNames), 0);
  // With no path for the ident, every read is asked of the empty path, so no file text is seen.
  for (const std::string& p : MemoryFiles().paths) EXPECT_EQ(p, "") << "read " << p;
}

TEST_F(Procedures, IdLongerThanTheBufferIsCutAndStillFound) {
  const std::string longId(300, 'Q');
  FileOf("KSEA", "[KSEA_SIDS]\nCount=1\n[KSEA_SID_000]\nId=" + longId +
                     "\nRNW=16L\nPoint00=Name=[A] Lat=[1] Lon=[1]\n");
  LoadProcedureNames(&airport);
  ASSERT_EQ(NameCount(airport.sidNames), 1);
  const std::string name = NameAt(airport.sidNames, 0);
  // The Id is cut to PROCEDURE_TEXT_BYTES - 1 characters. Because every read cuts it the same way,
  // the cut name still selects the section.
  EXPECT_EQ(name, longId.substr(0, PROCEDURE_TEXT_BYTES - 1));
  LoadSidRunways(&airport, name.c_str());
  EXPECT_EQ(Names(airport.sidNames), (Texts{"RW16L"}));
  LoadSidPoints(&airport, name.c_str(), "16L");
  EXPECT_EQ(procedurePoints.sidCount, 1);
}

TEST_F(Procedures, AbsentRunwayListedAsRwNullAndStillChosen) {
  FileOf("KSEA", "[KSEA_SIDS]\nCount=1\n[KSEA_SID_000]\nId=S\nPoint00=Name=[A] Lat=[1] Lon=[1]\n");
  LoadSidRunways(&airport, "S");
  // With no RNW key, the read's absent answer gives the runway name NULL, and "NULL" selects that
  // section for its points.
  EXPECT_EQ(Names(airport.sidNames), (Texts{"RWNULL"}));
  LoadSidPoints(&airport, "S", "NULL");
  EXPECT_EQ(procedurePoints.sidCount, 1);
}

TEST_F(Procedures, ListsFreedWithTheDatabase) {
  // The array comes from the counted heap so that FreeDatabaseArrays can free it; calloc leaves
  // the second record zeroed.
  AirportRecord* airports = static_cast<AirportRecord*>(CountedAlloc(2 * sizeof(AirportRecord)));
  airports[0] = ProcedureFixtureAirport(runways);
  // Cleared so that freeing the database does not pass this stack array to the heap.
  airports[0].runways = nullptr;   // the fixture's runways are not the heap's
  airports[0].runwayCount = 0;
  std::strcpy(airports[1].head.ident, "KSEB");
  navDatabase.airports = airports;
  navDatabase.airportCount = 2;
  LoadProcedureNames(&airports[0]);
  // KSEB has no file, but its empty lists are still allocated and must be freed.
  LoadProcedureNames(&airports[1]);
  LoadSidRunways(&airports[0], "SUMMA2");
  ASSERT_GT(outstanding, 1);
  // This must free both airports' lists and the array itself and null the pointer; TearDown then
  // frees the fixture member's lists on its own.
  FreeDatabaseArrays(HEAP);
  EXPECT_EQ(outstanding, 0);
  EXPECT_EQ(navDatabase.airports, nullptr);
}

}  // namespace
