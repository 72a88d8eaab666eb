// The navigator's text grid found in a screenshot of the panel from the
// separator lines the drawing puts below and between the pages, and the looks
// of pixels relative to it.
#pragma once

#include <cstdint>

#include "standins/screenshot/png_reader.h"

constexpr uint32_t NO_PIXEL = 0xFFFFFFFFu;

// Where the text block lies in the picture, in its pixels.
struct ShotGrid {
  int left = 0;             // x of column 0 (the drawing's x0 / 2 on its surface)
  int top = 0;              // y of row 0 (its v / 2)
  int cellPx = 0;           // cell width
  int pitchPx = 0;          // row pitch
  uint32_t text = 0;        // 0xRRGGBB of the separators: the text colour
  uint32_t background = 0;  // 0xRRGGBB beside them: the screen's background
};

namespace Shot {

// 0xRRGGBB of a pixel; NO_PIXEL outside the picture.
uint32_t PixelAt(const Png::Picture& picture, int x, int y);

// The grid from the lines of the two-page layout: the status-row line between
// two background lines, the two separators going down from it and the page
// separator going up to row 0. False when the picture holds no such lines.
bool FindGrid(const Png::Picture& picture, ShotGrid* grid);

// The picture point of a cell's corner plus an offset in pixels.
int XOf(const ShotGrid& grid, int column, int dx);
int YOf(const ShotGrid& grid, int row, int dy);

// True when a pixel within radius (a square) of (x, y) has the text colour.
bool LitNear(const Png::Picture& picture, const ShotGrid& grid, int x, int y, int radius);

}  // namespace Shot
