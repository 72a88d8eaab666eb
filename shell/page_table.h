// The page table: one row per page kind of each side, naming its HandleEvent,
// its Accepts and its name, and the direct-to page's handler, which takes the
// kind to return to. A new page kind is one row in page_table.cpp and one file
// in pages/.
#pragma once

#include "shell/page_kinds.h"

// The rows the dispatcher sends events through.
struct PageTable {
  PageModule left[PAGE_RING_SIZE];             // by LEFT_PAGE_ORDER position
  PageModule right[PAGE_RING_SIZE];            // by RIGHT_PAGE_ORDER position
  int (*directTo)(int event, int returnKind);  // DirectToPage::HandleEvent; the direct-to row calls it with 0
};
// The module's rows; a test may put its own in and the module's back.
extern PageTable pageTable;                // the rows in use; MODULE_PAGE_TABLE at load
extern const PageTable MODULE_PAGE_TABLE;  // the module's pages, in ring order

// A page of no ring takes no key: answers 0 for every key.
int AcceptsNone(int key);

// Navigator thread, through the table in use.
// The module of a kind of a side; null for a kind of no ring.
const PageModule* LeftPageModule(int kind);   // a LeftPageKind
const PageModule* RightPageModule(int kind);  // a RightPageKind

// The event to a kind's HandleEvent and its answer, or 0 when the kind has
// none (a kind of no ring).
int SendLeftPage(int kind, int event);   // a LeftPageKind
int SendRightPage(int kind, int event);  // a RightPageKind
// The one road to the direct-to page: its event and the left kind to return to
// (0 when the dispatcher forwards a key).
int SendDirectTo(int event, int returnKind);
