// Autopilot coupling request and its published value.
#include "shell/ap_coupling.h"

ApCouplingState apCoupling;

namespace ApCoupling {

void Toggle() {
  int request = 1 - apCoupling.request.load();
  apCoupling.request = request;
  apCoupling.published = request;
}

int Publish() {
  int request = apCoupling.request.load();
  apCoupling.published = request;
  return request;
}

void Reset() {
  apCoupling.request = 0;
  apCoupling.published = 0;
}

}  // namespace ApCoupling
