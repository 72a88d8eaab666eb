// The key queue between the simulator thread's mouse handlers and the
// navigator thread, and the sixteen mouse handlers that fill it.
#pragma once

#include <windows.h>

#include "shell/gauge_abi.h"

constexpr int KEY_QUEUE_CAPACITY = 1024;

struct KeyQueue {
  HANDLE semaphore = nullptr;          // counts waiting keys; initial 0, maximum 1024
  int count = 0;                       // waiting keys, 0..1024; under keyQueueLock
  int keys[KEY_QUEUE_CAPACITY] = {};   // waiting KeyCodes, oldest first; under keyQueueLock
  CRITICAL_SECTION keyQueueLock = {};  // guards count and keys
};
extern KeyQueue keyQueue;

// Made by module initialisation before the navigator thread, removed after it.
bool CreateKeyQueue();
void DeleteKeyQueue();

// Appends a code (dropped when the queue is full) and releases the semaphore
// when it was stored. Returns whether it was stored.
bool AppendKey(int code);

// Removes the oldest code; the caller has taken one count of the semaphore.
int TakeKey();

// The mouse handlers, one per rectangle of the panel; each returns TRUE.
namespace MouseKeyHandler {
int PANEL_CALL Power(PixelPoint* point, uint32_t flags);
int PANEL_CALL Dimmer(PixelPoint* point, uint32_t flags);
int PANEL_CALL Brighter(PixelPoint* point, uint32_t flags);
int PANEL_CALL RightKnobLeftHalf(PixelPoint* point, uint32_t flags);
int PANEL_CALL RightKnobRightHalf(PixelPoint* point, uint32_t flags);
int PANEL_CALL LeftKnobLeftHalf(PixelPoint* point, uint32_t flags);
int PANEL_CALL LeftKnobRightHalf(PixelPoint* point, uint32_t flags);
int PANEL_CALL Ent(PixelPoint* point, uint32_t flags);
int PANEL_CALL DirectTo(PixelPoint* point, uint32_t flags);
int PANEL_CALL RightCrsr(PixelPoint* point, uint32_t flags);
int PANEL_CALL RightPull(PixelPoint* point, uint32_t flags);
int PANEL_CALL Clr(PixelPoint* point, uint32_t flags);
int PANEL_CALL LeftCrsr(PixelPoint* point, uint32_t flags);
int PANEL_CALL Msg(PixelPoint* point, uint32_t flags);
int PANEL_CALL ApToggle(PixelPoint* point, uint32_t flags);
int PANEL_CALL ClosePanel(PixelPoint* point, uint32_t flags);
}  // namespace MouseKeyHandler
