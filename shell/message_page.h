// The message queue and the message page that shows its texts one at a time.
#pragma once

#include <deque>
#include <string>

#include "shell/text_screen.h"

// Navigator thread only. The queue lives for the whole module, across power cycles.
struct MessageQueueState {
  std::deque<std::string> texts;  // pending messages, newest first; only ShowNext removes one
};
extern MessageQueueState messageQueue;

struct MessagePageState {
  ScreenBuffer saved;  // the presented screen when the page opened
  int savedLayout;     // the ScreenLayout when the page opened
};
extern MessagePageState messagePage;

namespace MessageQueue {
void Push(const char* text);  // a copy at the front, then the MSG annunciator
void ShowNext();              // shows the front text full width and removes it
}  // namespace MessageQueue

namespace MessagePage {
// PAGE_ENTER opens, PAGE_CLOSE_MSG closes, KEY_MSG steps; 1 when no message was left.
int HandleEvent(int event);
}  // namespace MessagePage
