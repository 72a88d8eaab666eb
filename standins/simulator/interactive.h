// The stand-in simulator's interactive mode: the panel shown in the main
// window, its controls under the mouse, the aircraft flown from the keys.
#pragma once

#include <windows.h>

// On the window's thread: the main window becomes the panel window.
void PrepareInteractiveWindow(HWND window);

// On the simulator thread: frames, with the window's inputs, until it is closed.
void RunInteractive(int frameMs);
