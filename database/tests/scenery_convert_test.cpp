// Scenery records in, database lines out: every record kind of both formats,
// the settings, and damaged files cut at the damage.
#include <gtest/gtest.h>

#include <cstring>

#include "database/db_format.h"
#include "database/scenery_units.h"
#include "database/tests/comma_locale.h"
#include "database/tests/scenery_fixture.h"
#include "database/work_stop.h"

namespace {

using namespace SceneryWriter;

// Positions that the packed fields hold exactly.
constexpr double LON_A = -121.875, LAT_A = 47.8125, LON_B = -120.0, LAT_B = 46.40625;

// The stored variation 350 comes out as MV=[10.00], and stored 10 as -10.00, as UnitsOfTheFields
// checks.
Airport AlphaAirport() {
  Airport a;
  a.ident = "KAAA";
  a.name = "Alpha Field";
  a.city = "Aville";
  a.country = "Testland";
  a.latDeg = LAT_A;
  a.lonDeg = LON_A;
  a.elevationM = 131.25;
  a.storedMagVarDeg = 350;
  return a;
}

// Surface 4 prints as HRD and 1 as SFT in the expected lines. The designators print as numbers,
// and an empty ILS prints as PI={0}.
Facility RunwayOf(int surface, int pn, int pd, int sn, int sd, const char* pi, float lengthM) {
  Facility f;
  f.runway.surface = surface;
  f.runway.primaryNumber = pn;
  f.runway.primaryDesignator = pd;
  f.runway.secondaryNumber = sn;
  f.runway.secondaryDesignator = sd;
  f.runway.primaryIls = pi;
  f.runway.latDeg = LAT_B;
  f.runway.lonDeg = LON_B;
  f.runway.lengthM = lengthM;
  f.runway.widthM = 30;
  f.runway.headingDeg = 45.5f;
  f.runway.lighting = 7;
  f.runway.pattern = 1;
  return f;
}

// isRunway false makes the facility a COM, written as a COMn item.
Facility ComOf(int type, uint32_t hz) {
  Facility f;
  f.isRunway = false;
  f.com = Com{type, hz};
  return f;
}

// Type 3 makes a VOR, 4 an ILS and 2 an NDB in the cases below; the airport field is written only
// for an ILS.
Navaid VorOf(int type, const char* ident, const char* airport, float storedMv) {
  Navaid v;
  v.type = type;
  v.ident = ident;
  v.region = "K1";
  v.airport = airport;
  v.latDeg = LAT_B;
  v.lonDeg = LON_B;
  v.elevationM = 12.5;
  v.freqHz = 113800000;
  v.dme = true;
  v.storedMagVarDeg = storedMv;
  v.names = {"Bravo"};
  return v;
}

// A printf template: %d takes the item's number in RNW%d, and the trailing space separates it from
// the next item.
const char* const RUNWAY_16 =
    "RNW%d=[SRF={HRD} rLat={46.406250} rLon={-120.000000} PN={16} PD={0} SN={34} SD={0} "
    "LEN={2500.000000} WID={30.000000} HDG={45.500000} PF={1} LF={7} PI={IAAA} SI={0}] ";
const char* const RUNWAY_09L =
    "RNW%d=[SRF={SFT} rLat={46.406250} rLon={-120.000000} PN={9} PD={1} SN={27} SD={2} "
    "LEN={800.000000} WID={30.000000} HDG={45.500000} PF={1} LF={7} PI={0} SI={0}] ";

std::string Numbered(const char* item, int n) {
  char text[512];
  std::snprintf(text, sizeof text, item, n);
  return text;
}

// One conversion: the tables to pack, the settings, the single database file expected to receive
// lines, and those lines.
struct RecordCase {
  const char* what;
  SceneryTables tables;
  FixtureSettings settings;
  DatabaseFile file;
  std::vector<std::string> lines;
};

std::vector<RecordCase> RecordCases() {
  std::vector<RecordCase> cases;
  const std::string alphaLine =
      "Lon=[-121.875000] Lat=[47.812500] Alt=[131.250000] ICAO_ID=[KAAA] NAME=[Alpha Field] "
      "CITY=[Aville] COUNTRY=[Testland] MV=[10.00]";
  {
    // With default settings, COM and runway items are numbered apart in the order met, and the
    // totals close the facility line.
    RecordCase c{"airport, COM before the runways, soft runway kept", {}, {}, DBF_APT, {}};
    Airport a = AlphaAirport();
    a.facilities = {ComOf(6, 118300000), RunwayOf(4, 16, 0, 34, 0, "IAAA", 2500),
                    RunwayOf(1, 9, 1, 27, 2, "", 800), ComOf(1, 127850000)};
    c.tables.airports.push_back(a);
    c.lines = {alphaLine, "COM1=[TYPE={6} FREQ={118300000}] " + Numbered(RUNWAY_16, 1) +
                              Numbered(RUNWAY_09L, 2) + "COM2=[TYPE={1} FREQ={127850000}] RNWS=[2] COMS=[2]"};
    cases.push_back(c);
  }
  {
    // Settings {0, 1} turn RUNWAYS off: the soft runway is dropped, and the hard one that follows
    // is still numbered 1.
    RecordCase c{"soft runway left out with RUNWAYS 0; the next keeps number 1", {}, {0, 1}, DBF_APT, {}};
    Airport a = AlphaAirport();
    a.facilities = {RunwayOf(1, 9, 1, 27, 2, "", 800), RunwayOf(4, 16, 0, 34, 0, "IAAA", 2500)};
    c.tables.airports.push_back(a);
    c.lines = {alphaLine, Numbered(RUNWAY_16, 1) + "RNWS=[1] COMS=[0]"};
    cases.push_back(c);
  }
  {
    // An empty name gives the airport no name-list entry, so NAME, CITY and COUNTRY all come out
    // empty.
    RecordCase c{"airport below sea level, variation 10, no facilities, no name list", {}, {}, DBF_APT, {}};
    Airport a = AlphaAirport();
    a.name = "";  // no ICAO entry
    a.elevationM = -3.5;
    a.storedMagVarDeg = 10;
    c.tables.airports.push_back(a);
    c.lines = {"Lon=[-121.875000] Lat=[47.812500] Alt=[-3.500000] ICAO_ID=[KAAA] NAME=[] CITY=[] "
               "COUNTRY=[] MV=[-10.00]",
               "RNWS=[0] COMS=[0]"};
    cases.push_back(c);
  }
  {
    // The VOR's airport is printed as APT_ID=[0], and stored 340 gives MV=[20.00].
    RecordCase c{"VOR with DME and name; its airport field is no airport", {}, {}, DBF_VOR, {}};
    c.tables.vors.push_back(VorOf(3, "BBB", "KAAA", 340));
    c.lines = {"Lon=[-120.000000] Lat=[46.406250] FREQ=[113800000] TYPE=[3] ICAO_ID=[BBB] Alt=[12.500000] "
               "REG_ID=[K1] APT_ID=[0] NAME=[Bravo] DME=[YES] MV=[20.00]"};
    cases.push_back(c);
  }
  {
    RecordCase c{"ILS with its airport", {}, {}, DBF_VOR, {}};
    Navaid ils = VorOf(4, "IAAA", "KAAA", 10);
    ils.names = {};
    ils.dme = false;
    c.tables.vors.push_back(ils);
    c.lines = {"Lon=[-120.000000] Lat=[46.406250] FREQ=[113800000] TYPE=[4] ICAO_ID=[IAAA] Alt=[12.500000] "
               "REG_ID=[K1] APT_ID=[KAAA] DME=[NO] MV=[-10.00]"};
    cases.push_back(c);
  }
  {
    // No lines are expected from either: ILSFREQ 0 drops the ILS, and an ILS without an airport is
    // dropped even under defaults.
    RecordCase c{"ILS left out with ILSFREQ 0, and one without its airport", {}, {1, 0}, DBF_VOR, {}};
    c.tables.vors.push_back(VorOf(4, "IAAA", "KAAA", 10));
    cases.push_back(c);
    RecordCase d{"ILS without its airport", {}, {}, DBF_VOR, {}};
    d.tables.vors.push_back(VorOf(4, "IBAD", "", 10));
    cases.push_back(d);
  }
  {
    // Only the first name is written, with its [ ] and = turned into spaces. The NDB frequency is
    // zero-padded to eight digits, and an NDB without names has no NAME item.
    RecordCase c{"NDB with two names (the first is kept, its delimiters blanked), NDB without", {}, {}, DBF_NDB, {}};
    Navaid n = VorOf(2, "AB", "KAAA", 0);
    n.freqHz = 350000;
    n.names = {"Br[av]o=X", "Second"};
    c.tables.ndbs.push_back(n);
    n.ident = "NN";
    n.names = {};
    c.tables.ndbs.push_back(n);
    c.lines = {"Lon=[-120.000000] Lat=[46.406250] ICAO_ID=[AB] Type=[2] REGION_ID=[K1] APT_ID=[KAAA] "
               "FREQ=[00350000] NAME=[Br av o X]",
               "Lon=[-120.000000] Lat=[46.406250] ICAO_ID=[NN] Type=[2] REGION_ID=[K1] APT_ID=[KAAA] "
               "FREQ=[00350000]"};
    cases.push_back(c);
  }
  {
    // Markers with an empty or one-letter ident are dropped, and the kept one is written with
    // SUB_TYPE MRK.
    RecordCase c{"markers: kept, key 0 and one letter left out", {}, {}, DBF_WPT, {}};
    Marker m;
    m.type = 1;
    m.ident = "MM16";
    m.region = "K1";
    m.latDeg = LAT_A;
    m.lonDeg = LON_B;
    c.tables.markers.push_back(m);
    m.ident = "";
    c.tables.markers.push_back(m);
    m.ident = "M";
    c.tables.markers.push_back(m);
    c.lines = {"Lon=[-120.000000] Lat=[47.812500] ICAO_ID=[MM16] REGION_ID=[K1] TYPE=[1] SUB_TYPE=[MRK]"};
    cases.push_back(c);
  }
  {
    // Only ALPHA survives; the idents with a leading zero, one letter or a leading '#' make no
    // line.
    RecordCase c{"waypoints: named, leading zero, one letter, key of six characters", {}, {}, DBF_WPT, {}};
    Fix f;
    f.ident = "ALPHA";
    f.routes = 3;
    f.region = "K1";
    f.latDeg = LAT_B;
    f.lonDeg = LON_A;
    c.tables.fixes.push_back(f);
    for (const char* bad : {"0010N", "Q", "#FFFFFFE0"}) {
      f.ident = bad;
      c.tables.fixes.push_back(f);
    }
    c.lines = {"Lon=[-121.875000] Lat=[46.406250] ICAO_ID=[ALPHA] REG_ID=[K1] APT_ID=[0] TYPE=[1] "
               "ROUTES=[3] SUB_TYPE=[WPT]"};
    cases.push_back(c);
  }
  {
    // Type 2 goes to the SUP file, keeps its airport and has no SUB_TYPE.
    RecordCase c{"supplementary waypoint (type 2)", {}, {}, DBF_SUP, {}};
    Fix f;
    f.type = 2;
    f.ident = "SUPPY";
    f.region = "K1";
    f.airport = "KAAA";
    f.latDeg = LAT_A;
    f.lonDeg = LON_B;
    c.tables.fixes.push_back(f);
    c.lines = {"Lon=[-120.000000] Lat=[47.812500] ICAO_ID=[SUPPY] REG_ID=[K1] APT_ID=[KAAA] TYPE=[2] ROUTES=[0]"};
    cases.push_back(c);
  }
  return cases;
}

// Checks the one expected file's lines and count, and that every other file got nothing.
void ExpectOnly(const ConvertedLines& got, DatabaseFile file, const std::vector<std::string>& lines,
                int32_t records, const char* what) {
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    if (i == file) {
      EXPECT_EQ(got.lines[i], lines) << what;
      EXPECT_EQ(got.counts[i], records) << what;
    } else {
      EXPECT_TRUE(got.lines[i].empty()) << what << " wrote to file " << i;
      EXPECT_EQ(got.counts[i], 0) << what;
    }
  }
}

TEST(SceneryConvert, SectionedRecordsMakeTheirLines) {
  for (const RecordCase& c : RecordCases()) {
    // Each airport makes two lines, its record and its facility line, so its record count is half
    // the lines.
    const int32_t records = static_cast<int32_t>(c.file == DBF_APT ? c.lines.size() / 2 : c.lines.size());
    ExpectOnly(Convert(SectionedFile(c.tables), false, c.settings), c.file, c.lines, records, c.what);
  }
}

TEST(SceneryConvert, LinesKeepTheirPointUnderACommaLocale) {
  CommaLocale comma;
  if (!comma.active) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 8.5);
  // Proves that the locale really changes printf, so the point in the converted lines is not an
  // accident of the locale.
  ASSERT_STREQ(probe, "8,5");   // the C runtime itself writes the comma
  for (const RecordCase& c : RecordCases()) {
    const int32_t records = static_cast<int32_t>(c.file == DBF_APT ? c.lines.size() / 2 : c.lines.size());
    ExpectOnly(Convert(SectionedFile(c.tables), false, c.settings), c.file, c.lines, records, c.what);
  }
  // And read back as written.
  const RecordCase airport = RecordCases()[0];
  // Parsing the lines back must give the exact values, for the airport, its runway and an
  // older-format VOR.
  const ConvertedLines got = Convert(SectionedFile(airport.tables), false);
  ASSERT_EQ(got.lines[DBF_APT].size(), 2u);
  ::AirportRecord a{};
  ASSERT_TRUE(ParseAirportLine(got.lines[DBF_APT][0].c_str(), &a));
  EXPECT_EQ(a.head.lon, LON_A);
  EXPECT_EQ(a.head.lat, LAT_A);
  EXPECT_EQ(a.elevationM, 131.25);
  RunwayItem runway{};
  ASSERT_TRUE(ParseRunwayItem(got.lines[DBF_APT][1].c_str(), 1, &runway));
  EXPECT_EQ(runway.centreLon, LON_B);
  EXPECT_EQ(runway.headingDeg, 45.5);
  std::vector<LegacyVor> old = {LegacyVor{0, 4, 40, true, 45.0, -90.0, "OLD", "Old Station"}};
  const ConvertedLines older = Convert(LegacyNavaidFile(old), true);
  ASSERT_EQ(older.lines[DBF_VOR].size(), 1u);
  ::VorRecord vor{};
  ASSERT_EQ(ParseVorLine(older.lines[DBF_VOR][0].c_str(), &vor), VOR_LINE_VOR);
  EXPECT_EQ(vor.head.lon, -90.0);
  // Latitude 45 becomes 44.999992 through the older format's float arithmetic.
  EXPECT_NEAR(vor.head.lat, 44.999992, 1e-9);
}

// Unloading the module asks the conversion to stop: here the request comes as
// the VOR section starts, after the airports.
TEST(SceneryConvert, StopRequestEndsTheConversion) {
  SceneryTables t = {};
  t.airports = {AlphaAirport()};
  t.vors = {VorOf(3, "BBB", "", 340)};
  const Bytes b = SectionedFile(t);
  SceneryOutput out{};
  // The hook runs during the conversion and returns the fallback, so the settings keep their
  // defaults while the stop is requested.
  out.readSetting = [](const char* key, int fallback, void*) {
    if (std::string(key) == "ILSFREQ") RequestDatabaseStop(true);
    return fallback;
  };
  const char* names[DATABASE_FILE_COUNT] = {"stop_ndb.txt", "stop_wpt.txt", "stop_sup.txt",
                                            "stop_vor.txt", "stop_apt.txt"};
  // ConvertSectionedBytes writes to real FILE handles, opened in the file order NDB, WPT, SUP,
  // VOR, APT.
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) out.files[i] = std::fopen(names[i], "w+b");
  ConvertSectionedBytes(ByteSpan{b.data(), b.size()}, out);
  // The flag is read before it is cleared; clearing it keeps the next conversion from stopping.
  const bool stopped = DatabaseStopRequested();
  RequestDatabaseStop(false);
  for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
    std::fclose(out.files[i]);
    std::remove(names[i]);
  }
  EXPECT_TRUE(stopped);
  EXPECT_EQ(out.counts[DBF_APT], 1);
  EXPECT_EQ(out.counts[DBF_VOR], 0);
  EXPECT_EQ(Convert(b, false).counts[DBF_VOR], 1);   // and without the request
}

TEST(SceneryConvert, NameListsSplitOverSubsectionsAllCount) {
  SceneryTables t;
  const char* idents[] = {"KAAA", "KBBB", "KCCC"};
  for (const char* ident : idents) {
    Airport a = AlphaAirport();
    a.ident = ident;
    a.name = std::string("Field ") + ident;
    t.airports.push_back(a);
  }
  // Splits the name list over three subsections, and every airport must still find its name.
  t.namePartCount = 3;
  const ConvertedLines got = Convert(SectionedFile(t), false);
  ASSERT_EQ(got.lines[DBF_APT].size(), 6u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(got.lines[DBF_APT][2 * i].find(std::string("NAME=[Field ") + idents[i] + "]"), std::string::npos)
        << got.lines[DBF_APT][2 * i];
}

TEST(SceneryConvert, OlderNavaidVors) {
  // The first field is the channel and the third picks TYPE (40 gives 2, 20 gives 1, 60 gives 3).
  // The record with 5 in the second field makes no line, a blank ident prints 0, and "  A[B]  "
  // prints as "A B".
  std::vector<LegacyVor> vors(4);
  vors[0] = LegacyVor{0, 4, 40, true, 45.0, -90.0, "OLD", "Old Station"};
  vors[1] = LegacyVor{1, 4, 20, false, -33.75, 151.25, "SY", "Sydney"};
  vors[2] = LegacyVor{1, 5, 20, false, 10.0, 10.0, "NOT", "Other kind"};
  vors[3] = LegacyVor{199, 4, 60, false, 0.0, 0.0, "     ", "  A[B]  "};
  // Latitudes in float: 2500437 * 2 / 111130.5546875 and -1875328 * 2 / 111130.5546875.
  const std::vector<std::string> lines = {
      "Lon=[-90.000000] Lat=[44.999992] FREQ=[108000000] TYPE=[2] ICAO_ID=[OLD] REG_ID=[0] APT_ID=[0] "
      "NAME=[Old Station] DME=[YES]",
      "Lon=[151.250000] Lat=[-33.749996] FREQ=[108050000] TYPE=[1] ICAO_ID=[SY] REG_ID=[0] APT_ID=[0] "
      "NAME=[Sydney] DME=[NO]",
      "Lon=[0.000000] Lat=[0.000000] FREQ=[117950000] TYPE=[3] ICAO_ID=[0] REG_ID=[0] APT_ID=[0] "
      "NAME=[A B] DME=[NO]"};
  ExpectOnly(Convert(LegacyNavaidFile(vors), true), DBF_VOR, lines, 3, "older VORs");
}

TEST(SceneryConvert, TrimFieldTable) {
  struct {
    const char* source;
    int n;
    const char* trimmed;
  } const cases[] = {{"     ", 5, "0"}, {" AB  ", 5, "AB"}, {"ABCDEFG", 5, "ABCDE"}, {"A B  x", 5, "A B"},
                     {"AB\0CD", 5, "AB"}};
  for (const auto& c : cases) {
    char target[16];
    TrimField(c.source, target, c.n);
    EXPECT_STREQ(target, c.trimmed) << c.source;
  }
}

TEST(SceneryConvert, UnitsOfTheFields) {
  // Longitude runs from -180 at 0 to 0 at 1.5 * 2^28; latitude runs from 90 at 0 to -90 at 2^29.
  EXPECT_DOUBLE_EQ(SceneryLonDeg(0), -180.0);
  EXPECT_DOUBLE_EQ(SceneryLonDeg(3u * 268435456u / 2), 0.0);
  EXPECT_DOUBLE_EQ(SceneryLatDeg(0), 90.0);
  EXPECT_DOUBLE_EQ(SceneryLatDeg(536870912u), -90.0);
  // Read as signed millimetres: 0xFFFFF254 is -3500 mm, -3.5 m.
  EXPECT_DOUBLE_EQ(AirportElevationM(0xFFFFF254u), -3.5);  // -3500 mm
  EXPECT_DOUBLE_EQ(MagVarDeg(350.0f), 10.0);
  EXPECT_DOUBLE_EQ(MagVarDeg(10.0f), -10.0);
  // A variation beyond any angle gives 0.
  EXPECT_DOUBLE_EQ(MagVarDeg(1e30f), 0.0);
  // Channels are 50 kHz apart from 108 MHz: 108000000 + 199 * 50000 = 117950000.
  EXPECT_EQ(LegacyChannelHz(0), 108000000u);
  EXPECT_EQ(LegacyChannelHz(1), 108050000u);
  EXPECT_EQ(LegacyChannelHz(199), 117950000u);
  EXPECT_DOUBLE_EQ(LegacyLonDeg(12582912), -90.0);  // 270 east
  EXPECT_FLOAT_EQ(LegacyLatDeg(0xFFFFFF), -2.0f / 111130.5546875f);
}

// A file of one airport, one VOR and one waypoint, damaged in many ways.
SceneryTables SmallLibrary() {
  SceneryTables t;
  Airport a = AlphaAirport();
  a.facilities = {RunwayOf(4, 16, 0, 34, 0, "IAAA", 2500)};
  // Two copies of one airport, the second renamed KBBB, with one runway each.
  t.airports = {a, a};
  t.airports[1].ident = "KBBB";
  t.vors.push_back(VorOf(3, "BBB", "", 340));
  Fix f;
  f.ident = "ALPHA";
  t.fixes.push_back(f);
  return t;
}

// Section index of a type in what SectionsOf gives for SmallLibrary.
size_t SectionOf(const std::vector<Section>& sections, uint32_t type) {
  for (size_t i = 0; i < sections.size(); ++i)
    if (sections[i].type == type) return i;
  // The first section of the type; 0 when there is none.
  return 0;
}

// A later name-list subsection replaces the airport's names, and within that subsection the first
// entry for the ident is the one used.
TEST(SceneryConvert, LaterNameListSubsectionNamesTheAirport) {
  SceneryTables t;
  t.airports.push_back(AlphaAirport());
  std::vector<Section> sections = SectionsOf(t);
  Airport later = AlphaAirport();
  later.name = "Later Name";
  later.city = "Later City";
  later.country = "Later Land";
  Airport second = AlphaAirport();   // the same ident again in that part
  second.name = "Second Entry";
  Section& names = sections[SectionOf(sections, SEC_NAMES)];
  ASSERT_EQ(names.type, SEC_NAMES);
  names.subsections.push_back(NameListPart({&later, &second}));
  // Record counts run parallel to subsections, so each added part needs its count.
  names.recordCounts.push_back(2);
  const ConvertedLines got = Convert(AssembleSectioned(sections), false);
  ASSERT_EQ(got.lines[DBF_APT].size(), 2u);
  EXPECT_NE(got.lines[DBF_APT][0].find("NAME=[Later Name] CITY=[Later City] COUNTRY=[Later Land]"),
            std::string::npos)
      << got.lines[DBF_APT][0];
}

// Copies a table to the end of the file and points the field at to it, so
// that entries beyond it run off the end of the file.
void MoveToEnd(Bytes& b, size_t from, size_t bytes, size_t at) {
  // The table is copied first because the insert may reallocate b; the field gets the old size,
  // which is where the copy begins.
  const Bytes table(b.begin() + from, b.begin() + from + bytes);
  Put32(b, at, static_cast<uint32_t>(b.size()));
  b.insert(b.end(), table.begin(), table.end());
}

struct DamageCase {
  const char* what;
  void (*damage)(Bytes& b, const Layout& l, const std::vector<Section>& s);
  // In DatabaseFile order, the same order as the comment on the right.
  std::array<int32_t, DATABASE_FILE_COUNT> counts;  // NDB, WPT, SUP, VOR, APT
};

// Intact, SmallLibrary gives one waypoint, one VOR and two airports.
const DamageCase DAMAGE_CASES[] = {
    {"intact", [](Bytes&, const Layout&, const std::vector<Section>&) {}, {0, 1, 0, 1, 2}},
    {"cut inside the waypoint record",
     [](Bytes& b, const Layout&, const std::vector<Section>&) { b.resize(b.size() - 4); }, {0, 0, 0, 1, 2}},
    {"cut inside the header", [](Bytes& b, const Layout&, const std::vector<Section>&) { b.resize(20); },
     {0, 0, 0, 0, 0}},
    {"section table past the end",
     [](Bytes& b, const Layout&, const std::vector<Section>&) { Put32(b, 4, 0xFFFFFFF0u); }, {0, 0, 0, 0, 0}},
    {"section count that does not fit",
     [](Bytes& b, const Layout& l, const std::vector<Section>& s) {
       // Section table entries are 20 bytes and the count sits at offset 20; with the table at the
       // end, the entries past the real ones run off the file while the real sections still
       // convert.
       MoveToEnd(b, l.sectionTable, 20 * s.size(), 4);
       Put32(b, 20, 0x7FFFFFFFu);
     },
     {0, 1, 0, 1, 2}},
    {"subsection count that does not fit",
     [](Bytes& b, const Layout& l, const std::vector<Section>& s) {
       // In a section entry, +8 holds the subsection count and +12 the subsection table's offset;
       // subsection entries are 16 bytes.
       const size_t entry = l.sectionTable + 20 * SectionOf(s, SEC_VORS);
       MoveToEnd(b, l.subsectionTables[SectionOf(s, SEC_VORS)], 16, entry + 12);
       Put32(b, entry + 8, 0xFFFFFFFFu);
     },
     {0, 1, 0, 1, 2}},
    {"subsection data past the end",
     [](Bytes& b, const Layout& l, const std::vector<Section>& s) {
       // In a subsection entry, +8 holds the data offset; out of range, only the VOR is lost.
       Put32(b, l.subsectionTables[SectionOf(s, SEC_VORS)] + 8, 0xFFFFFF00u);
     },
     {0, 1, 0, 0, 2}},
    {"first airport record of size 0",
     [](Bytes& b, const Layout& l, const std::vector<Section>& s) {
       // A record's 32-bit size sits at +2; a size of 0 ends the whole airport section, so both
       // airports are lost.
       Put32(b, l.dataOffsets[SectionOf(s, SEC_AIRPORTS)][0] + 2, 0);
     },
     {0, 1, 0, 1, 0}},
    {"first airport record larger than its subsection",
     [](Bytes& b, const Layout& l, const std::vector<Section>& s) {
       Put32(b, l.dataOffsets[SectionOf(s, SEC_AIRPORTS)][0] + 2, 0x10000);
     },
     {0, 1, 0, 1, 0}},
    {"unknown record id in the airport section",
     [](Bytes& b, const Layout& l, const std::vector<Section>& s) {
       // An unknown record id skips that record only, and the second airport is still written.
       Put16(b, l.dataOffsets[SectionOf(s, SEC_AIRPORTS)][0], 0x77);
     },
     {0, 1, 0, 1, 1}},
    {"name list offsets past the end",
     [](Bytes& b, const Layout& l, const std::vector<Section>& s) {
       const uint32_t head = l.dataOffsets[SectionOf(s, SEC_NAMES)][0];
       // With the name list unreadable, the airports are still written.
       for (uint32_t at : {0x16u, 0x1Eu, 0x22u, 0x26u}) Put32(b, head + at, 0xFFFFFFF0u);
     },
     {0, 1, 0, 1, 2}},
    {"VOR latitude beyond the pole",
     [](Bytes& b, const Layout& l, const std::vector<Section>& s) {
       // 0xFFFFFFFF is beyond 2^29, past -90, so the VOR is dropped.
       Put32(b, l.dataOffsets[SectionOf(s, SEC_VORS)][0] + 0x0C, 0xFFFFFFFFu);
     },
     {0, 1, 0, 0, 2}},
    {"airport longitude beyond the antimeridian",
     [](Bytes& b, const Layout& l, const std::vector<Section>& s) {
       // 0xF0000000 is beyond 3 * 2^28, past +180, so only that airport is dropped.
       Put32(b, l.dataOffsets[SectionOf(s, SEC_AIRPORTS)][0] + 0x0C, 0xF0000000u);
     },
     {0, 1, 0, 1, 1}},
    {"waypoint latitude beyond the pole",
     [](Bytes& b, const Layout& l, const std::vector<Section>& s) {
       // 0x40000000 is 2^30, twice the latitude range.
       Put32(b, l.dataOffsets[SectionOf(s, SEC_FIXES)][0] + 0x0C, 0x40000000u);
     },
     {0, 0, 0, 1, 2}},
    {"not a scenery file",
     [](Bytes& b, const Layout&, const std::vector<Section>&) { std::memset(b.data(), 'x', b.size()); },
     {0, 0, 0, 0, 0}},
};

TEST(SceneryConvert, DamagedFilesAreCutAtTheDamage) {
  const std::vector<Section> sections = SectionsOf(SmallLibrary());
  for (const DamageCase& c : DAMAGE_CASES) {
    Layout layout;
    // Each case damages fresh bytes, so the damage does not pile up.
    Bytes b = AssembleSectioned(sections, &layout);
    c.damage(b, layout, sections);
    const ConvertedLines got = Convert(b, false);
    for (int i = 0; i < DATABASE_FILE_COUNT; ++i) {
      EXPECT_EQ(got.counts[i], c.counts[i]) << c.what << ", file " << i;
      const size_t perRecord = i == DBF_APT ? 2 : 1;
      // Line counts must match record counts, at two lines per airport.
      EXPECT_EQ(got.lines[i].size(), perRecord * static_cast<size_t>(got.counts[i])) << c.what;
    }
  }
}

// A subsection whose size runs past the end of the file ends where the next
// subsection's data begins: the records after it are not read twice.
TEST(SceneryConvert, SubsectionSizePastTheEndEndsAtTheNextData) {
  SceneryTables t;
  t.vors = {VorOf(3, "AAA", "", 340), VorOf(3, "BBB", "", 340)};
  t.recordsPerSubsection = 1;
  const std::vector<Section> sections = SectionsOf(t);
  Layout layout;
  Bytes b = AssembleSectioned(sections, &layout);
  const size_t vors = SectionOf(sections, SEC_VORS);
  ASSERT_EQ(layout.dataOffsets[vors].size(), 2u);
  // In a subsection entry, +12 is the size; enlarged, the first subsection must still end at the
  // second's data.
  Put32(b, layout.subsectionTables[vors] + 12, 0x7FFFFFF0u);   // size of the first subsection
  const ConvertedLines got = Convert(b, false);
  ASSERT_EQ(got.lines[DBF_VOR].size(), 2u);
  EXPECT_NE(got.lines[DBF_VOR][0].find("ICAO_ID=[AAA]"), std::string::npos) << got.lines[DBF_VOR][0];
  EXPECT_NE(got.lines[DBF_VOR][1].find("ICAO_ID=[BBB]"), std::string::npos) << got.lines[DBF_VOR][1];
  EXPECT_EQ(got.counts[DBF_VOR], 2);
}

// Tables whose entries all point at the same bytes convert those bytes once:
// the work stays within the bytes there are.
TEST(SceneryConvert, EntriesPointingAtTheSameDataConvertItOnce) {
  // 40 sections of 40 subsections all pointing at one record: 1600 entries, converted once.
  constexpr size_t SECTIONS = 40, SUBSECTIONS = 40;
  SceneryTables t;
  t.vors = {VorOf(3, "AAA", "", 340)};
  Section vors = SectionsOf(t)[0];
  ASSERT_EQ(vors.type, SEC_VORS);
  vors.subsections.assign(SUBSECTIONS, vors.subsections[0]);
  vors.recordCounts.assign(SUBSECTIONS, 1);
  Layout layout;
  Bytes b = AssembleSectioned(std::vector<Section>(SECTIONS, vors), &layout);
  for (size_t i = 0; i < SECTIONS; ++i) Put32(b, layout.sectionTable + 20 * i + 12, layout.subsectionTables[0]);
  for (size_t j = 0; j < SUBSECTIONS; ++j)
    Put32(b, layout.subsectionTables[0] + 16 * j + 8, layout.dataOffsets[0][0]);
  const ConvertedLines got = Convert(b, false);
  EXPECT_EQ(got.counts[DBF_VOR], 1);
  EXPECT_EQ(got.lines[DBF_VOR].size(), 1u);
  // Each section's table one entry further into the same table.
  for (size_t i = 0; i < SECTIONS; ++i) {
    // Entry i starts i entries into the shared table with 40 - i entries, so each section ends at
    // the table's end.
    Put32(b, layout.sectionTable + 20 * i + 8, static_cast<uint32_t>(SUBSECTIONS - i));
    Put32(b, layout.sectionTable + 20 * i + 12, layout.subsectionTables[0] + 16 * static_cast<uint32_t>(i));
  }
  EXPECT_EQ(Convert(b, false).counts[DBF_VOR], 1);
}

TEST(SceneryConvert, OlderEntriesPointingAtTheSameDataConvertItOnce) {
  const std::vector<LegacyVor> vors = {LegacyVor{0, 4, 40, true, 45.0, -90.0, "AAA", "A"},
                                       LegacyVor{199, 4, 40, true, 45.0, -90.0, "BBB", "B"}};
  constexpr size_t BASE = 168, CHANNELS = 200;
  constexpr uint32_t FIRST_LIST = 5 * CHANNELS, FIRST_RECORD = FIRST_LIST + 2 * 2 * 9;
  Bytes b = LegacyNavaidFile(vors);
  // A BASE-byte header, a 5-byte entry per channel, 36 bytes of lists and two 44-byte records.
  ASSERT_EQ(b.size(), BASE + FIRST_RECORD + 2 * 44);
  for (size_t i = 0; i < CHANNELS; ++i) {   // every channel with the first channel's list
    // Each channel entry is a flag byte followed by a 32-bit list offset.
    b[BASE + 5 * i] = 1;
    Put32(b, BASE + 5 * i + 1, FIRST_LIST);
  }
  ConvertedLines got = Convert(b, true);
  EXPECT_EQ(got.counts[DBF_VOR], 1);
  EXPECT_EQ(got.lines[DBF_VOR].size(), 1u);
  b = LegacyNavaidFile(vors);   // the last channel's list entry at the first record
  // The last channel's list entry now points at channel 0's record, so only that record's line, at
  // 108000000, is written.
  Put32(b, BASE + FIRST_LIST + 2 * 9 + 5, FIRST_RECORD);
  got = Convert(b, true);
  ASSERT_EQ(got.lines[DBF_VOR].size(), 1u);
  EXPECT_NE(got.lines[DBF_VOR][0].find("FREQ=[108000000]"), std::string::npos) << got.lines[DBF_VOR][0];
}

TEST(SceneryConvert, RunwayCentreOffTheGlobeMakesNoItem) {
  const std::vector<Section> sections = SectionsOf(SmallLibrary());
  Layout layout;
  Bytes b = AssembleSectioned(sections, &layout);
  // An airport's sub-records begin at +0x38; each has its id in the first byte and a 16-bit size
  // at +2, and id 4 is the runway.
  size_t at = layout.dataOffsets[SectionOf(sections, SEC_AIRPORTS)][0] + 0x38;
  while (b[at] != 0x04) at += b[at + 2] | b[at + 3] << 8;   // to the runway sub-record
  // With the runway centre off the globe, the first airport lists no runway while KBBB keeps its
  // one.
  Put32(b, at + 0x18, 0xFFFFFFFFu);   // its latitude
  const ConvertedLines got = Convert(b, false);
  ASSERT_EQ(got.lines[DBF_APT].size(), 4u);
  EXPECT_EQ(got.lines[DBF_APT][1], "RNWS=[0] COMS=[0]");
  EXPECT_NE(got.lines[DBF_APT][3].find("RNWS=[1] COMS=[0]"), std::string::npos);
}

TEST(SceneryConvert, DamagedNameListLeavesNamesEmpty) {
  const std::vector<Section> sections = SectionsOf(SmallLibrary());
  Layout layout;
  Bytes b = AssembleSectioned(sections, &layout);
  const uint32_t head = layout.dataOffsets[SectionOf(sections, SEC_NAMES)][0];
  // Only the name is lost; city and country come from other tables.
  Put32(b, head + 0x22, 0xFFFFFFF0u);  // the airport name table
  const ConvertedLines got = Convert(b, false);
  ASSERT_EQ(got.lines[DBF_APT].size(), 4u);
  EXPECT_NE(got.lines[DBF_APT][0].find("NAME=[] CITY=[Aville] COUNTRY=[Testland]"), std::string::npos)
      << got.lines[DBF_APT][0];
}

TEST(SceneryConvert, DamagedOlderFiles) {
  const std::vector<LegacyVor> vors = {LegacyVor{0, 4, 40, true, 45.0, -90.0, "OLD", "Old"},
                                       LegacyVor{2, 4, 40, true, 45.0, -90.0, "TWO", "Two"}};
  struct {
    const char* what;
    void (*damage)(Bytes& b);
    int32_t vors;
  } const cases[] = {
      {"intact", [](Bytes&) {}, 2},
      {"cut inside the last record", [](Bytes& b) { b.resize(b.size() - 10); }, 1},
      {"cut inside the header", [](Bytes& b) { b.resize(100); }, 0},
      {"base offset past the end", [](Bytes& b) { Put32(b, 0x12, 0xFFFFFFF0u); }, 0},
      {"last channel below the first", [](Bytes& b) { Put16(b, 0x16, 3); }, 0},
      {"list offset past the end", [](Bytes& b) { Put32(b, 168 + 1, 0x7FFFFFFFu); }, 1},
      {"latitude beyond the pole", [](Bytes& b) {
         // The last record's three latitude bytes get 0x7FFFFF, beyond the pole, so one of the two
         // VORs remains.
         const size_t record = b.size() - 44;
         b[record + 5] = 0xFF;
         b[record + 6] = 0xFF;
         b[record + 7] = 0x7F;
       }, 1},
  };
  for (const auto& c : cases) {
    Bytes b = LegacyNavaidFile(vors);
    c.damage(b);
    const ConvertedLines got = Convert(b, true);
    EXPECT_EQ(got.counts[DBF_VOR], c.vors) << c.what;
    EXPECT_EQ(got.lines[DBF_VOR].size(), static_cast<size_t>(c.vors)) << c.what;
  }
}

TEST(SceneryConvert, LongNamesStayWithinTheLineWidths) {
  SceneryTables t;
  Airport a = AlphaAirport();
  a.name = std::string(300, 'N');
  a.city = std::string(100, 'C');
  t.airports.push_back(a);
  Navaid v = VorOf(3, "BBB", "", 340);
  v.names = {std::string(400, 'V')};
  t.vors.push_back(v);
  const ConvertedLines got = Convert(SectionedFile(t), false);
  ASSERT_EQ(got.lines[DBF_APT].size(), 2u);
  // Airport NAME and CITY are cut to 71 characters.
  EXPECT_NE(got.lines[DBF_APT][0].find("NAME=[" + std::string(71, 'N') + "]"), std::string::npos);
  EXPECT_NE(got.lines[DBF_APT][0].find("CITY=[" + std::string(71, 'C') + "]"), std::string::npos);
  ASSERT_EQ(got.lines[DBF_VOR].size(), 1u);
  // The VOR line fits 258 bytes with its line end, and its name is cut to 22 characters.
  EXPECT_LE(got.lines[DBF_VOR][0].size() + 2, 258u);  // with CR LF
  EXPECT_NE(got.lines[DBF_VOR][0].find("NAME=[" + std::string(22, 'V') + "]"), std::string::npos);
}

TEST(SceneryConvert, DelimitersInAirportNamesKeepTheOtherItems) {
  SceneryTables t;
  Airport a = AlphaAirport();
  a.name = "Alpha CITY=[X]";
  a.city = "Av{il}le";
  t.airports.push_back(a);
  const ConvertedLines got = Convert(SectionedFile(t), false);
  ASSERT_EQ(got.lines[DBF_APT].size(), 2u);
  // The brackets, the '=' and the braces become spaces, so the name cannot open a false CITY item.
  EXPECT_NE(got.lines[DBF_APT][0].find("NAME=[Alpha CITY  X ] CITY=[Av il le] COUNTRY=[Testland]"),
            std::string::npos)
      << got.lines[DBF_APT][0];
}

}  // namespace
