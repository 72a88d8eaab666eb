// The rule of the heading-bug key event.
#include "shell/heading_bug.h"

bool HeadingBugWanted(int apHdg, int coupling, int flag103, int flag848, int flag106) {
  if (apHdg == 0) return false;
  return coupling != 0 || (flag103 != 0 && flag848 != 0 && flag106 != 0);
}
