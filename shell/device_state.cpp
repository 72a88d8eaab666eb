// The shared device state and screen layout.
#include "shell/device_state.h"

std::atomic<int> deviceState{DEVICE_OFF};
std::atomic<int> screenLayout{LAYOUT_BLANK};
