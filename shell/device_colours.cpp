// Display colours and the brightness steps of the text green.
#include "shell/device_colours.h"

namespace {

int ClampComponent(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

// Red is the low byte and blue is bits 16-23: 0x008000 gives r 0, g 128, b 0.
void Unpack(uint32_t value, int& r, int& g, int& b) {
  r = value & 0xFF;
  g = (value >> 8) & 0xFF;
  b = (value >> 16) & 0xFF;
}

// Text green is left to StepBrightness. The text's red and blue move by textStep, and all three
// background components move by backStep.
void Shift(DisplayColours& c, int textStep, int backStep) {
  c.textR = ClampComponent(c.textR + textStep);
  c.textB = ClampComponent(c.textB + textStep);
  c.backR = ClampComponent(c.backR + backStep);
  c.backG = ClampComponent(c.backG + backStep);
  c.backB = ClampComponent(c.backB + backStep);
}

}  // namespace

// Each component is masked to 8 bits, so 256 packs as 0 and -1 as 255.
uint32_t PackColour(int r, int g, int b) {
  return (static_cast<uint32_t>(b & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
         static_cast<uint32_t>(r & 0xFF);
}

void SetTextColour(DisplayColours& colours, uint32_t value) {
  colours.packedText = value & COLOUR_MASK;
  Unpack(colours.packedText, colours.textR, colours.textG, colours.textB);
}

void SetBackgroundColour(DisplayColours& colours, uint32_t value) {
  colours.packedBackground = value & COLOUR_MASK;
  Unpack(colours.packedBackground, colours.backR, colours.backG, colours.backB);
}

// The default text green 128 goes up to 138, with text red and blue 0 to 1 and the background 11
// to 13. From 250, up would give 260, so green is held at 255 and nothing else moves. From 128,
// down would give 118, so green stays 128.
void StepBrightness(DisplayColours& c, int direction) {
  if (direction == BRIGHTNESS_UP) {
    int green = c.textG + TEXT_GREEN_STEP;
    if (green > TEXT_GREEN_MAX) {
      c.textG = TEXT_GREEN_MAX;
    } else {
      c.textG = green;
      Shift(c, 1, 2);
    }
  } else if (direction == BRIGHTNESS_DOWN) {
    int green = c.textG - TEXT_GREEN_STEP;
    if (green < TEXT_GREEN_MIN) {
      c.textG = TEXT_GREEN_MIN;
    } else {
      c.textG = green;
      Shift(c, -1, -2);
    }
  }
  c.textG = ClampComponent(c.textG);
  c.packedText = PackColour(c.textR, c.textG, c.textB);
  c.packedBackground = PackColour(c.backR, c.backG, c.backB);
}
