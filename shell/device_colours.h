// The display colours: components, packed values and the brightness steps.
#pragma once

#include <cstdint>

constexpr uint32_t COLOUR_MASK = 0x00FFFFFF;  // COLORREF 0x00BBGGRR

// The palette of the screen; pure values, the device record holds the module's.
struct DisplayColours {
  int textR, textG, textB;        // text colour components, 0..255
  int backR, backG, backB;        // background components, 0..255
  uint32_t packedText;            // setting TC
  uint32_t packedBackground;      // setting TB
};

constexpr DisplayColours DEFAULT_COLOURS = {0, 128, 0, 11, 11, 11, 0x008000, 0x0B0B0B};  // green on near black

enum BrightnessDirection { BRIGHTNESS_UP = 0, BRIGHTNESS_DOWN = 1 };  // the brighter and dimmer keys

// The text green's range and step of one brightness key.
constexpr int TEXT_GREEN_MAX = 255;
constexpr int TEXT_GREEN_MIN = 128;
constexpr int TEXT_GREEN_STEP = 10;

// Pure; any thread.
// The COLORREF of three components, each taken modulo 256.
uint32_t PackColour(int r, int g, int b);
// The text colour (components and packed TC) from a settings value; bits
// above the colour are dropped.
void SetTextColour(DisplayColours& colours, uint32_t value);
// The background colour (components and packed TB) from a settings value, as SetTextColour.
void SetBackgroundColour(DisplayColours& colours, uint32_t value);
// One brightness key: the text green 10 up or down, held within 128..255
// (at the end, the other components stay); components stay within 0..255;
// both colours packed again. Another direction only packs them again.
void StepBrightness(DisplayColours& colours, int direction);
