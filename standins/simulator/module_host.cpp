// The stand-in simulator's side of the gauge module.
#include "standins/simulator/module_host.h"

#include <cstring>

#include "testing/aircraft_model.h"
#include "standins/simulator/host_log.h"
#include "standins/simulator/panel_host.h"
#include "standins/simulator/variation.h"
#include "standins/simulator/watchdog.h"

// Zero-initialised: no module, no gauge, not built, with empty screens.
ModuleHost moduleHost{};

namespace {

// A picture that changed less than this long ago may be one blink phase of a flashing screen.
constexpr uint32_t BLINK_PARTNER_MS = 700;

// SelectMenu tries these in this order and uses the first one loaded that exports
// StandIn_SelectMenu.
const char* const CLIENT_LIBRARY_NAMES[] = {"sc_rtm.dll", "sc_sp1.dll", "sc_acc.dll"};
using SelectMenuFn = int(__stdcall*)(const char* text);

void Callback(int32_t service) {
  // Needs a loaded gauge; the callback gets the gauge itself and no extra data.
  moduleHost.gauge->callback(moduleHost.gauge, service, nullptr);
}

// Appends the text of every Static child; returning TRUE keeps the enumeration going over all
// children.
BOOL CALLBACK CollectStaticText(HWND window, LPARAM text) {
  char className[32] = {}, line[1024] = {};
  GetClassNameA(window, className, sizeof className);
  if (lstrcmpiA(className, "Static") == 0 && GetWindowTextA(window, line, sizeof line) > 0)
    *reinterpret_cast<std::string*>(text) += line;
  return TRUE;
}

// Newline and tab become two-character escapes and carriage returns are dropped, so "a\r\nb" logs
// as a\nb on one line.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out += "\\n";
    else if (ch == '\t') out += "\\t";
    else if (ch != '\r') out += ch;
  }
  return out;
}

LRESULT CALLBACK MessageBoxHook(int code, WPARAM wParam, LPARAM lParam) {
  // Each window activation on this thread passes through here; only dialogs of class "#32770" are
  // counted, recorded and answered with IDOK, so message boxes close without anyone clicking. The
  // hook chain is always continued.
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    char className[32] = {}, caption[256] = {};
    GetClassNameA(box, className, sizeof className);
    if (lstrcmpA(className, "#32770") == 0) {
      GetWindowTextA(box, caption, sizeof caption);
      std::string text;
      EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&text));
      ++moduleHost.messageBoxes;
      moduleHost.messageBoxTexts += std::string(caption) + ": " + text + "\n";
      Log("message box \"%s\": \"%s\" -> OK", caption, Escaped(text).c_str());
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Positions count from 1 over MOUSE_RECT_CHILD entries only, e.g. in the list parent, child,
// child, position 2 is the third entry. Zero, negative or too-large positions return nullptr after
// scanning the whole list.
const MouseRect* ControlRect(int position) {
  if (!moduleHost.gauge || !moduleHost.gauge->mouseRects) return nullptr;
  const MouseRect* rect = moduleHost.gauge->mouseRects;
  int seen = 0;
  for (; rect->kind != MOUSE_RECT_END_OF_LIST; ++rect) {
    if (rect->kind == MOUSE_RECT_CHILD && ++seen == position) return rect;
  }
  return nullptr;
}

bool CallHandler(const MouseRect* rect, int x, int y, uint32_t flags) {
  // The handler runs only if the rectangle accepts every flag asked for, e.g. mouseFlags
  // LEFT|RIGHT with flags LEFT passes.
  if (!rect || !rect->handler || (rect->mouseFlags & flags) != flags) return false;
  PixelPoint point{x, y};
  rect->handler(&point, flags);
  return true;
}

// The reader watches the first child of the panel picture, the surface the module paints.
void WatchDisplaySurface() {
  GaugeElement* const* roots = moduleHost.gauge->elementList;
  GaugeElement* root = roots ? roots[0] : nullptr;
  // A missing element list, missing children or missing DC leaves the surface unwatched, with no
  // error.
  GaugeElement* surface = root && root->children ? root->children[0] : nullptr;
  if (surface && surface->dc)
    ScreenReader::Watch(static_cast<HDC>(surface->dc), surface->imageWidth, surface->imageHeight);
}

bool SameScreen(const ReadScreen& a, const ReadScreen& b) {
  // offGrid is not compared, so a read that differs only in offGrid counts as the same screen.
  return a.painted == b.painted && a.black == b.black && a.separators == b.separators &&
         a.textColour == b.textColour && a.backgroundColour == b.backgroundColour &&
         memcmp(a.text, b.text, sizeof a.text) == 0 && memcmp(a.looks, b.looks, sizeof a.looks) == 0;
}

}  // namespace

ReadScreen ShownScreen() {
  bool blinking = GetTickCount() - moduleHost.screenSinceMs < BLINK_PARTNER_MS;
  // Within 700 ms of a change, and when the picture before it was painted and not black, the two
  // pictures are treated as blink phases and combined; otherwise only the current one is shown.
  if (!blinking || !moduleHost.previousScreen.painted || moduleHost.previousScreen.black)
    return moduleHost.screen;
  return ScreenReader::CombineBlinkPhases(moduleHost.previousScreen, moduleHost.screen);
}

void CatchMessageBoxes() {
  static bool hooked = false;   // once for the thread, however often the module loads
  // The hook covers only the calling thread; after a failure it is tried again on the next call.
  if (!hooked) hooked = SetWindowsHookExA(WH_CBT, MessageBoxHook, nullptr, GetCurrentThreadId()) != nullptr;
}

bool LoadModule(const char* path) {
  moduleHost.module = LoadLibraryA(path);
  if (!moduleHost.module) {
    Log("LoadLibrary %s failed: error %lu", path, GetLastError());
    return false;
  }
  moduleHost.importTable = reinterpret_cast<ImportTableRecord*>(GetProcAddress(moduleHost.module, "ImportTable"));
  moduleHost.linkage = reinterpret_cast<ModuleLinkage*>(GetProcAddress(moduleHost.module, "Linkage"));
  if (!moduleHost.importTable || moduleHost.importTable->id != IMPORT_ID_PANELS) {
    Log("%s: no import table of id 0x%X", path, static_cast<unsigned>(IMPORT_ID_PANELS));
    return false;
  }
  if (!moduleHost.linkage || moduleHost.linkage->moduleId != MODULE_LINKAGE_ID) {
    Log("%s: no linkage of id 0x%X", path, MODULE_LINKAGE_ID);
    return false;
  }
  // Only the first gauge of the linkage is used.
  GaugeHeader* gauge = moduleHost.linkage->gauges[0];
  if (!gauge || gauge->headerVersion != GAUGE_HEADER_VERSION || !gauge->callback) {
    Log("%s: no gauge header of version 0x%X", path, GAUGE_HEADER_VERSION);
    return false;
  }
  moduleHost.gauge = gauge;
  panelHost.module = moduleHost.module;
  moduleHost.readerHooked = ScreenReader::HookModule(moduleHost.module);
  if (!moduleHost.readerHooked) Log("%s: no drawing calls to read the screen from", path);
  // The service table is handed to the module before moduleInit runs.
  moduleHost.importTable->services = &panelHost.services;
  Log("loaded %s: linkage version 0x%X, gauge \"%s\"", path, moduleHost.linkage->moduleVersion, gauge->gaugeName);
  CatchMessageBoxes();
  if (moduleHost.linkage->moduleInit) moduleHost.linkage->moduleInit();
  Log("module initialised");
  NoteProgress();
  return true;
}

// Needs a successful LoadModule; each gauge step runs between its pre and post callbacks, and the
// display surface is looked up only after generate.
void BuildGauge() {
  GaugeHeader* gauge = moduleHost.gauge;
  gauge->query();
  Callback(PANEL_SERVICE_PRE_INSTALL);
  gauge->install(nullptr);
  Callback(PANEL_SERVICE_POST_INSTALL);
  Callback(PANEL_SERVICE_PRE_INITIALIZE);
  gauge->initialize();
  Callback(PANEL_SERVICE_POST_INITIALIZE);
  gauge->generate(nullptr);
  WatchDisplaySurface();
  moduleHost.built = true;
  Log("gauge built");
}

void RunFrame(double dtS) {
  // The aircraft steps and the frame count advances even when no gauge is built.
  UpdateVariation(panelHost.aircraft);
  StepAircraft(panelHost.aircraft, dtS);
  ++hostLog.frame;
  NoteProgress();
  if (!moduleHost.built) return;
  Callback(PANEL_SERVICE_PRE_UPDATE);
  moduleHost.gauge->update();
  Callback(PANEL_SERVICE_POST_UPDATE);
  // The reader records only the drawing done during the PRE_DRAW callback, between BeginFrame and
  // EndFrame.
  ScreenReader::BeginFrame();
  Callback(PANEL_SERVICE_PRE_DRAW);
  ReadScreen read = ScreenReader::EndFrame();
  if (read.painted) {
    // previousScreen and screenSinceMs change only when the painted picture differs, so a steady
    // screen ages past 700 ms and is shown on its own.
    if (!SameScreen(read, moduleHost.screen)) {
      moduleHost.previousScreen = moduleHost.screen;
      moduleHost.screenSinceMs = GetTickCount();
    }
    moduleHost.screen = read;
    ++moduleHost.paintedFrames;
    // offGridScreen keeps the latest read that had off-grid drawing.
    if (read.offGrid > 0) {
      ++moduleHost.offGridFrames;
      moduleHost.offGridScreen = read;
    }
  }
  moduleHost.gauge->draw();
  Callback(PANEL_SERVICE_POST_DRAW);
}

void KillGauge() {
  // Because of built, a second call does nothing.
  if (!moduleHost.built) return;
  Callback(PANEL_SERVICE_PRE_KILL);
  moduleHost.gauge->kill();
  Callback(PANEL_SERVICE_POST_KILL);
  moduleHost.built = false;
  Log("gauge killed");
}

void UnloadModule() {
  if (!moduleHost.module) return;
  KillGauge();
  DWORD start = GetTickCount();
  if (moduleHost.linkage->moduleDeinit) moduleHost.linkage->moduleDeinit();
  // Records how long moduleDeinit took, in milliseconds.
  moduleHost.lastDeinitMs = static_cast<int>(GetTickCount() - start);
  Log("module de-initialised in %d ms", moduleHost.lastDeinitMs);
  FreeLibrary(moduleHost.module);
  moduleHost.module = nullptr;
  moduleHost.gauge = nullptr;
  moduleHost.linkage = nullptr;
  moduleHost.screen = ReadScreen{};          // nothing is painted until a module loads again
  moduleHost.previousScreen = ReadScreen{};
  Log("module unloaded");
  NoteProgress();
}

bool PressControl(int position, uint32_t flags) {
  const MouseRect* rect = ControlRect(position);
  if (!rect) return false;
  // Presses at the centre of the box, e.g. x 10 with width 21 gives x 20.
  return CallHandler(rect, rect->box.x + rect->box.width / 2, rect->box.y + rect->box.height / 2, flags);
}

int HitTest(int x, int y, uint32_t flags) {
  for (int position = 1;; ++position) {
    const MouseRect* rect = ControlRect(position);
    if (!rect) return 0;
    const PixelBox& box = rect->box;
    bool inside = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
    // Boxes are half-open; the first child in list order that contains the point and accepts the
    // flags wins.
    if (inside && (rect->mouseFlags & flags) == flags) {
      CallHandler(rect, x, y, flags);
      return position;
    }
  }
}

bool SelectMenu(const std::string& text) {
  for (const char* name : CLIENT_LIBRARY_NAMES) {
    HMODULE library = GetModuleHandleA(name);
    if (!library) continue;
    auto select = reinterpret_cast<SelectMenuFn>(reinterpret_cast<void*>(GetProcAddress(library, "StandIn_SelectMenu")));
    if (!select) continue;
    // The first library with the export decides the result, and an event id of 0 counts as
    // failure.
    int eventId = select(text.c_str());
    Log("menu \"%s\" -> client event %d", text.c_str(), eventId);
    return eventId != 0;
  }
  Log("menu \"%s\": no client library loaded", text.c_str());
  return false;
}
