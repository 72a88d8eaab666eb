// The message queue and the full-width message page.
#include "shell/message_page.h"

#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/status_line.h"

MessageQueueState messageQueue;
MessagePageState messagePage;

namespace MessageQueue {

void Push(const char* text) {
  messageQueue.texts.push_front(text ? text : "");
  StatusLine::Command(STATUS_MSG_ON, nullptr);
}

void ShowNext() {
  int firstBlankRow = 0;
  if (!messageQueue.texts.empty()) {
    TextScreen::Print(0, 0, ATTR_NONE, "%-23s", messageQueue.texts.front().c_str());
    messageQueue.texts.pop_front();
    firstBlankRow = 1;
  }
  for (int row = firstBlankRow; row < STATUS_ROW; ++row) TextScreen::Print(row, 0, ATTR_NONE, "%-23s", " ");
  TextScreen::Print(STATUS_ROW, 0, ATTR_NONE, "%-6s", " ");
  TextScreen::Print(STATUS_ROW, 17, ATTR_NONE, "%-6s", " ");
  TextScreen::Present();
}

}  // namespace MessageQueue

namespace MessagePage {

int HandleEvent(int event) {
  switch (event) {
    case PAGE_ENTER:
      TextScreen::SaveOrRestoreTo(SCREEN_SAVE, &messagePage.saved);
      messagePage.savedLayout = screenLayout.load();
      screenLayout = LAYOUT_FULL_WIDTH;
      MessageQueue::ShowNext();
      StatusLine::Command(STATUS_MSG_OFF, nullptr);
      return 0;
    case PAGE_CLOSE_MSG:
      TextScreen::SaveOrRestoreTo(SCREEN_RESTORE, &messagePage.saved);
      screenLayout = messagePage.savedLayout;
      StatusLine::Command(STATUS_MSG_OFF, nullptr);
      return 0;
    case KEY_MSG:
      if (messageQueue.texts.empty()) return 1;
      MessageQueue::ShowNext();
      if (messageQueue.texts.empty()) StatusLine::Command(STATUS_MSG_OFF, nullptr);
      return 0;
    default:
      return 0;
  }
}

}  // namespace MessagePage
