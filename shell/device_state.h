// The device state and the screen layout, written by the navigator thread and
// read by the drawing.
#pragma once

#include <atomic>

enum DeviceState {
  DEVICE_OFF = 0,
  DEVICE_STARTUP = 1,
  DEVICE_SELF_TEST = 2,
  DEVICE_DB_STATUS = 3,
  DEVICE_OPERATING = 4,
  DEVICE_STATE_COUNT
};

enum ScreenLayout { LAYOUT_BLANK = 0, LAYOUT_TWO_PAGES = 1, LAYOUT_FULL_WIDTH = 2 };

extern std::atomic<int> deviceState;   // a DeviceState; navigator thread writes
extern std::atomic<int> screenLayout;  // a ScreenLayout; navigator thread writes
