// The key queue between the simulator thread's mouse handlers and the
// navigator thread, and the sixteen mouse handlers that fill it.
#pragma once

#include <windows.h>

#include "shell/gauge_abi.h"

constexpr int KEY_QUEUE_CAPACITY = 1024;  // keys waiting at most; a key beyond is dropped

// The waiting keys; the lock and semaphore live from CreateKeyQueue to DeleteKeyQueue.
struct KeyQueue {
  HANDLE semaphore = nullptr;          // counts waiting keys; initial 0, maximum 1024
  int count = 0;                       // waiting keys, 0..1024; under keyQueueLock
  int keys[KEY_QUEUE_CAPACITY] = {};   // waiting KeyCodes, oldest first; under keyQueueLock
  CRITICAL_SECTION keyQueueLock = {};  // guards count and keys
};
extern KeyQueue keyQueue;  // the module's one queue

// Module initialisation, before the navigator thread starts: makes the lock and
// the semaphore and empties the queue; false when the semaphore could not be made.
bool CreateKeyQueue();
// Module de-initialisation, after the navigator thread ended: frees both.
void DeleteKeyQueue();

// Any thread (the mouse handlers on the simulator thread): appends a code and
// releases the semaphore once; false, with nothing stored or released, when
// the queue is full.
bool AppendKey(int code);

// Navigator thread, after taking one count of the semaphore: removes and
// answers the oldest code; NO_KEY when none is waiting.
int TakeKey();

// The mouse handlers, one per rectangle of the panel, called by the simulator
// on its thread. Each queues its key (a knob half its key for the mouse flags,
// none for flags it does not know; a button whatever the flags) and returns
// TRUE; the point is not read.
namespace MouseKeyHandler {
int PANEL_CALL Power(PixelPoint* point, uint32_t flags);               // KEY_POWER
int PANEL_CALL Dimmer(PixelPoint* point, uint32_t flags);              // KEY_DIMMER
int PANEL_CALL Brighter(PixelPoint* point, uint32_t flags);            // KEY_BRIGHTER
int PANEL_CALL RightKnobLeftHalf(PixelPoint* point, uint32_t flags);   // by RIGHT_KNOB_LEFT_HALF
int PANEL_CALL RightKnobRightHalf(PixelPoint* point, uint32_t flags);  // by RIGHT_KNOB_RIGHT_HALF
int PANEL_CALL LeftKnobLeftHalf(PixelPoint* point, uint32_t flags);    // by LEFT_KNOB_LEFT_HALF
int PANEL_CALL LeftKnobRightHalf(PixelPoint* point, uint32_t flags);   // by LEFT_KNOB_RIGHT_HALF
int PANEL_CALL Ent(PixelPoint* point, uint32_t flags);                 // KEY_ENT
int PANEL_CALL DirectTo(PixelPoint* point, uint32_t flags);            // KEY_DIRECT_TO
int PANEL_CALL RightCrsr(PixelPoint* point, uint32_t flags);           // KEY_RIGHT_CRSR
int PANEL_CALL RightPull(PixelPoint* point, uint32_t flags);           // KEY_RIGHT_PULL
int PANEL_CALL Clr(PixelPoint* point, uint32_t flags);                 // KEY_CLR
int PANEL_CALL LeftCrsr(PixelPoint* point, uint32_t flags);            // KEY_LEFT_CRSR
int PANEL_CALL Msg(PixelPoint* point, uint32_t flags);                 // KEY_MSG
int PANEL_CALL ApToggle(PixelPoint* point, uint32_t flags);            // KEY_AP_TOGGLE
int PANEL_CALL ClosePanel(PixelPoint* point, uint32_t flags);          // KEY_CLOSE_PANEL
}  // namespace MouseKeyHandler
