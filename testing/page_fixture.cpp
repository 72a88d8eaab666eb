// The page-test fixture: module state at load, the navigator's key road, fake
// clock, settings and simulator figures, and the screen read back.
#include "testing/page_fixture.h"

#include <cstdio>

#include "engine/sim_vars.h"
#include "pages/self_test_page.h"
#include "shell/module_wiring.h"
#include "shell/ap_coupling.h"
#include "shell/device.h"
#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/message_page.h"
#include "shell/page_manager.h"
#include "testing/page_placeholder.h"
#include "shell/page_table.h"
#include "shell/panel_services.h"
#include "shell/settings.h"
#include "shell/settings_text.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"
#include "shell/tick_clock.h"
#include "testing/gps_plan.h"

namespace page_test {

namespace {

// This is a plain value because in this fixture keys are handled on the test thread itself,
// through HandleNavigatorKey and the dispatcher.
uint32_t clockMs = 1000;
PanelServiceTable services;
// Every write lands in both maps, so a later read sees what the module wrote. SetSetting touches
// only settings, so WrittenSetting reports the module's writes alone.
std::map<std::string, std::string> settings;         // "section/key" -> text, as read
std::map<std::string, std::string> writtenSettings;  // "section/key" -> text, as written

uint32_t FakeClock() { return clockMs; }
LocalDate FakeDate() { return FIXTURE_DATE; }

// The simulator's variables by name: its own flight plan, and no other.
void PANEL_CALL BindSimVar(SimVarRecord* record, const char* name) {
  // Only the flight-plan variable is bound, to the block from GpsPlanBlock. Any other name gets a
  // null pointer.
  record->pointer = std::string(name) == GPS_DATA_VAR_NAME ? GpsPlanBlock() : nullptr;
}

std::string SettingName(const char* section, const char* key) { return std::string(section) + "/" + key; }

// The file name is ignored, so every file shares one map keyed by section and key. snprintf cuts
// the text to capacity minus one and always ends it with a NUL. A missing key reads as
// SETTING_ABSENT_TEXT.
void ReadFakeSetting(const char*, const char* section, const char* key, char* out, int capacity) {
  auto found = settings.find(SettingName(section, key));
  snprintf(out, capacity, "%s", found == settings.end() ? SETTING_ABSENT_TEXT : found->second.c_str());
}

// Entries are stored in order, so when one section names a key twice, the later entry wins.
void WriteFakeSettings(const char*, const char* section, const ProfileEntry* entries, int count) {
  for (int i = 0; i < count; ++i) {
    settings[SettingName(section, entries[i].key)] = entries[i].value;
    writtenSettings[SettingName(section, entries[i].key)] = entries[i].value;
  }
}

// The simulator's folder the fixture's settings are kept in (never touched).
void FixtureHostFolder(char* buffer) { snprintf(buffer, FOLDER_TEXT_CAPACITY, "%s", "C:\\SIM\\"); }

// This reads the snapshot as last taken, so callers run TextScreen::TakeSnapshot first.
const ScreenCell& PresentedCell(int row, int column) {
  return textScreen.snapshot.cells[row * SCREEN_COLUMNS + column];
}

// The path is ignored, and every call answers DB_READY.
int DatabaseReady(const char*) { return DB_READY; }

// The navigator thread's state as the module has it when it is loaded.
void ResetModuleState() {
  TextScreen::FillBlank(textScreen.display, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
  TextScreen::PullDisplay();
  textScreen.spare = ScreenBuffer{};
  textScreen.snapshot = ScreenBuffer{};
  textScreen.composingFigures = FigureHandOver{};
  textScreen.displayFigures = FigureHandOver{};
  textScreen.snapshotFigures = FigureHandOver{};
  deviceState = DEVICE_OFF;
  screenLayout = LAYOUT_BLANK;

  device.powered = 0;
  device.startupStampTaken = 0;
  device.startupStampMs = 0;
  device.selfTestCdi = 0;
  device.colours = DEFAULT_COLOURS;
  device.kohlsman = 1;
  device.obsOut = 0;
  device.font = 0;
  device.altitudeShownFt = 0;
  device.barometerInHg = STANDARD_BAROMETER_INHG;
  device.barometerShownInHg = STANDARD_BAROMETER_INHG;

  pageManager.leftPosition = START_LEFT_POSITION;
  pageManager.rightPosition = START_RIGHT_POSITION;
  pageManager.exclusive = 0;
  pageManager.exclusiveKind = LEFT_NAV;
  pageManager.chooserOpen = 0;
  pageManager.chooserRequester = LEFT_NAV;
  pageManager.savedLeftKind = LEFT_NAV;
  pageManager.rightKnobPulled = 0;
  pageManager.nearestAirportRequest = 0;

  statusLine = StatusLineState{};
  messageQueue.texts.clear();
  messagePage = MessagePageState{};
  selfTestPage = SelfTestPageState{};
  ApCoupling::Reset();
  // Every simulator variable reads 0 until SetSimFigures, including the altitude and the altimeter
  // setting.
  for (auto& value : simVarTable.values) value = 0.0;

  // The folder overrides are cleared, so no path set by a previous test reaches this one.
  SetSimFolderOverride(nullptr);
  SetSimRootFolder(nullptr);
  SetDataFolder(nullptr);
}

}  // namespace

// The attribute is matched as a whole value, not bit by bit. ATTR_FLASH | ATTR_INVERSE gives 'X',
// but ATTR_SMALL | ATTR_INVERSE gives '?'.
char LookOf(uint32_t attr) {
  switch (attr) {
    case ATTR_NONE: return '.';
    case ATTR_INVERSE: return 'I';
    case ATTR_FLASH: return 'F';
    case ATTR_FLASH | ATTR_INVERSE: return 'X';
    case ATTR_SMALL: return 'S';
    case ATTR_SMALL_RIGHT: return 's';
    case ATTR_SMALL_RIGHT | ATTR_TRANSPARENT: return 't';
    default: return '?';
  }
}

std::string Row(int row) {
  TextScreen::TakeSnapshot();
  std::string text;
  for (int column = 0; column < SCREEN_COLUMNS; ++column) text += PresentedCell(row, column).ch;
  return text;
}

std::string Looks(int row) {
  TextScreen::TakeSnapshot();
  std::string looks;
  for (int column = 0; column < SCREEN_COLUMNS; ++column) looks += LookOf(PresentedCell(row, column).attr);
  return looks;
}

uint32_t AttrAt(int row, int column) {
  TextScreen::TakeSnapshot();
  return PresentedCell(row, column).attr;
}

// Each row goes through Row and takes its own snapshot, unlike the harness's Screen, which takes
// one snapshot for all rows.
std::string Screen() {
  std::string text;
  for (int row = 0; row < SCREEN_ROWS; ++row) text += Row(row) + "\n";
  return text;
}

// The buffer holds a full row plus its terminating NUL.
std::string ComposedRow(int row) {
  char text[SCREEN_COLUMNS + 1];
  return TextScreen::ReadText(row, 0, SCREEN_COLUMNS - 1, text);
}

// LOOK is swallowed, so a step with it only reads another row of the screen as it stands.
void Press(int key) {
  if (key != LOOK) HandleNavigatorKey(key);
}

void Dispatch(int event) {
  if (event != LOOK) PageManager::Dispatch(event);
}

void RunSteps(Sender send, const std::vector<Step>& steps) { RunSteps(send, steps, SCREEN_COLUMNS); }

// substr(column, width) is compared with the expected text in full, so the expected text must be
// exactly width characters, or fewer only where the row ends. For example, with width 11 and
// column 12, cells 12 to 22 are compared. A column past the row's end makes substr throw.
void RunSteps(Sender send, const std::vector<Step>& steps, int width) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    send(step.event);
    if (step.text) {
      EXPECT_EQ(Row(step.row).substr(step.column, width), step.text) << "step " << i << ", event " << step.event;
    }
    if (step.looks) {
      EXPECT_EQ(Looks(step.row).substr(step.column, width), step.looks) << "step " << i << ", event " << step.event;
    }
  }
}

void SetClockMs(uint32_t ms) { clockMs = ms; }

// Each row goes into the slot that IndexOfInt finds for its kind in the right page order, which
// leaves the other slots as wired.
void PlaceholderWaypointRows() {
  const PageModule rows[] = {
      {RIGHT_APT, "APT", PlaceholderPage::HandleEvent<SIDE_RIGHT, RIGHT_APT>, AcceptsNone},
      {RIGHT_VOR, "VOR", PlaceholderPage::HandleEvent<SIDE_RIGHT, RIGHT_VOR>, AcceptsNone},
      {RIGHT_NDB, "NDB", PlaceholderPage::HandleEvent<SIDE_RIGHT, RIGHT_NDB>, AcceptsNone},
      {RIGHT_INT, "INT", PlaceholderPage::HandleEvent<SIDE_RIGHT, RIGHT_INT>, AcceptsNone},
      {RIGHT_SUP, "SUP", PlaceholderPage::HandleEvent<SIDE_RIGHT, RIGHT_SUP>, AcceptsNone},
  };
  for (const PageModule& row : rows) pageTable.right[IndexOfInt(RIGHT_PAGE_ORDER, row.kind, PAGE_RING_SIZE)] = row;
  pageTable.left[IndexOfInt(LEFT_PAGE_ORDER, LEFT_OTH, PAGE_RING_SIZE)] =
      PageModule{LEFT_OTH, "OTH", PlaceholderPage::HandleEvent<SIDE_LEFT, LEFT_OTH>, AcceptsNone};
}

void PlaceholderNavRows() {
  pageTable.left[IndexOfInt(LEFT_PAGE_ORDER, LEFT_NAV, PAGE_RING_SIZE)] =
      PageModule{LEFT_NAV, "NAV", PlaceholderPage::HandleEvent<SIDE_LEFT, LEFT_NAV>, AcceptsNone};
  pageTable.right[IndexOfInt(RIGHT_PAGE_ORDER, RIGHT_NAV, PAGE_RING_SIZE)] =
      PageModule{RIGHT_NAV, "NAV", PlaceholderPage::HandleEvent<SIDE_RIGHT, RIGHT_NAV>, AcceptsNone};
}

void SetSimFigures(double altitudeFt, double kohlsmanInHg) {
  simVarTable.values[SIMVAR_ALTITUDE_FT] = altitudeFt;
  simVarTable.values[SIMVAR_KOHLSMAN_INHG] = kohlsmanInHg;
}

// An empty text removes the key, so reads give the absent text, and a key cannot be set to an
// empty value.
void SetSetting(const char* section, const char* key, const std::string& text) {
  if (text.empty()) settings.erase(SettingName(section, key));
  else settings[SettingName(section, key)] = text;
}

// An empty answer is the same whether nothing was written or an empty value was written.
std::string WrittenSetting(const char* section, const char* key) {
  auto found = writtenSettings.find(SettingName(section, key));
  return found == writtenSettings.end() ? "" : found->second;
}

// The links are saved before the defaults go in, so TearDown puts back those from before the test.
// The fake settings store replaces the one wiring set, and ResetModuleState runs last, once the
// display lock exists.
void PageFixture::SetUp() {
  saved = SaveModuleLinks();
  DefaultModuleLinks();
  WireNavigator();
  settings.clear();
  writtenSettings.clear();
  settingsStore = SettingsStore{ReadFakeSetting, WriteFakeSettings, FixtureHostFolder};
  clockMs = 1000;
  SetTickSource(FakeClock);
  SetDateSource(FakeDate);
  services = PanelServiceTable{};
  services.versionWord = PANEL_SERVICES_MIN_VERSION;
  services.initialize_var_by_name = BindSimVar;
  ImportTable.services = &services;
  WithdrawGpsPlan();
  TextScreen::CreateDisplayLock();
  ResetModuleState();
}

// RestoreModuleLinks puts the saved tick and date sources back, so it overrides the nulls set just
// before it.
void PageFixture::TearDown() {
  TextScreen::DeleteDisplayLock();
  ImportTable.services = nullptr;
  WithdrawGpsPlan();
  SetTickSource(nullptr);
  SetDateSource(nullptr);
  RestoreModuleLinks(saved);
  deviceState = DEVICE_OFF;
  screenLayout = LAYOUT_BLANK;
  messageQueue.texts.clear();
}

// The start-up stamp is taken at 1000 ms. Then 5000 ms pass before the second CLR moves the device
// on to the self test. A failed ASSERT here returns only from this helper, and the test goes on.
void PageFixture::PowerOnToSelfTest() {
  SetClockMs(1000);
  Press(KEY_POWER);
  Press(KEY_CLR);
  SetClockMs(6000);
  Press(KEY_CLR);
  ASSERT_EQ(deviceState.load(), DEVICE_SELF_TEST);
}

void PageFixture::PowerOnToOperating() {
  // This is set on the wired link before power-on, so database preparation reports ready. TearDown
  // restores the link.
  shellToDatabase.prepareDatabaseFiles = DatabaseReady;
  PowerOnToSelfTest();
  Press(KEY_ENT);
  ASSERT_EQ(deviceState.load(), DEVICE_OPERATING);
}

}  // namespace page_test
