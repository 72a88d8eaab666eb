// The database's private heap: every record array lives on it from database
// load to power-off, and destroying it releases everything still there.
#pragma once

#include <cstddef>

#include "database/nav_records.h"

bool DbHeapCreate();            // the heap once; false when Windows gives no heap
void DbHeapDestroy();           // frees every block still on it; nothing without a heap
void* DbAlloc(size_t bytes);    // zero-filled; null without a heap or room
void DbFree(void* block);       // ignores null, and every block without a heap
DbAllocator DbHeapAllocator();  // DbAlloc and DbFree for the pure readers
