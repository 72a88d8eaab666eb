// Memory figures of the running process for the benchmarks: the working set
// and the commit charge now, and their peaks taken by a thread that samples
// them every millisecond (where the system keeps no peak of its own).
#pragma once

#include <windows.h>
#include <psapi.h>

#include <atomic>
#include <cstddef>

struct MemoryNow {
  size_t workingSet;   // resident bytes
  size_t commit;       // private commit charge (PagefileUsage)
  size_t privateUsage; // PrivateUsage; 0 where the system leaves it empty
};

// The process's figures now; all 0 when the system does not answer.
inline MemoryNow ReadMemoryNow() {
  PROCESS_MEMORY_COUNTERS_EX m = {};
  m.cb = sizeof m;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&m), sizeof m);
  return MemoryNow{m.WorkingSetSize, m.PagefileUsage, m.PrivateUsage};
}

// Samples from Start until Stop; Peak* answer the largest values seen.
class MemorySampler {
 public:
  void Start() {
    running_ = true;
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  void Stop() {
    running_ = false;
    if (thread_) {
      WaitForSingleObject(thread_, INFINITE);
      CloseHandle(thread_);
      thread_ = nullptr;
    }
    Sample();
  }
  size_t PeakWorkingSet() const { return peakWorkingSet_; }
  size_t PeakCommit() const { return peakCommit_; }

 private:
  static DWORD WINAPI Run(void* self) {
    auto* sampler = static_cast<MemorySampler*>(self);
    while (sampler->running_) {
      sampler->Sample();
      Sleep(1);
    }
    return 0;
  }
  void Sample() {
    const MemoryNow now = ReadMemoryNow();
    if (now.workingSet > peakWorkingSet_) peakWorkingSet_ = now.workingSet;
    if (now.commit > peakCommit_) peakCommit_ = now.commit;
  }
  std::atomic<bool> running_{false};
  HANDLE thread_ = nullptr;
  std::atomic<size_t> peakWorkingSet_{0};
  std::atomic<size_t> peakCommit_{0};
};
