// The empty page of the dispatcher tests.
#include "testing/page_placeholder.h"

#include "shell/text_screen.h"

namespace PlaceholderPage {

namespace {
constexpr int LEFT_FIRST_COLUMN = 0;
constexpr int RIGHT_FIRST_COLUMN = 12;
constexpr int HALF_WIDTH = 11;
constexpr int LEFT_NAME_COLUMN = 0;
constexpr int RIGHT_NAME_COLUMN = 18;
}  // namespace

// Any other event returns 0 without drawing. Each row above the status row gets 11 blanks from
// column 0 or column 12, which leaves column 11 untouched. The name is padded to 5 characters at
// column 0 or 18.
int Draw(int side, const char* name, int event) {
  if (event != PAGE_ENTER && event != PAGE_REFRESH) return 0;
  int first = side == SIDE_LEFT ? LEFT_FIRST_COLUMN : RIGHT_FIRST_COLUMN;
  for (int row = 0; row < STATUS_ROW; ++row) TextScreen::Print(row, first, ATTR_NONE, "%-*s", HALF_WIDTH, " ");
  TextScreen::Print(STATUS_ROW, side == SIDE_LEFT ? LEFT_NAME_COLUMN : RIGHT_NAME_COLUMN, ATTR_NONE, "%-5s", name);
  TextScreen::Present();
  return 0;
}

}  // namespace PlaceholderPage
