// The key queue and the mouse handlers that fill it.
#include <gtest/gtest.h>

#include "shell/key_codes.h"
#include "shell/key_queue.h"

namespace {

// Each test gets a freshly created queue, deleted after the test, so counts and semaphore state
// never carry over between tests.
class KeyQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CreateKeyQueue()); }
  void TearDown() override { DeleteKeyQueue(); }
  // Counts the semaphore by taking it with zero-time waits until one fails. This uses up the
  // counts, so afterwards the semaphore is at zero while keyQueue.count is left as it was.
  static int SemaphoreCount() {
    int count = 0;
    while (WaitForSingleObject(keyQueue.semaphore, 0) == WAIT_OBJECT_0) ++count;
    return count;
  }
};

// Each handler call appends exactly one code. TakeKey hands them back first in, first out, and
// Power reports TRUE to its caller.
TEST_F(KeyQueueTest, HandlersQueueTheirCodesInOrder) {
  PixelPoint point{0, 0};
  MouseKeyHandler::Ent(&point, MOUSE_LEFT_SINGLE);
  MouseKeyHandler::RightKnobRightHalf(&point, MOUSE_LEFT_SINGLE);
  MouseKeyHandler::RightKnobRightHalf(&point, MOUSE_RIGHT_SINGLE);
  MouseKeyHandler::LeftKnobLeftHalf(&point, MOUSE_WHEEL_UP);
  MouseKeyHandler::LeftKnobRightHalf(&point, MOUSE_WHEEL_DOWN);
  EXPECT_EQ(MouseKeyHandler::Power(&point, MOUSE_LEFT_SINGLE), TRUE);
  MouseKeyHandler::ClosePanel(&point, MOUSE_LEFT_SINGLE);
  const int expected[] = {KEY_ENT, KEY_RIGHT_INNER_NEXT, KEY_RIGHT_OUTER_NEXT, KEY_LEFT_INNER_NEXT,
                          KEY_LEFT_INNER_PREV, KEY_POWER, KEY_CLOSE_PANEL};
  // One semaphore release per queued key: seven calls, seven counts.
  EXPECT_EQ(SemaphoreCount(), 7);
  for (int code : expected) EXPECT_EQ(TakeKey(), code);
  EXPECT_EQ(keyQueue.count, 0);
}

// With no mouse flag the knob resolves to NO_KEY. Nothing is appended and the semaphore is not
// released, yet the handler still returns TRUE.
TEST_F(KeyQueueTest, KnobWithoutEventQueuesNothingAndKeepsSemaphore) {
  PixelPoint point{0, 0};
  EXPECT_EQ(MouseKeyHandler::RightKnobLeftHalf(&point, 0), TRUE);
  EXPECT_EQ(keyQueue.count, 0);
  EXPECT_EQ(SemaphoreCount(), 0);
}

// Fills the queue to exactly KEY_QUEUE_CAPACITY with alternating codes. The next append fails and
// leaves the stored codes and the semaphore count untouched. Draining then returns the original
// codes in order, and NO_KEY once the queue is empty.
TEST_F(KeyQueueTest, FullQueueDropsTheNewCode) {
  for (int i = 0; i < KEY_QUEUE_CAPACITY; ++i) ASSERT_TRUE(AppendKey(i % 2 ? KEY_ENT : KEY_CLR));
  EXPECT_FALSE(AppendKey(KEY_MSG));
  EXPECT_EQ(keyQueue.count, KEY_QUEUE_CAPACITY);
  EXPECT_EQ(SemaphoreCount(), KEY_QUEUE_CAPACITY);
  for (int i = 0; i < KEY_QUEUE_CAPACITY; ++i) ASSERT_EQ(TakeKey(), i % 2 ? KEY_ENT : KEY_CLR);
  EXPECT_EQ(TakeKey(), NO_KEY);
}

}  // namespace
