// The message page: the left page that shows the message queue's texts one at
// a time, full width, over the screen it saved when it opened.
#pragma once

#include "shell/message_queue.h"
#include "shell/text_screen.h"

// Navigator thread only.
struct MessagePageState {
  ScreenBuffer saved = {};  // the presented screen when the page opened
  int savedLayout = 0;      // the ScreenLayout when the page opened
};
extern MessagePageState messagePage;  // the module's one message page

namespace MessagePage {
// Navigator thread. PAGE_ENTER opens, PAGE_CLOSE_MSG closes, KEY_MSG steps;
// 1 when no message was left, else 0.
int HandleEvent(int event);
}  // namespace MessagePage
