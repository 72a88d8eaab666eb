// The stand-in simulator's side of the gauge module: loading it, filling its
// import table, module initialisation, building and killing the gauge, one
// frame of panel services, mouse events, the menu and message boxes.
#pragma once

#include <windows.h>

#include <string>

#include "shell/gauge_abi.h"
#include "standins/screen_reader/screen_reader.h"

struct ModuleHost {
  HMODULE module;                 // the gauge module
  ImportTableRecord* importTable; // its export ImportTable
  ModuleLinkage* linkage;         // its export Linkage
  GaugeHeader* gauge;             // the gauge "Zeltar" of its linkage
  bool built;                     // between BuildGauge and KillGauge
  int messageBoxes;               // message boxes answered so far
  std::string messageBoxTexts;    // caption and text of each, one line per box
  bool readerHooked;              // the screen reader sees the module's drawing calls
  ReadScreen screen;              // the last painted screen read back
  ReadScreen previousScreen;      // the last painted screen that differed from it
  uint32_t screenSinceMs;         // tick count when the screen last changed
  int paintedFrames;              // frames whose draw service painted
  int offGridFrames;              // painted frames that drew characters outside the cells
  ReadScreen offGridScreen;       // the last of them
  int lastDeinitMs;               // how long the last module de-initialisation took; -1: none yet
};
extern ModuleHost moduleHost;

// The screen as a pilot sees it: the last paint, combined with the one before
// across a blink change while the picture keeps changing with the blink.
ReadScreen ShownScreen();

constexpr const char* MODULE_PATH = "gauges\\zeltar.dll";

// The module's life as the simulator thread drives it. LoadModule: the steps
// up to module initialisation, false with a logged reason. BuildGauge: the
// gauge's query, install, initialise and generate calls with the panel
// callbacks around them (after a load that answered true). RunFrame: the
// aircraft moved dtS seconds, then the gauge's update and draw, read back into
// the shown screen (the aircraft alone while no gauge is built). KillGauge and
// UnloadModule: the gauge killed, then the module de-initialised and freed;
// each does nothing when there is nothing to end.
bool LoadModule(const char* path);
void BuildGauge();
void RunFrame(double dtS);
void KillGauge();
void UnloadModule();

// Mouse: the control of list position 1..16 with its event flags; false when
// the rectangle does not take the event.
bool PressControl(int position, uint32_t flags);
// The first rectangle in list order under the point that takes the event; 0 if none.
int HitTest(int x, int y, uint32_t flags);

// Picks a menu item of the client library by its text; false without one.
bool SelectMenu(const std::string& text);

// Message boxes of this thread are read, logged and answered with OK.
void CatchMessageBoxes();
