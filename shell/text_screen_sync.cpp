// The text screen's hand-over between threads: present, save, restore and the
// draw snapshot, all under displayLock.
#include <windows.h>

#include "shell/text_screen.h"

namespace {
CRITICAL_SECTION displayLock;  // guards textScreen.display and .spare; made by module initialisation
}  // namespace

namespace TextScreen {

void CreateDisplayLock() { InitializeCriticalSection(&displayLock); }
void DeleteDisplayLock() { DeleteCriticalSection(&displayLock); }

void Present() {
  EnterCriticalSection(&displayLock);
  textScreen.display = textScreen.composing;
  LeaveCriticalSection(&displayLock);
}

void PullDisplay() { textScreen.composing = textScreen.display; }

void SaveOrRestoreTo(int operation, ScreenBuffer* buffer) {
  EnterCriticalSection(&displayLock);
  if (operation == SCREEN_SAVE) {
    *buffer = textScreen.display;
  } else if (operation == SCREEN_RESTORE) {
    textScreen.display = *buffer;
    textScreen.composing = *buffer;
  }
  LeaveCriticalSection(&displayLock);
}

void SaveOrRestore(int operation) { SaveOrRestoreTo(operation, &textScreen.spare); }

void TakeSnapshot() {
  EnterCriticalSection(&displayLock);
  textScreen.snapshot = textScreen.display;
  LeaveCriticalSection(&displayLock);
}

}  // namespace TextScreen
