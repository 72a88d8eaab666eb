// The message queue and the full-width showing of its front text.
#include "shell/message_queue.h"

#include "shell/status_line.h"
#include "shell/text_screen.h"

MessageQueueState messageQueue;

namespace MessageQueue {

// A null text is stored as an empty string. Pushing at the front makes the newest message the next
// one shown, and each push turns the MSG annunciator on.
void Push(const char* text) {
  messageQueue.texts.push_front(text ? text : "");
  StatusLine::Command(STATUS_MSG_ON, nullptr);
}

// The front text goes on row 0, padded to 23 columns. The rows after it, up to the status row, are
// blanked. On the status row only columns 0..5 and 17..22 are blanked, leaving the middle as it
// was.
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
