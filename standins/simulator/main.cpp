// The stand-in simulator: a main window of the simulator's class, and a
// simulator thread that loads the gauge module from gauges\, drives it frame
// by frame and runs a script. Exit status: failures plus errors of the script.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "standins/simulator/ground_track.h"
#include "standins/simulator/host_log.h"
#include "standins/simulator/interactive.h"
#include "standins/simulator/module_host.h"
#include "standins/simulator/panel_host.h"
#include "standins/simulator/process_resources.h"
#include "standins/simulator/script.h"
#include "standins/simulator/variation.h"
#include "standins/simulator/watchdog.h"

namespace {

constexpr const char* MAIN_WINDOW_CLASS = "FS98MAIN";
constexpr int EXIT_CANNOT_START = 100;
constexpr uint32_t STALL_MS = 120000;   // no module call takes this long
constexpr const char* FINAL_SHOT = "final";  // written at the end of every run

struct HostRun {
  std::string scriptPath;       // first argument, or --interactive
  std::string outFolder;        // --out: shots, and the final one at the end
  bool interactive;             // --interactive: the panel window instead of a script
  uint32_t panelVersion;        // version word of the service table
  int frameMs;                  // frame period
  DWORD windowThread;           // the thread of the main window
  int exitCode;                 // set by the simulator thread
};
HostRun hostRun{"", "", false, 0x900, 55, 0, 0};

DWORD WINAPI SimulatorThread(LPVOID) {
  hostLog.mainThreadId = GetCurrentThreadId();
  InitPanelHost(hostRun.panelVersion);
  LoadSimulatorVariation();
  moduleHost.lastDeinitMs = -1;
  StartResourceWatch();
  ScriptRun run{hostRun.scriptPath, 0, 0, hostRun.frameMs, hostRun.outFolder, false};
  if (!LoadModule(MODULE_PATH)) {
    hostRun.exitCode = EXIT_CANNOT_START;
  } else {
    BuildGauge();
    if (hostRun.interactive) {
      RunInteractive(hostRun.frameMs);
      hostRun.exitCode = WriteShot(hostRun.outFolder, FINAL_SHOT) ? 0 : EXIT_CANNOT_START;
    } else if (!RunScript(hostRun.scriptPath, run)) {
      fprintf(stderr, "%s: cannot read the script\n", hostRun.scriptPath.c_str());
      hostRun.exitCode = EXIT_CANNOT_START;
    } else {
      if (!StopGroundTrack()) ++run.errors;
      if (!WriteShot(hostRun.outFolder, FINAL_SHOT)) ++run.errors;
      hostRun.exitCode = run.failures + run.errors;
    }
    UnloadModule();
  }
  Log("script %s: %d failure(s), %d error(s)", hostRun.scriptPath.c_str(), run.failures, run.errors);
  PostThreadMessageA(hostRun.windowThread, WM_QUIT, 0, 0);
  return 0;
}

HWND CreateMainWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = MAIN_WINDOW_CLASS;
  RegisterClassA(&windowClass);
  return CreateWindowA(MAIN_WINDOW_CLASS, "Stand-in simulator", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                       nullptr, windowClass.hInstance, nullptr);
}

bool ReadArguments(int argc, char** argv) {
  if (argc < 2) return false;
  hostRun.scriptPath = argv[1];
  hostRun.interactive = hostRun.scriptPath == "--interactive";
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--out") hostRun.outFolder = argv[i + 1];
    else if (option == "--panel-version") hostRun.panelVersion = std::strtoul(argv[i + 1], nullptr, 0);
    else if (option == "--frame-ms") hostRun.frameMs = std::atoi(argv[i + 1]);
    else return false;
  }
  return hostRun.frameMs > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ReadArguments(argc, argv)) {
    fprintf(stderr, "usage: %s SCRIPT|--interactive [--out FOLDER] [--panel-version N] [--frame-ms MS]\n", argv[0]);
    return EXIT_CANNOT_START;
  }
  OpenHostLog("simulator.log");
  hostRun.windowThread = GetCurrentThreadId();
  StartWatchdog(STALL_MS * static_cast<uint32_t>(TimeoutScale()));
  HWND window = CreateMainWindow();
  if (!window) Log("no main window: error %lu", GetLastError());
  if (window && hostRun.interactive) PrepareInteractiveWindow(window);
  MSG message;
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists before the simulator thread posts
  HANDLE simulator = CreateThread(nullptr, 0, SimulatorThread, nullptr, 0, nullptr);
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  WaitForSingleObject(simulator, INFINITE);
  CloseHandle(simulator);
  if (window) DestroyWindow(window);
  CloseHostLog();
  return hostRun.exitCode;
}
