// The text grid from a screenshot's separator lines, and pixel looks.
#include "standins/screenshot/shot_grid.h"

#include <vector>

namespace {

constexpr int MIN_STATUS_LINE_PX = 100;  // shorter runs are not the status-row line
constexpr int FIRST_SEPARATOR_COLUMN = 5;
constexpr int SECOND_SEPARATOR_COLUMN = 17;
constexpr int PAGE_SEPARATOR_COLUMN = 11;
constexpr int STATUS_ROW = 6;

// x of the pixels of a colour in a row between x1 and x2; the other pixels
// there must all be one colour, which goes to other.
bool Crossings(const Png::Picture& p, int y, int x1, int x2, uint32_t colour, std::vector<int>* xs,
               uint32_t* other) {
  *other = NO_PIXEL;
  for (int x = x1; x <= x2; ++x) {
    uint32_t c = Shot::PixelAt(p, x, y);
    if (c == colour) {
      xs->push_back(x);
    } else if (*other == NO_PIXEL) {
      *other = c;
    } else if (c != *other) {
      return false;
    }
  }
  return *other != NO_PIXEL;
}

// The grid from a status-row line at y over [x1, x2] in colour t, when the rows beside it fit.
bool GridAt(const Png::Picture& p, int y, int x1, int x2, uint32_t t, ShotGrid* grid) {
  std::vector<int> below, above;
  uint32_t under = NO_PIXEL, over = NO_PIXEL;
  if (!Crossings(p, y + 1, x1, x2, t, &below, &under) || !Crossings(p, y - 1, x1, x2, t, &above, &over)) return false;
  if (under != over || below.size() != 2 || above.size() != 1) return false;
  int span = below[1] - below[0];
  int columns = SECOND_SEPARATOR_COLUMN - FIRST_SEPARATOR_COLUMN;
  if (span <= 0 || span % columns != 0) return false;
  int c = span / columns;
  int left = below[0] - FIRST_SEPARATOR_COLUMN * c - c / 2;
  if (above[0] != left + PAGE_SEPARATOR_COLUMN * c + c / 2) return false;
  int top = y - 1;
  while (Shot::PixelAt(p, above[0], top - 1) == t) --top;
  int ys = y - 1;
  if ((ys - top) <= 0 || (ys - top) % STATUS_ROW != 0) return false;
  grid->left = left;
  grid->top = top;
  grid->cellPx = c;
  grid->pitchPx = (ys - top) / STATUS_ROW;
  grid->text = t;
  grid->background = under;
  return true;
}

}  // namespace

namespace Shot {

uint32_t PixelAt(const Png::Picture& p, int x, int y) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return NO_PIXEL;
  const uint8_t* px = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
  return (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2];
}

bool FindGrid(const Png::Picture& p, ShotGrid* grid) {
  for (int y = 1; y + 1 < p.height; ++y) {
    int x = 0;
    while (x < p.width) {
      uint32_t c = PixelAt(p, x, y);
      int end = x;
      while (end + 1 < p.width && PixelAt(p, end + 1, y) == c) ++end;
      if (end - x + 1 >= MIN_STATUS_LINE_PX && GridAt(p, y, x, end, c, grid)) return true;
      x = end + 1;
    }
  }
  return false;
}

int XOf(const ShotGrid& grid, int column, int dx) { return grid.left + column * grid.cellPx + dx; }
int YOf(const ShotGrid& grid, int row, int dy) { return grid.top + row * grid.pitchPx + dy; }

bool LitNear(const Png::Picture& p, const ShotGrid& grid, int x, int y, int radius) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (PixelAt(p, x + dx, y + dy) == grid.text) return true;
  return false;
}

}  // namespace Shot
