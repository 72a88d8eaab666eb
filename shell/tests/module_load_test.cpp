// The gauge DLL loads in a Windows process, exports its import table, and
// leaves nothing behind when it is unloaded again.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

#include "shell/gauge_abi.h"
#include "testing/process_probe.h"

TEST(ModuleLoad, DllLoadsAndExportsImportTable) {
  HMODULE module = LoadLibraryA("zeltar.dll");
  ASSERT_NE(module, nullptr) << "error " << GetLastError();
  auto* table = reinterpret_cast<ImportTableRecord*>(GetProcAddress(module, "ImportTable"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->id, IMPORT_ID_PANELS);
  EXPECT_EQ(table->services, nullptr);
  EXPECT_TRUE(FreeLibrary(module));
}

// Each load once left a record of the loading thread in the threads library
// (an event and a copy of the thread's handle, in the 32-bit build) and the
// C++ runtime's emergency exception pool (tens of KB) behind.
TEST(ModuleLoad, LoadAndUnloadLeaveNoHandleAndNoHeapBlock) {
  constexpr int CYCLES = 8;
  constexpr int64_t HEAP_SLACK_BYTES = 2048;  // far below one pool a cycle
  auto loadAndFree = [] {
    HMODULE module = LoadLibraryA("zeltar.dll");
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    ASSERT_TRUE(FreeLibrary(module));
  };
  loadAndFree();  // what the first load leaves is the process's own (the loader's, the C runtime's)
  const int handlesBefore = CountOpenHandles();
  const size_t heapBefore = HeapBytesInUse();
  for (int i = 0; i < CYCLES; ++i) loadAndFree();
  EXPECT_EQ(CountOpenHandles() - handlesBefore, 0) << "handles left by " << CYCLES << " loads";
  EXPECT_LT(static_cast<int64_t>(HeapBytesInUse()) - static_cast<int64_t>(heapBefore), HEAP_SLACK_BYTES)
      << "heap bytes left by " << CYCLES << " loads";
}
