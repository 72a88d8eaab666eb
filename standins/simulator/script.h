// The stand-in simulator's scripts: one command a line, run on the simulator
// thread between frames; every failure and error names its line.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "standins/screen_reader/screen_reader.h"

struct ScriptRun {
  std::string path;   // the script file, for messages
  int failures;       // failed expectations
  int errors;         // lines that could not be run
  int frameMs;        // frame period, default 55
  std::string outFolder;  // where shots go; empty: the current folder
  bool failFast;          // after "failfast": the script ends at its first failure or error
};

// What the last paint shows of the screen's flashing cells: none flashing,
// all lit, all dark, or some of each.
// shown is the screen as read with its flashing looks, painted the cells of
// the last paint alone.
enum FlashPhaseShown { FLASH_NONE, FLASH_LIT, FLASH_DARK, FLASH_MIXED };
FlashPhaseShown FlashPhase(const ReadScreen& shown, const ReadScreen& painted);
constexpr DWORD LIT_PHASE_WAIT_MS = 1500;   // longer than a blink period

// NAME.png of the panel and NAME.txt of the screen shown, in the folder, the
// text saying which phase of a flash the picture shows.
bool WriteShot(const std::string& folder, const std::string& name);

// Runs every line; answers false when the file cannot be read.
bool RunScript(const std::string& path, ScriptRun& run);

// Splits a line into words; "..." keeps spaces, \t, \r and \n inside quotes
// are tab, carriage return and line feed, \xHH the byte HH; # starts a comment
// outside quotes.
std::vector<std::string> SplitScriptLine(const std::string& line);

// An until's bound stretch where the module runs emulated: ZELTAR_SCRIPT_TIMEOUT_SCALE (1 to 20).
int TimeoutScale();

// A file's bytes, read with every sharing allowed; false when it cannot be opened.
bool ReadSharedFile(const std::string& path, std::string* content);

// Runs frames for the given real time.
void RunFramesFor(int ms, int frameMs);
