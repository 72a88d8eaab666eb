// The stored files' rules the scripts check after each step: files written
// as the formats have them pass, each kind of damage is named.
#include <gtest/gtest.h>

#include <string>

#include "standins/simulator/stored_file_rules.h"

namespace {

// Plan points give a type, an identifier, and a latitude and longitude with six decimals, each
// line ended by CR LF.
const std::string PLAN_POINT_0 = "Point.0=TYPE=[2] ICAO_ID=[KSEA] Lat=[47.450188] Lon=[-122.312320]\r\n";
const std::string PLAN_POINT_1 = "Point.1=TYPE=[3] ICAO_ID=[ATEVE] Lat=[47.054517] Lon=[-122.314544]\r\n";
// An airport's record line comes first, then its runway line, which starts with RNW as an
// airport's facilities line must.
const std::string AIRPORT =
    "Lon=[-122.000000] Lat=[47.050000] Alt=[10.000000] ICAO_ID=[KSIX] NAME=[SIX] CITY=[] COUNTRY=[] MV=[0.00]\r\n"
    "RNW1=[SRF={HRD} rLat={47.050000} rLon={-122.000000} PN={9} PD={0} SN={27} SD={0} LEN={1828.800000} "
    "WID={30.000000} HDG={90.000000} PF={0} LF={0} PI={} SI={}] RNWS=[1] COMS=[0]\r\n";
// Database records are counted by their "Lon=[" start.
const std::string WAYPOINT =
    "Lon=[-122.500000] Lat=[47.000000] ICAO_ID=[ALFA] REG_ID=[K1] APT_ID=[0] TYPE=[1] ROUTES=[0] SUB_TYPE=[WPT]\r\n";

// The name picks the rules. fault is a piece of text the faults must contain, not the whole faults
// text.
struct Case {
  const char* what;
  std::string name;
  std::string text;
  const char* fault;  // nullptr: well formed; else a text of the faults
};

// An empty fpls.dat passes because it has no sections. A plan with Point.1 and PointsCount=1
// passes because only points below the count are required. Faults quote a bad key=value, so a
// cut-off point, a latitude of 90.5 and a TYPE of 5 all show "Point.0=TYPE".
TEST(StoredFileRules, WellFormedPassDamagedAreNamed) {
  // Ten waypoints need the count 0000000A in hexadecimal. A record split in two leaves a line
  // starting with a blank. An airport cut to its first line ends still waiting for its RNW line.
  // readme.txt's lone LF passes because unknown names have no rules.
  const Case cases[] = {
      {"a plan and an emptied one", "fpls.dat",
       "[FPL.0]\r\n" + PLAN_POINT_0 + PLAN_POINT_1 + "PointsCount=2\r\n[FPL.25]\r\nPointsCount=0\r\n", nullptr},
      {"keys beyond the count stay", "fpls.dat", "[FPL.3]\r\n" + PLAN_POINT_0 + PLAN_POINT_1 + "PointsCount=1\r\n",
       nullptr},
      {"no file content at all", "fpls.dat", "", nullptr},
      {"a point missing below the count", "fpls.dat", "[FPL.0]\r\n" + PLAN_POINT_1 + "PointsCount=2\r\n",
       "no Point.0"},
      {"points without their count", "fpls.dat", "[FPL.0]\r\n" + PLAN_POINT_0, "no PointsCount"},
      {"a count beyond the slots", "fpls.dat", "[FPL.0]\r\nPointsCount=31\r\n", "PointsCount=31"},
      {"a plan number beyond 25", "fpls.dat", "[FPL.26]\r\nPointsCount=0\r\n", "not a plan's section"},
      {"a point's position cut off", "fpls.dat",
       "[FPL.0]\r\nPoint.0=TYPE=[2] ICAO_ID=[KSEA] Lat=[47.450188]\r\nPointsCount=1\r\n", "Point.0=TYPE"},
      {"a latitude beyond the pole", "fpls.dat",
       "[FPL.0]\r\nPoint.0=TYPE=[2] ICAO_ID=[KSEA] Lat=[90.500000] Lon=[-122.312320]\r\nPointsCount=1\r\n",
       "Point.0=TYPE"},
      {"a type beyond the kinds", "fpls.dat",
       "[FPL.0]\r\nPoint.0=TYPE=[5] ICAO_ID=[KSEA] Lat=[47.450188] Lon=[-122.312320]\r\nPointsCount=1\r\n",
       "Point.0=TYPE"},
      {"line feeds alone, as an editor may leave them", "fpls.dat", "[FPL.0]\nPointsCount=0\r\n", nullptr},
      {"a carriage return alone", "fpls.dat", "[FPL.0]\rPointsCount=0\r\n", "other than CR LF"},
      {"the last line cut", "fpls.dat", "[FPL.0]\r\nPointsCount=0", "no line end"},
      {"a section twice", "fpls.dat", "[FPL.0]\r\nPointsCount=0\r\n[FPL.0]\r\nPointsCount=0\r\n", "a second time"},
      {"user waypoints and a cleared slot", "users.dat",
       "[User Points]\r\nPoint.0=Lat=[47.600000] Lon=[-122.000000] ICAO_ID=[RNT] USRTYPE=[4]\r\nPoint.1=NULL\r\n",
       nullptr},
      {"a user slot beyond 249", "users.dat", "[User Points]\r\nPoint.250=NULL\r\n", "key Point.250"},
      {"a user waypoint without its type", "users.dat",
       "[User Points]\r\nPoint.0=Lat=[47.600000] Lon=[-122.000000] ICAO_ID=[RNT]\r\n", "Point.0=Lat"},
      {"settings with a comment", "zeltar.cnf", "[ZELTAR]\r\nFONT=0\r\n; a note\r\n\r\n[INTERFACE]\r\nAPHDG=1\r\n",
       nullptr},
      {"a settings line that is no key", "zeltar.cnf", "[ZELTAR]\r\nFONT\r\n", "neither a section nor a key"},
      {"an airport and its count", "NVD_APT.DAT", AIRPORT + "00000001\r\n", nullptr},
      {"waypoints counted in hexadecimal", "NVD_WPT.DAT",
       WAYPOINT + WAYPOINT + WAYPOINT + WAYPOINT + WAYPOINT + WAYPOINT + WAYPOINT + WAYPOINT + WAYPOINT + WAYPOINT +
           "0000000A\r\n",
       nullptr},
      {"an empty database file", "NVD_SUP.DAT", "00000000\r\n", nullptr},
      {"a count over more records", "NVD_WPT.DAT", WAYPOINT + "00000002\r\n", "over 1 record"},
      {"no count line", "NVD_WPT.DAT", WAYPOINT, "no count line"},
      {"a database line ended by a line feed alone", "NVD_SUP.DAT", "00000000\n", "other than CR LF"},
      {"a record line split in two", "NVD_WPT.DAT",
       "Lon=[-122.500000] Lat=[47.000000] ICAO_ID=[ALFA]\r\n REG_ID=[K1] APT_ID=[0]\r\n00000001\r\n",
       "not a record line"},
      {"an airport without its runways", "NVD_APT.DAT",
       AIRPORT.substr(0, AIRPORT.find("\r\n") + 2) + "00000001\r\n", "no runway and frequency line"},
      {"a file of no stored kind", "readme.txt", "anything\n", nullptr},
  };
  // On a failure the message names the case and, for an expected fault, also prints the faults
  // found.
  for (const Case& c : cases) {
    const std::string faults = StoredFileFaults(c.name, c.text);
    if (!c.fault) {
      EXPECT_EQ(faults, "") << c.what;
    } else {
      EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << ": " << faults;
    }
  }
}

// Aside names are recognized in any letter case, and only by a leading '~' or by their ending.
TEST(StoredFileRules, CopiesBesideTheFiles) {
  EXPECT_TRUE(IsAsideName("fpls.dat.new"));
  EXPECT_TRUE(IsAsideName("NVD_APT.DAT.NEW"));
  EXPECT_TRUE(IsAsideName("NVD_APT.DAT.OLD"));
  EXPECT_TRUE(IsAsideName("zeltar.cnf.tmp"));
  EXPECT_TRUE(IsAsideName("~zeltar.cnf"));
  EXPECT_FALSE(IsAsideName("fpls.dat"));
  EXPECT_FALSE(IsAsideName("NVD_APT.DAT"));
  EXPECT_FALSE(IsAsideName("newton.dat"));
}

}  // namespace
