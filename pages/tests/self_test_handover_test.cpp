// The self test's hand-over to the database status page in the running
// module: the navigator thread, the module's own database links and builder.
#include <gtest/gtest.h>

#include <string>

#include "shell/device.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "testing/navigator_harness.h"

namespace {

using harness::Press;
using harness::Row;

class SelfTestHandover : public ::testing::Test {
 protected:
  void SetUp() override {
    simFolder = harness::MakeSimFolder();
    harness::SetSimFigures(500.0, 30.12);
    harness::SetClockMs(1000);
    harness::StartModule(simFolder);
  }
  void TearDown() override {
    harness::StopModule();
    harness::RemoveSimFolder(simFolder);
  }
  std::string simFolder;
};

TEST_F(SelfTestHandover, EntOnApproveHandsOverToTheDatabaseStatusPage) {
  Press(KEY_POWER);
  Press(KEY_CLR);
  harness::SetClockMs(6000);
  Press(KEY_CLR);
  ASSERT_EQ(deviceState.load(), DEVICE_SELF_TEST);
  EXPECT_EQ(device.selfTestCdi.load(), 1);
  Press(KEY_ENT);
  EXPECT_EQ(device.selfTestCdi.load(), 0);
  // Without a database loader the files count as missing; the build over a
  // folder without scenery list writes five empty files and completes.
  EXPECT_EQ(deviceState.load(), DEVICE_DB_STATUS);
  EXPECT_EQ(Row(3), "  UPDATE PUBLISHED DB  ");
}

}  // namespace
