// The page table: one row per page kind of each side, naming its HandleEvent,
// its Accepts and its name. A new page kind is one row here and one file in
// pages/.
#pragma once

#include "shell/page_kinds.h"

// The module of a kind of a side; null for a kind of no ring.
const PageModule* LeftPageModule(int kind);
const PageModule* RightPageModule(int kind);

// The handler of a kind, or 0 when the kind has none (a kind of no ring).
int SendLeftPage(int kind, int event);
int SendRightPage(int kind, int event);
