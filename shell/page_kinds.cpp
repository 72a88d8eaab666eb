// The position of a kind in its ring.
#include "shell/page_kinds.h"

int IndexOfInt(const int* values, int value, int count) {
  for (int i = 0; i < count; ++i)
    if (values[i] == value) return i;
  return -1;
}
