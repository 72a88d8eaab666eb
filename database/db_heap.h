// The database's private heap: every record array lives on it from database
// load to power-off, and destroying it releases everything still there.
#pragma once

#include <cstddef>

#include "database/nav_records.h"

bool DbHeapCreate();            // false when Windows gives no heap
void DbHeapDestroy();
void* DbAlloc(size_t bytes);    // zero-filled; null without a heap or room
void DbFree(void* block);       // ignores null
DbAllocator DbHeapAllocator();  // DbAlloc and DbFree for the pure readers
