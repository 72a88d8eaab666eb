// Composing operations of the text screen: printing, attributes, reading, clearing.
#include "shell/text_screen.h"

#include <cstdarg>
#include <cstdio>

TextScreenState textScreen;

namespace {

// Null for any cell outside the 7 x 23 screen; otherwise a row-major index, e.g. (1,2) gives cell
// 25.
ScreenCell* CellAt(int row, int column) {
  if (row < 0 || row >= SCREEN_ROWS || column < 0 || column >= SCREEN_COLUMNS) return nullptr;
  return &textScreen.composing.cells[row * SCREEN_COLUMNS + column];
}

// Holds a row within 0..STATUS_ROW, the screen's last row.
int ClampRow(int row) {
  if (row < 0) return 0;
  if (row > STATUS_ROW) return STATUS_ROW;
  return row;
}

}  // namespace

namespace TextScreen {

// The 24-byte buffer lets vsnprintf cut the text to 23 characters plus the NUL. A result of 0 or
// below (empty text or a format error) writes nothing.
void Print(int row, int column, uint32_t attribute, const char* format, ...) {
  char text[SCREEN_COLUMNS + 1];
  va_list args;
  va_start(args, format);
  int length = vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length <= 0) return;
  row = ClampRow(row);
  if (column < 0) column = 0;
  // Stops at the NUL, not at length, since vsnprintf returns the uncut length. CellAt cannot
  // return null here because the row is clamped and the column is at least 0.
  for (int i = 0; text[i] != '\0' && column + i < SCREEN_COLUMNS; ++i) {
    ScreenCell* cell = CellAt(row, column + i);
    cell->ch = text[i];
    cell->attr = attribute;
  }
}

// A run counted in cell order; it stops at the end of the screen.
void SetAttr(int row, int column, int count, uint32_t attribute) {
  // Row-major start index; later cells are reached by counting on, which crosses row ends.
  int first = row * SCREEN_COLUMNS + column;
  for (int i = 0; i < count; ++i) {
    int index = first + i;
    // A start before cell 0 stops at once, and any run stops at the screen's end.
    if (index < 0 || index >= SCREEN_CELLS) break;
    textScreen.composing.cells[index].attr = attribute;
  }
}

uint32_t GetAttr(int row, int column) {
  const ScreenCell* cell = CellAt(row, column);
  return cell ? cell->attr : 0;
}

char GetChar(int row, int column) {
  const ScreenCell* cell = CellAt(row, column);
  return cell ? cell->ch : '\0';
}

void SetChar(int row, int column, char ch) {
  if (ScreenCell* cell = CellAt(row, column)) cell->ch = ch;
}

// The output needs room for lastColumn - firstColumn + 2 characters after clamping. When the first
// column is past the last, the loop is skipped and the result is "".
char* ReadText(int row, int firstColumn, int lastColumn, char* output) {
  int length = 0;
  if (row >= 0 && row < SCREEN_ROWS) {
    if (firstColumn < 0) firstColumn = 0;
    if (lastColumn >= SCREEN_COLUMNS) lastColumn = SCREEN_COLUMNS - 1;
    for (int column = firstColumn; column <= lastColumn; ++column)
      output[length++] = CellAt(row, column)->ch;
  }
  output[length] = '\0';
  return output;
}

// "%23s" with an empty argument yields 23 spaces, so every cell gets a blank and ATTR_NONE. Print
// never touches colours, which is why the palette survives.
void Clear() {
  for (int row = 0; row < SCREEN_ROWS; ++row) Print(row, 0, ATTR_NONE, "%23s", "");
}

// Only cell 0 carries the palette, so just that cell's colours are written.
void SetPalette(uint32_t textColour, uint32_t backgroundColour) {
  textScreen.composing.cells[0].textColour = textColour;
  textScreen.composing.cells[0].backgroundColour = backgroundColour;
}

void FillBlank(ScreenBuffer& buffer, uint32_t textColour, uint32_t backgroundColour) {
  // Unlike Clear, this also overwrites every cell's colours.
  for (ScreenCell& cell : buffer.cells) cell = ScreenCell{textColour, backgroundColour, ' ', ATTR_NONE};
}

}  // namespace TextScreen
