// The navigator thread as it runs: a real thread, the real semaphore and
// locks, keys queued by the mouse handlers from another thread, and the
// module's routes replaced by recorders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/ap_coupling.h"
#include "shell/key_codes.h"
#include "shell/key_queue.h"
#include "shell/navigator_thread.h"
#include "shell/panel_services.h"
#include "shell/text_screen.h"
#include "testing/real_time.h"

namespace {

// Guards eventLog, pendingMenuEvents and pageKeys, which the navigator thread and the test thread
// both touch. It is initialised in SetUp, before any recorder can run.
CRITICAL_SECTION logLock;
std::vector<std::string> eventLog;
std::vector<int> pendingMenuEvents;

void Record(const std::string& entry) {
  EnterCriticalSection(&logLock);
  eventLog.push_back(entry);
  LeaveCriticalSection(&logLock);
}

std::vector<std::string> LogCopy() {
  EnterCriticalSection(&logLock);
  std::vector<std::string> copy = eventLog;
  LeaveCriticalSection(&logLock);
  return copy;
}

// One instantiation per device state, so the log shows which state's page got the key, with the
// state and key code in decimal.
template <int State>
void RecordPage(int key) {
  Record("page" + std::to_string(State) + ":" + std::to_string(key));
}

void RecordTick() { Record("tick"); }
void RecordPower() {
  Record("power");
  // Flips between OFF and STARTUP, so a power-off at quit leaves the state at DEVICE_OFF.
  deviceState = deviceState.load() == DEVICE_OFF ? DEVICE_STARTUP : DEVICE_OFF;
}
void RecordBrightness(int step) { Record("bright" + std::to_string(step)); }
void RecordSound(const char* file) { Record(std::string("sound:") + file); }
// Pops the oldest queued menu event, or 0 when none remains. It holds the lock because the test
// thread fills the list while the navigator thread drains it.
int NextMenuEvent() {
  EnterCriticalSection(&logLock);
  int event = 0;
  if (!pendingMenuEvents.empty()) {
    event = pendingMenuEvents.front();
    pendingMenuEvents.erase(pendingMenuEvents.begin());
  }
  LeaveCriticalSection(&logLock);
  return event;
}

int PANEL_CALL RecordKeyEvent(uint32_t id, uint32_t value) {
  Record("key_event:" + std::to_string(id) + ":" + std::to_string(value));
  return 0;
}
int PANEL_CALL RecordWindowToggle(uint32_t id) {
  Record("window_toggle:" + std::to_string(id));
  return 0;
}

using Clicks = std::vector<std::pair<MouseHandlerFn, uint32_t>>;

// Thread body: walks the click list, calling each handler with its flags on a fixed point.
DWORD WINAPI RunClicks(LPVOID arg) {
  PixelPoint point{0, 0};
  for (const auto& click : *static_cast<const Clicks*>(arg)) click.first(&point, click.second);
  return 0;
}

// Calls mouse handlers on a thread of its own, as the simulator thread would.
void ClickFromOtherThread(const Clicks& clicks) {
  // CreateThread takes a non-const pointer; RunClicks only reads the list. Waiting for the thread
  // to end means every key is queued before this returns.
  HANDLE thread = CreateThread(nullptr, 0, RunClicks, const_cast<Clicks*>(&clicks), 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

// Bounds in ms of an unloaded machine, stretched by the machine's time scale.
bool WaitUntil(bool (*done)(), DWORD timeoutMs = 5000) {
  // Polls every 10 ms. The budget counts sleeps rather than elapsed time, so the real wait can run
  // longer. A final check after the loop catches a condition met during the last sleep.
  for (DWORD waited = 0; waited < real_time::ScaledMs(timeoutMs); waited += 10) {
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

class NavigatorThreadTest : public ::testing::Test {
 protected:
  // The lock comes first because every recorder uses it. The routes and panel services are swapped
  // for recorders before any thread starts, and the real routes are saved for TearDown.
  void SetUp() override {
    InitializeCriticalSection(&logLock);
    eventLog.clear();
    pendingMenuEvents.clear();
    ASSERT_TRUE(CreateKeyQueue());
    TextScreen::CreateDisplayLock();
    ApCoupling::Reset();
    deviceState = DEVICE_OPERATING;
    savedRoutes = navigatorRoutes;
    navigatorRoutes = DEFAULT_NAVIGATOR_ROUTES;
    navigatorRoutes.pageOfState[DEVICE_SELF_TEST] = RecordPage<DEVICE_SELF_TEST>;
    navigatorRoutes.pageOfState[DEVICE_DB_STATUS] = RecordPage<DEVICE_DB_STATUS>;
    navigatorRoutes.pageOfState[DEVICE_OPERATING] = RecordPage<DEVICE_OPERATING>;
    navigatorRoutes.tick = RecordTick;
    navigatorRoutes.togglePower = RecordPower;
    navigatorRoutes.adjustBrightness = RecordBrightness;
    navigatorRoutes.playSound = RecordSound;
    navigatorRoutes.nextMenuEvent = NextMenuEvent;
    services = PanelServiceTable{};
    services.trigger_key_event = RecordKeyEvent;
    services.panel_window_toggle = RecordWindowToggle;
    ImportTable.services = &services;
  }
  // A thread still running is stopped first, because it may still call the recorders, the display
  // lock and the queue that are torn down next.
  void TearDown() override {
    if (navigatorThread.thread) StopNavigatorThread();
    ImportTable.services = nullptr;
    navigatorRoutes = savedRoutes;
    TextScreen::DeleteDisplayLock();
    DeleteKeyQueue();
    DeleteCriticalSection(&logLock);
    deviceState = DEVICE_OFF;
  }
  // Ends the thread within the wait time and reports whether it did.
  static bool StopsWithin(DWORD ms) {
    // On success the handle is closed and cleared, so TearDown does not stop the thread again. On
    // a timeout the handle is kept, and TearDown's StopNavigatorThread deals with it.
    navigatorThread.quit = 1;
    bool ended = WaitForSingleObject(navigatorThread.thread, real_time::ScaledMs(ms)) == WAIT_OBJECT_0;
    if (ended) {
      CloseHandle(navigatorThread.thread);
      navigatorThread.thread = nullptr;
    }
    return ended;
  }
  // Timeout ticks may run before the first key or event, so these are stripped before checking
  // what came last.
  static std::vector<std::string> WithoutLeadingTicks(std::vector<std::string> log) {
    while (!log.empty() && log.front() == "tick") log.erase(log.begin());
    return log;
  }
  NavigatorRoutes savedRoutes;
  PanelServiceTable services;
};

// Each of the four device keys logs its sound, its page and a tick. Brighter and dimmer log only
// their step. The AP toggle and the close-panel key together add one panel-service entry and no
// tick. The toggle's request ends both set and published.
TEST_F(NavigatorThreadTest, KeysReachThePageInOrderAndTheTickFollowsAllButFive) {
  // Queued from another thread before the navigator starts, so no time-out tick falls between.
  ClickFromOtherThread({
      {MouseKeyHandler::RightKnobRightHalf, MOUSE_LEFT_SINGLE},
      {MouseKeyHandler::Brighter, MOUSE_LEFT_SINGLE},
      {MouseKeyHandler::Ent, MOUSE_LEFT_SINGLE},
      {MouseKeyHandler::Dimmer, MOUSE_LEFT_SINGLE},
      {MouseKeyHandler::ApToggle, MOUSE_LEFT_SINGLE},
      {MouseKeyHandler::ClosePanel, MOUSE_LEFT_SINGLE},
      {MouseKeyHandler::LeftKnobLeftHalf, MOUSE_RIGHT_SINGLE},
      {MouseKeyHandler::Msg, MOUSE_LEFT_SINGLE},
  });
  ASSERT_TRUE(StartNavigatorThread());
  ASSERT_TRUE(WaitUntil([] { return LogCopy().size() >= 15; }));
  ASSERT_TRUE(StopsWithin(5000));
  std::vector<std::string> expected = {
      "sound:innerknob.wav", "page4:32", "tick",
      "bright1",
      "sound:button.wav", "page4:128", "tick",
      "bright-1",
      "key_event:66506:18000",
      "sound:outerknob.wav", "page4:4096", "tick",
      "sound:button.wav", "page4:131072", "tick",
  };
  std::vector<std::string> log = LogCopy();
  // Waiting only guarantees at least 15 entries; timeout ticks after them are trimmed before the
  // compare.
  log.resize(expected.size());
  EXPECT_EQ(log, expected);
  EXPECT_EQ(apCoupling.request.load(), 1);
  EXPECT_EQ(apCoupling.published.load(), 1);
}

// The thread is already waiting when the key is queued, so the key's semaphore release must wake
// it.
TEST_F(NavigatorThreadTest, KeyWhileWaitingIsHandled) {
  ASSERT_TRUE(StartNavigatorThread());
  Sleep(50);
  ClickFromOtherThread({{MouseKeyHandler::Clr, MOUSE_LEFT_SINGLE}});
  ASSERT_TRUE(WaitUntil([] {
    for (const std::string& entry : LogCopy())
      if (entry == "page4:32768") return true;
    return false;
  }));
}

// Off: the key plays its sound and ticks but reaches no page. The loop calls HandleNavigatorKey
// directly on the test thread, after the navigator has stopped, so clearing the log needs no lock.
TEST_F(NavigatorThreadTest, KeysByDeviceState) {
  deviceState = DEVICE_OFF;
  ClickFromOtherThread({{MouseKeyHandler::Ent, MOUSE_LEFT_SINGLE}});
  ASSERT_TRUE(StartNavigatorThread());
  ASSERT_TRUE(WaitUntil([] { return LogCopy().size() >= 2; }));
  ASSERT_TRUE(StopsWithin(5000));
  std::vector<std::string> log = LogCopy();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "sound:button.wav");  // off: sound and tick, no page
  EXPECT_EQ(log[1], "tick");

  for (int state : {DEVICE_SELF_TEST, DEVICE_DB_STATUS}) {
    eventLog.clear();
    deviceState = state;
    HandleNavigatorKey(KEY_ENT);
    std::vector<std::string> expected = {"sound:button.wav", "page" + std::to_string(state) + ":128", "tick"};
    EXPECT_EQ(LogCopy(), expected);
  }
}

// Power runs its toggle before its sound and adds no tick.
TEST_F(NavigatorThreadTest, PowerPlaysItsSoundAfterTheToggleWithoutTick) {
  deviceState = DEVICE_OFF;
  HandleNavigatorKey(KEY_POWER);
  std::vector<std::string> expected = {"power", "sound:button.wav"};
  EXPECT_EQ(LogCopy(), expected);
}

// Codes missing from the key table produce no sound, page or tick.
TEST_F(NavigatorThreadTest, UnknownCodeIsDroppedSilently) {
  HandleNavigatorKey(0x1);
  HandleNavigatorKey(0x100000);
  EXPECT_TRUE(LogCopy().empty());
}

// With no key queued, the wait times out and the tick runs within three scaled seconds.
TEST_F(NavigatorThreadTest, TimeoutRunsTheTick) {
  ASSERT_TRUE(StartNavigatorThread());
  ASSERT_TRUE(WaitUntil([] { return !LogCopy().empty(); }, 3000));
  EXPECT_EQ(LogCopy()[0], "tick");
}

// Already off: stopping must finish within 1.5 scaled seconds and add at most the tick in
// progress. Power is never toggled, since the device is not on.
TEST_F(NavigatorThreadTest, QuitWhileWaitingEndsTheThreadWithinTheWait) {
  deviceState = DEVICE_OFF;
  ASSERT_TRUE(StartNavigatorThread());
  Sleep(100);
  const size_t ticksBefore = LogCopy().size();
  DWORD start = GetTickCount();
  ASSERT_TRUE(StopsWithin(5000));
  // Within the wait it was in: at most the tick it may have been running, on a loaded machine too.
  EXPECT_LE(LogCopy().size(), ticksBefore + 1);
  EXPECT_LE(GetTickCount() - start, real_time::ScaledMs(1500));
  for (const std::string& entry : LogCopy()) EXPECT_NE(entry, "power");
}

// Stopping an operating device toggles power last, which leaves the state at DEVICE_OFF.
TEST_F(NavigatorThreadTest, QuitWhileOperatingPowersOff) {
  ASSERT_TRUE(StartNavigatorThread());
  Sleep(100);
  ASSERT_TRUE(StopsWithin(5000));
  std::vector<std::string> log = WithoutLeadingTicks(LogCopy());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "power");
  EXPECT_EQ(deviceState.load(), DEVICE_OFF);
}

// The AP toggle sets the request and HIDE_SHOW toggles the window once. The unknown event 99 is
// consumed without a logged effect. Waiting until the list is empty ensures every event was
// polled.
TEST_F(NavigatorThreadTest, MenuCommands) {
  pendingMenuEvents = {MENU_EVENT_AP_TOGGLE, MENU_EVENT_HIDE_SHOW, 99};
  ASSERT_TRUE(StartNavigatorThread());
  ASSERT_TRUE(WaitUntil([] {
    EnterCriticalSection(&logLock);
    bool empty = pendingMenuEvents.empty();
    LeaveCriticalSection(&logLock);
    return empty;
  }));
  ASSERT_TRUE(StopsWithin(5000));
  EXPECT_EQ(apCoupling.request.load(), 1);
  int toggles = 0;
  for (const std::string& entry : LogCopy()) toggles += entry == "window_toggle:18000";
  EXPECT_EQ(toggles, 1);
}

// The quit comes while one step runs (as module de-initialisation sets it
// from the simulator's thread); keys and menu commands wait behind it. The
// thread ends after that step and its own tick: no menu poll, no key, no
// panel service, only the power-off.
std::string quitAt;  // the entry during which the quit flag is set

// Logs the step and, if it is the chosen one, sets quit during it and logs "quit". Everything
// after that entry is what the thread did once quit was set.
void RecordOrQuit(const std::string& entry) {
  Record(entry);
  if (entry != quitAt) return;
  navigatorThread.quit = 1;
  Record("quit");
}

void QuittingPage(int key) { RecordOrQuit("page:" + std::to_string(key)); }
void QuittingBrightness(int step) { RecordOrQuit("bright" + std::to_string(step)); }
void QuittingImport() { RecordOrQuit("import"); }
// Each menu poll is logged, so a poll after the quit shows up in afterQuit.
int PolledMenuEvent() {
  Record("poll");
  return NextMenuEvent();
}

// Quitting during ENT's page still lets that key's tick run, then power. Quitting during a
// brightness step or a menu import gives power alone. In no case is a further queued key, waiting
// menu command or panel service taken.
TEST_F(NavigatorThreadTest, AQuitDuringAStepEndsTheThreadWithNothingMoreTaken) {
  struct Case {
    const char* quitAt;
    std::vector<int> menu;  // waiting menu commands
    std::vector<std::string> afterQuit;
  };
  const Case cases[] = {
      {"page:128", {MENU_EVENT_IMPORT_PLAN, MENU_EVENT_HIDE_SHOW}, {"tick", "power"}},  // ENT
      {"bright1", {}, {"power"}},
      {"import", {MENU_EVENT_IMPORT_PLAN, MENU_EVENT_HIDE_SHOW}, {"power"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quitAt);
    eventLog.clear();
    quitAt = c.quitAt;
    pendingMenuEvents = c.menu;
    deviceState = DEVICE_OPERATING;
    navigatorRoutes.pageOfState[DEVICE_OPERATING] = QuittingPage;
    navigatorRoutes.adjustBrightness = QuittingBrightness;
    navigatorRoutes.importSimPlan = QuittingImport;
    navigatorRoutes.nextMenuEvent = PolledMenuEvent;
    // The brightness case must start with Brighter so that its step is the one that quits; the
    // others start with ENT.
    const bool brightFirst = c.quitAt == std::string("bright1");
    Clicks clicks = {{brightFirst ? MouseKeyHandler::Brighter : MouseKeyHandler::Ent, MOUSE_LEFT_SINGLE}};
    for (MouseHandlerFn waiting : {MouseKeyHandler::Clr, MouseKeyHandler::ClosePanel, MouseKeyHandler::Brighter,
                                   MouseKeyHandler::Ent})
      clicks.push_back({waiting, MOUSE_LEFT_SINGLE});
    ClickFromOtherThread(clicks);
    ASSERT_TRUE(StartNavigatorThread());
    // The thread ends by itself here, so the handle is waited on directly and then cleared,
    // keeping TearDown from stopping it again.
    ASSERT_EQ(WaitForSingleObject(navigatorThread.thread, 30000), WAIT_OBJECT_0);
    CloseHandle(navigatorThread.thread);
    navigatorThread.thread = nullptr;
    const std::vector<std::string> log = LogCopy();
    const auto quit = std::find(log.begin(), log.end(), "quit");
    ASSERT_NE(quit, log.end());
    EXPECT_EQ(std::vector<std::string>(quit + 1, log.end()), c.afterQuit);
    // Recreating the queue discards the untaken keys, so the next case starts empty.
    DeleteKeyQueue();  // the keys left behind go with the queue
    ASSERT_TRUE(CreateKeyQueue());
  }
}

// A backlog of keys at the unload: StopNavigatorThread returns after at most
// the key in progress; the rest are dropped.
int pageKeys = 0;
// A 2 ms sleep per key keeps a backlog in the queue when the stop arrives. The count is kept under
// the lock because the test thread reads it.
void SlowPage(int) {
  Sleep(2);
  EnterCriticalSection(&logLock);
  ++pageKeys;
  LeaveCriticalSection(&logLock);
}
int PageKeys() {
  EnterCriticalSection(&logLock);
  int keys = pageKeys;
  LeaveCriticalSection(&logLock);
  return keys;
}

// Queues a full capacity of ENT keys and waits until three are handled. After the stop, at most
// the key in progress may be added to the count.
TEST_F(NavigatorThreadTest, AStopWithABacklogDropsTheKeysStillQueued) {
  pageKeys = 0;
  navigatorRoutes.pageOfState[DEVICE_OPERATING] = SlowPage;
  ClickFromOtherThread(Clicks(KEY_QUEUE_CAPACITY, {MouseKeyHandler::Ent, MOUSE_LEFT_SINGLE}));
  ASSERT_TRUE(StartNavigatorThread());
  ASSERT_TRUE(WaitUntil([] { return PageKeys() >= 3; }));
  const int handledAtStop = PageKeys();
  StopNavigatorThread();
  EXPECT_LE(PageKeys() - handledAtStop, 1);
}

// The menu event and the key both flip one shared request: 0 to 1, then back to 0. Publishing
// afterwards yields 0.
TEST_F(NavigatorThreadTest, MenuAndKeyToggleTheSameRequest) {
  HandleMenuEvent(MENU_EVENT_AP_TOGGLE);
  EXPECT_EQ(apCoupling.request.load(), 1);
  HandleNavigatorKey(KEY_AP_TOGGLE);
  EXPECT_EQ(apCoupling.request.load(), 0);
  EXPECT_EQ(ApCoupling::Publish(), 0);
}

// With no panel service table, the close-panel key and the hide/show command log nothing and do
// not fail.
TEST_F(NavigatorThreadTest, ServicesAbsentAreSkipped) {
  ImportTable.services = nullptr;
  HandleNavigatorKey(KEY_CLOSE_PANEL);
  HandleMenuEvent(MENU_EVENT_HIDE_SHOW);
  EXPECT_TRUE(LogCopy().empty());
}

}  // namespace
