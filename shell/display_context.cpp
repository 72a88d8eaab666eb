// The surface's device context as a paint has set it: objects, background
// mode and colours, each set only when the context does not hold it already.
#include "shell/display.h"

DisplayDcRecord displayDc;

namespace {

// Within the paint of dc: true when the context holds the value already.
template <typename Value>
bool Holds(HDC dc, bool known, const Value& held, const Value& wanted) {
  return dc == displayDc.dc && dc && known && held == wanted;
}

template <typename Value>
void Remember(HDC dc, bool& known, Value& held, const Value& wanted) {
  if (dc != displayDc.dc || !dc) return;
  known = true;
  held = wanted;
}

void Select(HDC dc, HGDIOBJ& held, HGDIOBJ object) {
  if (dc == displayDc.dc && dc && held == object) return;
  SelectObject(dc, object);
  if (dc == displayDc.dc && dc) held = object;
}

}  // namespace

namespace Display {

void BeginContext(HDC dc) {
  displayDc = DisplayDcRecord{};
  displayDc.dc = dc;
}

void EndContext() { displayDc = DisplayDcRecord{}; }

void UseFont(HDC dc, HFONT font) { Select(dc, displayDc.font, font); }
void UsePen(HDC dc, HPEN pen) { Select(dc, displayDc.pen, pen); }
void UseBrush(HDC dc, HBRUSH brush) { Select(dc, displayDc.brush, brush); }

void UseBkMode(HDC dc, int mode) {
  if (Holds(dc, displayDc.bkModeKnown, displayDc.bkMode, mode)) return;
  SetBkMode(dc, mode);
  Remember(dc, displayDc.bkModeKnown, displayDc.bkMode, mode);
}

void UseTextColour(HDC dc, COLORREF colour) {
  if (Holds(dc, displayDc.textColourKnown, displayDc.textColour, colour)) return;
  SetTextColor(dc, colour);
  Remember(dc, displayDc.textColourKnown, displayDc.textColour, colour);
}

void UseBkColour(HDC dc, COLORREF colour) {
  if (Holds(dc, displayDc.bkColourKnown, displayDc.bkColour, colour)) return;
  SetBkColor(dc, colour);
  Remember(dc, displayDc.bkColourKnown, displayDc.bkColour, colour);
}

}  // namespace Display
