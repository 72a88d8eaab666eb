// The simulator's token variables through a panel-service table filled by the
// test, their plain readings, and the published variables: registered,
// unregistered and copied from the steering outputs.
#include "shell/sim_variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "shell/panel_services.h"
#include "testing/steering_outputs.h"

namespace {

// What the simulator's side of this test holds.
struct FakeSimulator {
  std::vector<int32_t> initialized;   // tokens in the order initialize_var saw them
  std::vector<int32_t> looked_up;     // tokens in the order lookup_var saw them
  std::map<int32_t, double> values;   // current value by token
  std::vector<std::string> named;     // "register:NAME" and "unregister:NAME" in call order
  std::vector<void*> storages;        // register_var_by_name storages
  std::vector<int32_t> types;         // and their type codes
};
// A global, because the service callbacks are plain function pointers with no context argument;
// SetUp resets it before each test.
FakeSimulator fake;

// Records the binding order and marks the record with type 1.
void PANEL_CALL FakeInitializeVar(SimVarRecord* record) {
  fake.initialized.push_back(record->token);
  record->type = 1;
}

// Shifts the current value into oldValue, then reads the map. A token with no entry reads 0.0,
// which is what lets TearDown reset everything by clearing the map and reading once more.
void PANEL_CALL FakeLookupVar(SimVarRecord* record) {
  fake.looked_up.push_back(record->token);
  record->oldValue = record->value;
  auto found = fake.values.find(record->token);
  record->value = found == fake.values.end() ? 0.0 : found->second;
}

// Records the name, storage address and type code in call order, and always reports success.
int PANEL_CALL FakeRegister(void* storage, int32_t type, const char* name) {
  fake.named.push_back(std::string("register:") + name);
  fake.storages.push_back(storage);
  fake.types.push_back(type);
  return 0;
}

void PANEL_CALL FakeUnregister(const char* name) { fake.named.push_back(std::string("unregister:") + name); }

class SimVariables : public ::testing::Test {
 protected:
  // Zero-initialised, so any service the fixture does not set stays null.
  PanelServiceTable table = {};

  // The fake is emptied and the table installed before InitSimVars, so `initialized` captures
  // exactly the binding calls of this setup.
  void SetUp() override {
    fake = FakeSimulator{};
    table.initialize_var = FakeInitializeVar;
    table.lookup_var = FakeLookupVar;
    table.register_var_by_name = FakeRegister;
    table.unregister_var_by_name = FakeUnregister;
    ImportTable.services = &table;
    InitSimVars();
  }
  void TearDown() override {
    fake.values.clear();
    ReadSimVarsAndPublish();   // back to zero values for the other tests
    ImportTable.services = nullptr;
    // Steering inputs and published outputs are module-wide, so they are reset to keep one test's
    // values out of the next.
    ClearSteeringOutputs();
    publishedOutputs = PublishedOutputs{};
  }
};

// The 21 tokens are bound once in this order, and each read looks up all 21 in the same order: one
// read gives 21 lookups, a second gives 42.
TEST_F(SimVariables, TokensAreBoundAndReadInTableOrder) {
  const std::vector<int32_t> order = {554, 555, 86, 81, 82, 72, 71, 6, 7, 8, 9,
                                      5,   60,  829, 848, 106, 103, 74, 76, 344, 343};
  EXPECT_EQ(fake.initialized, order);
  ReadSimVarsAndPublish();
  EXPECT_EQ(fake.looked_up, order);
  ReadSimVarsAndPublish();
  EXPECT_EQ(fake.looked_up.size(), 2 * order.size());
}

// With no service table nothing is looked up, yet publishing still copies legValid into gpsN1Got.
TEST_F(SimVariables, NoServiceTableReadsNothingAndStillPublishes) {
  ImportTable.services = nullptr;
  steeringOutputs.legValid = 1;
  InitSimVars();
  ReadSimVarsAndPublish();
  EXPECT_EQ(fake.looked_up.size(), 0u);
  EXPECT_EQ(publishedOutputs.gpsN1Got, 1);
}

// Plain readings come back unchanged. Flags are truncated toward zero: 2.9 gives 2, -1.7 gives -1
// and 0.4 gives 0. An index at or past SIMVAR_COUNT, or below zero, reads 0.0.
TEST_F(SimVariables, PlainEntriesAndFlags) {
  fake.values = {{829, 1523.25}, {74, 4997.0}, {76, 29.92}, {60, 1.0},
                 {848, 2.9},     {106, -1.7},  {103, 0.4}};
  ReadSimVarsAndPublish();
  EXPECT_EQ(SimAltitudeMeters(), 1523.25);
  EXPECT_EQ(SimAltitudeFeet(), 4997.0);
  EXPECT_EQ(SimKohlsmanInHg(), 29.92);
  EXPECT_EQ(SimOnGround(), 1);
  EXPECT_EQ(SimApFlag848(), 2);
  EXPECT_EQ(SimApFlag106(), -1);
  EXPECT_EQ(SimApFlag103(), 0);
  EXPECT_EQ(SimVarValue(SIMVAR_ALTITUDE_FT), 4997.0);
  EXPECT_EQ(SimVarValue(SIMVAR_COUNT), 0.0);
  EXPECT_EQ(SimVarValue(static_cast<SimVarIndex>(-1)), 0.0);
}

// Each steering field maps to its own published field: crossTrackM to gpsN1Lbu, crossTrackRateKt
// to gpsN1LbuDif, trackAngleErrorDeg to gpsN1PuDelta, apHeadingDeg to headingBugDeg, and legValid
// to gpsN1Got.
TEST_F(SimVariables, SteeringValuesArePublished) {
  steeringOutputs.crossTrackM = -1234.5;
  steeringOutputs.crossTrackRateKt = 3.25;
  steeringOutputs.trackAngleErrorDeg = -7.5;
  steeringOutputs.apHeadingDeg = 272.0;
  steeringOutputs.legValid = 1;
  ReadSimVarsAndPublish();
  EXPECT_EQ(publishedOutputs.gpsN1Lbu, -1234.5);
  EXPECT_EQ(publishedOutputs.gpsN1LbuDif, 3.25);
  EXPECT_EQ(publishedOutputs.gpsN1PuDelta, -7.5);
  EXPECT_EQ(publishedOutputs.headingBugDeg, 272.0);
  EXPECT_EQ(publishedOutputs.gpsN1Got, 1);
  // The leg is cleared: only the flag changes.
  steeringOutputs.legValid = 0;
  ReadSimVarsAndPublish();
  EXPECT_EQ(publishedOutputs.gpsN1Got, 0);
  EXPECT_EQ(publishedOutputs.gpsN1Lbu, -1234.5);
  EXPECT_EQ(publishedOutputs.gpsN1LbuDif, 3.25);
  EXPECT_EQ(publishedOutputs.gpsN1PuDelta, -7.5);
  EXPECT_EQ(publishedOutputs.headingBugDeg, 272.0);
}

// Registration follows field order, with type code 34 for the flag alone and 33 for the rest.
// Unregistration takes GPS_N1_GOT first, then the other three in order. The storages are the
// addresses of the publishedOutputs fields themselves.
TEST_F(SimVariables, PublishedVariablesRegisterInTheirOrderAndUnregisterTheFlagFirst) {
  RegisterPublishedVariables();
  UnregisterPublishedVariables();
  const std::vector<std::string> expected = {
      "register:GPS_N1_LBU",     "register:GPS_N1_LBU_DIF", "register:GPS_N1_GOT",
      "register:GPS_N1_PU_DELTA", "unregister:GPS_N1_GOT",   "unregister:GPS_N1_LBU",
      "unregister:GPS_N1_LBU_DIF", "unregister:GPS_N1_PU_DELTA"};
  EXPECT_EQ(fake.named, expected);
  const std::vector<void*> storages = {&publishedOutputs.gpsN1Lbu, &publishedOutputs.gpsN1LbuDif,
                                       &publishedOutputs.gpsN1Got, &publishedOutputs.gpsN1PuDelta};
  EXPECT_EQ(fake.storages, storages);
  EXPECT_EQ(fake.types, (std::vector<int32_t>{33, 33, 34, 33}));
  // Without the services nothing is called.
  fake.named.clear();
  // With no service table, neither registering nor unregistering calls anything.
  ImportTable.services = nullptr;
  RegisterPublishedVariables();
  UnregisterPublishedVariables();
  EXPECT_TRUE(fake.named.empty());
}

// The heading is rounded to the nearest whole degree: 359.996 gives 360, not 0, and 45.5 rounds up
// to 46 while 45.49 rounds down to 45.
TEST_F(SimVariables, HeadingBugInWholeDegrees) {
  const struct { double deg; int whole; } cases[] = {
      {359.996, 360}, {0.004, 0}, {45.5, 46}, {45.49, 45}, {123.2, 123}, {-10.7, 351}};
  for (const auto& c : cases) {
    steeringOutputs.apHeadingDeg = c.deg;
    ReadSimVarsAndPublish();
    EXPECT_EQ(HeadingBugWholeDeg(), c.whole) << c.deg;
  }
}

// A NaN, an infinity, or a value outside int range (1e30, -3e9) turns every flag into 0 instead of
// an undefined conversion.
TEST_F(SimVariables, NonNumbersFromTheSimulatorNeverTrap) {
  fake.values = {{60, NAN}, {848, 1e30}, {106, -3e9}, {103, INFINITY}};
  ReadSimVarsAndPublish();
  EXPECT_EQ(SimOnGround(), 0);
  EXPECT_EQ(SimApFlag848(), 0);
  EXPECT_EQ(SimApFlag106(), 0);
  EXPECT_EQ(SimApFlag103(), 0);
}

}  // namespace
