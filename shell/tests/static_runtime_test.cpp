// The once-only initialisation the runtime's calls to pthread_once are linked
// to (this program is linked so too): run once, whoever calls, and every
// caller returns only after it has finished; an initialiser that throws
// leaves it to the next caller.
#include <gtest/gtest.h>

#include <pthread.h>
#include <windows.h>

#include <atomic>
#include <stdexcept>

namespace {

struct OnceRun {
  std::atomic<int> runs{0};      // initialiser calls
  std::atomic<int> finished{0};  // initialiser calls that reached their end
  std::atomic<int> early{0};     // callers that returned before it finished
};
OnceRun onceRun;
pthread_once_t sharedOnce = PTHREAD_ONCE_INIT;

void SlowInitialiser() {
  ++onceRun.runs;
  Sleep(50);
  ++onceRun.finished;
}

DWORD WINAPI CallSharedOnce(LPVOID start) {
  WaitForSingleObject(static_cast<HANDLE>(start), INFINITE);
  pthread_once(&sharedOnce, SlowInitialiser);
  if (onceRun.finished.load() != 1) ++onceRun.early;
  return 0;
}

int throwingCalls = 0;
void ThrowingInitialiser() {
  ++throwingCalls;
  throw std::runtime_error("initialiser failed");
}
int goodCalls = 0;
void GoodInitialiser() { ++goodCalls; }

}  // namespace

TEST(StaticRuntimeOnce, RunsOnceForConcurrentCallersWhoWaitForIt) {
  constexpr int THREADS = 8;
  HANDLE start = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE threads[THREADS];
  for (HANDLE& thread : threads) thread = CreateThread(nullptr, 0, CallSharedOnce, start, 0, nullptr);
  SetEvent(start);
  WaitForMultipleObjects(THREADS, threads, TRUE, INFINITE);
  for (HANDLE thread : threads) CloseHandle(thread);
  CloseHandle(start);
  EXPECT_EQ(onceRun.runs.load(), 1);
  EXPECT_EQ(onceRun.early.load(), 0);
  pthread_once(&sharedOnce, SlowInitialiser);  // done: not run again
  EXPECT_EQ(onceRun.runs.load(), 1);
}

TEST(StaticRuntimeOnce, ThrowingInitialiserLeavesItToTheNextCaller) {
  pthread_once_t once = PTHREAD_ONCE_INIT;
  EXPECT_THROW(pthread_once(&once, ThrowingInitialiser), std::runtime_error);
  EXPECT_EQ(pthread_once(&once, GoodInitialiser), 0);
  EXPECT_EQ(pthread_once(&once, GoodInitialiser), 0);
  EXPECT_EQ(throwingCalls, 1);
  EXPECT_EQ(goodCalls, 1);
}
