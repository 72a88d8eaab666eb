// An empty page for dispatcher tests: blanks its half and shows its name.
#pragma once

#include "shell/page_table.h"

namespace PlaceholderPage {

// Blanks the side's half of rows 0-5, prints the name at the side's place on
// row 6 and presents, on PAGE_ENTER and PAGE_REFRESH. Takes no key.
int Draw(int side, const char* name, int event);

template <int Side, int Kind>
int HandleEvent(int event) {
  const PageModule* module = Side == SIDE_LEFT ? LeftPageModule(Kind) : RightPageModule(Kind);
  return Draw(Side, module ? module->name : "", event);
}

}  // namespace PlaceholderPage
