// The self-test page's input, keys sent as the navigator thread sends them
// from power-on, reading the presented screen.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "pages/self_test_page.h"
#include "shell/device.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/shell_links.h"
#include "shell/text_screen.h"
#include "testing/page_fixture.h"

namespace {

using page_test::AttrAt;
using page_test::Press;
using page_test::Row;

constexpr int ONEXT = KEY_RIGHT_OUTER_NEXT;
constexpr int OPREV = KEY_RIGHT_OUTER_PREV;
constexpr int INEXT = KEY_RIGHT_INNER_NEXT;
constexpr int IPREV = KEY_RIGHT_INNER_PREV;
// The look of the field the cursor is on: inverse and flashing together.
constexpr uint32_t SELECTED = ATTR_INVERSE | ATTR_FLASH;

const std::string DEG = "\xB0";

using Steps = std::vector<page_test::Step>;  // key, row, first column, text from it, looks from it

// Answers "built" at once without calling progress; a test installs it as runDatabaseBuild so that
// ENT on APPROVE? can reach the database status page.
int BuildCompletes(const char*, BuildProgressFn) { return 0; }

class SelfTestPageTest : public page_test::PageFixture {
 protected:
  void SetUp() override {
    // The second sim figure is the barometer the BARO field starts from; the tests below set 0.5
    // and NaN in its place.
    PageFixture::SetUp();
    page_test::SetSimFigures(500.0, 30.12);
  }
  // The column range is inclusive, and each failure names its row and column.
  static void ExpectAttrs(int row, int first, int last, uint32_t attr) {
    for (int column = first; column <= last; ++column) EXPECT_EQ(AttrAt(row, column), attr) << row << "," << column;
  }
};

// At power-on APPROVE? is inverse but not flashing, and the ENT label flashes. After the cursor
// leaves and comes back, APPROVE? is inverse and flashing, and ENT is written into row 6.
TEST_F(SelfTestPageTest, ApproveHighlightFirstPlainThenFlashing) {
  PowerOnToSelfTest();
  ExpectAttrs(5, 14, 21, ATTR_INVERSE);
  ExpectAttrs(6, 14, 16, ATTR_FLASH);
  Press(ONEXT);  // to the date
  ExpectAttrs(5, 14, 21, 0);
  ExpectAttrs(1, 14, 22, ATTR_INVERSE);
  EXPECT_EQ(Row(6), "      ENR-LEG     CRSR ");
  Press(OPREV);  // back to APPROVE?
  ExpectAttrs(1, 14, 22, 0);
  ExpectAttrs(5, 14, 21, SELECTED);
  ExpectAttrs(6, 14, 16, ATTR_FLASH);
  EXPECT_EQ(Row(6), "      ENR-LEG ENT CRSR ");
}

// The day wraps between 01 and 31 whatever the month, and ENT does nothing while any field is
// blank. The date then commits 31 FEB without checking it.
TEST_F(SelfTestPageTest, DateEditFromUnsetToCommit) {
  PowerOnToSelfTest();
  std::string today = Row(1).substr(14);
  Press(ONEXT);  // onto the date, which stays as it was
  EXPECT_EQ(Row(1).substr(14), today);
  const Steps edit = {
      {INEXT, 1, 14, "__ ___ __", "XXIIIIIII"},  // opens the edit on the day, no value changes
      {INEXT, 1, 14, "01 ___ __", "XXIIIIIII"},
      {IPREV, 1, 14, "31 ___ __"},
      {INEXT, 1, 14, "01 ___ __"},
      {KEY_ENT, 1, 14, "01 ___ __"},  // incomplete: nothing
      {ONEXT, 1, 14, "01 ___ __", "IIIXXXIII"},  // the month selected
      {IPREV, 1, 14, "01 DEC __", "IIIXXXIII"},
      {INEXT, 1, 14, "01 JAN __"},
      {INEXT, 1, 14, "01 FEB __"},
      {ONEXT, 1, 14, "01 FEB __"},
      {IPREV, 1, 14, "01 FEB 9_"},
      {ONEXT, 1, 14, "01 FEB 9_"},
      {INEXT, 1, 14, "01 FEB 90"},
      {ONEXT, 1, 14, "01 FEB 90"},  // wraps to the day
      {IPREV, 1, 14, "31 FEB 90"},
  };
  page_test::RunSteps(Press, edit);
  // Still editing, because the last step only changed the day.
  EXPECT_EQ(selfTestPage.editing, 1);
  ExpectAttrs(1, 14, 15, SELECTED);
  ExpectAttrs(1, 16, 22, ATTR_INVERSE);
  EXPECT_EQ(Row(6).substr(14, 3), "ENT");
  Press(KEY_ENT);  // day 31 in FEB commits
  EXPECT_EQ(selfTestPage.editing, 0);
  ExpectAttrs(1, 14, 22, ATTR_INVERSE);
  EXPECT_EQ(Row(6), "      ENR-LEG     CRSR ");
  EXPECT_EQ(Row(1), "+++++\x02+++++   31 FEB 90");
}

TEST_F(SelfTestPageTest, TimeAndZone) {
  PowerOnToSelfTest();
  const Steps steps = {
      {ONEXT, 2, 0, "OBS IN ---\xB0 08:10:00UTC"},
      {ONEXT, 2, 0, "OBS IN ---\xB0 08:10:00UTC"},
      {INEXT, 2, 0, "OBS IN ---\xB0 __:__:00UTC"},
      {IPREV, 2, 12, "23:__:00UTC"},
      {INEXT, 2, 12, "00:__:00UTC"},
      {ONEXT, 2, 12, "00:__:00UTC"},
      {IPREV, 2, 12, "00:5_:00UTC"},
      {INEXT, 2, 12, "00:0_:00UTC"},
      {ONEXT, 2, 12, "00:0_:00UTC"},
      {IPREV, 2, 12, "00:09:00UTC"},
      {KEY_ENT, 2, 12, "00:09:00UTC"},
      {ONEXT, 2, 12, "00:09:00UTC"},  // onto the zone
      {IPREV, 2, 12, "00:09:00SDT"},
      {INEXT, 2, 12, "00:09:00UTC"},
      {INEXT, 2, 12, "00:09:00GST"},
      {KEY_ENT, 2, 12, "00:09:00GST"},
  };
  page_test::RunSteps(Press, steps);
  EXPECT_EQ(selfTestPage.editing, 0);
  ExpectAttrs(2, 12, 16, 0);
  ExpectAttrs(2, 20, 22, ATTR_INVERSE);
  // After a power cycle the page says UTC but the zone steps on from GST.
  Press(KEY_POWER);
  PowerOnToSelfTest();
  EXPECT_EQ(Row(2).substr(20), "UTC");
  for (int key : std::initializer_list<int>{ONEXT, ONEXT, ONEXT, INEXT}) Press(key);
  EXPECT_EQ(Row(2).substr(20), "GDT");
}

// Each barometer digit wraps by itself between 0 and 9 with no carry: 01.90 goes to 01.00, not
// 02.00.
TEST_F(SelfTestPageTest, BarometerDigitsWrapWithoutCarrying) {
  page_test::SetSimFigures(500.0, 0.5);
  PowerOnToSelfTest();
  EXPECT_EQ(Row(4), "RMI    130" + DEG + " BARO:00.50\"");
  const Steps steps = {
      {OPREV, 4, 17, "00.50\""},  // APPROVE? back to the hundredths
      {OPREV, 4, 17, "00.50\""},
      {OPREV, 4, 17, "00.50\""},  // whole inches
      {IPREV, 4, 17, "99.50\""},
      {INEXT, 4, 17, "00.50\""},
      {INEXT, 4, 17, "01.50\""},
      {ONEXT, 4, 17, "01.50\""},  // tenths
      {INEXT, 4, 17, "01.60\""},
      {INEXT, 4, 17, "01.70\""},
      {INEXT, 4, 17, "01.80\""},
      {INEXT, 4, 17, "01.90\""},
      {INEXT, 4, 17, "01.00\""},
      {IPREV, 4, 17, "01.90\""},
      {ONEXT, 4, 17, "01.90\""},  // hundredths
      {IPREV, 4, 17, "01.99\""},
      {INEXT, 4, 17, "01.90\""},
      {KEY_ENT, 4, 17, "01.90\""},
  };
  page_test::RunSteps(Press, steps);
  EXPECT_EQ(AttrAt(4, 21), ATTR_INVERSE);
  EXPECT_EQ(deviceState.load(), DEVICE_SELF_TEST);
}

// With a NaN barometer the page shows 29.92, and the inches step from there to 30.
TEST_F(SelfTestPageTest, BarometerNotANumberShowsStandardDigits) {
  page_test::SetSimFigures(500.0, NAN);
  PowerOnToSelfTest();
  EXPECT_EQ(Row(4).substr(17), "29.92\"");
  for (int key : std::initializer_list<int>{OPREV, OPREV, OPREV, INEXT}) Press(key);
  EXPECT_EQ(Row(4).substr(17), "30.92\"");
}

// With KOHLSMAN set to 0 the cursor starts at 3, the inches. Three outer presses reach APPROVE?,
// and a fourth wraps the cursor to 0, where ENT is no longer offered.
TEST_F(SelfTestPageTest, WithoutKohlsmanTheCursorStartsOnTheInches) {
  page_test::SetSetting("INTERFACE", "KOHLSMAN", "0");
  PowerOnToSelfTest();
  EXPECT_EQ(selfTestPage.cursor, 3);
  Press(IPREV);
  EXPECT_EQ(Row(4).substr(17), "28.92\"");
  for (int key : std::initializer_list<int>{ONEXT, ONEXT, ONEXT}) Press(key);
  ExpectAttrs(5, 14, 21, SELECTED);
  EXPECT_EQ(Row(6), "      ENR-LEG ENT CRSR ");
  Press(ONEXT);
  EXPECT_EQ(selfTestPage.cursor, 0);
  EXPECT_EQ(Row(6), "      ENR-LEG     CRSR ");
}

TEST_F(SelfTestPageTest, OtherKeysAndEntOffTheEditableFieldsDoNothing) {
  PowerOnToSelfTest();
  Press(OPREV);  // hundredths
  std::string screen = page_test::Screen();
  // Off the editable fields, each of these keys leaves the screen exactly as it was, ENT included.
  for (int key : std::initializer_list<int>{KEY_LEFT_OUTER_NEXT, KEY_LEFT_INNER_NEXT, KEY_CLR, KEY_MSG, KEY_DIRECT_TO, KEY_RIGHT_CRSR,
                  KEY_RIGHT_PULL, KEY_LEFT_CRSR, KEY_ENT}) {
    Press(key);
    EXPECT_EQ(page_test::Screen(), screen) << key;
  }
  // Three OPREV + ENT pairs move the cursor back over the tenths, inches and zone; ENT on a field
  // neither moves on nor leaves the self test.
  for (int key : std::initializer_list<int>{OPREV, KEY_ENT, OPREV, KEY_ENT, OPREV, KEY_ENT}) Press(key);  // tenths, inches, zone
  EXPECT_EQ(selfTestPage.cursor, 2);
  EXPECT_EQ(deviceState.load(), DEVICE_SELF_TEST);
}

TEST_F(SelfTestPageTest, EntOnApproveHandsOverToTheDatabaseStatusPage) {
  // With a build that succeeds installed, ENT on APPROVE? clears selfTestCdi and moves the device
  // to the database status page.
  shellToDatabase.runDatabaseBuild = BuildCompletes;
  PowerOnToSelfTest();
  EXPECT_EQ(device.selfTestCdi.load(), 1);
  Press(KEY_ENT);
  EXPECT_EQ(device.selfTestCdi.load(), 0);
  EXPECT_EQ(deviceState.load(), DEVICE_DB_STATUS);
  EXPECT_EQ(Row(3), "  UPDATE PUBLISHED DB  ");
}

}  // namespace
