// The stand-in simulator's panel system: its panel-service table, the named
// variables of all gauges, key events, the panel window and the element
// pictures it composes into the panel.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/gauge_abi.h"
#include "testing/aircraft_model.h"

constexpr uint32_t HOST_PANEL_WIDTH = 739;
constexpr uint32_t HOST_PANEL_HEIGHT = 236;
constexpr uint32_t HOST_PANEL_WINDOW = 18000;
constexpr uint32_t KEY_HEADING_BUG_SET = 66042;
constexpr uint32_t KEY_PANEL_CLOSE = 66506;

struct PanelHost {
  PanelServiceTable services;          // handed to the module through ImportTable
  HMODULE module;                      // the gauge module whose bitmaps the elements use
  AircraftState aircraft;              // simulator thread
  std::atomic<int> panelVisible;       // window 18000; navigator thread may write
  std::atomic<int> knobPicture;        // icon picture of the right knob at the last plot
  std::atomic<int> lampPicture;        // icon picture of the autopilot lamp at the last plot
  std::atomic<int> surfacePictures;    // display pictures taken so far
  HDC panelDc;                         // the composed panel
  HBITMAP panelBitmap;                 // selected into panelDc
  void* panelBits;                     // its pixels, rows top down, 24-bit
};
extern PanelHost panelHost;

// Fills the service table the module is given: the services the stand-in
// serves, every other slot a trap that logs its call; versionWord as the
// simulator build reports it. Called once, before the module is loaded.
void InitPanelHost(uint32_t versionWord);

// Named variables, readable by name as other gauges would.
bool ReadNamedVar(const std::string& name, double* value);
bool IsNamedVarRegistered(const std::string& name);
// Every registered variable by name with its value now.
std::vector<std::pair<std::string, double>> NamedVarValues();

// Key events received: count and last value since the last MarkKeyEvents.
struct KeyEventCount {
  int count;
  uint32_t last;
};
// Of one event id ({0, 0} when none came); MarkKeyEvents forgets every event.
// Both lock the registry: the module's thread triggers, the script reads.
KeyEventCount KeyEventsSinceMark(uint32_t eventId);
void MarkKeyEvents();

// Writes the composed panel as a PNG file.
bool WritePanelShot(const char* path);
// A PNG file of a 24-bit top-down DIB's pixels (rows padded to 4 bytes).
bool WriteBgrPng(const char* path, const void* bits, uint32_t width, uint32_t height);
// A PNG plot: draw paints on a white width x height bitmap with the GUI font
// and transparent text; then the bitmap is written as PNG.
bool WritePlotPng(const std::string& path, int width, int height, const std::function<void(HDC)>& draw);
// Text in a plot, in the given colour.
void PlotText(HDC dc, int x, int y, COLORREF colour, const std::string& text);
