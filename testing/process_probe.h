// Figures of the running process that wine leaves at 0 in its own counters:
// the open handles, counted by probing the handle table, and the bytes in use
// in every heap of the process, summed by walking them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

// Wine hands out the lowest free handle value, so the table is dense: the
// probe ends this many values past the last open handle.
constexpr int HANDLE_PROBE_GAP = 256;
constexpr ULONG_PTR HANDLE_STEP = 4;

// Calls visit(handle) for each open handle; answers their count.
template <typename Visit>
int ProbeOpenHandles(Visit visit) {
  int open = 0;
  int missed = 0;
  for (ULONG_PTR value = HANDLE_STEP; missed < HANDLE_PROBE_GAP; value += HANDLE_STEP) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
      ++open;
      missed = 0;
      visit(reinterpret_cast<HANDLE>(value));
    } else {
      ++missed;
    }
  }
  return open;
}

// The count of the process's open handles, by the same probe.
inline int CountOpenHandles() {
  return ProbeOpenHandles([](HANDLE) {});
}

// The bytes of the blocks in use in all the process's heaps (the C runtime's
// among them).
inline size_t HeapBytesInUse() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  size_t inUse = 0;
  for (HANDLE heap : heaps) {
    if (!HeapLock(heap)) continue;
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) inUse += entry.cbData;
    }
    HeapUnlock(heap);
  }
  return inUse;
}
