// Reads the navigator's screen back from what a module draws on the display
// surface: its GDI text, line and path calls, seen through its import table.
#pragma once

#include <windows.h>

#include <string>

constexpr int READ_ROWS = 7;
constexpr int READ_COLUMNS = 23;

// How a cell looked.
enum ReadLook : char {
  LOOK_NORMAL = '.',
  LOOK_INVERSE = 'I',
  LOOK_SMALL = 's',        // small, packed at the small pitch
  LOOK_SMALL_RIGHT = 'r',  // small, right-aligned in its cell
  LOOK_FLASH = 'F',        // a character one blink phase, a blank the other
  LOOK_FLASH_INVERSE = 'X',  // inverse one phase, normal the other
};

// Separators seen below and between the pages.
enum ReadSeparators { SEPARATORS_NONE = 0, SEPARATORS_TWO_PAGES = 1, SEPARATORS_FULL_WIDTH = 2 };

// One painted picture read back. Characters are the screen's own codes: the
// figures as their glyph codes 1-7 and '<' '>' '}' '^' '{' '|'.
struct ReadScreen {
  bool painted;                              // the frame drew on the surface
  bool black;                                // painted, but no cell: the device is off
  char text[READ_ROWS][READ_COLUMNS + 1];    // NUL-terminated rows
  char looks[READ_ROWS][READ_COLUMNS + 1];   // ReadLook per cell
  int separators;                            // a ReadSeparators
  int offGrid;                               // characters drawn outside the 7 x 23 cells
  COLORREF textColour;                       // the palette as drawn
  COLORREF backgroundColour;
};

namespace ScreenReader {

// Routes the module's gdi32 text, line and path imports through the reader
// (each call still reaches gdi32). False when the module imports none of them.
bool HookModule(HMODULE module);

// The fonts, pens and brushes the hooked module made and has not deleted, over
// every module hooked so far (a module unloaded without deleting them leaves
// them counted: they stay in the process).
int ModuleGdiObjectCount();

// The surface whose calls are read, and its size.
void Watch(HDC surface, int widthPx, int heightPx);

void BeginFrame();       // before the draw service
ReadScreen EndFrame();   // after it: the picture read from the calls in between

// A screen from two paints one blink apart: cells that differ only by the
// blink become flashing. Where a cell differs otherwise (another character,
// a look the blink does not give), the paints are not one blink apart and the
// screen is b alone.
ReadScreen CombineBlinkPhases(const ReadScreen& a, const ReadScreen& b);

// Rows framed by '|' with the figures as UTF-8 symbols, then the look rows.
std::string Dump(const ReadScreen& screen);

}  // namespace ScreenReader
