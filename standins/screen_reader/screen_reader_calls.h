// The drawing calls the screen reader records on the watched surface.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

enum CallKind { CALL_TEXT, CALL_LINE, CALL_POLYLINE, CALL_ARC, CALL_FILL_PATH, CALL_FILL_RECT };

struct DrawCall {
  CallKind kind;
  int x, y;                   // text origin; line start; arc box top left
  int x2, y2;                 // line end; arc box bottom right
  std::string text;           // text calls
  COLORREF colour;            // text colour; the pen's for lines; the brush's for fills
  COLORREF background;        // text background
  bool transparent;           // text drawn without its background
  int fontHeightPx;           // the selected font's height and width, as asked for
  int fontWidthPx;
  int extraPx;                // text: the space added after each character
  std::vector<POINT> points;  // path and polyline points
};

struct RecordedFrame {
  HDC surface;                  // the watched device context
  int widthPx, heightPx;        // its size
  std::vector<DrawCall> calls;  // in the order drawn
};

// Decodes the calls of one frame into cells, looks and separators; a frame
// without the screen's text gives blank cells (black where it filled black).
struct ReadScreen;
ReadScreen DecodeFrame(const RecordedFrame& frame);
