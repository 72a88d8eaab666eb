// Power-on to operating: keys sent as the navigator thread sends them, the
// screen read back at each stage.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "shell/database_status_page.h"
#include "shell/device.h"
#include "shell/device_screens.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/panel_services.h"
#include "shell/settings.h"
#include "shell/shell_links.h"
#include "shell/text_screen.h"
#include "testing/page_fixture.h"

namespace {

using page_test::AttrAt;
using page_test::Press;
using page_test::Row;

// The byte the screen rows hold for the degree sign.
const std::string DEG = "\xB0";

// The folder the override reports as the simulator's; the tests expect it back as the database
// root.
const char* const SIM_FOLDER = "C:\\FS\\";

// What TestLoad records: the number of calls, the root it was given and the screen as composed at
// that moment.
struct CapturedLoad {
  int calls;
  std::string root;
  std::vector<std::string> rows;  // the composed screen when the load began
};
CapturedLoad capturedLoad;
// Reset by SetUp; DB_MISSING makes the device run a build unless a test sets another result.
int prepareResult = DB_MISSING;
int buildResult = 1;
int buildCalls = 0;
std::string progressRow;  // row 3 as presented when the build told its progress

int TestPrepare(const char*) { return prepareResult; }
// Reports 50 percent, records row 3 as presented at that point, and returns buildResult, where 0
// shows the update as completed and 1 as failed.
int TestBuild(const char*, BuildProgressFn progress) {
  ++buildCalls;
  progress(50);
  progressRow = page_test::Row(3);
  return buildResult;
}
// The rows are captured at the call, so a test sees what the screen held when the load began,
// before any later tick.
void TestLoad(const char* root) {
  ++capturedLoad.calls;
  capturedLoad.root = root;
  capturedLoad.rows.clear();
  for (int row = 0; row < SCREEN_ROWS; ++row) capturedLoad.rows.push_back(page_test::ComposedRow(row));
}

class DeviceScenario : public page_test::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    page_test::PlaceholderWaypointRows();   // the dispatcher's own routing, not the pages' rows
    page_test::PlaceholderNavRows();
    shellToDatabase.prepareDatabaseFiles = TestPrepare;
    shellToDatabase.runDatabaseBuild = TestBuild;
    shellToDatabase.loadDatabase = TestLoad;
    prepareResult = DB_MISSING;
    buildResult = 1;
    buildCalls = 0;
    capturedLoad = CapturedLoad{};
    page_test::SetSimFigures(1234.9, 30.12);
    SetSimFolderOverride(SIM_FOLDER);
  }
};

// Moves the clock on at the end of power-on, before any tick can run.
void ClockTo4000() { page_test::SetClockMs(4000); }

TEST_F(DeviceScenario, StartupScreenThenSelfTestFiveSecondsAfterTheFirstTick) {
  // The power key comes at 1000, and power-on moves the clock to 4000 through this link.
  shellToEngine.resetActiveLeg = ClockTo4000;
  Press(KEY_POWER);  // at 1000
  EXPECT_EQ(deviceState.load(), DEVICE_STARTUP);
  const std::vector<std::string> startup = {
      " GPS             ORS 20",
      " ZELTAR GPS NAVIGATOR  ",
      "                       ",
      "                       ",
      "    S/W Rev 0.076B     ",
      "      2015-01-23       ",
      " SELF TEST IN PROGRESS ",
  };
  for (int row = 0; row < SCREEN_ROWS; ++row) EXPECT_EQ(Row(row), startup[row]) << "row " << row;
  // On row 6 only columns 1 to 21 are inverse; columns 0 and 22 stay plain.
  EXPECT_EQ(AttrAt(6, 0), 0u);
  for (int column = 1; column <= 21; ++column) EXPECT_EQ(AttrAt(6, column), ATTR_INVERSE) << column;
  EXPECT_EQ(AttrAt(6, 22), 0u);

  // The key came at 1000; the first tick after it is at 4000.
  Press(KEY_CLR);
  struct Step {
    uint32_t clockMs;
    int state;
  };
  // The first tick stamps 4000, so self test starts at 4000 + 5000 = 9000, and 8999 is still
  // startup.
  const Step steps[] = {{6000, DEVICE_STARTUP}, {8999, DEVICE_STARTUP}, {9000, DEVICE_SELF_TEST}};
  for (const Step& step : steps) {
    page_test::SetClockMs(step.clockMs);
    Press(KEY_CLR);
    EXPECT_EQ(deviceState.load(), step.state) << "at " << step.clockMs;
  }
  EXPECT_EQ(Row(0), "DIS  34.5NM DATE/TIME  ");
}

// The screens' date: day and year in two digits, the month's three letters.
TEST(DateText, DayMonthAndYearInTwoDigits) {
  // The year is shown modulo 100, so 2105 gives "05"; a month of 0 or 13 shows as JAN.
  const struct {
    LocalDate date;
    const char* text;
  } cases[] = {
      {{5, 3, 2024}, "05 MAR 24"},  {{31, 12, 1999}, "31 DEC 99"}, {{1, 1, 2000}, "01 JAN 00"},
      {{29, 2, 2028}, "29 FEB 28"}, {{10, 10, 2105}, "10 OCT 05"}, {{7, 0, 2024}, "07 JAN 24"},
      {{7, 13, 2024}, "07 JAN 24"},  // a month out of range shows as January
  };
  for (const auto& c : cases) {
    // Nine characters ("DD MMM YY") and the NUL.
    char buffer[10];
    EXPECT_STREQ(DeviceScreens::DateText(c.date, buffer), c.text) << c.date.day << "." << c.date.month;
  }
}

TEST_F(DeviceScenario, SelfTestScreenAsDrawn) {
  PowerOnToSelfTest();
  const std::vector<std::string> selfTest = {
      "DIS  34.5NM DATE/TIME  ",
      "+++++\x02+++++   05 MAR 24",   // the fixture's date
      "OBS IN ---" + DEG + " 08:10:00UTC",
      "   OUT 315" + DEG + " ALT  1234FT",
      "RMI    130" + DEG + " BARO:30.12\"",
      "ANNUN    ON   APPROVE? ",
      "      ENR-LEG ENT CRSR ",
  };
  for (int row = 0; row < SCREEN_ROWS; ++row) EXPECT_EQ(Row(row), selfTest[row]) << "row " << row;
  EXPECT_EQ(device.selfTestCdi.load(), 1);
  EXPECT_EQ(screenLayout.load(), LAYOUT_TWO_PAGES);
  // Row 1's columns 0 to 10 are small, right-aligned and transparent, except column 5, which is
  // plain.
  for (int column = 0; column <= 10; ++column)
    EXPECT_EQ(AttrAt(1, column), column == 5 ? 0u : ATTR_SMALL_RIGHT | ATTR_TRANSPARENT) << column;
  for (int column = 14; column <= 21; ++column) EXPECT_EQ(AttrAt(5, column), ATTR_INVERSE) << column;
  for (int column = 6; column <= 12; ++column) EXPECT_EQ(AttrAt(6, column), ATTR_SMALL_RIGHT) << column;
  for (int column = 14; column <= 16; ++column) EXPECT_EQ(AttrAt(6, column), ATTR_FLASH) << column;
  for (int column = 18; column <= 21; ++column) EXPECT_EQ(AttrAt(6, column), ATTR_INVERSE) << column;
  // With the Kohlsman setting in use, BARO's figures are not inverse; compare the test below.
  EXPECT_EQ(AttrAt(4, 17), 0u);
}

// Altitude is cut toward zero (-12.7 gives -12) and held within -9999 to 99999, and a NaN altitude
// shows 0. The barometer shows 09.50 for 9.5, falls back to 29.92 for NaN, and is held at 99.99.
// Each press lets the screen redraw from the new figures.
TEST_F(DeviceScenario, SelfTestFollowsTheSimulatorAltitudeAndBarometer) {
  PowerOnToSelfTest();
  struct Case {
    double altitudeFt, kohlsmanInHg;
    const char* row3;
    const char* row4;
  };
  const Case cases[] = {
      {-12.7, 29.5, "   OUT 315\xB0 ALT   -12FT", "RMI    130\xB0 BARO:29.50\""},
      {1e12, 9.5, "   OUT 315\xB0 ALT 99999FT", "RMI    130\xB0 BARO:09.50\""},
      {NAN, NAN, "   OUT 315\xB0 ALT     0FT", "RMI    130\xB0 BARO:29.92\""},
      {-1e12, 250.0, "   OUT 315\xB0 ALT -9999FT", "RMI    130\xB0 BARO:99.99\""},
  };
  for (const Case& c : cases) {
    page_test::SetSimFigures(c.altitudeFt, c.kohlsmanInHg);
    Press(KEY_CLR);
    EXPECT_EQ(Row(3), c.row3);
    EXPECT_EQ(Row(4), c.row4);
  }
}

// With KOHLSMAN 0, BARO is fixed at 29.92 with columns 17 and 18 in inverse. Row 5's column 14 is
// plain and row 6 has no ENT, and a later change of the simulator's barometer does not show.
TEST_F(DeviceScenario, WithoutKohlsmanTheBarometerIsStandardAndFixed) {
  page_test::SetSetting("INTERFACE", "KOHLSMAN", "0");
  PowerOnToSelfTest();
  EXPECT_EQ(Row(4), "RMI    130" + DEG + " BARO:29.92\"");
  EXPECT_EQ(AttrAt(4, 17), ATTR_INVERSE);
  EXPECT_EQ(AttrAt(4, 18), ATTR_INVERSE);
  EXPECT_EQ(AttrAt(4, 19), 0u);
  EXPECT_EQ(AttrAt(5, 14), 0u);
  EXPECT_EQ(Row(6), "      ENR-LEG     CRSR ");
  page_test::SetSimFigures(1234.9, 30.50);
  Press(KEY_CLR);
  EXPECT_EQ(Row(4), "RMI    130" + DEG + " BARO:29.92\"");
}

// A ready database skips the status page and the build: ENT loads once from the simulator folder
// and starts operation. The captured rows are the composed start screen from before the first tick
// of operation.
TEST_F(DeviceScenario, PresentDatabaseStartsOperationAtOnce) {
  prepareResult = DB_READY;
  PowerOnToSelfTest();
  Press(KEY_ENT);
  EXPECT_EQ(deviceState.load(), DEVICE_OPERATING);
  EXPECT_EQ(device.selfTestCdi.load(), 0);
  EXPECT_EQ(buildCalls, 0);
  ASSERT_EQ(capturedLoad.calls, 1);
  EXPECT_EQ(capturedLoad.root, SIM_FOLDER);
  const std::vector<std::string> start = {
      "PRESENT POS PRESENT POS",
      "                       ",
      "---  ---" + DEG + "FR ---  ---" + DEG + "FR",
      "   ----.-NM    ----.-NM",
      "- --" + DEG + "--.--' - --" + DEG + "--.--'",
      "----" + DEG + "--.--' ----" + DEG + "--.--'",
      "NAV 2 ENR-LEG     NAV 2",
  };
  EXPECT_EQ(capturedLoad.rows, start);
  // The tick after the key draws the pages of the start of operation.
  EXPECT_EQ(Row(6), "NAV   ENR-LEG     APT  ");
}

TEST_F(DeviceScenario, MissingDatabaseIsBuiltAndAcknowledged) {
  struct Case {
    int buildResult;
    const char* row3;
    const char* row4;
  };
  const Case cases[] = {
      {0, "  UPDATE PUBLISHED DB  ", "       COMPLETED       "},
      {1, "     UPDATE FAILED     ", "                       "},
  };
  // Each pass sets the clock back to 1000 and ends with power off, so the next pass powers on from
  // the same state.
  for (const Case& c : cases) {
    buildResult = c.buildResult;
    buildCalls = 0;
    capturedLoad = CapturedLoad{};
    page_test::SetClockMs(1000);
    PowerOnToSelfTest();
    Press(KEY_ENT);
    EXPECT_EQ(deviceState.load(), DEVICE_DB_STATUS);
    EXPECT_EQ(buildCalls, 1);
    EXPECT_EQ(progressRow, "  50 PERCENT COMPLETE  ");
    // The status page is drawn full width, with the flashing inverse ACKNOWLEDGE? and ENT on row
    // 6.
    EXPECT_EQ(screenLayout.load(), LAYOUT_FULL_WIDTH);
    const std::vector<std::string> status = {
        "      U P D A T E      ", "   D A T A   B A S E   ", "                       ", c.row3, c.row4,
        "     ACKNOWLEDGE?      ", "              ENT CRSR ",
    };
    for (int row = 0; row < SCREEN_ROWS; ++row) EXPECT_EQ(Row(row), status[row]) << "row " << row;
    EXPECT_EQ(AttrAt(5, 5), ATTR_FLASH | ATTR_INVERSE);
    EXPECT_EQ(AttrAt(6, 14), ATTR_FLASH);
    // Keys but ENT change nothing on this page.
    for (int key : std::initializer_list<int>{KEY_CLR, KEY_RIGHT_OUTER_NEXT, KEY_MSG}) Press(key);
    EXPECT_EQ(deviceState.load(), DEVICE_DB_STATUS);
    EXPECT_EQ(Row(5), status[5]);
    // Until ENT is pressed, the database is not loaded.
    EXPECT_EQ(capturedLoad.calls, 0);
    Press(KEY_ENT);
    EXPECT_EQ(deviceState.load(), DEVICE_OPERATING);
    ASSERT_EQ(capturedLoad.calls, 1);
    EXPECT_EQ(capturedLoad.rows[0], "PRESENT POS PRESENT POS");
    Press(KEY_POWER);
    EXPECT_EQ(deviceState.load(), DEVICE_OFF);
  }
}

// A critical result runs no build; the page shows the error with the fixture's date, and ENT still
// loads and starts operation.
TEST_F(DeviceScenario, UnusableDatabaseFolderSaysSoAndEntStillStarts) {
  prepareResult = DB_CRITICAL;
  PowerOnToSelfTest();
  Press(KEY_ENT);
  EXPECT_EQ(deviceState.load(), DEVICE_DB_STATUS);
  EXPECT_EQ(buildCalls, 0);
  const std::vector<std::string> status = {
      "                       ", "DATABASE CRITICAL ERROR", "       05 MAR 24       ",
      "                       ", "                       ", "     ACKNOWLEDGE?      ",
      "      ENR-LEG ENT CRSR ",
  };
  for (int row = 0; row < SCREEN_ROWS; ++row) EXPECT_EQ(Row(row), status[row]) << "row " << row;
  EXPECT_EQ(AttrAt(1, 0), 0u);
  EXPECT_EQ(AttrAt(3, 0), 0u);
  Press(KEY_ENT);
  EXPECT_EQ(deviceState.load(), DEVICE_OPERATING);
  EXPECT_EQ(capturedLoad.calls, 1);
}

// The host program's folder unknown (its name too long to read): no root for
// the database or its rebuild, and no settings written anywhere.
TEST_F(DeviceScenario, NoSimulatorFolderGivesNoRootAndNoSettings) {
  SetSimFolderOverride(nullptr);
  // The host folder lookup gives an empty name, so GetSimRootFolder returns 0, the load gets an
  // empty root, and the brightness key writes neither TC nor TB.
  settingsStore.hostFolder = [](char* buffer) { buffer[0] = '\0'; };
  prepareResult = DB_CRITICAL;
  PowerOnToSelfTest();
  Press(KEY_ENT);
  EXPECT_EQ(deviceState.load(), DEVICE_DB_STATUS);
  EXPECT_EQ(GetSimRootFolder(nullptr), 0);
  Press(KEY_ENT);
  EXPECT_EQ(deviceState.load(), DEVICE_OPERATING);
  ASSERT_EQ(capturedLoad.calls, 1);
  EXPECT_EQ(capturedLoad.root, "");
  Press(KEY_BRIGHTER);
  EXPECT_EQ(page_test::WrittenSetting("ZELTAR", "TC"), "");
  EXPECT_EQ(page_test::WrittenSetting("ZELTAR", "TB"), "");
}

// Power off blanks the screen and drops the startup stamp, so the stamp of the next power-on
// (20000) decides: self test comes at 25000, not 6000.
TEST_F(DeviceScenario, PowerOffDuringStartupForgetsTheStamp) {
  Press(KEY_POWER);
  Press(KEY_CLR);  // stamp at 1000
  Press(KEY_POWER);
  EXPECT_EQ(deviceState.load(), DEVICE_OFF);
  for (int row = 0; row < SCREEN_ROWS; ++row) EXPECT_EQ(Row(row), std::string(SCREEN_COLUMNS, ' ')) << row;
  page_test::SetClockMs(20000);
  Press(KEY_POWER);
  Press(KEY_CLR);  // the new stamp: 20000
  EXPECT_EQ(deviceState.load(), DEVICE_STARTUP);
  page_test::SetClockMs(24999);
  Press(KEY_CLR);
  EXPECT_EQ(deviceState.load(), DEVICE_STARTUP);
  page_test::SetClockMs(25000);
  Press(KEY_CLR);
  EXPECT_EQ(deviceState.load(), DEVICE_SELF_TEST);
}

// Power off during self test clears the deviation-row flag and blanks the layout.
TEST_F(DeviceScenario, PowerOffDuringSelfTestClearsTheDeviationRow) {
  PowerOnToSelfTest();
  EXPECT_EQ(device.selfTestCdi.load(), 1);
  Press(KEY_POWER);
  EXPECT_EQ(device.selfTestCdi.load(), 0);
  EXPECT_EQ(screenLayout.load(), LAYOUT_BLANK);
}

// The stamp is taken at 0xFFFFF000. Unsigned 32-bit subtraction gives 903 - 0xFFFFF000 = 4999 and
// 904 - 0xFFFFF000 = 5000, so the wrap does not delay or hasten self test.
TEST_F(DeviceScenario, StartupTimingAcrossTheTickCountWrap) {
  page_test::SetClockMs(0xFFFFF000u);  // 4096 ms before the wrap
  Press(KEY_POWER);
  Press(KEY_CLR);
  page_test::SetClockMs(903);  // 4999 ms later
  Press(KEY_CLR);
  EXPECT_EQ(deviceState.load(), DEVICE_STARTUP);
  page_test::SetClockMs(904);  // 5000 ms later
  Press(KEY_CLR);
  EXPECT_EQ(deviceState.load(), DEVICE_SELF_TEST);
}

// Power is refused both with no service table and with a table whose versionWord is 0x8FF; the
// screen stays blank. The fixture's table is put back at the end, after which power is accepted.
TEST_F(DeviceScenario, PowerRefusedWhileThePanelServicesAreNotReady) {
  const PanelServiceTable* ready = ImportTable.services;
  PanelServiceTable early{};
  early.versionWord = 0x8FF;
  for (const PanelServiceTable* table : {static_cast<const PanelServiceTable*>(nullptr),
                                         static_cast<const PanelServiceTable*>(&early)}) {
    ImportTable.services = const_cast<PanelServiceTable*>(table);
    Press(KEY_POWER);
    EXPECT_EQ(deviceState.load(), DEVICE_OFF);
    EXPECT_EQ(Row(0), "                       ");
  }
  ImportTable.services = const_cast<PanelServiceTable*>(ready);
  Press(KEY_POWER);
  EXPECT_EQ(deviceState.load(), DEVICE_STARTUP);
}

// While the device is off, the brightness keys are ignored. Once on, each key writes TC and TB as
// the decimal packed colours, even when dimming at the default changes nothing. The snapshot's
// cells carry the same colours.
TEST_F(DeviceScenario, BrightnessKeysWriteTheColoursBack) {
  Press(KEY_BRIGHTER);  // off: ignored, nothing written
  EXPECT_EQ(page_test::WrittenSetting("ZELTAR", "TC"), "");
  EXPECT_EQ(page_test::WrittenSetting("ZELTAR", "TB"), "");
  PowerOnToSelfTest();
  struct Step {
    int key;
    unsigned tc, tb;  // expected settings after the key
  };
  const Step steps[] = {
      {KEY_DIMMER, 32768, 723723},              // green stays 128: RGB 0,128,0 and 11,11,11
      {KEY_BRIGHTER, 0x018A01, 0x0D0D0D},       // RGB 1,138,1 and 13,13,13
      {KEY_BRIGHTER, 0x029402, 0x0F0F0F},       // RGB 2,148,2 and 15,15,15
      {KEY_DIMMER, 0x018A01, 0x0D0D0D},
  };
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(page_test::WrittenSetting("ZELTAR", "TC"), std::to_string(step.tc));
    EXPECT_EQ(page_test::WrittenSetting("ZELTAR", "TB"), std::to_string(step.tb));
    TextScreen::TakeSnapshot();
    EXPECT_EQ(textScreen.snapshot.cells[0].textColour, step.tc);
    EXPECT_EQ(textScreen.snapshot.cells[0].backgroundColour, step.tb);
  }
}

}  // namespace
