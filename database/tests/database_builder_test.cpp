// Whole builds over the small scenery library: local, inactive and cabinet
// areas, duplicate files, settings, damaged cabinets and failing output files.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database/database_builder.h"
#include "database/database_life.h"
#include "database/db_heap.h"
#include "database/nav_records.h"
#include "database/tests/comma_locale.h"
#include "database/tests/library_fixture.h"
#include "database/tests/scenery_fixture.h"
#include "database/work_stop.h"
#include "shell/settings.h"
#include "shell/text_screen.h"
#include "testing/files.h"

namespace {

// Opened in binary mode, so line ends reach LinesOf as written; a file that cannot be opened
// yields the single line "<missing>", which makes a comparison against expected lines fail with a
// readable difference.
std::vector<std::string> FileLines(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {"<missing>"};
  std::vector<std::string> lines = LinesOf(f);
  std::fclose(f);
  return lines;
}

// Each test starts from a data folder with none of the five files, no leftover ".NEW" directories,
// and a fresh zeltar.cnf whose only setting is the disc path.
class DatabaseBuild : public ::testing::Test {
 protected:
  std::string root = FixtureRoot();
  std::string data = root + "ZELTAR\\";

  void SetUp() override {
    TextScreen::CreateDisplayLock();
    SetSimFolderOverride(root.c_str());
    // An existing folder makes this fail harmlessly.
    CreateDirectoryA(data.c_str(), nullptr);
    for (const char* f : DATABASE_FILES) {
      DeleteFileA((data + f).c_str());
      // OutputThatCannotBeOpenedKeepsTheOldFiles blocks an output with a directory of this name;
      // it is removed here as well, so a test that stopped early cannot block later builds.
      RemoveDirectoryA((data + f + ".NEW").c_str());
    }
    // Settings written by one test would otherwise reach every later build.
    DeleteFileA((data + "zeltar.cnf").c_str());
    // Points the cabinet areas at the fixture's DISC folder; NoDiscPathLeavesOutTheCabinetAreas
    // overrides it with "NULL".
    Setting("ZELTA", "CDPATH", (root + "DISC\\").c_str());
  }
  void TearDown() override {
    SetSimFolderOverride(nullptr);
    TextScreen::DeleteDisplayLock();
  }

  // Writes into the data folder's zeltar.cnf, which SetUp deleted.
  void Setting(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, (data + "zeltar.cnf").c_str());
  }
  std::vector<std::string> Lines(const char* file) { return FileLines(data + file); }

  // An old set of the five files in the data folder.
  void WriteOldFiles(bool named) {
    for (const char* f : DATABASE_FILES) test_files::WriteWholeFile(data + f, OldDatabaseBytes(f, named));
  }
  // The old set as it was, and no new file left aside.
  void ExpectOldFiles(bool named) {
    for (const char* f : DATABASE_FILES) {
      // Besides unchanged bytes, no ".NEW" file may be left beside any of the five.
      EXPECT_EQ(ReadAll(data + f), OldDatabaseBytes(f, named)) << f;
      EXPECT_EQ(GetFileAttributesA((data + f + ".NEW").c_str()), INVALID_FILE_ATTRIBUTES) << f;
    }
  }
};

const std::string VOR_AAA =
    "Lon=[-120.000000] Lat=[46.406250] FREQ=[116800000] TYPE=[2] ICAO_ID=[AAA] Alt=[12.500000] "
    "REG_ID=[K1] APT_ID=[0] NAME=[Alpha] DME=[YES] MV=[-10.00]";
const std::string ILS_IAAA =
    "Lon=[-121.875000] Lat=[47.812500] FREQ=[110300000] TYPE=[4] ICAO_ID=[IAAA] Alt=[0.000000] "
    "REG_ID=[K1] APT_ID=[KAAA] DME=[NO] MV=[20.00]";
// These two come from the cabinet areas: without a disc path (NoDiscPathLeavesOutTheCabinetAreas)
// they are absent and the count drops to 4.
const std::string OLD_VORS[] = {
    "Lon=[-90.000000] Lat=[44.999992] FREQ=[108000000] TYPE=[2] ICAO_ID=[OLD] REG_ID=[0] APT_ID=[0] "
    "NAME=[Old Station] DME=[YES]",
    "Lon=[151.250000] Lat=[-33.749996] FREQ=[108050000] TYPE=[1] ICAO_ID=[SY] REG_ID=[0] APT_ID=[0] "
    "NAME=[Sydney] DME=[NO]"};
const std::string AIRPORT =
    "Lon=[-121.875000] Lat=[47.812500] Alt=[-3.500000] ICAO_ID=[KAAA] NAME=[Alpha Field] CITY=[Aville] "
    "COUNTRY=[Testland] MV=[10.00]";
const std::string COM1 = "COM1=[TYPE={6} FREQ={118300000}] ";
const std::string RNW_HARD =
    "=[SRF={HRD} rLat={47.812500} rLon={-121.875000} PN={16} PD={0} SN={34} SD={0} LEN={2000.000000} "
    "WID={45.000000} HDG={160.500000} PF={2} LF={5} PI={IAAA} SI={0}] ";
// The soft-surface runway, dropped when RUNWAYS is 0.
const std::string RNW_SOFT =
    "=[SRF={SFT} rLat={47.812500} rLon={-121.875000} PN={9} PD={1} SN={27} SD={2} LEN={800.000000} "
    "WID={20.000000} HDG={90.250000} PF={0} LF={0} PI={0} SI={0}] ";

// Every file ends in an eight-digit record count; a VOR and an ILS each take one line, an airport
// two (its record, then its COMs, numbered runways and counts).
TEST_F(DatabaseBuild, WholeLibraryLineByLine) {
  ASSERT_TRUE(BuildDatabase(root.c_str()));
  EXPECT_EQ(Lines("NVD_NDB.DAT"),
            (std::vector<std::string>{"Lon=[-120.000000] Lat=[47.812500] ICAO_ID=[AB] Type=[2] REGION_ID=[K1] "
                                      "APT_ID=[KAAA] FREQ=[00350000] NAME=[Br av o X]",
                                      "00000001"}));
  EXPECT_EQ(Lines("NVD_WPT.DAT"),
            (std::vector<std::string>{
                "Lon=[-121.875000] Lat=[47.109375] ICAO_ID=[OM16] REGION_ID=[K1] TYPE=[2] SUB_TYPE=[MRK]",
                "Lon=[-120.000000] Lat=[46.406250] ICAO_ID=[ALPHA] REG_ID=[K1] APT_ID=[0] TYPE=[1] ROUTES=[2] "
                "SUB_TYPE=[WPT]",
                "Lon=[-120.000000] Lat=[47.109375] ICAO_ID=[CABFX] REG_ID=[K1] APT_ID=[0] TYPE=[1] ROUTES=[0] "
                "SUB_TYPE=[WPT]",
                "00000003"}));
  EXPECT_EQ(Lines("NVD_SUP.DAT"),
            (std::vector<std::string>{"Lon=[-121.875000] Lat=[46.406250] ICAO_ID=[SUPPY] REG_ID=[K1] "
                                      "APT_ID=[KAAA] TYPE=[2] ROUTES=[0]",
                                      "00000001"}));
  // The duplicate file converts again; the older file of the local area does not.
  EXPECT_EQ(Lines("NVD_VOR.DAT"), (std::vector<std::string>{VOR_AAA, ILS_IAAA, VOR_AAA, ILS_IAAA, OLD_VORS[0],
                                                            OLD_VORS[1], "00000006"}));
  const std::string facilities = COM1 + "RNW1" + RNW_HARD + "RNW2" + RNW_SOFT + "RNWS=[2] COMS=[1]";
  EXPECT_EQ(Lines("NVD_APT.DAT"), (std::vector<std::string>{AIRPORT, facilities, AIRPORT, facilities, "00000002"}));
  // Lines end with CR LF.
  EXPECT_EQ(ReadAll(data + "NVD_SUP.DAT").substr(ReadAll(data + "NVD_SUP.DAT").size() - 10), "00000001\r\n");
}

// RecordProgress is a plain function, so what it hears is kept in this global and cleared by each
// test before a build.
std::vector<int> toldPercents;
void RecordProgress(int percent) { toldPercents.push_back(percent); }

TEST_F(DatabaseBuild, ProgressOfSevenCountedAreas) {
  toldPercents.clear();
  // For k = 0..6, 100 x k / 7 truncates to 0, 14, 28, 42, 57, 71, 85; no 100 is told.
  ASSERT_TRUE(BuildDatabase(root.c_str(), RecordProgress));
  // 100 x areas done / 7, truncated, before each of the seven areas.
  EXPECT_EQ(toldPercents, (std::vector<int>{0, 14, 28, 42, 57, 71, 85}));
}

// Areas are the sections "Area.000" to "Area.998" in any case with a Local or
// Remote value, in number order; other sections and numbers are no areas.
TEST_F(DatabaseBuild, AreaSectionsInAnyCaseCountedOnce) {
  const std::string bare = root + "ZELTAR\\AREAS\\";
  CreateDirectoryA(bare.c_str(), nullptr);
  CreateDirectoryA((bare + "ZELTAR").c_str(), nullptr);
  FILE* list = std::fopen((bare + "scenery.cfg").c_str(), "wb");
  ASSERT_NE(list, nullptr);
  // Area.002 has no Local or Remote value, Area.5 lacks three digits, Area.999 is past the last
  // number and Areas.004 is another section name, so only four areas count.
  std::fputs("[General]\r\nTitle=Library\r\n[Area.001]\r\nLocal=A1\r\n[AREA.003]\r\n"
             "Remote=[FS_DISC4]NONE.CAB\r\n[Area.002]\r\nTitle=No value\r\n[area.010]\r\nLocal=A10\r\n"
             "[Area.5]\r\nLocal=A5\r\n[Area.998]\r\nLocal=A998\r\n[Area.999]\r\nLocal=A999\r\n"
             "[Areas.004]\r\nLocal=Y\r\n",
             list);
  std::fclose(list);
  toldPercents.clear();
  ASSERT_TRUE(BuildDatabase(bare.c_str(), RecordProgress));
  // Areas 1, 3, 10 and 998 (the last number an area has): 100 x areas done / 4 before each.
  EXPECT_EQ(toldPercents, (std::vector<int>{0, 25, 50, 75}));
  DeleteFileA((bare + "scenery.cfg").c_str());
}

TEST_F(DatabaseBuild, CabinetEntriesLeaveNothingBehind) {
  ASSERT_TRUE(BuildDatabase(root.c_str()));
  // Nothing extracted into the simulator's folder or left in the working folder.
  WIN32_FIND_DATAA found;
  for (const std::string& pattern : {root + "*.bgl", root + "*.txt", data + "*.bgl"}) {
    HANDLE h = FindFirstFileA(pattern.c_str(), &found);
    // The message is built only when the expectation fails, that is when a handle was found, so
    // cFileName has been filled in.
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << pattern << ": " << found.cFileName;
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
  }
  EXPECT_EQ(GetFileAttributesA((data + "SCNWORK").c_str()), INVALID_FILE_ATTRIBUTES);
  for (const char* f : DATABASE_FILES) EXPECT_EQ(GetFileAttributesA((data + f + ".NEW").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DatabaseBuild, SettingsLeaveOutSoftRunwaysAndIls) {
  Setting("ZELTAR", "RUNWAYS", "0");
  Setting("ZELTAR", "ILSFREQ", "0");
  ASSERT_TRUE(BuildDatabase(root.c_str()));
  // ILSFREQ 0 drops both ILS lines, leaving four records.
  EXPECT_EQ(Lines("NVD_VOR.DAT"), (std::vector<std::string>{VOR_AAA, VOR_AAA, OLD_VORS[0], OLD_VORS[1], "00000004"}));
  // RUNWAYS 0 keeps only the hard runway, so RNWS drops to 1.
  const std::string facilities = COM1 + "RNW1" + RNW_HARD + "RNWS=[1] COMS=[1]";
  EXPECT_EQ(Lines("NVD_APT.DAT"), (std::vector<std::string>{AIRPORT, facilities, AIRPORT, facilities, "00000002"}));
}

TEST_F(DatabaseBuild, NoDiscPathLeavesOutTheCabinetAreas) {
  Setting("ZELTA", "CDPATH", "NULL");
  ASSERT_TRUE(BuildDatabase(root.c_str()));
  EXPECT_EQ(Lines("NVD_VOR.DAT"), (std::vector<std::string>{VOR_AAA, ILS_IAAA, VOR_AAA, ILS_IAAA, "00000004"}));
  // One intersection comes from a cabinet area: three without this setting, two with it.
  EXPECT_EQ(Lines("NVD_WPT.DAT").back(), "00000002");
}

TEST_F(DatabaseBuild, OutputThatCannotBeOpenedKeepsTheOldFiles) {
  WriteOldFiles(false);
  // A directory in place of the new airport file makes opening it for writing fail.
  ASSERT_TRUE(CreateDirectoryA((data + "NVD_APT.DAT.NEW").c_str(), nullptr));
  EXPECT_FALSE(BuildDatabase(root.c_str()));
  // Removed before the check, since ExpectOldFiles requires that no ".NEW" name exists.
  RemoveDirectoryA((data + "NVD_APT.DAT.NEW").c_str());
  ExpectOldFiles(false);
}

// A move that fails part way leaves the old set whole: here the last file is
// held open by another program, so it cannot be replaced.
TEST_F(DatabaseBuild, MoveThatFailsKeepsTheOldSet) {
  WriteOldFiles(true);
  const std::string held = data + DATABASE_FILES[4];
  // Sharing read access only makes other opens for writing or deleting fail, so this file cannot
  // be replaced while the handle is open.
  const HANDLE h = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(BuildDatabase(root.c_str()));
  CloseHandle(h);
  ExpectOldFiles(true);
  // A failed move leaves no ".OLD" copies behind either.
  for (const char* f : DATABASE_FILES) EXPECT_EQ(GetFileAttributesA((data + f + ".OLD").c_str()), INVALID_FILE_ATTRIBUTES) << f;
  // Once it is free the next build replaces all five.
  ASSERT_TRUE(BuildDatabase(root.c_str()));
  for (const char* f : DATABASE_FILES) {
    // None of the replaced files may still contain the text "OLD ".
    EXPECT_EQ(ReadAll(data + f).find("OLD "), std::string::npos) << f;
    EXPECT_EQ(GetFileAttributesA((data + f + ".OLD").c_str()), INVALID_FILE_ATTRIBUTES) << f;
  }
  EXPECT_EQ(Lines("NVD_APT.DAT").back(), "00000002");
}

// Unloading the module asks a build to stop: it puts nothing in place.
TEST_F(DatabaseBuild, StopRequestLeavesTheOldFiles) {
  WriteOldFiles(false);
  // A progress line printed during the build would overwrite this text; padding to 20 columns
  // makes the read-back exact.
  TextScreen::Print(3, 1, 0, "%-20s", "no progress");
  RequestDatabaseStop(true);
  const bool built = BuildDatabase(root.c_str());
  // Cleared before any expectation so that the build below, and later tests, are not stopped.
  RequestDatabaseStop(false);
  EXPECT_FALSE(built);
  char text[32];
  TextScreen::ReadText(3, 1, 20, text);
  EXPECT_STREQ(text, "no progress         ");   // no area was converted
  ExpectOldFiles(false);
  // With the request cleared, the same folder builds.
  EXPECT_TRUE(BuildDatabase(root.c_str()));
}

TEST_F(DatabaseBuild, NoSceneryListGivesEmptyFiles) {
  const std::string bare = root + "ZELTAR\\BARE\\";
  CreateDirectoryA(bare.c_str(), nullptr);
  CreateDirectoryA((bare + "ZELTAR").c_str(), nullptr);
  ASSERT_TRUE(BuildDatabase(bare.c_str()));
  // With no scenery list each file holds only its zero count and CR LF.
  for (const char* f : DATABASE_FILES) EXPECT_EQ(ReadAll(bare + "ZELTAR\\" + f), "00000000\r\n") << f;
}

// An update without a scenery list fails and leaves the files in use alone.
TEST_F(DatabaseBuild, UpdateWithoutSceneryListKeepsTheFiles) {
  const std::string bare = root + "ZELTAR\\BARE\\";
  CreateDirectoryA(bare.c_str(), nullptr);
  CreateDirectoryA((bare + "ZELTAR").c_str(), nullptr);
  for (const char* f : DATABASE_FILES) {
    FILE* old = std::fopen((bare + "ZELTAR\\" + f).c_str(), "wb");
    std::fputs("OLD\r\n00000001\r\n", old);
    std::fclose(old);
  }
  // The update's result is 1 on failure and 0 on success; a null root also fails.
  EXPECT_EQ(RunDatabaseUpdate(bare.c_str(), IgnoreBuildProgress), 1);
  for (const char* f : DATABASE_FILES) EXPECT_EQ(ReadAll(bare + "ZELTAR\\" + f), "OLD\r\n00000001\r\n") << f;
  EXPECT_EQ(RunDatabaseUpdate(root.c_str(), IgnoreBuildProgress), 0);
  EXPECT_EQ(Lines("NVD_VOR.DAT").front(), VOR_AAA);
  EXPECT_EQ(RunDatabaseUpdate(nullptr, IgnoreBuildProgress), 1);
}

TEST_F(DatabaseBuild, RootTooLongForAPathBuildsNothing) {
  // Three hundred extra characters take the path past the Windows limit of 260.
  const std::string longRoot = root + std::string(300, 'x') + "\\";
  EXPECT_FALSE(BuildDatabase(longRoot.c_str()));
  EXPECT_EQ(RunDatabaseBuild(longRoot.c_str(), IgnoreBuildProgress), 1);
  EXPECT_EQ(RunDatabaseBuild(root.c_str(), IgnoreBuildProgress), 0);
}

}  // namespace

namespace {

// The loader takes what the builder wrote: the ILS lines make no VOR records.
TEST_F(DatabaseBuild, LoaderReadsTheBuiltFiles) {
  ASSERT_TRUE(BuildDatabase(root.c_str()));
  // The heap is made before preparing and loading and destroyed after FreeDatabase, in that order.
  ASSERT_TRUE(DbHeapCreate());
  EXPECT_EQ(PrepareDatabaseFiles(root.c_str()), DB_READY);
  LoadDatabase(root.c_str());
  EXPECT_EQ(navDatabase.ndbCount, 1);
  // Six lines in the VOR file, but the two ILS lines make no records.
  EXPECT_EQ(navDatabase.vorCount, 4);  // AAA twice, OLD, SY
  EXPECT_EQ(navDatabase.airportCount, 2);
  EXPECT_EQ(navDatabase.intersectionCount, 3);
  EXPECT_EQ(navDatabase.supCount, 1);
  // Guards the index into airports below.
  ASSERT_GE(navDatabase.airportCount, 1);
  EXPECT_STREQ(navDatabase.airports[0].head.ident, "KAAA");
  EXPECT_DOUBLE_EQ(navDatabase.airports[0].elevationM, -3.5);
  EXPECT_EQ(navDatabase.airports[0].runwayCount, 2);
  FreeDatabase();
  DbHeapDestroy();
}

// Another module of the process may set a locale with a decimal comma: the
// files keep their points and load the same positions.
TEST_F(DatabaseBuild, CommaLocaleBuildsAndLoadsThePositions) {
  // Its destructor sets the C locale again even when an assertion below ends the test early.
  CommaLocale comma;
  // The test fails on a machine that has none of the tried locales.
  ASSERT_TRUE(comma.active);
  char probe[16];
  // Confirms the C library itself now writes a comma, so a build that kept points did not just
  // miss the locale.
  std::snprintf(probe, sizeof probe, "%.1f", 8.5);
  ASSERT_STREQ(probe, "8,5");
  ASSERT_TRUE(BuildDatabase(root.c_str()));
  EXPECT_EQ(Lines("NVD_APT.DAT").front(), AIRPORT);
  EXPECT_EQ(Lines("NVD_VOR.DAT").front(), VOR_AAA);
  ASSERT_TRUE(DbHeapCreate());
  EXPECT_EQ(PrepareDatabaseFiles(root.c_str()), DB_READY);
  LoadDatabase(root.c_str());
  ASSERT_EQ(navDatabase.airportCount, 2);
  // Exact equality holds because these values are binary fractions, e.g. 47.8125 is 47 + 13/16 and
  // 46.40625 is 46 + 13/32.
  EXPECT_EQ(navDatabase.airports[0].head.lon, -121.875);
  EXPECT_EQ(navDatabase.airports[0].head.lat, 47.8125);
  EXPECT_EQ(navDatabase.airports[0].elevationM, -3.5);
  ASSERT_GE(navDatabase.vorCount, 1);
  EXPECT_EQ(navDatabase.vors[0].head.lon, -120.0);
  EXPECT_EQ(navDatabase.vors[0].head.lat, 46.40625);
  EXPECT_EQ(navDatabase.vors[0].magVar, -10.0);
  FreeDatabase();
  DbHeapDestroy();
}

}  // namespace
