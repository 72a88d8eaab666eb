// The 7 x 23 character screen: cells, whole-screen buffers and the operations
// that compose, present, save and restore them.
#pragma once

#include <cstdint>

#include "shell/figure_handover.h"

constexpr int SCREEN_ROWS = 7;
constexpr int SCREEN_COLUMNS = 23;
constexpr int SCREEN_CELLS = SCREEN_ROWS * SCREEN_COLUMNS;
constexpr int STATUS_ROW = 6;  // the bottom row, the status line's

constexpr uint32_t DEFAULT_TEXT_COLOUR = 0x008000;        // RGB 0,128,0
constexpr uint32_t DEFAULT_BACKGROUND_COLOUR = 0x0B0B0B;  // RGB 11,11,11

// Attribute bits of a cell.
enum CellAttr : uint32_t {
  ATTR_NONE = 0,
  ATTR_FLASH = 0x80000000u,
  ATTR_INVERSE = 0x40000000u,
  ATTR_SMALL = 0x10000000u,
  ATTR_SMALL_RIGHT = 0x04000000u,
  ATTR_TRANSPARENT = 0x02000000u,
};

// Character codes painted as figures.
enum Glyph : char {
  GLYPH_DBAR = 1,
  GLYPH_FROM = 2,
  GLYPH_TO = 3,
  GLYPH_CIRCLE = 4,
  GLYPH_DOT_CIRCLE = 5,
  GLYPH_DIAMOND = 6,
  GLYPH_ARROW = 7,
};

// One character cell.
struct ScreenCell {
  uint32_t textColour;        // COLORREF; only cell 0's colours are used
  uint32_t backgroundColour;  // COLORREF
  char ch;                    // ANSI character or Glyph code
  uint32_t attr;              // CellAttr bits
};

// A whole screen.
struct ScreenBuffer {
  ScreenCell cells[SCREEN_CELLS];  // row-major, index row * 23 + column
};

enum ScreenSaveOp { SCREEN_SAVE = 0, SCREEN_RESTORE = 1 };  // SaveOrRestore's operations

// The screen's buffers and the figures beside them; lifetime: the whole module.
struct TextScreenState {
  ScreenBuffer composing = {};            // written by the navigator thread only
  ScreenBuffer display = {};              // last presented screen; under displayLock
  ScreenBuffer spare = {};                // one save slot for overlay pages; under displayLock
  ScreenBuffer snapshot = {};             // the drawing's copy; simulator thread only
  FigureHandOver composingFigures = {};   // written by the navigator thread only
  FigureHandOver displayFigures = {};     // the figures last presented; under displayLock
  FigureHandOver snapshotFigures = {};    // the drawing's copy; simulator thread only
};
extern TextScreenState textScreen;  // the module's one screen

namespace TextScreen {

// Composing-buffer operations: navigator thread, no lock. A cell outside the
// screen is never written; reads of one answer 0.
// The formatted text (cut to 23 characters) from the cell on, with the
// attribute, cut at the row's end; a row outside 0..6 is held to it, a column
// below 0 starts at 0. An empty text writes nothing.
void Print(int row, int column, uint32_t attribute, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The attribute of count cells from the cell on, in cell order across row
// ends; the run stops at the screen's end.
void SetAttr(int row, int column, int count, uint32_t attribute);
uint32_t GetAttr(int row, int column);  // a cell's CellAttr bits; 0 outside the screen
char GetChar(int row, int column);      // a cell's character; '\0' outside the screen
void SetChar(int row, int column, char ch);  // a cell's character alone, its attribute kept
// The characters of the row's columns firstColumn..lastColumn (held within
// 0..22) into output (room for 24) and a NUL; "" for a row outside the
// screen. Returns output.
char* ReadText(int row, int firstColumn, int lastColumn, char* output);
void Clear();  // every cell blank, attributes off, the palette kept

// Sets the palette held in cell 0 of the composing buffer.
void SetPalette(uint32_t textColour, uint32_t backgroundColour);

// Fills a buffer with blank cells in the given colours; any buffer, no lock.
void FillBlank(ScreenBuffer& buffer, uint32_t textColour, uint32_t backgroundColour);

// Operations that cross threads (display buffer and figures under displayLock).
void CreateDisplayLock();  // module initialisation, before the navigator thread
void DeleteDisplayLock();  // module de-initialisation, after it ended
// Navigator thread: the shell's figure layout and the deviation filled in,
// then the composing screen and figures copied into the display's.
void Present();
// Navigator thread, at its start: the display screen back into the composing
// buffer (no lock: the drawing only reads it).
void PullDisplay();
// Navigator thread: SCREEN_SAVE copies the display screen into the spare
// buffer; SCREEN_RESTORE copies the spare back into both the display and the
// composing buffers; any other operation does nothing.
void SaveOrRestore(int operation);
// The same with the caller's buffer in place of the spare.
void SaveOrRestoreTo(int operation, ScreenBuffer* buffer);
// Simulator thread: the display screen and figures into the drawing's copies.
void TakeSnapshot();

}  // namespace TextScreen
