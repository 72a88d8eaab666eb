// The navigator thread's loop.
#include "shell/navigator_thread.h"

#include "shell/key_queue.h"
#include "shell/text_screen.h"

NavigatorThreadState navigatorThread;

namespace {

bool Quitting() { return navigatorThread.quit.load() != 0; }

}  // namespace

// The quit flag is looked at before every menu poll and after every wait, so
// once it is set nothing more is taken from the menu or the queue: the thread
// ends after the step in progress, and keys still queued are dropped.
DWORD WINAPI NavigatorThreadMain(LPVOID) {
  TextScreen::PullDisplay();
  for (;;) {
    if (Quitting()) break;
    PollMenu();
    DWORD waited = WaitForSingleObject(keyQueue.semaphore, NAVIGATOR_WAIT_MS);
    if (Quitting()) break;
    if (waited == WAIT_TIMEOUT) {
      RunTick();
      continue;
    }
    if (waited != WAIT_OBJECT_0) return 0;
    HandleNavigatorKey(TakeKey());
  }
  PowerOffIfOn();
  return 0;
}

bool StartNavigatorThread() {
  navigatorThread.quit = 0;
  navigatorThread.thread = CreateThread(nullptr, 0, NavigatorThreadMain, nullptr, 0, nullptr);
  return navigatorThread.thread != nullptr;
}

void StopNavigatorThread() {
  navigatorThread.quit = 1;
  if (!navigatorThread.thread) return;
  // Wakes a thread in its wait at once; it sees the flag before taking a key.
  // (With a full queue the semaphore is signalled already.)
  ReleaseSemaphore(keyQueue.semaphore, 1, nullptr);
  WaitForSingleObject(navigatorThread.thread, INFINITE);
  CloseHandle(navigatorThread.thread);
  navigatorThread.thread = nullptr;
}
