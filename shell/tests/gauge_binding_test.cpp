// The gauge binding against a recording panel-service table: the exported
// records, the mouse rectangles and their key codes, the gauge routines, the
// callback's services and the heading-bug output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ap_coupling.h"
#include "shell/gauge_binding.h"
#include "shell/key_codes.h"
#include "shell/key_queue.h"
#include "shell/module_wiring.h"
#include "shell/page_manager.h"
#include "shell/panel_services.h"
#include "shell/sim_variables.h"
#include "testing/module_links.h"

namespace {

// Collects every call that the fixture's panel-service table receives; the tests compare these
// vectors against expected sequences, so the order of entries matters as much as their contents.
struct Recorder {
  std::vector<std::string> calls;      // "service:argument" in call order
  std::vector<void*> storages;         // register_var_by_name storages
  std::vector<int32_t> types;          // and their type codes
  std::vector<uint32_t> bugValues;     // trigger_key_event 66042 values
  std::vector<GaugeElement*> elements; // element services' elements
  std::vector<void*> args;             // element services' arguments
  double tokenValue[1024];             // what lookup_var hands out by token
};
// A single global, because the recording services are plain function pointers with no context
// argument; GaugeBindingTest::SetUp replaces it with a fresh Recorder{}, which also zeroes
// tokenValue, so any token a test does not set reads 0.
Recorder recorder;

// Each element service logs its name and the element it was handed, and returns 0.
int PANEL_CALL RecordQuery(GaugeElement* e) { recorder.calls.push_back("query"); recorder.elements.push_back(e); return 0; }
int PANEL_CALL RecordInstall(GaugeElement* e, void* a) {
  recorder.calls.push_back("install"); recorder.elements.push_back(e); recorder.args.push_back(a); return 0;
}
int PANEL_CALL RecordInitialize(GaugeElement* e) { recorder.calls.push_back("initialize"); recorder.elements.push_back(e); return 0; }
int PANEL_CALL RecordUpdate(GaugeElement* e) { recorder.calls.push_back("update"); recorder.elements.push_back(e); return 0; }
int PANEL_CALL RecordGenerate(GaugeElement* e, void* a) {
  recorder.calls.push_back("generate"); recorder.elements.push_back(e); recorder.args.push_back(a); return 0;
}
int PANEL_CALL RecordPlot(GaugeElement* e) { recorder.calls.push_back("plot"); recorder.elements.push_back(e); return 0; }
int PANEL_CALL RecordKill(GaugeElement* e) { recorder.calls.push_back("kill"); recorder.elements.push_back(e); return 0; }
// Ids are written in decimal, so a check can match a string such as "key:66042" directly.
int PANEL_CALL RecordToggle(uint32_t id) { recorder.calls.push_back("toggle:" + std::to_string(id)); return 0; }
// Every key event is logged, but only heading-bug values are kept, so the bug test can count sends
// without parsing strings.
int PANEL_CALL RecordKeyEvent(uint32_t id, uint32_t value) {
  recorder.calls.push_back("key:" + std::to_string(id));
  if (id == KEY_EVENT_HEADING_BUG_SET) recorder.bugValues.push_back(value);
  return 0;
}
int PANEL_CALL RecordRegister(void* storage, int32_t type, const char* name) {
  recorder.calls.push_back(std::string("register:") + name);
  recorder.storages.push_back(storage);
  recorder.types.push_back(type);
  return 0;
}
void PANEL_CALL RecordInitializeVar(SimVarRecord* r) { recorder.calls.push_back("initvar:" + std::to_string(r->token)); }
void PANEL_CALL RecordInitializeVarByName(SimVarRecord*, const char* n) { recorder.calls.push_back(std::string("initbyname:") + n); }
// Fills the record's value from tokenValue by its token, so the binding reads whatever a test
// stored for that token.
void PANEL_CALL RecordLookup(SimVarRecord* r) {
  recorder.calls.push_back("lookup:" + std::to_string(r->token));
  r->value = recorder.tokenValue[r->token];
}
void PANEL_CALL RecordUnregister(const char* name) { recorder.calls.push_back(std::string("unregister:") + name); }

// Installs a table of recording services, wires the module against it and clears the log, so each
// test sees only the calls made by its own actions.
class GaugeBindingTest : public ::testing::Test {
 protected:
  // The table is value-initialised first, so any service not assigned here stays null; versionWord
  // carries the same 0x900 that Linkage.moduleVersion is checked against below.
  void SetUp() override {
    recorder = Recorder{};
    services = PanelServiceTable{};
    services.versionWord = 0x900;
    services.element_list_query = RecordQuery;
    services.element_list_install = RecordInstall;
    services.element_list_initialize = RecordInitialize;
    services.element_list_update = RecordUpdate;
    services.element_list_generate = RecordGenerate;
    services.element_list_plot = RecordPlot;
    services.element_list_kill = RecordKill;
    services.panel_window_toggle = RecordToggle;
    services.trigger_key_event = RecordKeyEvent;
    services.register_var_by_name = RecordRegister;
    services.initialize_var = RecordInitializeVar;
    services.initialize_var_by_name = RecordInitializeVarByName;
    services.lookup_var = RecordLookup;
    services.unregister_var_by_name = RecordUnregister;
    ImportTable.services = &services;
    // Links are saved before WireModule changes them and restored in TearDown, so the wiring does
    // not leak into other tests.
    savedLinks = page_test::SaveModuleLinks();
    WireModule();  // as module initialisation does first
    InitSimVars();
    // Registrations and lookups made during wiring and InitSimVars are dropped, so expected
    // vectors list only the calls a test triggers.
    recorder.calls.clear();
    ApCoupling::Reset();
    // APHDG on by default; the heading-bug test switches it per row.
    gaugeSettings.apHdg = 1;
  }
  void TearDown() override {
    page_test::RestoreModuleLinks(savedLinks);
    // The table is a fixture member and is destroyed with the fixture, so the import pointer is
    // cleared rather than left pointing at it.
    ImportTable.services = nullptr;
    ApCoupling::Reset();
  }
  page_test::ModuleLinks savedLinks{};
  // Keeps the calls that begin with prefix; for example "lookup:" keeps "lookup:554" and drops
  // "register:GPS_N1_LBU". compare with a length past the end of a shorter string still returns
  // non-zero, so short entries are simply skipped.
  static std::vector<std::string> CallsStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& call : recorder.calls)
      if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    return found;
  }
  PanelServiceTable services;
};

// Checks only static initialisers, so it needs no fixture and no service table.
TEST(GaugeRecords, LinkageAndHeaderHoldTheirValues) {
  EXPECT_EQ(Linkage.moduleId, 0x13u);
  EXPECT_EQ(Linkage.moduleInit, &GaugeModuleInit);
  EXPECT_EQ(Linkage.moduleDeinit, &GaugeModuleDeinit);
  EXPECT_EQ(Linkage.flags, 0u);
  EXPECT_EQ(Linkage.priority, 0u);
  EXPECT_EQ(Linkage.moduleVersion, 0x900u);
  EXPECT_EQ(Linkage.gauges[0], &gauge.header);
  EXPECT_EQ(Linkage.gauges[1], nullptr);
  EXPECT_EQ(ImportTable.id, 0x0Fu);
  const GaugeHeader& h = gauge.header;
  EXPECT_EQ(h.headerVersion, 0x320u);
  EXPECT_STREQ(h.gaugeName, "Zeltar");
  EXPECT_EQ(h.elementList[0], &gauge.panelPicture);
  EXPECT_EQ(h.elementList[1], nullptr);
  EXPECT_EQ(h.sizeXMm, 276u);
  EXPECT_EQ(h.sizeYMm, 0u);
  EXPECT_EQ(h.mouseRects, gauge.mouseRects);
  EXPECT_EQ(h.callback, &GaugeCallback);
  EXPECT_EQ(h.query, &GaugeQuery);
  EXPECT_EQ(h.install, &GaugeInstall);
  EXPECT_EQ(h.initialize, &GaugeInitialize);
  EXPECT_EQ(h.update, &GaugeUpdate);
  EXPECT_EQ(h.generate, &GaugeGenerate);
  EXPECT_EQ(h.draw, &GaugeDraw);
  EXPECT_EQ(h.kill, &GaugeKill);
}

// The rows list the elements in the order of the panel picture's child list, which is
// null-terminated after the third child.
TEST(GaugeRecords, PictureTreeInItsOrderWithBitmapsSizesAndFlags) {
  struct ElementRow {
    const GaugeElement* element;
    uint32_t kind, bitmap0, bitmap1;
    int width, height, x, y;
    uint32_t flags;
  };
  const ElementRow rows[] = {
      {&gauge.panelPicture, ELEMENT_STATIC_IMAGE, 0x2600, 0, 739, 236, 0, 0, 0x1},
      {&gauge.displaySurface, ELEMENT_STATIC_IMAGE, 0x2601, 0, 330, 150, 197, 22, 0x26},
      {&gauge.rightKnob, ELEMENT_ICON, 0x2700, 0x2701, 167, 94, 566, 135, 0x2},
      {&gauge.apLamp, ELEMENT_ICON, 0x2702, 0x2703, 24, 24, 587, 24, 0x2},
  };
  for (const ElementRow& r : rows) {
    SCOPED_TRACE(r.bitmap0);
    EXPECT_EQ(r.element->kind, r.kind);
    EXPECT_EQ(r.element->bitmapIds[0], r.bitmap0);
    EXPECT_EQ(r.element->bitmapIds[1], r.bitmap1);
    EXPECT_EQ(r.element->size.width, r.width);
    EXPECT_EQ(r.element->size.height, r.height);
    EXPECT_EQ(r.element->position.x, r.x);
    EXPECT_EQ(r.element->position.y, r.y);
    // IMAGE_ON_SCREEN is masked off, so the check holds whether or not the panel has shown the
    // element yet.
    EXPECT_EQ(r.element->imageFlags & ~IMAGE_ON_SCREEN, r.flags);
  }
  ASSERT_NE(gauge.panelPicture.children, nullptr);
  EXPECT_EQ(gauge.panelPicture.children[0], &gauge.displaySurface);
  EXPECT_EQ(gauge.panelPicture.children[1], &gauge.rightKnob);
  EXPECT_EQ(gauge.panelPicture.children[2], &gauge.apLamp);
  EXPECT_EQ(gauge.panelPicture.children[3], nullptr);
  EXPECT_EQ(gauge.rightKnob.iconState, &KnobPulledIconState);
  EXPECT_EQ(gauge.apLamp.iconState, &ApToggleIconState);
}

TEST(GaugeRecords, BitmapsAreResourcesOfTheModuleInLanguage1049) {
  // Loaded as a data file, so the module's resources can be read without running any of its code.
  HMODULE module = LoadLibraryExA("zeltar.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  struct Picture { uint32_t id; int width, height; };
  const Picture pictures[] = {{0x2600, 739, 236}, {0x2601, 330, 150}, {0x2700, 167, 94},
                              {0x2701, 167, 94},  {0x2702, 24, 24},   {0x2703, 24, 24}};
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.id);
    // The resources are looked up under language 1049 only, so a bitmap stored under another
    // language would fail this test.
    HRSRC found = FindResourceExA(module, reinterpret_cast<LPCSTR>(RT_BITMAP), MAKEINTRESOURCEA(p.id), 1049);
    ASSERT_NE(found, nullptr);
    const auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->biWidth, p.width);
    // abs because a bottom-up bitmap stores a positive height and a top-down one a negative
    // height; both count as the same size.
    EXPECT_EQ(std::abs(info->biHeight), p.height);
    EXPECT_EQ(info->biBitCount, 24);
  }
  FreeLibrary(module);
}

struct RectRow {
  int x, y, width, height;
  uint32_t cursor, flags;
};

// The list is one parent header (width 0, no cursor), the 16 controls at positions 1 to 16 in the
// order of controls, then end-of-parent at 17 and end-of-list at 18.
TEST(GaugeRecords, MouseRectanglesInListOrder) {
  // Two flag sets: L for the single-click controls, KNOB for the knob areas.
  constexpr uint32_t L = 0x20000000u, KNOB = 0xA0006000u;
  const RectRow controls[16] = {
      {638, 31, 24, 24, 5, L},  {613, 31, 24, 24, 3, L},    {674, 31, 24, 24, 4, L},
      {570, 141, 59, 72, 3, KNOB}, {678, 141, 43, 72, 4, KNOB}, {4, 141, 45, 72, 3, KNOB},
      {114, 141, 94, 72, 4, KNOB}, {508, 196, 40, 22, 5, L}, {348, 196, 40, 22, 5, L},
      {626, 89, 40, 22, 5, L},  {640, 168, 40, 40, 5, L},   {427, 196, 40, 22, 5, L},
      {68, 89, 40, 22, 5, L},   {186, 196, 40, 22, 5, L},   {587, 23, 15, 15, 5, L},
      {725, 0, 15, 15, 5, L},
  };
  const MouseRect* rects = gauge.mouseRects;
  EXPECT_EQ(rects[0].kind, MOUSE_RECT_PARENT);
  EXPECT_EQ(rects[0].box.width, 0);
  EXPECT_EQ(rects[0].cursor, CURSOR_NONE);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i + 1);
    const MouseRect& r = rects[i + 1];
    EXPECT_EQ(r.kind, MOUSE_RECT_CHILD);
    EXPECT_EQ(r.box.x, controls[i].x);
    EXPECT_EQ(r.box.y, controls[i].y);
    EXPECT_EQ(r.box.width, controls[i].width);
    EXPECT_EQ(r.box.height, controls[i].height);
    EXPECT_EQ(r.cursor, controls[i].cursor);
    EXPECT_EQ(r.mouseFlags, controls[i].flags);
    EXPECT_EQ(r.helpId, 0u);
    EXPECT_EQ(r.eventId, 0u);
    EXPECT_NE(r.handler, nullptr);
  }
  EXPECT_EQ(rects[17].kind, MOUSE_RECT_END_OF_PARENT);
  EXPECT_EQ(rects[18].kind, MOUSE_RECT_END_OF_LIST);
}

// Each handler is called with a point one pixel inside its box and must queue exactly one key and
// release the queue's semaphore once.
TEST(GaugeRecords, EachRectangleQueuesTheKeyOfItsControl) {
  ASSERT_TRUE(CreateKeyQueue());
  struct EventRow { int position; uint32_t flags; int code; };
  // A knob rectangle appears in several rows: right click, left click and the two wheel directions
  // each give a different key from the same handler.
  const EventRow rows[] = {
      {1, MOUSE_LEFT_SINGLE, KEY_POWER},          {2, MOUSE_LEFT_SINGLE, KEY_DIMMER},
      {3, MOUSE_LEFT_SINGLE, KEY_BRIGHTER},       {4, MOUSE_RIGHT_SINGLE, KEY_RIGHT_OUTER_PREV},
      {4, MOUSE_LEFT_SINGLE, KEY_RIGHT_INNER_PREV}, {4, MOUSE_WHEEL_DOWN, KEY_RIGHT_INNER_PREV},
      {4, MOUSE_WHEEL_UP, KEY_RIGHT_INNER_NEXT},  {5, MOUSE_RIGHT_SINGLE, KEY_RIGHT_OUTER_NEXT},
      {5, MOUSE_LEFT_SINGLE, KEY_RIGHT_INNER_NEXT}, {6, MOUSE_RIGHT_SINGLE, KEY_LEFT_OUTER_PREV},
      {6, MOUSE_LEFT_SINGLE, KEY_LEFT_INNER_PREV}, {6, MOUSE_WHEEL_UP, KEY_LEFT_INNER_NEXT},
      {7, MOUSE_RIGHT_SINGLE, KEY_LEFT_OUTER_NEXT}, {7, MOUSE_LEFT_SINGLE, KEY_LEFT_INNER_NEXT},
      {7, MOUSE_WHEEL_DOWN, KEY_LEFT_INNER_PREV}, {8, MOUSE_LEFT_SINGLE, KEY_ENT},
      {9, MOUSE_LEFT_SINGLE, KEY_DIRECT_TO},      {10, MOUSE_LEFT_SINGLE, KEY_RIGHT_CRSR},
      {11, MOUSE_LEFT_SINGLE, KEY_RIGHT_PULL},    {12, MOUSE_LEFT_SINGLE, KEY_CLR},
      {13, MOUSE_LEFT_SINGLE, KEY_LEFT_CRSR},     {14, MOUSE_LEFT_SINGLE, KEY_MSG},
      {15, MOUSE_LEFT_SINGLE, KEY_AP_TOGGLE},     {16, MOUSE_LEFT_SINGLE, KEY_CLOSE_PANEL},
  };
  for (const EventRow& row : rows) {
    SCOPED_TRACE(row.position);
    const MouseRect& rect = gauge.mouseRects[row.position];
    PixelPoint point{rect.box.x + 1, rect.box.y + 1};
    EXPECT_EQ(rect.handler(&point, row.flags), TRUE);
    ASSERT_EQ(keyQueue.count, 1);
    EXPECT_EQ(TakeKey(), row.code);
    // The zero timeout both checks the release and takes the count back, so the next row starts
    // again from an empty queue and a zero count.
    EXPECT_EQ(WaitForSingleObject(keyQueue.semaphore, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  }
  DeleteKeyQueue();
}

// Each routine forwards to its element-list service with the panel picture; GaugeDraw maps to the
// plot service, and only install and generate pass their argument on.
TEST_F(GaugeBindingTest, RoutinesForwardThePanelPictureAndTheirArgument) {
  int arg = 0;
  GaugeQuery();
  GaugeInstall(&arg);
  GaugeInitialize();
  GaugeUpdate();
  GaugeGenerate(&arg);
  GaugeDraw();
  GaugeKill();
  const std::vector<std::string> expected = {"query", "install", "initialize", "update", "generate", "plot", "kill"};
  EXPECT_EQ(recorder.calls, expected);
  for (GaugeElement* element : recorder.elements) EXPECT_EQ(element, &gauge.panelPicture);
  ASSERT_EQ(recorder.args.size(), 2u);
  EXPECT_EQ(recorder.args[0], &arg);
  EXPECT_EQ(recorder.args[1], &arg);
}

// Unregistration does not mirror registration: GPS_N1_GOT is registered third but unregistered
// first.
TEST_F(GaugeBindingTest, InstallRegistersAndKillUnregistersInTheirOrders) {
  GaugeCallback(&gauge.header, PANEL_SERVICE_PRE_INSTALL, nullptr);
  const std::vector<std::string> registered = {"register:GPS_N1_LBU", "register:GPS_N1_LBU_DIF",
                                               "register:GPS_N1_GOT", "register:GPS_N1_PU_DELTA"};
  EXPECT_EQ(recorder.calls, registered);
  const std::vector<void*> storages = {&publishedOutputs.gpsN1Lbu, &publishedOutputs.gpsN1LbuDif,
                                       &publishedOutputs.gpsN1Got, &publishedOutputs.gpsN1PuDelta};
  EXPECT_EQ(recorder.storages, storages);
  // GPS_N1_GOT is registered with type 34; the other three use 33.
  EXPECT_EQ(recorder.types, (std::vector<int32_t>{33, 33, 34, 33}));
  recorder.calls.clear();
  GaugeCallback(&gauge.header, PANEL_SERVICE_PRE_KILL, nullptr);
  const std::vector<std::string> unregistered = {"unregister:GPS_N1_GOT", "unregister:GPS_N1_LBU",
                                                 "unregister:GPS_N1_LBU_DIF", "unregister:GPS_N1_PU_DELTA"};
  EXPECT_EQ(recorder.calls, unregistered);
}

// None of these codes is handled, so none may reach any service, including the lookups made on
// update.
TEST_F(GaugeBindingTest, OtherServiceCodesDoNothing) {
  for (int32_t code : {0, 1, 3, 5, 7, 8, 9, 11, 13, 14, 15, -1, 1000}) {
    GaugeCallback(&gauge.header, code, nullptr);
  }
  EXPECT_TRUE(recorder.calls.empty());
}

// Other calls on update, such as key events, are filtered out; only the order of lookups is
// checked.
TEST_F(GaugeBindingTest, UpdateLooksUpTheTokensInTableOrder) {
  GaugeCallback(&gauge.header, PANEL_SERVICE_PRE_UPDATE, nullptr);
  std::vector<std::string> expected;
  for (int token : {554, 555, 86, 81, 82, 72, 71, 6, 7, 8, 9, 5, 60, 829, 848, 106, 103, 74, 76, 344, 343})
    expected.push_back("lookup:" + std::to_string(token));
  EXPECT_EQ(CallsStartingWith("lookup:"), expected);
}

// Rows show the rounding to the nearest whole degree (45.5 to 46, 359.996 to 360 with no wrap to
// 0) and the conditions that gate a send.
TEST_F(GaugeBindingTest, HeadingBugByRuleWithTheValueRoundedToWholeDegrees) {
  struct Row {
    int apHdg, coupling;
    double t103, t848, t106;
    double bugDeg;
    int expected;  // -1: nothing sent
  };
  // With coupling off, all three tokens must be non-zero after truncation, so 0.5 in token 848
  // blocks the send.
  const Row rows[] = {
      {1, 1, 0, 0, 0, 359.996, 360},  // 359.996 is sent as 360
      {1, 1, 0, 0, 0, 0.004, 0},
      {1, 1, 0, 0, 0, 45.5, 46},
      {1, 0, 1, 1, 1, 123.2, 123},    // coupling off, all three tokens set
      {1, 0, 1, 0.5, 1, 123.2, -1},   // a token truncating to 0 is not set
      {1, 0, 0, 1, 1, 123.2, -1},
      {0, 1, 1, 1, 1, 123.2, -1},     // APHDG 0: never
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bugDeg);
    // Only bugValues is cleared; calls keep growing across rows, but this test does not read them.
    recorder.bugValues.clear();
    gaugeSettings.apHdg = row.apHdg;
    // Both the request and the published value are set, so the row does not depend on which of the
    // two the binding reads.
    apCoupling.request = row.coupling;
    apCoupling.published = row.coupling;
    recorder.tokenValue[103] = row.t103;
    recorder.tokenValue[848] = row.t848;
    recorder.tokenValue[106] = row.t106;
    steeringOutputs.apHeadingDeg = row.bugDeg;
    GaugeCallback(&gauge.header, PANEL_SERVICE_PRE_UPDATE, nullptr);
    if (row.expected < 0) {
      EXPECT_TRUE(recorder.bugValues.empty());
    } else {
      ASSERT_EQ(recorder.bugValues.size(), 1u);
      EXPECT_EQ(recorder.bugValues[0], static_cast<uint32_t>(row.expected));
    }
  }
}

// The lamp's icon state follows the published coupling, and the knob's follows
// pageManager.rightKnobPulled; each is read again after its input changes.
TEST_F(GaugeBindingTest, IconStatesFollowCouplingAndTheirPictures) {
  EXPECT_EQ(ApToggleIconState(&gauge.apLamp), 0.0);
  ApCoupling::Toggle();
  EXPECT_EQ(ApToggleIconState(&gauge.apLamp), 1.0);
  EXPECT_EQ(apCoupling.published.load(), 1);
  pageManager.rightKnobPulled = 0;
  EXPECT_EQ(KnobPulledIconState(&gauge.rightKnob), 0.0);
  pageManager.rightKnobPulled = 1;
  EXPECT_EQ(KnobPulledIconState(&gauge.rightKnob), 1.0);
  // rightKnobPulled is global page-manager state and is put back to 0 so later tests start with
  // the knob pushed in.
  pageManager.rightKnobPulled = 0;
}

}  // namespace
