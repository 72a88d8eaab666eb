// The FPL page kind: the plans around the database's load and free.
#include "engine/fpl_page.h"

#include "engine/flight_plans.h"
#include "shell/page_kinds.h"
#include "shell/page_placeholder.h"

namespace FplPage {

int HandleEvent(int event) {
  if (event == PAGE_INIT) LoadFlightPlans();
  else if (event == PAGE_RESET) ResetFlightPlans();
  return PlaceholderPage::Draw(SIDE_LEFT, "FPL", event);
}

int Accepts(int) { return 0; }

}  // namespace FplPage
