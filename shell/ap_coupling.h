// Autopilot coupling: the pilot's request and the value the heading-bug output reads.
#pragma once

#include <atomic>

struct ApCouplingState {
  std::atomic<int> request{0};    // toggled by the pilot; navigator thread
  std::atomic<int> published{0};  // read by the simulator thread's heading-bug output
};
extern ApCouplingState apCoupling;

namespace ApCoupling {
void Toggle();
int Publish();
void Reset();  // both 0: module initialisation and de-initialisation
}  // namespace ApCoupling
