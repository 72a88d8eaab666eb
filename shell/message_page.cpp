// The message page: opening over the saved screen, stepping and closing.
#include "shell/message_page.h"

#include "shell/device_state.h"
#include "shell/key_codes.h"
#include "shell/page_kinds.h"
#include "shell/status_line.h"

MessagePageState messagePage;

namespace MessagePage {

// PAGE_ENTER saves the screen and the layout before switching to full width and drawing, so that
// PAGE_CLOSE_MSG can put both back. Both paths turn the MSG annunciator off.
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
    // With no message waiting, the screen is left as it is and 1 is answered. Once the last
    // message has been shown, the annunciator goes off.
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
