// The display colours: components, packed values and the brightness steps.
#pragma once

#include <cstdint>

constexpr uint32_t COLOUR_MASK = 0x00FFFFFF;  // COLORREF 0x00BBGGRR

struct DisplayColours {
  int textR, textG, textB;        // text colour components, 0..255
  int backR, backG, backB;        // background components, 0..255
  uint32_t packedText;            // setting TC
  uint32_t packedBackground;      // setting TB
};

constexpr DisplayColours DEFAULT_COLOURS = {0, 128, 0, 11, 11, 11, 0x008000, 0x0B0B0B};

enum BrightnessDirection { BRIGHTNESS_UP = 0, BRIGHTNESS_DOWN = 1 };

constexpr int TEXT_GREEN_MAX = 255;
constexpr int TEXT_GREEN_MIN = 128;
constexpr int TEXT_GREEN_STEP = 10;

uint32_t PackColour(int r, int g, int b);
// From a settings value; bits above the colour are dropped.
void SetTextColour(DisplayColours& colours, uint32_t value);
void SetBackgroundColour(DisplayColours& colours, uint32_t value);
// One brightness key; components stay within 0..255; both colours packed again.
void StepBrightness(DisplayColours& colours, int direction);
