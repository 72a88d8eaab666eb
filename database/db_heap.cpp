// The database's private heap on Windows' heap functions.
#include "database/db_heap.h"

#include <windows.h>

namespace {
constexpr SIZE_T DB_HEAP_INITIAL_BYTES = 4096;
}

bool DbHeapCreate() {
  // A maximum size of 0 lets the heap grow past its initial 4096 bytes; an existing heap is kept,
  // so repeated calls create nothing new.
  if (!navDatabase.heap) navDatabase.heap = HeapCreate(0, DB_HEAP_INITIAL_BYTES, 0);
  return navDatabase.heap != nullptr;
}

void DbHeapDestroy() {
  if (navDatabase.heap) HeapDestroy(static_cast<HANDLE>(navDatabase.heap));
  // Clearing the handle makes later DbAlloc calls return null and DbFree calls do nothing.
  navDatabase.heap = nullptr;
}

void* DbAlloc(size_t bytes) {
  if (!navDatabase.heap) return nullptr;
  // HEAP_ZERO_MEMORY gives zero-filled blocks; a request for 0 bytes asks for 1.
  return HeapAlloc(static_cast<HANDLE>(navDatabase.heap), HEAP_ZERO_MEMORY, bytes ? bytes : 1);
}

void DbFree(void* block) {
  if (block && navDatabase.heap) HeapFree(static_cast<HANDLE>(navDatabase.heap), 0, block);
}

DbAllocator DbHeapAllocator() {
  return DbAllocator{DbAlloc, DbFree};
}
