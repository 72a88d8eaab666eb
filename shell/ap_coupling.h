// Autopilot coupling: the pilot's request and the value the heading-bug output reads.
#pragma once

#include <atomic>

struct ApCouplingState {
  std::atomic<int> request{0};    // toggled by the pilot; navigator thread
  std::atomic<int> published{0};  // read by the simulator thread's heading-bug output
};
extern ApCouplingState apCoupling;

namespace ApCoupling {
// Navigator thread (the AP key and the menu's "AP Toggle"): the request
// switched, and published at once.
void Toggle();
// Simulator thread (the lamp's icon state): the request published; answers it, 0 or 1.
int Publish();
void Reset();  // both 0: module initialisation and de-initialisation
}  // namespace ApCoupling
