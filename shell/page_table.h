// The page table: one row per page kind of each side, naming its HandleEvent,
// its Accepts and its name, and the direct-to page's handler, which takes the
// kind to return to. A new page kind is one row in page_table.cpp and one file
// in pages/.
#pragma once

#include "shell/page_kinds.h"

struct PageTable {
  PageModule left[PAGE_RING_SIZE];             // by LEFT_PAGE_ORDER position
  PageModule right[PAGE_RING_SIZE];            // by RIGHT_PAGE_ORDER position
  int (*directTo)(int event, int returnKind);  // DirectToPage::HandleEvent; the direct-to row calls it with 0
};
// The module's rows; a test may put its own in and the module's back.
extern PageTable pageTable;
extern const PageTable MODULE_PAGE_TABLE;

// A page of no ring takes no key.
int AcceptsNone(int key);

// The module of a kind of a side; null for a kind of no ring.
const PageModule* LeftPageModule(int kind);
const PageModule* RightPageModule(int kind);

// The handler of a kind, or 0 when the kind has none (a kind of no ring).
int SendLeftPage(int kind, int event);
int SendRightPage(int kind, int event);
// The one road to the direct-to page: its event and the left kind to return to
// (0 when the dispatcher forwards a key).
int SendDirectTo(int event, int returnKind);
