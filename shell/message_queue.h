// The message queue: the texts the navigator wants the pilot to read, newest
// first, and the showing of the front one full width.
#pragma once

#include <deque>
#include <string>

// Navigator thread only. The queue lives for the whole module, across power cycles.
struct MessageQueueState {
  std::deque<std::string> texts;  // pending messages, newest first; only ShowNext removes one
};
extern MessageQueueState messageQueue;  // the module's one queue

namespace MessageQueue {
// Navigator thread.
void Push(const char* text);  // a copy at the front, then the MSG annunciator
void ShowNext();              // shows the front text full width and removes it; none left: rows 0..5 blank
}  // namespace MessageQueue
