// The gauge DLL loads in a Windows process and exports its import table.
#include <gtest/gtest.h>

#include <windows.h>

#include "shell/gauge_abi.h"

TEST(ModuleLoad, DllLoadsAndExportsImportTable) {
  HMODULE module = LoadLibraryA("zeltar.dll");
  ASSERT_NE(module, nullptr) << "error " << GetLastError();
  auto* table = reinterpret_cast<ImportTableRecord*>(GetProcAddress(module, "ImportTable"));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->id, IMPORT_ID_PANELS);
  EXPECT_EQ(table->services, nullptr);
  EXPECT_TRUE(FreeLibrary(module));
}
