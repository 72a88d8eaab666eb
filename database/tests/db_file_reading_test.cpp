// Loading the database files: sound and damaged lines, counts that disagree
// with the lines, runways with their ends and ILS frequencies, isec.txt lines.
#include "database/db_file_reading.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "database/db_format.h"
#include "database/runway_geometry.h"
#include "database/work_stop.h"
#include "testing/small_database.h"

namespace {

// A heap that remembers the largest block asked for, and can ask the work to
// stop at its n-th block.
struct TestHeap {
  // The largest size asked for since Load last reset it, the block number at which to raise the
  // stop request, and a running count of blocks.
  size_t largest;
  int stopAtBlock;   // 0: never
  int blocks;
};
TestHeap testHeap = {};
// The stop request is raised inside the stopAtBlock-th allocation, and that block is still
// returned, so the loader sees the request only after it has the block. The block is zeroed, and a
// zero-byte request still gets a one-byte block.
void* TestAlloc(size_t bytes) {
  if (bytes > testHeap.largest) testHeap.largest = bytes;
  if (++testHeap.blocks == testHeap.stopAtBlock) RequestDatabaseStop(true);
  return std::calloc(1, bytes ? bytes : 1);
}
void TestFree(void* block) { std::free(block); }
// The same allocator is given to the loader and to FreeDatabaseArrays, so every block is freed by
// the heap that made it.
const DbAllocator HEAP = {TestAlloc, TestFree};

// The file is opened in binary mode so CR and LF reach the loader exactly as written. It is
// rewound so the loader reads from the first byte. Null is returned when the file cannot be
// opened.
std::FILE* FileWith(const char* name, const std::string& text) {
  std::FILE* f = std::fopen(name, "w+b");
  if (f) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
  }
  return f;
}

// An NDB line in the writer's key order. %f prints six decimals, so 50.0 becomes 50.000000.
std::string Ndb(const char* ident, double lat, double lon) {
  char line[200];
  std::snprintf(line, sizeof line,
                "Lon=[%f] Lat=[%f] ICAO_ID=[%s] Type=[1] REGION_ID=[ED] APT_ID=[0] "
                "FREQ=[00350000] NAME=[a beacon]\r\n",
                lon, lat, ident);
  return line;
}

class Loader : public ::testing::Test {
 protected:
  DatabaseLoadReport report = {};
  std::FILE* files[DB_FILE_COUNT] = {};
  // The stop request and stopAtBlock are cleared along with the arrays and files, so a stop test
  // cannot cut short the next test's load.
  void TearDown() override {
    FreeDatabaseArrays(HEAP);
    for (std::FILE* f : files)
      if (f) std::fclose(f);
    UninstallDatabase();
    RequestDatabaseStop(false);
    testHeap.stopAtBlock = 0;
  }
  // Every file slot the test has not set stays null. Resetting largest lets each call measure only
  // its own allocations. The report is overwritten by each load.
  void Load(int kind, const std::string& text, int ilsFreq = 1) {
    files[kind] = FileWith(DB_FILE_NAMES[kind], text);
    ASSERT_NE(files[kind], nullptr);
    DatabaseLoadInputs in = {};
    for (int k = 0; k < DB_FILE_COUNT; ++k) in.files[k] = files[k];
    in.ilsFreq = ilsFreq;
    in.heap = HEAP;
    testHeap.largest = 0;
    LoadDatabaseFiles(in, &report);
  }
};

struct FileCase {
  const char* name;
  std::string text;
  int loaded;
  uint32_t damaged;
  bool fellShort;
};

TEST_F(Loader, SoundLinesLoadBesideDamagedOnes) {
  const std::string good = Ndb("AAA", 50.0, 8.0) + Ndb("BBB", -33.0, 151.0);
  const std::string longLine = "Lon=[1.0] Lat=[1.0] ICAO_ID=[LONG] NAME=[" + std::string(300, 'x') +
                               "]\r\n";
  // A line of `chars` characters before its line end; the buffer holds DB_LINE_BYTES - 1.
  auto lineOf = [](size_t chars, const char* end) {
    const std::string start = "Lon=[1.0] Lat=[1.0] ICAO_ID=[FIT] NAME=[";
    return start + std::string(chars - start.size() - 1, 'x') + "]" + end;
  };
  // NAME's bracket is never closed before the line end, yet the case expects the record to load
  // with no damage.
  const std::string unclosed = "Lon=[8.0] Lat=[50.0] ICAO_ID=[AAA] FREQ=[00350000] NAME=[a beacon\r\n";
  // A count above the lines falls short without damage. A count below the lines loads only that
  // many records and does not fall short. An empty file of one zero count is sound, but a file
  // with nothing at all falls short.
  const FileCase cases[] = {
      {"sound", good + "00000002\r\n", 2, 0, false},
      {"line of the most characters", lineOf(DB_LINE_BYTES - 1, "\r\n") + good + "00000003\r\n", 3, 0, false},
      {"line one character longer", lineOf(DB_LINE_BYTES, "\r\n") + good + "00000003\r\n", 2, 1, true},
      {"line of the most characters, LF", lineOf(DB_LINE_BYTES - 1, "\n") + good + "00000003\r\n", 3, 0, false},
      {"line one character longer, LF", lineOf(DB_LINE_BYTES, "\n") + good + "00000003\r\n", 2, 1, true},
      {"last value unclosed, without the CR", unclosed + Ndb("BBB", -33.0, 151.0) + "00000002\r\n", 2, 0, false},
      {"no identifier", good + "Lon=[1.0] Lat=[1.0] FREQ=[1]\r\n" + "00000003\r\n", 2, 1, true},
      {"identifier too long", good + Ndb("SIXSIX", 1, 1) + "00000003\r\n", 2, 1, true},
      {"latitude off the globe", Ndb("OFF", 95.0, 1.0) + good + "00000003\r\n", 2, 1, true},
      {"longitude without a number reads 0", "Lon=[nan] Lat=[1] ICAO_ID=[NAN]\r\n" + good +
       "00000003\r\n", 3, 0, false},
      {"line longer than the buffer", longLine + good + "00000003\r\n", 2, 1, true},
      {"NUL byte in a line", Ndb("AAA", 50.0, 8.0) + Ndb("CCC", 1, 1).replace(3, 1, 1, '\0') +
       Ndb("BBB", -33.0, 151.0) + "00000003\r\n", 2, 1, true},
      {"count above the lines", good + "0FFFFFFF\r\n", 2, 0, true},
      {"count one above the lines", good + "00000003\r\n", 2, 0, true},
      {"count above what the bytes hold", good + "00000008\r\n", 2, 0, true},
      {"no count line", good, 2, 0, true},
      {"cut in its last line", good + Ndb("CCC", 1, 1).substr(0, 30), 2, 1, true},
      {"count below the lines", good + Ndb("CCC", 1, 1) + "00000002\r\n", 2, 0, false},
      {"count line without its line end", good + "00000002", 2, 0, false},
      {"empty", "00000000\r\n", 0, 0, false},
      {"nothing at all", "", 0, 0, true},
  };
  for (const FileCase& c : cases) {
    Load(DB_FILE_NDB, c.text);
    EXPECT_EQ(navDatabase.ndbCount, c.loaded) << c.name;
    EXPECT_EQ(report.files[DB_FILE_NDB].damaged, c.damaged) << c.name;
    EXPECT_EQ(LoadFellShort(report), c.fellShort) << c.name;
    // Never more room than the file has lines for.
    EXPECT_LE(testHeap.largest, 3 * sizeof(NdbRecord)) << c.name;
    // The name is stored in upper case, and FREQ 00350000 reads as 350000.
    if (c.loaded >= 2 && navDatabase.ndbCount >= 2) {
      EXPECT_STREQ(navDatabase.ndbs[0].head.ident, "AAA") << c.name;
      EXPECT_STREQ(navDatabase.ndbs[0].name, "A BEACON") << c.name;
      EXPECT_EQ(navDatabase.ndbs[0].freqHz, 350000) << c.name;
      EXPECT_STREQ(navDatabase.ndbs[1].head.ident, "BBB") << c.name;
    }
    // Each case frees and closes its file, so the next Load writes and opens it afresh.
    FreeDatabaseArrays(HEAP);
    std::fclose(files[DB_FILE_NDB]);
    files[DB_FILE_NDB] = nullptr;
  }
}

// A record line of each point file in the writer's layout.
std::string PointLine(int kind, const char* ident, double lat, double lon) {
  const char* layout = "";
  switch (kind) {
    case DB_FILE_NDB: return Ndb(ident, lat, lon);
    case DB_FILE_VOR:
      layout = "Lon=[%f] Lat=[%f] FREQ=[113500000] TYPE=[3] ICAO_ID=[%s] Alt=[0.000000] REG_ID=[K6] "
               "APT_ID=[0] NAME=[a vor] DME=[YES] MV=[-3.50]\r\n";
      break;
    case DB_FILE_WPT:
      layout = "Lon=[%f] Lat=[%f] ICAO_ID=[%s] REG_ID=[K6] APT_ID=[0] TYPE=[1] ROUTES=[2] SUB_TYPE=[WPT]\r\n";
      break;
    default:
      layout = "Lon=[%f] Lat=[%f] ICAO_ID=[%s] REG_ID=[K6] APT_ID=[0] TYPE=[1] ROUTES=[2]\r\n";
      break;
  }
  char line[300];
  std::snprintf(line, sizeof line, layout, lon, lat, ident);
  return line;
}

// The loaded records of a point file: identifier and position.
struct Point {
  std::string ident;
  double lat, lon;
  // Positions are compared exactly. The values used print and read back exactly through %f (for
  // example -33.000000).
  bool operator==(const Point& o) const { return ident == o.ident && lat == o.lat && lon == o.lon; }
};
std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << p.ident << "@" << p.lat << "," << p.lon;
}
// Records are gathered in the order the loader left them in the array for that kind.
std::vector<Point> PointsOf(int kind) {
  std::vector<Point> out;
  auto add = [&out](const PointRecord& p) { out.push_back({p.ident, p.lat, p.lon}); };
  const NavDatabase& db = navDatabase;
  if (kind == DB_FILE_NDB)
    for (int32_t i = 0; i < db.ndbCount; ++i) add(db.ndbs[i].head);
  if (kind == DB_FILE_VOR)
    for (int32_t i = 0; i < db.vorCount; ++i) add(db.vors[i].head);
  if (kind == DB_FILE_WPT)
    for (int32_t i = 0; i < db.intersectionCount; ++i) add(db.intersections[i].head);
  if (kind == DB_FILE_SUP)
    for (int32_t i = 0; i < db.supCount; ++i) add(db.supWaypoints[i].head);
  return out;
}

// One line end put into a point file's middle record costs that record at
// most: the last record, past the line's two halves, is kept, and a half
// without its longitude or latitude is no record at a position of 0.
TEST_F(Loader, LineEndInAPointFileCostsItsOwnRecordOnly) {
  // The case is the same for every point file. The first and last records always survive, and
  // every case falls short. "after the identifier": "ICAO_ID=[BBB]" has 13 characters, so 14 lands
  // past the blank after it, and the first half still carries lon, lat and identifier, so BBB
  // loads. "in place of the identifier's close": 12 is the ']' itself.
  const Point a = {"AAA", 50.0, 8.0}, b = {"BBB", -33.0, 151.0}, c = {"CCC", 10.0, 20.0};
  const struct {
    const char* what;
    const char* before;   // the line end goes before the first of this text in BBB's line
    int past;             // characters past the start of that text
    bool replaces;        // it replaces the character there instead
    std::vector<Point> kept;
  } cases[] = {
      {"after the longitude", "Lat=[", 0, false, {a, c}},
      {"in place of the blank after the longitude", "Lat=[", -1, true, {a, c}},
      {"inside the latitude", "Lat=[", 8, false, {a, c}},
      {"before the identifier", "ICAO_ID=[", 0, false, {a, c}},
      {"after the identifier", "ICAO_ID=[BBB]", 14, false, {a, b, c}},
      {"in place of the identifier's close", "ICAO_ID=[BBB]", 12, true, {a, b, c}},
  };
  for (int kind : {DB_FILE_NDB, DB_FILE_VOR, DB_FILE_WPT, DB_FILE_SUP}) {
    for (const auto& k : cases) {
      std::string middle = PointLine(kind, "BBB", b.lat, b.lon);
      // When past is -1 and replaces is true, the blank just before "Lat=[" turns into the line
      // end.
      const size_t at = middle.find(k.before) + k.past;
      if (k.replaces)
        middle[at] = '\n';
      else
        middle.insert(at, "\n");
      Load(kind, PointLine(kind, "AAA", a.lat, a.lon) + middle + PointLine(kind, "CCC", c.lat, c.lon) +
                     "00000003\r\n");
      EXPECT_EQ(PointsOf(kind), k.kept) << DB_FILE_NAMES[kind] << ": " << k.what;
      EXPECT_TRUE(LoadFellShort(report)) << DB_FILE_NAMES[kind] << ": " << k.what;
      FreeDatabaseArrays(HEAP);
      std::fclose(files[kind]);
      files[kind] = nullptr;
    }
  }
}

// The VOR file's count is of VOR and ILS lines together: an ILS line takes
// its place among the count's records, a damaged one does not.
TEST_F(Loader, VorFileCountHoldsItsIlsLines) {
  const std::string ils =
      "Lon=[1.0] Lat=[1.0] FREQ=[110300000] TYPE=[4] ICAO_ID=[IJFK] Alt=[0.0] REG_ID=[K6] "
      "APT_ID=[KJF] DME=[NO] MV=[0.00]\r\n";
  const std::string aaa = PointLine(DB_FILE_VOR, "AAA", 50.0, 8.0);
  const std::string bbb = PointLine(DB_FILE_VOR, "BBB", -33.0, 151.0);
  const std::string ccc = PointLine(DB_FILE_VOR, "CCC", 10.0, 20.0);
  const std::string cut = bbb.substr(0, bbb.find("Lat=[")) + "\n" + bbb.substr(bbb.find("Lat=["));
  const struct { const char* what; std::string text; std::vector<std::string> idents; } cases[] = {
      {"count of three lines", aaa + ils + bbb + ccc + "00000003\r\n", {"AAA", "BBB"}},
      {"count of four lines", aaa + ils + bbb + ccc + "00000004\r\n", {"AAA", "BBB", "CCC"}},
      {"ILS line split", aaa + ils.substr(0, 20) + "\n" + ils.substr(20) + bbb + ccc + "00000004\r\n",
       {"AAA", "BBB", "CCC"}},
      {"VOR line split", aaa + ils + cut + ccc + "00000004\r\n", {"AAA", "CCC"}},
  };
  for (const auto& c : cases) {
    Load(DB_FILE_VOR, c.text);
    std::vector<std::string> idents;
    for (const Point& p : PointsOf(DB_FILE_VOR)) idents.push_back(p.ident);
    EXPECT_EQ(idents, c.idents) << c.what;
    FreeDatabaseArrays(HEAP);
    std::fclose(files[DB_FILE_VOR]);
    files[DB_FILE_VOR] = nullptr;
  }
}

// The presence check and the loader agree on every ending of a file.
TEST_F(Loader, PresenceCheckAndLoaderAgreeOnTheCountLine) {
  const std::string good = Ndb("AAA", 50.0, 8.0) + Ndb("BBB", -33.0, 151.0);
  // A count line is exactly eight hex digits, ended by CRLF, by LF or by the end of the file.
  // Seven or nine digits, a leading character, a non-hex digit or a blank line after it all mean
  // no count. In every case both records still load, and only fellShort follows the count.
  const struct { const char* tail; bool counted; } cases[] = {
      {"00000002\r\n", true}, {"00000002\n", true},     {"00000002", true},
      {"0000002\r\n", false}, {"x00000002\r\n", false}, {"00000002\r\n\r\n", false},
      {"000000002\r\n", false}, {"0000000g\r\n", false},
  };
  for (const auto& c : cases) {
    Load(DB_FILE_NDB, good + c.tail);
    EXPECT_EQ(DatabaseFileHasCountLine(files[DB_FILE_NDB]), c.counted) << c.tail;
    EXPECT_EQ(report.files[DB_FILE_NDB].hasCount, c.counted) << c.tail;
    EXPECT_EQ(LoadFellShort(report), !c.counted) << c.tail;
    EXPECT_EQ(navDatabase.ndbCount, 2) << c.tail;
    FreeDatabaseArrays(HEAP);
    std::fclose(files[DB_FILE_NDB]);
    files[DB_FILE_NDB] = nullptr;
  }
}

// Three airport and facilities pairs in file order KJFK, KJF, BARE. They load sorted by identifier
// as BARE, KJF, KJFK.
const char* AIRPORTS =
    "Lon=[0.000000] Lat=[0.000000] Alt=[10.0] ICAO_ID=[KJFK] NAME=[a long airport name of thirty c] "
    "CITY=[here] COUNTRY=[there] MV=[0.00]\r\n"
    "RNW1=[SRF={HRD} rLat={0.000000} rLon={0.000000} PN={9} PD={1} SN={27} SD={2} LEN={3000.0} "
    "WID={45.0} HDG={90.0} PF={0} LF={255} PI={IJFK} SI={0}] COM1=[TYPE={6} FREQ={118100000}] "
    "RNWS=[1] COMS=[1]\r\n"
    "Lon=[1.000000] Lat=[1.000000] Alt=[0.0] ICAO_ID=[KJF] NAME=[short] CITY=[] COUNTRY=[] "
    "MV=[0.00]\r\n"
    "RNW1=[SRF={SFT} rLat={1.0} rLon={1.0} PN={18} PD={3} SN={36} SD={0} LEN={500.0} WID={9.0} "
    "HDG={180.0} PF={0} LF={0} PI={IJFK} SI={0}] RNW2=[SRF={HRD} rLat={1.0} rLon={1.0} PN={4} "
    "PD={0} SN={22} SD={0} LEN={900.0} WID={9.0} HDG={40.0} PF={0} LF={0} PI={0} SI={0}] "
    "RNWS=[2] COMS=[0]\r\n"
    "Lon=[2.0] Lat=[2.0] Alt=[0.0] ICAO_ID=[BARE] NAME=[] CITY=[] COUNTRY=[] MV=[0.00]\r\n"
    "RNWS=[0] COMS=[0]\r\n"
    "00000003\r\n";

TEST_F(Loader, AirportsWithRunwaysEndsAndNames) {
  Load(DB_FILE_APT, AIRPORTS);
  ASSERT_EQ(navDatabase.airportCount, 3);
  const AirportRecord& bare = navDatabase.airports[0];
  const AirportRecord& kjf = navDatabase.airports[1];
  const AirportRecord& kjfk = navDatabase.airports[2];
  EXPECT_STREQ(bare.head.ident, "BARE");
  EXPECT_EQ(bare.runwayCount, 0);
  EXPECT_EQ(bare.diagramSpan, 0.0);
  // The name is held to 22 characters and stored in upper case.
  EXPECT_STREQ(kjfk.name, "A LONG AIRPORT NAME OF");   // 22 characters, upper case
  EXPECT_STREQ(kjfk.city, "HERE");
  EXPECT_STREQ(kjfk.area, "KJ");
  ASSERT_EQ(kjfk.runwayCount, 1);
  const RunwayRecord& r = kjfk.runways[0];
  // PN 9 with PD 1 names the primary end 09L, and SN 27 with SD 2 names the other end 27R. KJF's
  // PN 18 with PD 3 names just 18.
  EXPECT_STREQ(r.primaryName, "09L");
  EXPECT_STREQ(r.secondaryName, "27R");
  EXPECT_EQ(r.lighting, 31);
  // 1.5 km either side of the centre along the equator: 1.5 / (60 x 1.853)
  // degrees, the same however often the geometry is asked for.
  const double degrees = 1.5 / (60 * 1.853);
  for (int asked = 1; asked <= 2; ++asked) {
    CompleteRunwayGeometry(&kjfk);
    EXPECT_NEAR(r.endBLon, degrees, 1e-6) << asked;
    EXPECT_NEAR(r.endALon, -degrees, 1e-6) << asked;
    EXPECT_NEAR(r.endALat, 0.0, 1e-9) << asked;
    EXPECT_NEAR(kjfk.diagramSpan, 2 * 1.5 / 1.852, 1e-3) << asked;
  }
  ASSERT_EQ(kjfk.comCount, 1);
  EXPECT_EQ(kjfk.coms[0].freqHz, 118100000);
  EXPECT_EQ(kjfk.coms[0].comType, 6);
  ASSERT_EQ(kjf.runwayCount, 2);
  // KJF's runways are 500 m and 900 m in the file, and the 900 m one comes first after loading.
  EXPECT_EQ(kjf.runways[0].lengthM, 900.0f);   // longest first
  EXPECT_STREQ(kjf.runways[1].primaryName, "18");
}

// A line's kind is in its bracketed keys only: an identifier key without its
// bracket leaves a facilities line one, a count key without it an airport line.
TEST_F(Loader, LineKindsTakeOnlyBracketedKeys) {
  // Each insertion puts an unbracketed key ahead of a bracketed one. Both lines are expected to
  // keep their kind, so KJF loads whole and nothing falls short. By contrast, the damaged-lines
  // test shows that a bracketed key on its own costs KJF.
  std::string text = AIRPORTS;
  const size_t kjfFacilities = text.find("RNW1=[SRF={SFT}");
  text.insert(kjfFacilities, "ICAO_ID= ICAO_ID=[ZZ] ");
  text.insert(text.find(" MV=[0.00]", text.find("ICAO_ID=[KJF]")), " RNWS=x RNWS=[2]");
  Load(DB_FILE_APT, text);
  ASSERT_EQ(navDatabase.airportCount, 3);
  EXPECT_FALSE(LoadFellShort(report));
  EXPECT_STREQ(navDatabase.airports[1].head.ident, "KJF");
  EXPECT_EQ(navDatabase.airports[1].runwayCount, 2);
}

// APT_ID KJF matches airport KJF exactly. APT_ID KJ matches neither KJF nor KJFK. KJFK's runway
// also has PI IJFK but gets no frequency. With ilsFreq 0 no runway receives a frequency, and the
// ILS lines never count as VORs.
TEST_F(Loader, IlsLinesFindTheirAirportExactly) {
  files[DB_FILE_APT] = FileWith(DB_FILE_NAMES[DB_FILE_APT], AIRPORTS);
  const std::string vors =
      "Lon=[1.0] Lat=[1.0] FREQ=[110300000] TYPE=[4] ICAO_ID=[IJFK] Alt=[0.0] REG_ID=[K6] "
      "APT_ID=[KJF] DME=[NO] MV=[0.00]\r\n"
      "Lon=[1.0] Lat=[1.0] FREQ=[111100000] TYPE=[4] ICAO_ID=[IJFK] Alt=[0.0] REG_ID=[K6] "
      "APT_ID=[KJ] DME=[NO] MV=[0.00]\r\n"
      "Lon=[3.0] Lat=[3.0] FREQ=[113500000] TYPE=[3] ICAO_ID=[VOR] Alt=[0.0] REG_ID=[K6] "
      "APT_ID=[0] NAME=[a vor] DME=[yes] MV=[-3.50]\r\n"
      "00000003\r\n";
  for (int ilsFreq : {1, 0}) {
    Load(DB_FILE_VOR, vors, ilsFreq);
    ASSERT_EQ(navDatabase.vorCount, 1);
    EXPECT_STREQ(navDatabase.vors[0].head.ident, "VOR");
    EXPECT_EQ(navDatabase.vors[0].hasDme, 1);
    EXPECT_EQ(navDatabase.vors[0].magVar, -3.5);
    ASSERT_EQ(navDatabase.airportCount, 3);
    const AirportRecord& kjf = navDatabase.airports[1];
    const AirportRecord& kjfk = navDatabase.airports[2];
    // The line for KJF gives KJF's runway 18 its frequency, not KJFK's.
    EXPECT_EQ(kjf.runways[1].primaryIlsFreqHz, ilsFreq ? 110300000 : 0);
    EXPECT_EQ(kjfk.runways[0].primaryIlsFreqHz, 0);
    EXPECT_EQ(kjf.runways[0].primaryIlsFreqHz, 0);
    FreeDatabaseArrays(HEAP);
    std::fclose(files[DB_FILE_VOR]);
    files[DB_FILE_VOR] = nullptr;
    // The airport file is rewound, so the second pass reads it from the start.
    std::rewind(files[DB_FILE_APT]);
  }
}

// Unloading the module asks the load to stop: it ends at its next record and
// reads no further file.
TEST_F(Loader, StopRequestEndsTheLoadAtTheNextRecord) {
  files[DB_FILE_VOR] = FileWith(DB_FILE_NAMES[DB_FILE_VOR],
                                "Lon=[3.0] Lat=[3.0] FREQ=[113500000] TYPE=[3] ICAO_ID=[VOR] "
                                "APT_ID=[0] DME=[NO] MV=[0.00]\r\n00000001\r\n");
  testHeap.blocks = 0;
  // The request is raised during the second block. The load keeps the first airport from the file,
  // with its runways, and then ends. The VOR file is never read.
  testHeap.stopAtBlock = 2;   // the airport array, then the first airport's runways
  Load(DB_FILE_APT, AIRPORTS);
  ASSERT_EQ(navDatabase.airportCount, 1);
  EXPECT_STREQ(navDatabase.airports[0].head.ident, "KJFK");
  EXPECT_EQ(navDatabase.airports[0].runwayCount, 1);
  EXPECT_EQ(report.files[DB_FILE_VOR].linesRead, 0u);
  EXPECT_EQ(navDatabase.vorCount, 0);
  // Without the request the same files load whole.
  FreeDatabaseArrays(HEAP);
  RequestDatabaseStop(false);
  testHeap.stopAtBlock = 0;
  // The VOR file is rewound and the airport file closed, because Load reopens the airport file by
  // its name.
  std::rewind(files[DB_FILE_VOR]);
  std::fclose(files[DB_FILE_APT]);
  Load(DB_FILE_APT, AIRPORTS);
  EXPECT_EQ(navDatabase.airportCount, 3);
  EXPECT_EQ(navDatabase.vorCount, 1);
}

TEST_F(Loader, AirportFileCutShortKeepsTheWholePairs) {
  std::string text = AIRPORTS;
  // The text keeps the KJFK and KJF pairs, then adds BARE's airport line with no facilities line
  // and no count line. Only the two whole pairs load.
  text = text.substr(0, text.find("Lon=[2.0]"));   // ends after the second pair
  text += "Lon=[2.0] Lat=[2.0] Alt=[0.0] ICAO_ID=[BARE] NAME=[] CITY=[] COUNTRY=[] MV=[0.00]\r\n";
  Load(DB_FILE_APT, text);
  EXPECT_EQ(navDatabase.airportCount, 2);
  EXPECT_TRUE(LoadFellShort(report));
}

TEST(FacilityItems, FoundInOnePassAsTheItemParserFindsThem) {
  const char* line =
      "COM2=[TYPE={3} FREQ={2}] XRNW1=[PN={7}] RNW11=[PN={11}] RNW1=[PN={1}] RNW01=[PN={99}] "
      "RNW2= [PN={2}] RNW2=[PN={22}] RNW3=[PN={3} LEN={30}] RNW1=[PN={5}] COM1=[TYPE={1} FREQ={1}] "
      "RNWS=[4] COMS=[2]";
  FacilityItems items;
  // The counts ask for runways 1 to 4 and COM items 1 to 3.
  FindFacilityItems(line, 4, 3, &items);
  ASSERT_EQ(items.runways.size(), 4u);
  ASSERT_EQ(items.coms.size(), 3u);
  // XRNW1, RNW11 and RNW01 are not runway 1. The first RNW1 wins over the later one with PN 5.
  // COM1 is found even though it comes after COM2, and COM3 is absent.
  const int32_t numbers[] = {1, 0, 3, 0};   // RNW2's first key has no bracket; no RNW4
  for (int n = 1; n <= 4; ++n) {
    RunwayItem once = {}, alone = {};
    EXPECT_EQ(items.runways[n - 1] != nullptr, numbers[n - 1] != 0) << n;
    if (items.runways[n - 1]) ParseRunwayItemAt(items.runways[n - 1], &once);
    // Looking up one runway alone must give the same item as the single pass does.
    EXPECT_EQ(ParseRunwayItem(line, n, &alone), numbers[n - 1] != 0) << n;
    EXPECT_EQ(once.primaryNumber, numbers[n - 1]) << n;
    EXPECT_EQ(alone.primaryNumber, numbers[n - 1]) << n;
  }
  ComRecord com = {};
  ASSERT_NE(items.coms[0], nullptr);
  ParseComItemAt(items.coms[0], &com);
  EXPECT_EQ(com.comType, 1);
  ASSERT_NE(items.coms[1], nullptr);
  ParseComItemAt(items.coms[1], &com);
  EXPECT_EQ(com.comType, 3);
  EXPECT_EQ(items.coms[2], nullptr);
}

// Each key found just past its place wherever it falls in the line: after
// filler of every length, so that every item start meets every place of the
// scanner's blocks, and after a blank or a tab.
TEST(FacilityItems, KeysFoundWhereverTheyFallInTheLine) {
  // COUNTRY follows a tab; the other keys follow a blank.
  const struct { int key; const char* text; } keys[] = {
      {AIRPORT_KEY_LON, " Lon="},        {AIRPORT_KEY_LAT, " Lat="},   {AIRPORT_KEY_IDENT, " ICAO_ID="},
      {AIRPORT_KEY_NAME, " NAME="},      {AIRPORT_KEY_CITY, " CITY="}, {AIRPORT_KEY_COUNTRY, "\tCOUNTRY="},
      {AIRPORT_KEY_RUNWAYS, " RNWS="},   {AIRPORT_KEY_COMS, " COMS="},
  };
  // pad shifts the whole line by 0 to 39 characters. pad % 17 separately shifts the numbered
  // items, so item starts fall at many different offsets.
  for (size_t pad = 0; pad < 40; ++pad) {
    const std::string line = std::string(pad, 'x') +
                             " Lon=[1] Lat=[2] ICAO_ID=[KX] NAME=[A LONG NAME] CITY=[C]\tCOUNTRY=[D] " +
                             std::string(pad % 17, 'y') +
                             " RNW1=[PN={3} LEN={9}] COM1=[TYPE={2}] RNWS=[1] COMS=[1]";
    AirportLineItems items;
    FindAirportLineItems(line.c_str(), line.size(), &items);
    for (const auto& k : keys)
      EXPECT_EQ(items.at[k.key], line.c_str() + line.find(k.text) + std::strlen(k.text)) << pad << k.text;
    EXPECT_EQ(items.at[AIRPORT_KEY_ALT], nullptr) << pad;
    ASSERT_EQ(items.numbered.size(), 2u) << pad;
    EXPECT_EQ(items.numbered[0].value, line.c_str() + line.find("RNW1=[") + 6) << pad;
    EXPECT_TRUE(items.numbered[0].runway);
    EXPECT_EQ(items.numbered[1].value, line.c_str() + line.find("COM1=[") + 6) << pad;
    EXPECT_FALSE(items.numbered[1].runway);
  }
}

// The items a facilities line's counts allow, alone and from the one pass the
// loader makes: the first key of each number, no leading zeros, up to the
// count, which is held to what the line's length can hold.
TEST(FacilityItems, NumbersUpToTheCounts) {
  // A leading zero is not a number. A count is held down to what the line's length allows: a
  // 22-character line gives at most 2 items even when RNWS says 9. The first of two RNW1 keys
  // wins. RNW3 lies beyond a count of 2.
  const struct {
    const char* line;
    std::vector<int32_t> runwayNumbers;   // PN of each runway item found, 0 for none
    int32_t comType;                      // of COM1, 0 for none
  } cases[] = {
      {"RNW01=[PN={9}] RNW1=[PN={1}] RNWS=[1]", {1}, 0},
      {"RNW2=[PN={7}] RNWS=[2]", {0, 7}, 0},   // 22 characters: at most 2 items
      {"RNW1=[PN={1}] RNWS=[9]", {1, 0}, 0},
      {"RNW1=[PN={3}] RNW1=[PN={4}] COM1=[TYPE={2}] RNWS=[1] COMS=[1]", {3}, 2},
      {"RNW3=[PN={3}] RNW1=[PN={1}] RNWS=[2] COMS=[0]", {1, 0}, 0},
  };
  for (const auto& c : cases) {
    AirportLineItems line;
    FindAirportLineItems(c.line, &line);
    // The counts start at -1 so the test sees them being set. The string form and the single-pass
    // form must agree on both the counts and the items.
    int32_t runways = -1, coms = -1, runwaysOnce = -1, comsOnce = -1;
    ParseFacilityCounts(c.line, &runways, &coms);
    ParseFacilityCounts(line, &runwaysOnce, &comsOnce);
    ASSERT_EQ(runways, static_cast<int32_t>(c.runwayNumbers.size())) << c.line;
    EXPECT_EQ(runwaysOnce, runways) << c.line;
    EXPECT_EQ(comsOnce, coms) << c.line;
    FacilityItems alone, once;
    FindFacilityItems(c.line, runways, coms, &alone);
    FindFacilityItems(line, runways, coms, &once);
    for (const FacilityItems* items : {&alone, &once}) {
      for (int32_t n = 1; n <= runways; ++n) {
        RunwayItem item = {};
        if (items->runways[n - 1]) ParseRunwayItemAt(items->runways[n - 1], &item);
        EXPECT_EQ(item.primaryNumber, c.runwayNumbers[n - 1]) << c.line << " RNW" << n;
      }
      ComRecord com = {};
      if (coms > 0 && items->coms[0]) ParseComItemAt(items->coms[0], &com);
      EXPECT_EQ(com.comType, c.comType) << c.line;
    }
  }
}

// A facilities line of about a megabyte that claims 131,000 runways: each is
// looked for once in one pass over the line.
TEST_F(Loader, MegabyteFacilitiesLineLoadsEveryRunway) {
  // Only RNW1 exists, but RNWS claims 131000. The line is padded with x to three under
  // DB_AIRPORT_LINE_BYTES.
  std::string facilities =
      "RNW1=[SRF={HRD} rLat={0.0} rLon={0.0} PN={9} PD={0} SN={27} SD={0} LEN={3000.0} HDG={90.0}] "
      "RNWS=[131000] COMS=[0] ";
  facilities += std::string(DB_AIRPORT_LINE_BYTES - 3 - facilities.size(), 'x');
  Load(DB_FILE_APT, "Lon=[0.0] Lat=[0.0] ICAO_ID=[BIG] NAME=[] CITY=[] COUNTRY=[]\r\n" + facilities +
                        "\r\n00000001\r\n");
  ASSERT_EQ(navDatabase.airportCount, 1);
  ASSERT_EQ(navDatabase.airports[0].runwayCount, 131000);
  EXPECT_EQ(navDatabase.airports[0].runways[0].lengthM, 3000.0f);   // longest first
  EXPECT_STREQ(navDatabase.airports[0].runways[0].primaryName, "09");
  // The runways with no item are expected to load with a length of zero.
  EXPECT_EQ(navDatabase.airports[0].runways[1].lengthM, 0.0f);
}

// One damaged spot in the airport file costs the airport it is in: the loader
// finds its step again at the next airport line.
TEST_F(Loader, DamagedAirportLinesCostTheirAirportOnly) {
  const std::string text = AIRPORTS;
  const size_t kjfHead = text.find("Lon=[1.000000]");
  const size_t kjfFacilities = text.find("RNW1=[SRF={SFT}");
  const size_t bare = text.find("Lon=[2.0]");
  // without(at, n) drops n characters at position at.
  auto without = [&](size_t at, size_t n) { return text.substr(0, at) + text.substr(at + n); };
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> idents;
  } cases[] = {
      {"NUL byte in an airport line", text.substr(0, kjfHead + 3) + std::string(1, '\0') +
                                          text.substr(kjfHead + 4), {"BARE", "KJFK"}},
      {"NUL byte in a facilities line", text.substr(0, kjfFacilities + 3) + std::string(1, '\0') +
                                            text.substr(kjfFacilities + 4), {"BARE", "KJFK"}},
      {"lost line end inside a pair", without(kjfFacilities - 2, 2), {"BARE", "KJFK"}},
      {"line end after an airport line's longitude", text.substr(0, kjfHead + 15) + "\n" +
                                                          text.substr(kjfHead + 15), {"BARE", "KJFK"}},
      {"lost facilities line", without(kjfFacilities, bare - kjfFacilities), {"BARE", "KJFK"}},
      {"blank line between two pairs", text.substr(0, kjfHead) + "\r\n" + text.substr(kjfHead),
       {"BARE", "KJF", "KJFK"}},
      {"blanks inside a pair", text.substr(0, kjfFacilities) + std::string(512, ' ') + "\r\n" +
                                   text.substr(kjfFacilities), {"BARE", "KJFK"}},
      {"identifier in a facilities line", text.substr(0, kjfFacilities) + "ICAO_ID=[ZZ] " +
                                              text.substr(kjfFacilities), {"BARE", "KJFK"}},
      {"counts inside an airport name", text.substr(0, kjfHead) +
                                            text.substr(kjfHead).replace(text.find("[short]") - kjfHead, 7, "[X RNWS=[2]]"),
       {"BARE", "KJFK"}},
  };
  for (const auto& c : cases) {
    Load(DB_FILE_APT, c.text);
    std::vector<std::string> idents;
    for (int32_t i = 0; i < navDatabase.airportCount; ++i) idents.push_back(navDatabase.airports[i].head.ident);
    EXPECT_EQ(idents, c.idents) << c.what;
    EXPECT_TRUE(LoadFellShort(report)) << c.what;
    for (int32_t i = 0; i < navDatabase.airportCount; ++i) {
      if (idents[i] == "KJFK") {
        EXPECT_EQ(navDatabase.airports[i].runwayCount, 1) << c.what;
      }
    }
    FreeDatabaseArrays(HEAP);
    std::fclose(files[DB_FILE_APT]);
    files[DB_FILE_APT] = nullptr;
  }
}

struct IsecCase {
  const char* line;
  bool loads;
  const char* ident;
  double lat;
  double lon;
};

TEST(IsecLines, FieldsAndTheirEnds) {
  // Fields are identifier, latitude and longitude, separated by blanks or tabs, with leading
  // blanks allowed. Anything after the longitude is ignored once a separator follows it. The
  // longitude may also end the line or stand before a CR. Lines fail for: a latitude alone, even
  // with a blank after it; a ';' comment; six characters in the identifier; latitude 91; longitude
  // -181; a decimal comma.
  const IsecCase cases[] = {
      {"ABCDE 47.5 -122.25 more", true, "ABCDE", 47.5, -122.25},
      {"  ABC\t-10.0\t20.0\t", true, "ABC", -10.0, 20.0},
      {"ABC 47.5 -122.25", true, "ABC", 47.5, -122.25},   // ends right after the longitude
      {"ABC 47.5 -122.25\r", true, "ABC", 47.5, -122.25},
      {"ABC 47.5", false, "", 0, 0},
      {"ABC 47.5 ", false, "", 0, 0},
      {"ABC", false, "", 0, 0},
      {"; ABC 1 2 ", false, "", 0, 0},
      {"ABCDEF 1 2 ", false, "", 0, 0},          // identifier too long
      {"ABC 91 2 ", false, "", 0, 0},
      {"ABC 1 -181 ", false, "", 0, 0},
      {"ABC 1,5 2 ", false, "", 0, 0},            // numbers have a point
      {"ABC x 2 ", false, "", 0, 0},
      {"", false, "", 0, 0},
  };
  for (const IsecCase& c : cases) {
    WaypointRecord r = {};
    // A rejected line leaves the identifier empty and the position zero in the zeroed record.
    EXPECT_EQ(ParseIsecLine(c.line, &r), c.loads) << c.line;
    EXPECT_STREQ(r.head.ident, c.ident) << c.line;
    EXPECT_EQ(r.head.lat, c.lat) << c.line;
    EXPECT_EQ(r.head.lon, c.lon) << c.line;
  }
}

// With extIntDb set, intersections come from the isec file. The WPT file's own record does not
// load.
TEST_F(Loader, IsecFileInPlaceOfTheWaypointFile) {
  files[DB_FILE_WPT] = FileWith(DB_FILE_NAMES[DB_FILE_WPT],
                                "Lon=[1.0] Lat=[1.0] ICAO_ID=[WPT] REG_ID=[0] APT_ID=[0] TYPE=[1] "
                                "ROUTES=[2] SUB_TYPE=[WPT]\r\n00000001\r\n");
  // Comments and blank lines anywhere are no damage; the last line has no line end.
  std::FILE* isec = FileWith(ISEC_FILE_NAME, "; comment\r\nBBB 1.0 2.0 \r\n\r\nAAA 3.0 4.0\r\n"
                                             " \t \r\nCCC -5.5 6.5\tx\n; last comment\r\nDDD 7 8");
  ASSERT_NE(isec, nullptr);
  DatabaseLoadInputs in = {};
  for (int k = 0; k < DB_FILE_COUNT; ++k) in.files[k] = files[k];
  in.isec = isec;
  in.extIntDb = 1;
  in.heap = HEAP;
  // Whitespace-only lines and comment lines cost nothing. CCC's trailing "\tx" is ignored. DDD
  // loads without a line end. The four are sorted AAA, BBB, CCC, DDD.
  LoadDatabaseFiles(in, &report);
  ASSERT_EQ(navDatabase.intersectionCount, 4);
  EXPECT_STREQ(navDatabase.intersections[0].head.ident, "AAA");
  EXPECT_EQ(navDatabase.intersections[0].head.lat, 3.0);
  EXPECT_EQ(navDatabase.intersections[0].head.lon, 4.0);
  EXPECT_STREQ(navDatabase.intersections[1].head.ident, "BBB");
  EXPECT_STREQ(navDatabase.intersections[2].head.ident, "CCC");
  EXPECT_EQ(navDatabase.intersections[2].head.lon, 6.5);
  EXPECT_STREQ(navDatabase.intersections[3].head.ident, "DDD");
  EXPECT_EQ(report.files[DB_FILE_WPT].damaged, 0u);
  EXPECT_FALSE(LoadFellShort(report));   // no message for such a file
  // A line that is no intersection is damage, counted once.
  FreeDatabaseArrays(HEAP);
  std::fclose(isec);
  isec = FileWith(ISEC_FILE_NAME, "BBB 1.0 2.0\r\nBAD 1.0\r\n\r\n");
  ASSERT_NE(isec, nullptr);
  in.isec = isec;
  // The report is reused, and this load must leave it showing only its own damage: BAD once, and
  // the blank line not at all.
  LoadDatabaseFiles(in, &report);
  std::fclose(isec);
  EXPECT_EQ(navDatabase.intersectionCount, 1);
  EXPECT_EQ(report.files[DB_FILE_WPT].damaged, 1u);
  EXPECT_TRUE(LoadFellShort(report));
  // Without EXTINTDB the waypoint file.
  FreeDatabaseArrays(HEAP);
  std::rewind(files[DB_FILE_WPT]);
  // With extIntDb cleared, the rewound WPT file loads instead, with its ROUTES of 2.
  in.extIntDb = 0;
  LoadDatabaseFiles(in, &report);
  ASSERT_EQ(navDatabase.intersectionCount, 1);
  EXPECT_EQ(navDatabase.intersections[0].routes, 2);
}

}  // namespace

namespace {

// Identifiers that sort equal without regard to case, in a scrambled order.
std::string ScrambledIdent(int i) {
  static const char* const IDENTS[] = {"ab",    "AB",    "Ab",    "aB",    "ABC",   "abc",   "A",
                                       "a",     "ZZ",    "zz",    "M1",    "m1",    "ABCDZ", "abcda",
                                       "ABCDE", "QQQQ9", "qqqq1"};
  // The index walks the 17 identifiers out of file order. For example, i = 0 gives "ab", i = 1
  // gives 7, "a", and i = 5 gives 36 % 17 = 2, "Ab".
  return IDENTS[(i * 7 + i / 5) % 17];
}

template <typename Record>
void StableSortByIdent(std::vector<Record>* records) {
  // std::stable_sort keeps records that CompareIdent finds equal in their input order. This is the
  // order the loader must reproduce.
  std::stable_sort(records->begin(), records->end(),
                   [](const Record& a, const Record& b) { return CompareIdent(&a, &b) < 0; });
}

}  // namespace

// The loader sorts by identifier as a stable sort of the whole records with
// CompareIdent orders them: identifiers equal without regard to case keep
// their file order. Every record keeps all its fields (an airport its runways).
TEST_F(Loader, SortedOrderIsThatOfASortOfTheWholeRecords) {
  std::string waypoints;
  std::vector<WaypointRecord> expectedWaypoints;
  // ROUTES is the line's position, so records whose identifiers compare equal can still be told
  // apart by file order.
  for (int i = 0; i < 300; ++i) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "Lon=[%d.5] Lat=[%d.25] ICAO_ID=[%s] REG_ID=[R%d] APT_ID=[0] TYPE=[1] ROUTES=[%d]\r\n",
                  i % 170, i % 80, ScrambledIdent(i).c_str(), i % 10, i);
    waypoints += line;
    WaypointRecord w = {};
    ASSERT_TRUE(ParseWaypointLine(line, &w));
    expectedWaypoints.push_back(w);
  }
  StableSortByIdent(&expectedWaypoints);
  std::string airports;
  std::vector<AirportRecord> expectedAirports;
  for (int i = 0; i < 60; ++i) {
    char line[400];
    std::snprintf(line, sizeof line,
                  "Lon=[%d.0] Lat=[1.0] Alt=[0.0] ICAO_ID=[%s] NAME=[N%d] CITY=[C] COUNTRY=[X] MV=[0.00]\r\n"
                  "RNW1=[SRF={HRD} rLat={1.0} rLon={%d.0} PN={9} PD={0} SN={27} SD={0} LEN={%d.0} WID={30.0} "
                  "HDG={90.0} PF={0} LF={0} PI={0} SI={0}] RNWS=[1] COMS=[0]\r\n",
                  i, ScrambledIdent(i).c_str(), i, i, 1000 + i);
    airports += line;
    AirportRecord a = {};
    ASSERT_TRUE(ParseAirportLine(line, &a));
    // The expected record's runwayCount carries the runway length, 1000 + i, that the check below
    // compares with the loaded runway's length. The loaded runwayCount itself must be 1.
    a.runwayCount = 1000 + i;   // the runway length the loaded record must carry
    expectedAirports.push_back(a);
  }
  StableSortByIdent(&expectedAirports);
  // Count lines are hexadecimal: 3C is 60 airports and 12C is 300 waypoints. The airport file is
  // set here so it loads in the same call as the waypoint file.
  files[DB_FILE_APT] = FileWith(DB_FILE_NAMES[DB_FILE_APT], airports + "0000003C\r\n");
  Load(DB_FILE_WPT, waypoints + "0000012C\r\n");
  ASSERT_EQ(navDatabase.intersectionCount, 300);
  for (int i = 0; i < 300; ++i) {
    const WaypointRecord& got = navDatabase.intersections[i];
    const WaypointRecord& want = expectedWaypoints[i];
    EXPECT_STREQ(got.head.ident, want.head.ident) << i;
    EXPECT_EQ(got.head.lat, want.head.lat) << i;
    EXPECT_EQ(got.head.lon, want.head.lon) << i;
    EXPECT_STREQ(got.region, want.region) << i;
    EXPECT_EQ(got.routes, want.routes) << i;
  }
  ASSERT_EQ(navDatabase.airportCount, 60);
  for (int i = 0; i < 60; ++i) {
    const AirportRecord& got = navDatabase.airports[i];
    const AirportRecord& want = expectedAirports[i];
    EXPECT_STREQ(got.head.ident, want.head.ident) << i;
    EXPECT_STREQ(got.name, want.name) << i;
    EXPECT_EQ(got.head.lon, want.head.lon) << i;
    ASSERT_EQ(got.runwayCount, 1) << i;
    EXPECT_EQ(got.runways[0].lengthM, static_cast<float>(want.runwayCount)) << i;
  }
}

// Files in order but for a few records, as another sort of the same records
// leaves them, and files too far from order to put right record by record:
// the loader's order is that of a stable sort by identifier all the same.
TEST_F(Loader, NearlyOrderedFilesSortAsAStableSort) {
  // Identifiers in order, each twice in different case (equal in the order).
  std::vector<std::string> inOrder;
  // The list runs W000, w000, W001, w001, and so on: 300 identifiers in pairs that compare equal.
  for (int i = 0; i < 150; ++i) {
    char ident[8];
    std::snprintf(ident, sizeof ident, "W%03d", i);
    inOrder.push_back(ident);
    ident[0] = 'w';
    inOrder.push_back(ident);
  }
  // moved(from, to) takes one identifier out and puts it back at position to.
  auto moved = [&](size_t from, size_t to) {
    std::vector<std::string> v = inOrder;
    const std::string held = v[from];
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(from));
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(to), held);
    return v;
  };
  std::vector<std::string> reversed(inOrder.rbegin(), inOrder.rend());
  std::vector<std::string> reversedTail = inOrder;
  // The first 200 stay in order and the last 100 are reversed.
  std::reverse(reversedTail.begin() + 200, reversedTail.end());
  const struct {
    const char* name;
    std::vector<std::string> idents;
  } CASES[] = {
      {"in order", inOrder},
      {"the last far ahead", moved(299, 3)},
      {"the first far behind", moved(0, 290)},
      {"one a little behind its place", moved(10, 40)},
      {"one a little ahead of its place", moved(40, 10)},
      {"one of a pair behind its twin", moved(100, 101)},
      {"reversed", reversed},
      {"in order, then a reversed tail", reversedTail},
  };
  for (const auto& c : CASES) {
    std::string text;
    std::vector<WaypointRecord> expected;
    for (size_t i = 0; i < c.idents.size(); ++i) {
      char line[200];
      std::snprintf(line, sizeof line,
                    "Lon=[1.5] Lat=[2.25] ICAO_ID=[%s] REG_ID=[R] APT_ID=[0] TYPE=[1] ROUTES=[%zu]\r\n",
                    c.idents[i].c_str(), i);
      text += line;
      WaypointRecord w = {};
      ASSERT_TRUE(ParseWaypointLine(line, &w)) << c.name;
      expected.push_back(w);
    }
    StableSortByIdent(&expected);
    char count[16];
    // The count is printed as eight hex digits: 300 gives 0000012C.
    std::snprintf(count, sizeof count, "%08zX\r\n", c.idents.size());
    Load(DB_FILE_WPT, text + count);
    ASSERT_EQ(navDatabase.intersectionCount, static_cast<int32_t>(expected.size())) << c.name;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_STREQ(navDatabase.intersections[i].head.ident, expected[i].head.ident) << c.name << " " << i;
      EXPECT_EQ(navDatabase.intersections[i].routes, expected[i].routes) << c.name << " " << i;
    }
    FreeDatabaseArrays(HEAP);
    std::fclose(files[DB_FILE_WPT]);
    files[DB_FILE_WPT] = nullptr;
  }
}
