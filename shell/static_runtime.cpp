// The statically linked runtime's loose ends at unload. The frame registration
// of the 32-bit unwinder, the runtime's locale, its exception globals and its
// guarded statics each run a once-only initialisation through pthread_once,
// which the linker sends here (--wrap): the threads library's own would make
// a record of the calling thread, with an event and a copy of its handle,
// freed only when that thread ends, and the simulator's loading thread
// outlives every unload. This one needs nothing but the flag word.
#include "shell/static_runtime.h"

#include <windows.h>

namespace __gnu_cxx {
void __freeres();  // the C++ runtime's own release of its emergency pool
}

namespace {
constexpr LONG ONCE_NOT_RUN = 0;  // PTHREAD_ONCE_INIT
constexpr LONG ONCE_DONE = 1;
constexpr LONG ONCE_RUNNING = 2;
}  // namespace

extern "C" int __wrap_pthread_once(volatile LONG* once, void (*initialise)()) {
  for (;;) {
    const LONG state = InterlockedCompareExchange(once, ONCE_RUNNING, ONCE_NOT_RUN);
    if (state == ONCE_DONE) return 0;
    if (state == ONCE_NOT_RUN) break;  // this thread runs it
    Sleep(1);                          // another one does: wait until it is done
  }
  try {
    initialise();
  } catch (...) {
    InterlockedExchange(once, ONCE_NOT_RUN);  // the next caller tries again
    throw;
  }
  InterlockedExchange(once, ONCE_DONE);
  return 0;
}

void ReleaseStaticRuntime() { __gnu_cxx::__freeres(); }
