// The shared device state.
#include "shell/device_state.h"

std::atomic<int> deviceState{DEVICE_OFF};
