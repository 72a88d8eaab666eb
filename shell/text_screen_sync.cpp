// The text screen's hand-over between threads: present, save, restore and the
// draw snapshot, all under the display lock.
#include "shell/display_lock.h"
#include "shell/text_screen.h"

namespace TextScreen {

void CreateDisplayLock() { DisplayLock::Create(); }
void DeleteDisplayLock() { DisplayLock::Delete(); }

void Present() {
  DisplayLock::Enter();
  textScreen.display = textScreen.composing;
  DisplayLock::Leave();
}

void PullDisplay() { textScreen.composing = textScreen.display; }

void SaveOrRestoreTo(int operation, ScreenBuffer* buffer) {
  DisplayLock::Enter();
  if (operation == SCREEN_SAVE) {
    *buffer = textScreen.display;
  } else if (operation == SCREEN_RESTORE) {
    textScreen.display = *buffer;
    textScreen.composing = *buffer;
  }
  DisplayLock::Leave();
}

void SaveOrRestore(int operation) { SaveOrRestoreTo(operation, &textScreen.spare); }

void TakeSnapshot() {
  DisplayLock::Enter();
  textScreen.snapshot = textScreen.display;
  DisplayLock::Leave();
}

}  // namespace TextScreen
