// The key queue: appended under its lock by the mouse handlers, counted by its
// semaphore, emptied by the navigator thread.
#include "shell/key_queue.h"

#include <cstring>

#include "shell/key_codes.h"

// Only valid between CreateKeyQueue and DeleteKeyQueue, because the lock and the semaphore exist
// only in that span.
KeyQueue keyQueue;

bool CreateKeyQueue() {
  InitializeCriticalSection(&keyQueue.keyQueueLock);
  keyQueue.count = 0;
  // The initial count of 0 matches the empty queue. The maximum equals the capacity, so one
  // release per stored key cannot exceed it.
  keyQueue.semaphore = CreateSemaphoreA(nullptr, 0, KEY_QUEUE_CAPACITY, nullptr);
  return keyQueue.semaphore != nullptr;
}

// Must follow the navigator thread's end, because AppendKey and TakeKey both enter the lock
// deleted here.
void DeleteKeyQueue() {
  DeleteCriticalSection(&keyQueue.keyQueueLock);
  if (keyQueue.semaphore) CloseHandle(keyQueue.semaphore);
  keyQueue.semaphore = nullptr;
}

// The semaphore is released only after the key is stored and the lock is left, so a thread woken
// by it finds the key under the lock. A full queue (count 1024) stores and releases nothing,
// keeping the semaphore count equal to the stored keys.
bool AppendKey(int code) {
  EnterCriticalSection(&keyQueue.keyQueueLock);
  bool stored = keyQueue.count < KEY_QUEUE_CAPACITY;
  if (stored) keyQueue.keys[keyQueue.count++] = code;
  LeaveCriticalSection(&keyQueue.keyQueueLock);
  if (stored) ReleaseSemaphore(keyQueue.semaphore, 1, nullptr);
  return stored;
}

// Removes from the front and moves the rest down one slot: with count 3 and keys [a, b, c], it
// answers a and leaves count 2 with [b, c].
int TakeKey() {
  EnterCriticalSection(&keyQueue.keyQueueLock);
  int code = NO_KEY;
  if (keyQueue.count > 0) {
    code = keyQueue.keys[0];
    --keyQueue.count;
    memmove(&keyQueue.keys[0], &keyQueue.keys[1], keyQueue.count * sizeof keyQueue.keys[0]);
  }
  LeaveCriticalSection(&keyQueue.keyQueueLock);
  return code;
}

namespace {

// AppendKey's result is ignored, so a key is dropped without notice when the queue is full, and
// flags no half takes queue nothing. The handler answers TRUE either way.
int QueueKnobHalf(const KnobHalf& half, uint32_t flags) {
  int code = KnobHalfKey(half, flags);
  if (code != NO_KEY) AppendKey(code);
  return TRUE;
}

// A button queues its key for any mouse flags.
int QueueButton(int code) {
  AppendKey(code);
  return TRUE;
}

}  // namespace

namespace MouseKeyHandler {
int PANEL_CALL Power(PixelPoint*, uint32_t) { return QueueButton(KEY_POWER); }
int PANEL_CALL Dimmer(PixelPoint*, uint32_t) { return QueueButton(KEY_DIMMER); }
int PANEL_CALL Brighter(PixelPoint*, uint32_t) { return QueueButton(KEY_BRIGHTER); }
int PANEL_CALL RightKnobLeftHalf(PixelPoint*, uint32_t flags) { return QueueKnobHalf(RIGHT_KNOB_LEFT_HALF, flags); }
int PANEL_CALL RightKnobRightHalf(PixelPoint*, uint32_t flags) { return QueueKnobHalf(RIGHT_KNOB_RIGHT_HALF, flags); }
int PANEL_CALL LeftKnobLeftHalf(PixelPoint*, uint32_t flags) { return QueueKnobHalf(LEFT_KNOB_LEFT_HALF, flags); }
int PANEL_CALL LeftKnobRightHalf(PixelPoint*, uint32_t flags) { return QueueKnobHalf(LEFT_KNOB_RIGHT_HALF, flags); }
int PANEL_CALL Ent(PixelPoint*, uint32_t) { return QueueButton(KEY_ENT); }
int PANEL_CALL DirectTo(PixelPoint*, uint32_t) { return QueueButton(KEY_DIRECT_TO); }
int PANEL_CALL RightCrsr(PixelPoint*, uint32_t) { return QueueButton(KEY_RIGHT_CRSR); }
int PANEL_CALL RightPull(PixelPoint*, uint32_t) { return QueueButton(KEY_RIGHT_PULL); }
int PANEL_CALL Clr(PixelPoint*, uint32_t) { return QueueButton(KEY_CLR); }
int PANEL_CALL LeftCrsr(PixelPoint*, uint32_t) { return QueueButton(KEY_LEFT_CRSR); }
int PANEL_CALL Msg(PixelPoint*, uint32_t) { return QueueButton(KEY_MSG); }
int PANEL_CALL ApToggle(PixelPoint*, uint32_t) { return QueueButton(KEY_AP_TOGGLE); }
int PANEL_CALL ClosePanel(PixelPoint*, uint32_t) { return QueueButton(KEY_CLOSE_PANEL); }
}  // namespace MouseKeyHandler
