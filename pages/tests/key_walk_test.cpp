// Seeded random key walks through both page rings over a database with
// plans, user waypoints and procedures, the simulator's menu commands between
// the keys ("AFP->FPL0" with plans of its own, "Hide/Show", "AP Toggle"):
// after every event the invariants that hold whatever the events were; a
// failing walk prints its seed and the shortest sequence that still fails.
// The sequences found so far are the rows of the table test.
// ZELTAR_WALK_KEYS and ZELTAR_WALK_SEEDS make the walks longer and more (see
// the README).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "database/procedures.h"
#include "testing/procedure_fixture.h"
#include "database/user_waypoints.h"
#include "engine/direct_to_target.h"
#include "engine/flight_plans.h"
#include "engine/plan_file.h"
#include "pages/apt_procedures.h"
#include "pages/cal_page.h"
#include "pages/direct_to_page.h"
#include "pages/fpl_page.h"
#include "pages/mod_pages.h"
#include "pages/nav_state.h"
#include "pages/set_pages.h"
#include "pages/sup_page.h"
#include "pages/tests/user_waypoint_fixture.h"
#include "pages/user_waypoint_page.h"
#include "engine/sim_plan_import.h"
#include "shell/ap_coupling.h"
#include "shell/device_state.h"
#include "shell/gauge_abi.h"
#include "shell/navigator_keys.h"
#include "shell/page_kinds.h"
#include "shell/page_manager.h"
#include "shell/panel_services.h"
#include "shell/status_line.h"
#include "shell/text_screen.h"
#include "testing/gps_plan.h"

namespace wpt_test {
namespace {

// Walk events beside the panel's keys: a device tick with no key, a power
// cycle, the simulator menu's commands ("AFP->FPL0" with the simulator plan
// SIM_PLANS[n] as MenuImport(n)).
constexpr int TICK = -100;
constexpr int POWER_CYCLE = -101;
constexpr int MENU_HIDE_SHOW = -102;
constexpr int MENU_AP_TOGGLE = -103;
constexpr int MENU_IMPORT_FIRST = -110;
constexpr int MenuImport(int plan) { return MENU_IMPORT_FIRST - plan; }

// A waypoint of a simulator plan and whether it matches a record of the walk's
// database: the identifier there, within half a degree in latitude and in
// longitude, or at exactly 0,0.
struct SimPoint {
  const char* ident;
  double lat, lon;
  bool matches;
};

// The long plans' waypoints, in their order: KAAA-HERE-W04 turns at HERE,
// where the aircraft stands, so the leg's pass queues a message.
const SimPoint LONG_PLAN_POINTS[] = {
    {"KAAA", 47.1, -122.2, true},    {"HERE", 47.3, -122.2, true},     {"W04", 47.4, -122.0, true},
    {"XYZZY", 47.3, -122.1, false},  // not in the database
    {"W02", 47.8, -122.0, false},    // 0.6 degree north of its record
    {"W03", 0.0, 0.0, true},         // at 0,0: any position
    {"SEA", 47.43, -122.3, true},
    {"USR1", 47.25, -122.05, false},  // a user waypoint
    {"KSEA", 47.45, -121.71, false},  // 0.6 degree east
    {"ABC", 47.36, -122.0, true},
    {"NOWPT", 0.0, 0.0, false},       // at 0,0, not in the database
    {"W01", 47.45, -122.4, true},     // 0.35 north, 0.4 west
    {"SUPA", 47.2, -122.1, true},     {"KSEA", 47.45, -122.31, true},
};
constexpr int LONG_PLAN_KINDS = sizeof LONG_PLAN_POINTS / sizeof LONG_PLAN_POINTS[0];

std::vector<SimPoint> LongPlan(int count, int shift) {
  std::vector<SimPoint> points;
  for (int i = 0; i < count; ++i) points.push_back(LONG_PLAN_POINTS[(i + shift) % LONG_PLAN_KINDS]);
  return points;
}

// The simulator plans of the walks: 0, 1 and 2 waypoints, 2 of which one
// matches, 30 and 40.
const std::vector<std::vector<SimPoint>>& SimPlans() {
  static const std::vector<std::vector<SimPoint>> plans = {
      {},
      {{"KSEA", 47.45, -122.31, true}},
      {{"KSEA", 47.45, -122.31, true}, {"W01", 47.1, -122.0, true}},
      {{"HERE", 47.3, -122.2, true}, {"XYZZY", 47.3, -122.1, false}},
      LongPlan(30, 0),
      LongPlan(40, 5),
  };
  return plans;
}

// What "AFP->FPL0" makes of a plan: of its first 29 waypoints and its last
// (all of them up to 30), the identifiers of those that match.
std::vector<std::string> ImportedIdents(const std::vector<SimPoint>& plan) {
  std::vector<std::string> idents;
  const int count = static_cast<int>(plan.size());
  for (int i = 0; i < count && i < 30; ++i) {
    const SimPoint& p = plan[i == 29 ? count - 1 : i];
    if (p.matches) idents.push_back(p.ident);
  }
  return idents;
}

const int WALK_KEYS[] = {
    KEY_LEFT_INNER_NEXT,  KEY_LEFT_INNER_PREV,  KEY_LEFT_OUTER_NEXT,  KEY_LEFT_OUTER_PREV,
    KEY_RIGHT_INNER_NEXT, KEY_RIGHT_INNER_PREV, KEY_RIGHT_OUTER_NEXT, KEY_RIGHT_OUTER_PREV,
    KEY_RIGHT_PULL,       KEY_LEFT_CRSR,        KEY_RIGHT_CRSR,       KEY_ENT,
    KEY_CLR,              KEY_DIRECT_TO,        KEY_MSG,              TICK,
    TICK,                 POWER_CYCLE,
};
constexpr int WALK_KEY_KINDS = sizeof WALK_KEYS / sizeof WALK_KEYS[0];
constexpr int MENU_ONE_IN = 6;   // a menu command after one key in six

// A menu command at random: the import twice as often as each of the others.
int RandomMenuCommand(std::mt19937& random) {
  const int plans = static_cast<int>(SimPlans().size());
  const int pick = static_cast<int>(random() % static_cast<uint32_t>(plans * 2));
  if (pick < plans) return MenuImport(pick);
  return pick < plans + plans / 2 ? MENU_HIDE_SHOW : MENU_AP_TOGGLE;
}

bool IsMenuImport(int key) { return key <= MENU_IMPORT_FIRST && key > MENU_IMPORT_FIRST - 100; }
// A key of the panel, as the pilot presses one: it may edit the plans.
bool IsPanelKey(int key) { return key >= 0; }

std::string KeyName(int key) {
  if (IsMenuImport(key)) return "MenuImport(" + std::to_string(MENU_IMPORT_FIRST - key) + ")";
  switch (key) {
    case KEY_LEFT_INNER_NEXT: return "KEY_LEFT_INNER_NEXT";
    case KEY_LEFT_INNER_PREV: return "KEY_LEFT_INNER_PREV";
    case KEY_LEFT_OUTER_NEXT: return "KEY_LEFT_OUTER_NEXT";
    case KEY_LEFT_OUTER_PREV: return "KEY_LEFT_OUTER_PREV";
    case KEY_RIGHT_INNER_NEXT: return "KEY_RIGHT_INNER_NEXT";
    case KEY_RIGHT_INNER_PREV: return "KEY_RIGHT_INNER_PREV";
    case KEY_RIGHT_OUTER_NEXT: return "KEY_RIGHT_OUTER_NEXT";
    case KEY_RIGHT_OUTER_PREV: return "KEY_RIGHT_OUTER_PREV";
    case KEY_RIGHT_PULL: return "KEY_RIGHT_PULL";
    case KEY_LEFT_CRSR: return "KEY_LEFT_CRSR";
    case KEY_RIGHT_CRSR: return "KEY_RIGHT_CRSR";
    case KEY_ENT: return "KEY_ENT";
    case KEY_CLR: return "KEY_CLR";
    case KEY_DIRECT_TO: return "KEY_DIRECT_TO";
    case KEY_MSG: return "KEY_MSG";
    case TICK: return "TICK";
    case POWER_CYCLE: return "POWER_CYCLE";
    case MENU_HIDE_SHOW: return "MENU_HIDE_SHOW";
    case MENU_AP_TOGGLE: return "MENU_AP_TOGGLE";
    default: return "?";
  }
}

std::string Sequence(const std::vector<int>& keys) {
  std::string text;
  for (int key : keys) text += (text.empty() ? "" : ", ") + KeyName(key);
  return "{" + text + "}";
}

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  const int value = text ? std::atoi(text) : 0;
  return value > 0 ? value : fallback;
}

void* Calloc(size_t bytes) { return std::calloc(1, bytes ? bytes : 1); }
const DbAllocator PROCEDURE_HEAP = {Calloc, std::free};

// KSEA with runways and the procedure fixture's SIDs and STARs, KAAA; "ABC"
// a VOR and an NDB; four intersections, a database SUP; SEA.
PageDatabase WalkDatabase() {
  PageDatabase db;
  db.airports = {Airport("KSEA", 47.45, -122.31), Airport("KAAA", 47.1, -122.2)};
  db.parts.resize(2);
  RunwayRecord r16l = Runway("16L", "34R", 3600.0f, "HRD");
  r16l.endALat = R16L_LAT, r16l.endALon = R16L_LON, r16l.endBLat = R34R_LAT, r16l.endBLon = R34R_LON;
  RunwayRecord r16r = Runway("16R", "34L", 1480.0f, "HRD");
  r16r.endALat = R16R_LAT, r16r.endALon = R16R_LON, r16r.endBLat = R34L_LAT, r16r.endBLon = R34L_LON;
  db.parts[0].runways = {r16l, r16r};
  db.parts[1].runways = {Runway("09", "27", 1500.0f, "SFT")};
  db.vors = {Vor("ABC", 47.108, -122.0, 117300000), Vor("SEA", 47.43, -122.3, 116800000)};
  db.ndbs = {Ndb("ABC", 47.36, -122.0, 350000)};
  for (int i = 1; i <= 4; ++i) {
    char ident[8];
    std::snprintf(ident, sizeof ident, "W%02d", i);
    db.intersections.push_back(Fix(ident, 47.0 + 0.1 * i, -122.0));
  }
  db.intersections.push_back(Fix("HERE", 47.3, -122.2));   // where the aircraft stands
  db.sups = {Fix("SUPA", 47.2, -122.1, WPT_SUP)};
  return db;
}

// panel_window_toggle calls, as "Hide/Show" makes them.
int windowToggles = 0;
int PANEL_CALL CountWindowToggle(uint32_t windowId) {
  if (windowId == PANEL_WINDOW_ID) ++windowToggles;
  return 0;
}

// The simulator's side as the walk asked for it.
struct SimSide {
  int hideShows = 0;                  // "Hide/Show" chosen
  int apRequest = 0;                  // the coupling "AP Toggle" left
  bool requested = false;             // an import asked for and not yet applied
  std::vector<std::string> waiting;   // its identifiers
  std::vector<std::string> held;      // an import applied: FPL 0 until the next key
};

std::vector<std::string> Fpl0Idents() {
  std::vector<std::string> idents;
  for (int i = 0; i < Fpl0().count; ++i) idents.push_back(Fpl0().slots[i].record ? Fpl0().slots[i].record->ident : "-");
  return idents;
}

std::string Joined(const std::vector<std::string>& idents) {
  std::string text;
  for (const std::string& ident : idents) text += (text.empty() ? "" : " ") + ident;
  return text;
}

class KeyWalk : public UserWaypointTest {
 protected:
  PageDatabase db = WalkDatabase();
  PanelServiceTable services = {};
  SimSide side;

  void SetUp() override {
    UserWaypointTest::SetUp();
    services = *ImportTable.services;
    services.panel_window_toggle = CountWindowToggle;
    ImportTable.services = &services;
    windowToggles = 0;
    side = SimSide{};
    apt7 = Apt7State{};
    ::MemoryFiles() = MemoryProcedureFiles{};
    ::MemoryFiles().files["C:\\sim\\ZELTAR\\SID_STAR\\ZLT_sid_star_KS.dat"] = ProcedureFixtureText();
    SetProcedureSource(ProcedureStore{ReadMemoryProfile}, PROCEDURE_HEAP, "C:\\sim\\ZELTAR\\");
    page_test::SetSetting("ZELTAR", "SIDSTAR", "1");
    PlaceAircraft(47.3, -122.2);
    simVarTable.values[SIMVAR_VEL_NORTH] = 202.5;   // 120 kt north, ft/s: a leg's pass comes within 1.2 NM
  }
  void TearDown() override {
    for (AirportRecord& a : db.airports) FreeProcedureLists(&a, PROCEDURE_HEAP);
    SetProcedureSource(ProcedureStore{}, DbAllocator{}, "");
    apt7 = Apt7State{};
    pageManager.rightKnobPulled = 0;   // survives power cycles: the next test starts pushed
    obsState = ObsState{};             // the pages' states the other tests' fixtures take as at load
    modPage = ModPageState{};
    calPage = CalPageState{};
    setPages = SetPagesState{};
    navPages = NavPagesState{};
    nav5 = Nav5State{};
    UserWaypointTest::TearDown();
  }

  // Operation over the database with two user waypoints (one of airport
  // type) and two plans in the files; the right knob pushed.
  void Begin() {
    pageManager.rightKnobPulled = 0;
    PutUsersLine(0, "Lat=[47.250000] Lon=[-122.050000] ICAO_ID=[USR1] USRTYPE=[4]");
    PutUsersLine(1, "Lat=[47.150000] Lon=[-122.150000] ICAO_ID=[UAPT] USRTYPE=[2]");
    Files().plans[0] = {{"Point.0", "TYPE=[1] ICAO_ID=[SEA] Lat=[47.430000] Lon=[-122.300000]"},
                        {"Point.1", "TYPE=[2] ICAO_ID=[KSEA] Lat=[47.450000] Lon=[-122.310000]"},
                        {"Point.2", "TYPE=[4] ICAO_ID=[USR1] Lat=[47.250000] Lon=[-122.050000]"},
                        {"PointsCount", "3"}};
    Files().plans[1] = {{"Point.0", "TYPE=[3] ICAO_ID=[W01] Lat=[47.100000] Lon=[-122.000000]"},
                        {"Point.1", "TYPE=[0] ICAO_ID=[ABC] Lat=[47.360000] Lon=[-122.000000]"},
                        {"PointsCount", "2"}};
    page_test::SetClockMs(20000);
    StartWith(db);
  }

  void Send(int key) {
    page_test::SetClockMs(clock += 250);
    if (key == TICK) {
      RunTick();
    } else if (key == POWER_CYCLE) {
      RestartWith(db);
    } else if (key == MENU_HIDE_SHOW) {
      HandleMenuEvent(MENU_EVENT_HIDE_SHOW);
      ++side.hideShows;
    } else if (key == MENU_AP_TOGGLE) {
      HandleMenuEvent(MENU_EVENT_AP_TOGGLE);
      side.apRequest = 1 - side.apRequest;
    } else if (IsMenuImport(key)) {
      Import(SimPlans()[MENU_IMPORT_FIRST - key]);
    } else {
      Press(key);
    }
  }

  // "AFP->FPL0" with the plan in the simulator: requested only while
  // operating and with at least two waypoints matched.
  void Import(const std::vector<SimPoint>& plan) {
    std::vector<GpsPlanPoint> points;
    for (const SimPoint& p : plan) points.push_back({p.ident, p.lat, p.lon});
    PublishGpsPlan(points);
    const bool operating = deviceState.load() == DEVICE_OPERATING;
    HandleMenuEvent(MENU_EVENT_IMPORT_PLAN);
    const std::vector<std::string> idents = ImportedIdents(plan);
    if (operating && static_cast<int>(idents.size()) >= IMPORT_MIN_MATCHES) {
      side.requested = true;
      side.waiting = idents;
    }
  }

  // The simulator's side after the event: the window toggled once for each
  // "Hide/Show", the coupling as "AP Toggle" left it, an import waiting only
  // while a page holds every event, and an applied one held whole in FPL 0 and
  // fpls.dat with no cursor left on FPL 0, until a key.
  std::string SimSideBroken(int key) {
    if (windowToggles != side.hideShows)
      return "the window toggled " + std::to_string(windowToggles) + " times for " +
             std::to_string(side.hideShows) + " Hide/Show";
    if (apCoupling.request.load() != side.apRequest || apCoupling.published.load() != side.apRequest)
      return "the AP coupling " + std::to_string(apCoupling.request.load()) + ", asked " +
             std::to_string(side.apRequest);
    const bool ticked = key == TICK || key == POWER_CYCLE || IsPanelKey(key);
    if (pendingImport.requested == 1 && !side.requested) return "an import requested that was not asked for";
    if (side.requested && pendingImport.requested == 1) {
      if (ticked && !PageManager::IsExclusive() && !pageManager.chooserOpen)
        return "the simulator's plan still waits after a refresh";
    } else if (side.requested) {
      side.requested = false;
      if (key != POWER_CYCLE) side.held = side.waiting;   // a power cycle drops a request
    }
    if (side.held.empty()) return "";
    if (Fpl0Idents() != side.held)
      return "FPL 0 holds " + Joined(Fpl0Idents()) + ", the simulator's plan was " + Joined(side.held);
    if (PlanLine(0, PLAN_COUNT_KEY) != std::to_string(side.held.size()))
      return "fpls.dat's FPL 0 counts " + PlanLine(0, PLAN_COUNT_KEY) + " of the simulator's plan " + Joined(side.held);
    for (size_t i = 0; i < side.held.size(); ++i) {
      const std::string line = PlanLine(0, ("Point." + std::to_string(i)).c_str());
      if (line.find("ICAO_ID=[" + side.held[i] + "]") == std::string::npos)
        return "fpls.dat's FPL 0 point " + std::to_string(i) + " reads " + line + ", imported " + side.held[i];
    }
    if (fplPage.cursorOn && fplPage.shownPlan <= 0) return "the FPL cursor left on FPL 0 over the simulator's plan";
    return "";
  }

  // A fresh module, then the keys, the invariants after each: the first
  // broken one, "" when none.
  std::string Replay(const std::vector<int>& keys) {
    TearDown();
    SetUp();
    clock = 20000;
    Begin();
    const bool trace = std::getenv("ZELTAR_WALK_TRACE") != nullptr;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (IsPanelKey(keys[i])) side.held.clear();   // the key may edit FPL 0
      Send(keys[i]);
      if (trace) std::printf("%-22s left %4d right %d exclusive %d/%d\n%s", KeyName(keys[i]).c_str(), PageManager::LeftKind(),
                             PageManager::RightKind(), pageManager.exclusive.load(), pageManager.exclusiveKind,
                             page_test::Screen().c_str());
      std::string broken = Broken();
      if (broken.empty()) broken = SimSideBroken(keys[i]);
      if (broken.empty() && i + 1 == keys.size()) broken = Unwinds();
      if (!broken.empty()) return "after key " + std::to_string(i) + ": " + broken;
    }
    return "";
  }

  // The shortest sequence found that still breaks an invariant: chunks
  // removed while the failure stays, halving the chunk down to one key.
  std::vector<int> Shrink(std::vector<int> keys) {
    for (size_t chunk = keys.size() / 2; chunk >= 1; chunk /= 2) {
      for (size_t start = 0; start + chunk <= keys.size();) {
        std::vector<int> shorter(keys.begin(), keys.begin() + static_cast<long>(start));
        shorter.insert(shorter.end(), keys.begin() + static_cast<long>(start + chunk), keys.end());
        if (!shorter.empty() && !Replay(shorter).empty()) keys = shorter;
        else start += chunk;
      }
      if (chunk == 1) break;
    }
    return keys;
  }

  // CLR, then CRSR on each side whose cursor is on, pressed as often as a
  // pilot would: both sides end on a page with no cursor.
  std::string Unwinds() {
    for (int round = 0; round < 12 && AnyCursor(); ++round) {
      Send(KEY_CLR);
      if (LeftCursor()) Send(KEY_LEFT_CRSR);
      if (RightCursor()) Send(KEY_RIGHT_CRSR);
      const std::string broken = Broken();
      if (!broken.empty()) return "while unwinding: " + broken;
    }
    return AnyCursor() ? "CLR and CRSR leave a cursor on" : "";
  }

  // SET 0 holds the exclusive slot as a page, with its cursor or without.
  static bool LeftCursor() {
    if (PageManager::IsExclusive() && pageManager.exclusiveKind == LEFT_SET) return setPages.cursor != 0;
    switch (PageManager::LeftKind()) {
      case LEFT_FPL: if (fplPage.cursorOn) return true; break;
      case LEFT_CAL: if (calPage.calCursor) return true; break;
      case LEFT_SET: if (setPages.cursor) return true; break;
      case LEFT_OTH: if (othPage.cursor) return true; break;
      case LEFT_MOD: if (modPage.cursorOn) return true; break;
      default: break;
    }
    return PageManager::IsExclusive() || pageManager.chooserOpen;
  }
  static bool RightCursor() {
    const WaypointPageState* s = RightState();
    return s && s->cursorOn;
  }
  static bool AnyCursor() {
    const int left = PageManager::LeftKind();
    return LeftCursor() || RightCursor() || left == LEFT_DIRECT_TO || left == LEFT_MSG;
  }

  static const WaypointPageState* RightState() {
    switch (PageManager::RightKind()) {
      case RIGHT_NDB: return &ndbPageState;
      case RIGHT_VOR: return &vorPageState;
      case RIGHT_APT: return &aptPageState;
      case RIGHT_INT: return &intPageState;
      case RIGHT_SUP: return &supPage.page;
      default: return nullptr;
    }
  }

  // The invariants; "" when all hold.
  static std::string Broken() {
    for (int row = 0; row < SCREEN_ROWS; ++row) {
      const std::string text = page_test::Row(row);
      if (text.size() != static_cast<size_t>(SCREEN_COLUMNS)) return "row " + std::to_string(row) + " not 23 cells";
      if (text.find('\0') != std::string::npos) return "row " + std::to_string(row) + " holds a NUL cell";
    }
    const bool pulled = PageManager::IsRightKnobPulled() != 0;
    const struct {
      const char* name;
      const WaypointMember& member;
      const WaypointPageState& state;
    } family[] = {{"NDB", NDB_MEMBER, ndbPageState},
                  {"VOR", VOR_MEMBER, vorPageState},
                  {"APT", APT_MEMBER, aptPageState},
                  {"INT", INT_MEMBER, intPageState}};
    for (const auto& f : family) {
      const WaypointPageState& s = f.state;
      const int expected = !s.cursorOn ? (pulled ? f.member.pulledMask : f.member.idleMask)
                           : s.nearestMode ? f.member.pulledMask
                                           : f.member.cursorMask;
      if (s.keyMask != expected)
        return std::string(f.name) + " mask " + std::to_string(s.keyMask) + ", its state asks " +
               std::to_string(expected);
      if (s.nearestMode && s.cursorOn && !pulled) return std::string(f.name) + " nearest cursor with the knob pushed";
    }
    const WaypointPageState& sup = supPage.page;
    const int supExpected = sup.cursorOn ? SUP_CURSOR_MASK : pulled ? SUP_PULLED_MASK : SUP_IDLE_MASK;
    if (sup.keyMask != supExpected) return "SUP mask " + std::to_string(sup.keyMask);
    if (!fplPage.cursorOn && fplPage.keyMask != FPL_IDLE_MASK) return "FPL mask with the cursor off";
    if (SupPage::IsFormActive() && PageManager::RightKind() != RIGHT_SUP) return "the SUP form open off its page";
    if (supPage.formOpen && !sup.cursorOn) return "the SUP form's rows kept with the cursor off";
    if (PageManager::IsExclusive() && PageManager::LeftKind() != pageManager.exclusiveKind &&
        PageManager::LeftKind() != LEFT_MSG)
      return "exclusive for a page not shown";
    if (pageManager.chooserOpen && PageManager::LeftKind() != pageManager.chooserRequester)
      return "the chooser open for a page not shown";
    if (fplPage.typing && !fplPage.cursorOn) return "FPL typing with the cursor off";
    if (navPages.msgFrame && !statusLine.msgOn) return "the NAV pages' MSG frame on without the MSG annunciator";
    if (textScreen.composingFigures.layout.msgFrame && !statusLine.msgOn)
      return "the figures' MSG frame on without the MSG annunciator";
    const std::string rows = FplRowsBroken();
    return rows.empty() ? StoredFilesBroken() : rows;
  }

  // The FPL page shown: each row with a slot number shows the slot of that
  // number (headers not counted) of the plan shown, its identifier or, for
  // an entry slot, none; the row being typed in aside.
  static std::string FplRowsBroken() {
    if (PageManager::LeftKind() != LEFT_FPL || pageManager.chooserOpen) return "";
    const int number = fplPage.shownPlan >= 0 && fplPage.shownPlan < PLAN_COUNT ? fplPage.shownPlan : 0;
    const FlightPlan& plan = flightPlans.plans[number];
    std::vector<const PlanSlot*> numbered;
    for (int i = 0; i < plan.count; ++i)
      if (!IsHeaderSlot(plan.slots[i])) numbered.push_back(&plan.slots[i]);
    for (int row = 0; row <= FPL_LAST_ROW; ++row) {
      if (fplPage.typing && row == fplPage.cursorRow) continue;
      const std::string text = page_test::Row(row).substr(0, 11);
      const char mark = text[3];
      if ((mark != ':' && mark != '.') || text[2] < '0' || text[2] > '9') continue;
      const int shown = std::atoi(text.substr(1, 2).c_str());
      std::string ident = text.substr(4);
      ident.erase(ident.find_last_not_of(' ') + 1);
      const std::string where = "FPL " + std::to_string(number) + " row " + std::to_string(row) + " \"" + text + "\"";
      if (shown < 1 || shown > static_cast<int>(numbered.size()))
        return where + ": the plan holds " + std::to_string(numbered.size()) + " slots";
      const PlanSlot& slot = *numbered[shown - 1];
      const std::string held = slot.record && slot.slotType != SLOT_NEW ? slot.record->ident : "";
      const char heldMark = slot.slotType == SLOT_PROCEDURE_POINT ? '.' : ':';
      if (ident != held || mark != heldMark) return where + ": its slot holds \"" + held + "\"";
    }
    return "";
  }

  // users.dat and fpls.dat read again hold what the module holds, and no
  // plan slot or target points at a free user slot.
  static std::string StoredFilesBroken() {
    if (!navDatabase.userWaypoints) return "";
    for (int slot = 0; slot < USER_SLOT_COUNT; ++slot) {
      const std::string line = UsersLine(slot);
      WaypointRecord read = {};
      const bool used = line != "<absent>" && ParseUserValue(line.c_str(), &read) && read.head.ident[0] != '\0';
      const WaypointRecord& held = *UserWaypointBySlot(slot);
      const bool heldUsed = held.type >= 0 && held.head.ident[0] != '\0';
      if (used != heldUsed)
        return "users.dat slot " + std::to_string(slot) + " reads " + line + ", held " +
               (heldUsed ? held.head.ident : "free");
      if (used && (std::strcmp(read.head.ident, held.head.ident) != 0 || read.type != held.type))
        return "users.dat slot " + std::to_string(slot) + " reads " + read.head.ident;
    }
    const WaypointRecord* first = navDatabase.userWaypoints;
    const auto freeUserSlot = [&](const PointRecord* record) {
      for (int slot = 0; slot < USER_SLOT_COUNT; ++slot)
        if (&first[slot].head == record) return !(first[slot].type >= 0 && first[slot].head.ident[0] != '\0');
      return false;
    };
    for (int n = 0; n < PLAN_COUNT; ++n) {
      const FlightPlan& plan = flightPlans.plans[n];
      for (int i = 0; i < plan.count; ++i)
        if (plan.slots[i].record && freeUserSlot(plan.slots[i].record))
          return "plan " + std::to_string(n) + " slot " + std::to_string(i) + " holds a deleted waypoint";
      if (fplPage.cursorOn && (fplPage.typing || fplPage.confirming) && n == fplPage.shownPlan) continue;
      PlanFileEntry entries[PLAN_MAX_SLOTS + 1];
      const int count = PlanFileEntries(plan, entries, PLAN_MAX_SLOTS + 1);
      const std::string stored = PlanLine(n, PLAN_COUNT_KEY);
      if (stored == "<absent>") {
        for (int i = 0; i < plan.count; ++i)
          if (plan.slots[i].record) return "plan " + std::to_string(n) + " held but never written";
        continue;
      }
      for (int e = 0; e < count; ++e)
        if (PlanLine(n, entries[e].key) != entries[e].value)
          return "fpls.dat plan " + std::to_string(n) + " " + entries[e].key + " reads " + PlanLine(n, entries[e].key) +
                 ", held " + entries[e].value;
    }
    if (DirectToTarget() && freeUserSlot(DirectToTarget()->record)) return "direct-to a deleted waypoint";
    return "";
  }

  uint32_t clock = 20000;
};

// Walks from every pair of pages of the two rings: a failing one is shrunk
// and printed with its seed.
TEST_F(KeyWalk, RandomKeysKeepEveryInvariant) {
  const int keysPerWalk = EnvNumber("ZELTAR_WALK_KEYS", 120);
  const int walks = EnvNumber("ZELTAR_WALK_SEEDS", 48);
  const int firstSeed = EnvNumber("ZELTAR_WALK_FIRST_SEED", 1);
  long walked = 0;
  int failures = 0;
  for (int seed = firstSeed; seed < firstSeed + walks && failures < 3; ++seed) {
    std::mt19937 random(static_cast<uint32_t>(seed));
    std::vector<int> keys;
    const int startPair = (seed - 1) % (6 * 8);
    for (int i = 0; i < startPair % 6; ++i) keys.push_back(KEY_LEFT_OUTER_NEXT);
    for (int i = 0; i < startPair / 6; ++i) keys.push_back(KEY_RIGHT_OUTER_NEXT);
    for (int i = 0; i < keysPerWalk; ++i) {
      keys.push_back(WALK_KEYS[random() % WALK_KEY_KINDS]);
      if (random() % MENU_ONE_IN == 0) keys.push_back(RandomMenuCommand(random));
    }
    walked += static_cast<long>(keys.size());
    const std::string broken = Replay(keys);
    if (broken.empty()) continue;
    ++failures;
    const std::vector<int> shortest = Shrink(keys);
    ADD_FAILURE() << "seed " << seed << ": " << broken << "\n  shortest: " << Sequence(shortest) << "\n  "
                  << Replay(shortest);
  }
  std::printf("key walk: %d walks from seed %d, %ld keys and menu commands\n", walks, firstSeed, walked);
}

// The sequences the walks found, each replayed with every invariant.
TEST_F(KeyWalk, FoundSequencesKeepEveryInvariant) {
  const struct {
    const char* name;
    std::vector<int> keys;
  } found[] = {
      // The APT cursor on, the message page's ENT: the nearest list with the cursor left on.
      {"APT cursor, MSG, ENT", {KEY_RIGHT_CRSR, KEY_MSG, KEY_ENT, TICK}},
      // The knob pulled over a power cycle: the pages' masks of a pushed knob.
      {"pulled knob, power cycle", {KEY_RIGHT_PULL, POWER_CYCLE}},
      // D-> over the message page opened over direct-to: direct-to its own return page.
      {"D->, MSG, D->", {KEY_DIRECT_TO, KEY_MSG, KEY_DIRECT_TO}},
      // CRSR on the nearest request's airport with the knob pushed: a nearest cursor the knob cannot walk.
      {"MSG, ENT, CRSR", {KEY_MSG, KEY_ENT, KEY_RIGHT_CRSR}},
      // The form opened from direct-to, then CLR: the form's rows kept with the cursor off.
      {"D->, unknown ident, ENT, ENT", {KEY_DIRECT_TO, KEY_LEFT_INNER_PREV, KEY_ENT, KEY_ENT}},
      // SET 0 is left by the inner knob, its exclusive slot no cursor of its own.
      {"SET 0", {KEY_LEFT_OUTER_NEXT, KEY_LEFT_OUTER_NEXT, KEY_LEFT_INNER_PREV}},
      // OTH 3's deletion: users.dat's "NULL" and the free slot.
      {"OTH 3 deletion", {KEY_LEFT_OUTER_PREV, KEY_LEFT_OUTER_PREV, KEY_LEFT_OUTER_PREV, KEY_LEFT_CRSR, KEY_CLR, KEY_ENT}},
      // An unknown identifier handed over, then one of two records: the chooser with the
      // SUP prompt still taking ENT.
      {"hand-over, then a duplicate",
       {KEY_RIGHT_PULL, KEY_RIGHT_OUTER_NEXT, KEY_DIRECT_TO, KEY_RIGHT_PULL, KEY_LEFT_INNER_NEXT, KEY_ENT,
        KEY_RIGHT_OUTER_NEXT, KEY_LEFT_INNER_PREV, KEY_ENT, KEY_ENT}},
      // The simulator's plan taken in as the FPL page comes up: its rows drawn from the old FPL 0.
      {"import, FPL page", {MenuImport(2), KEY_LEFT_OUTER_PREV}},
      // ... under "DELETE FPL?", the cursor alone, an entry typed: each kept on the old plan.
      {"FPL, CLR, import", {KEY_LEFT_OUTER_PREV, KEY_CLR, MenuImport(5), TICK}},
      {"FPL, CLR as the import lands", {KEY_LEFT_OUTER_PREV, MenuImport(4), KEY_CLR}},
      {"FPL cursor, import", {KEY_LEFT_OUTER_PREV, KEY_LEFT_CRSR, MenuImport(5), KEY_RIGHT_INNER_PREV}},
      {"FPL entry, import, ENT ENT",
       {KEY_LEFT_OUTER_PREV, KEY_LEFT_CRSR, KEY_LEFT_INNER_NEXT, MenuImport(2), TICK, KEY_ENT, KEY_ENT}},
      // A leg's pass queues a message; the power cycle ended it but not the NAV pages' MSG frame.
      {"import, pass, power cycle", {MenuImport(4), TICK, POWER_CYCLE}},
      // The APT cursor on, then SET 0, which takes the right CRSR: its cursor, entry or nearest, went under it.
      {"APT cursor, SET 0", {KEY_RIGHT_CRSR, KEY_LEFT_OUTER_NEXT, KEY_LEFT_OUTER_NEXT, KEY_LEFT_INNER_PREV}},
      {"APT nearest cursor, SET 0",
       {KEY_RIGHT_PULL, KEY_RIGHT_INNER_PREV, KEY_RIGHT_INNER_PREV, KEY_RIGHT_CRSR, KEY_LEFT_OUTER_NEXT,
        KEY_LEFT_OUTER_NEXT, KEY_LEFT_INNER_PREV}},
  };
  for (const auto& f : found) EXPECT_EQ(Replay(f.keys), "") << f.name << " " << Sequence(f.keys);
}

// SET 0 over the APT page's entry cursor, then SET 1: the APT page, which
// draws nothing while its cursor is on, is drawn again with the cursor off.
TEST_F(KeyWalk, RightPageDrawnAgainAfterSet0OverItsCursor) {
  Begin();
  for (int key : {KEY_RIGHT_CRSR, KEY_LEFT_OUTER_NEXT, KEY_LEFT_OUTER_NEXT, KEY_LEFT_INNER_PREV, KEY_LEFT_INNER_NEXT})
    Send(key);
  Send(TICK);
  EXPECT_EQ(Broken(), "");
  EXPECT_FALSE(RightCursor());
  EXPECT_EQ(page_test::Row(0).substr(13, 4), "KSEA");
  EXPECT_EQ(page_test::Row(STATUS_ROW).substr(18), "APT 4");
}

}  // namespace
}  // namespace wpt_test
