// The text screen's hand-over between threads: present, save, restore and the
// draw snapshot, all under the display lock.
#include "shell/display_lock.h"
#include "shell/shell_links.h"
#include "shell/text_screen.h"

namespace TextScreen {

void CreateDisplayLock() { DisplayLock::Create(); }
void DeleteDisplayLock() { DisplayLock::Delete(); }

// The figure layout and the cdi are composed before the lock is taken; then text and figures are
// copied to the display together, so a reader holding the lock never sees text from one frame with
// figures from another.
void Present() {
  ComposeShellFigureLayout(&textScreen.composingFigures.layout);
  shellToEngine.composeCdi(&textScreen.composingFigures.cdi);
  DisplayLock::Enter();
  textScreen.display = textScreen.composing;
  textScreen.displayFigures = textScreen.composingFigures;
  DisplayLock::Leave();
}

void PullDisplay() { textScreen.composing = textScreen.display; }

// Operations other than SCREEN_SAVE and SCREEN_RESTORE do nothing.
void SaveOrRestoreTo(int operation, ScreenBuffer* buffer) {
  DisplayLock::Enter();
  if (operation == SCREEN_SAVE) {
    *buffer = textScreen.display;
  } else if (operation == SCREEN_RESTORE) {
    // Restore writes both buffers so that the next Present publishes the restored screen and not
    // the older composing one.
    textScreen.display = *buffer;
    textScreen.composing = *buffer;
  }
  DisplayLock::Leave();
}

void SaveOrRestore(int operation) { SaveOrRestoreTo(operation, &textScreen.spare); }

// Text and figures are copied as one pair under the lock, so the snapshot is consistent with a
// single Present.
void TakeSnapshot() {
  DisplayLock::Enter();
  textScreen.snapshot = textScreen.display;
  textScreen.snapshotFigures = textScreen.displayFigures;
  DisplayLock::Leave();
}

}  // namespace TextScreen
