// A running module for scenario tests: the real navigator thread with the
// module's own routes, a simulator folder in a temp directory, a settable tick
// count, the simulator figures and the presented screen read back by row.
#pragma once

#include <windows.h>

#include <string>

#include "shell/gauge_abi.h"

namespace harness {

// The simulator's indicated altitude (ft) and altimeter setting (inHg), as
// its thread sets them; the test's thread calls it.
void SetSimFigures(double altitudeFt, double kohlsmanInHg);

// A fresh simulator folder with its ZELTAR folder below the temp directory,
// its path ending in a backslash; RemoveSimFolder deletes it and all it holds.
std::string MakeSimFolder();
void RemoveSimFolder(const std::string& folder);

// The tick count (ms) every module call sees from now on.
void SetClockMs(uint32_t ms);

// Starts the module's navigator thread over simFolder on a blank screen,
// device off; StopModule ends it and puts the module's links back.
void StartModule(const std::string& simFolder);
void StopModule();

// Queues one key as a mouse handler would and returns once the navigator
// thread has handled it (and its tick).
void Press(int key);

// The presented screen: one row's characters, one cell's attribute.
std::string Row(int row);
uint32_t AttrAt(int row, int column);
std::string Screen();  // all seven rows, one per line

}  // namespace harness
