// Display colours: the brightness steps, their limits and settings values.
#include <gtest/gtest.h>

#include "shell/device_colours.h"

namespace {

// From the default text 0,128,0 and background 11,11,11, each step up adds 10 to green, 1 to text
// red and blue, and 2 to every background component. The thirteenth step would reach 258, so green
// holds at 255.
TEST(DeviceColours, GreenStepsUpFromTheDefaultThenHoldsAt255) {
  DisplayColours colours = DEFAULT_COLOURS;
  // 128, 138, ... 248 after twelve steps, then 255 at the 13th.
  for (int step = 1; step <= 12; ++step) {
    StepBrightness(colours, BRIGHTNESS_UP);
    EXPECT_EQ(colours.textG, 128 + 10 * step);
    EXPECT_EQ(colours.textR, step);
    EXPECT_EQ(colours.backB, 11 + 2 * step);
  }
  StepBrightness(colours, BRIGHTNESS_UP);
  EXPECT_EQ(colours.textG, 255);
  EXPECT_EQ(colours.textR, 12);  // nothing else changes at the limit
  EXPECT_EQ(colours.backR, 35);
  // Packed with red in the low byte: 0x0CFF0C is red 12, green 255, blue 12, and 0x232323 is 35 in
  // each component.
  EXPECT_EQ(colours.packedText, 0x0CFF0Cu);
  EXPECT_EQ(colours.packedBackground, 0x232323u);
  // Stepping down takes 10 off green each time from 255; the last step would give 125, so green
  // stops at the default 128.
  const int down[] = {245, 235, 225, 215, 205, 195, 185, 175, 165, 155, 145, 135, 128};
  for (int green : down) {
    StepBrightness(colours, BRIGHTNESS_DOWN);
    EXPECT_EQ(colours.textG, green);
  }
}

// 32768 is 0x008000, green 128 alone, and 723723 is 0x0B0B0B; any direction other than up or down
// changes nothing.
TEST(DeviceColours, DimmerAtTheDefaultChangesNothing) {
  DisplayColours colours = DEFAULT_COLOURS;
  StepBrightness(colours, BRIGHTNESS_DOWN);
  EXPECT_EQ(colours.packedText, 32768u);
  EXPECT_EQ(colours.packedBackground, 723723u);
  StepBrightness(colours, 2);  // no direction
  EXPECT_EQ(colours.packedText, 32768u);
}

// First case: green 100 rises to 110 and background 254 to 255, while red and blue stay at 255.
// Second case: green 200 falls to 190 and background 1 falls to 0.
TEST(DeviceColours, ComponentsStayWithinTheirByte) {
  struct Case {
    uint32_t text, background;
    int direction;
    uint32_t packedText, packedBackground;
  };
  const Case cases[] = {
      // red and blue already 255, background 254: held, not wrapped to 0
      {0xFF64FF, 0xFEFEFE, BRIGHTNESS_UP, 0xFF6EFF, 0xFFFFFF},
      // red and blue 0, background 1: held at 0, not wrapped to 255
      {0x00C800, 0x010101, BRIGHTNESS_DOWN, 0x00BE00, 0x000000},
  };
  for (const Case& c : cases) {
    DisplayColours colours = DEFAULT_COLOURS;
    SetTextColour(colours, c.text);
    SetBackgroundColour(colours, c.background);
    StepBrightness(colours, c.direction);
    EXPECT_EQ(colours.packedText, c.packedText);
    EXPECT_EQ(colours.packedBackground, c.packedBackground);
  }
}

// Only the low 24 bits are kept; red comes from the lowest byte, blue from the third.
TEST(DeviceColours, SettingValuesLoseTheBitsAboveTheColour) {
  DisplayColours colours = DEFAULT_COLOURS;
  SetTextColour(colours, 0xFF123456u);
  EXPECT_EQ(colours.packedText, 0x123456u);
  EXPECT_EQ(colours.textR, 0x56);
  EXPECT_EQ(colours.textG, 0x34);
  EXPECT_EQ(colours.textB, 0x12);
  SetBackgroundColour(colours, 0x7FFFFFFFu);
  EXPECT_EQ(colours.packedBackground, 0xFFFFFFu);
}

}  // namespace
