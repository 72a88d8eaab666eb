# Cross-build for 32-bit Windows (the build a 32-bit simulator loads) with Debian's mingw-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZELTAR_MINGW_TRIPLE i686-w64-mingw32)
# SSE2 arithmetic instead of x87: every processor that runs the simulator has
# SSE2, and with it the i686 build computes in the same 64-bit doubles as the
# x86_64 and native builds (x87 keeps 80-bit intermediates and rounds otherwise).
# mingw-w64 realigns the stack where SSE code needs it, whatever the caller's alignment.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
