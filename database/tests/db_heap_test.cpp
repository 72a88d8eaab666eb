// The private database heap: zeroed blocks, null tolerance, release at destroy.
#include "database/db_heap.h"

#include <gtest/gtest.h>

namespace {

TEST(DbHeap, BlocksAreZeroedAndGoneAfterDestroy) {
  EXPECT_EQ(DbAlloc(16), nullptr);   // no heap yet
  ASSERT_TRUE(DbHeapCreate());
  auto* block = static_cast<unsigned char*>(DbAlloc(100000));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 100000; ++i) ASSERT_EQ(block[i], 0) << i;
  DbFree(nullptr);
  DbFree(block);
  const DbAllocator allocator = DbHeapAllocator();
  void* other = allocator.alloc(64);
  EXPECT_NE(other, nullptr);
  DbHeapDestroy();   // releases the block still on the heap
  EXPECT_EQ(navDatabase.heap, nullptr);
  EXPECT_EQ(DbAlloc(16), nullptr);
}

}  // namespace
