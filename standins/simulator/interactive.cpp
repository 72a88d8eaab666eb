// The stand-in simulator's interactive mode: the panel in the main window,
// mouse clicks and the wheel on the controls, keys that fly the aircraft.
#include "standins/simulator/interactive.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "standins/simulator/host_log.h"
#include "standins/simulator/module_host.h"
#include "standins/simulator/panel_host.h"
#include "standins/simulator/script.h"

namespace {

constexpr UINT_PTR REPAINT_TIMER = 1;
constexpr UINT REPAINT_MS = 50;
constexpr double TURN_STEP_DEG = 5.0;
constexpr double CLIMB_STEP_FT = 100.0;
constexpr double SPEED_STEP_KT = 10.0;
// Rows of a 24-bit DIB are padded to a multiple of 4 bytes, e.g. a width of 101 gives 303 bytes
// and (303+3)&~3 = 304.
constexpr uint32_t PANEL_ROW_BYTES = (HOST_PANEL_WIDTH * 3 + 3) & ~3u;

// One input taken by the window, for the simulator thread.
struct PanelInput {
  // Already divided by scale, so these are panel pixels, not window pixels.
  int x, y;          // panel pixels; key inputs leave them 0
  uint32_t mouse;    // mouse event flags, 0 for a key
  WPARAM key;        // virtual key, 0 for the mouse
};

// Shared between the window's thread and the simulator thread.
struct InteractiveState {
  std::mutex lock;                       // guards everything below
  std::deque<PanelInput> inputs;         // window thread adds, simulator thread takes
  // Empty until the first Publish, so Paint draws nothing before the first frame.
  std::vector<uint8_t> picture;          // the last composed panel, BMP rows top down
  // Written by Publish and read by UpdateTitle, which leaves the title alone while this is still
  // empty.
  char title[160];                       // aircraft figures for the title bar
  // Set by WM_CLOSE and polled once per loop by RunInteractive.
  bool closing;                          // the window was closed
  // Set once in PrepareInteractiveWindow before the timer starts; Paint and QueueMouse read it
  // without the lock.
  int scale;                             // window pixels per panel pixel; window thread
};
InteractiveState interactive;

BITMAPINFO PanelBitmapInfo() {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = HOST_PANEL_WIDTH;
  // A negative height marks a top-down DIB, matching the top-down rows kept in picture.
  info.bmiHeader.biHeight = -static_cast<LONG>(HOST_PANEL_HEIGHT);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  BITMAPINFO info = PanelBitmapInfo();
  {
    // The lock is held while drawing so Publish cannot reassign picture in the middle of
    // StretchDIBits.
    std::lock_guard<std::mutex> guard(interactive.lock);
    if (!interactive.picture.empty())
      StretchDIBits(dc, 0, 0, HOST_PANEL_WIDTH * interactive.scale, HOST_PANEL_HEIGHT * interactive.scale, 0, 0,
                    HOST_PANEL_WIDTH, HOST_PANEL_HEIGHT, interactive.picture.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  }
  EndPaint(window, &paint);
}

void Queue(const PanelInput& input) {
  std::lock_guard<std::mutex> guard(interactive.lock);
  interactive.inputs.push_back(input);
}

void QueueMouse(LPARAM at, uint32_t mouse, bool screenPoint, HWND window) {
  // The casts to short keep negative coordinates negative instead of turning them into large
  // positive values.
  POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  // Wheel messages carry screen coordinates, while click messages carry client coordinates.
  if (screenPoint) ScreenToClient(window, &point);
  // Integer division maps window pixels to panel pixels, e.g. x 301 at scale 2 becomes 150.
  Queue(PanelInput{point.x / interactive.scale, point.y / interactive.scale, mouse, 0});
}

void UpdateTitle(HWND window) {
  char title[sizeof interactive.title];
  {
    std::lock_guard<std::mutex> guard(interactive.lock);
    // Only the copy is made under the lock; SetWindowTextA runs after it is released.
    memcpy(title, interactive.title, sizeof title);
  }
  if (title[0]) SetWindowTextA(window, title);
}

LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_TIMER:
      InvalidateRect(window, nullptr, FALSE);
      UpdateTitle(window);
      return 0;
    case WM_LBUTTONDOWN: QueueMouse(lParam, MOUSE_LEFT_SINGLE, false, window); return 0;
    case WM_RBUTTONDOWN: QueueMouse(lParam, MOUSE_RIGHT_SINGLE, false, window); return 0;
    case WM_MOUSEWHEEL:
      QueueMouse(lParam, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? MOUSE_WHEEL_UP : MOUSE_WHEEL_DOWN, true, window);
      return 0;
    case WM_KEYDOWN: Queue(PanelInput{0, 0, 0, wParam}); return 0;
    case WM_CLOSE: {
      std::lock_guard<std::mutex> guard(interactive.lock);
      interactive.closing = true;
      // DefWindowProcA is not called here, so the window is not destroyed on WM_CLOSE.
      return 0;  // the simulator thread ends the run and the loop
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Arrows turn and climb, Page Up/Down change speed, H switches heading hold.
void FlyByKey(WPARAM key) {
  // Runs on the simulator thread through TakeInput, so the aircraft is changed between frames
  // without any lock.
  AircraftState& a = panelHost.aircraft;
  if (key == VK_LEFT || key == VK_RIGHT) {
    // Any turn by key clears heading hold; H turns it back on.
    a.headingHold = 0;
    a.trueHeadingDeg += key == VK_LEFT ? -TURN_STEP_DEG : TURN_STEP_DEG;
    // Keeps the heading in [0, 360): a heading of 2 turned left by 5 becomes -3 and then 357.
    if (a.trueHeadingDeg < 0) a.trueHeadingDeg += 360;
    if (a.trueHeadingDeg >= 360) a.trueHeadingDeg -= 360;
  } else if (key == VK_UP || key == VK_DOWN) {
    a.altitudeFt += key == VK_UP ? CLIMB_STEP_FT : -CLIMB_STEP_FT;
    if (a.altitudeFt < 0) a.altitudeFt = 0;
  } else if (key == VK_PRIOR || key == VK_NEXT) {
    a.trueAirspeedKt += key == VK_PRIOR ? SPEED_STEP_KT : -SPEED_STEP_KT;
    if (a.trueAirspeedKt < 0) a.trueAirspeedKt = 0;
  } else if (key == 'H') {
    a.headingHold = !a.headingHold;
  } else {
    // Keys outside this set are neither applied nor logged.
    return;
  }
  Log("key %u: hdg %.0f alt %.0f tas %.0f hold %d", static_cast<unsigned>(key), a.trueHeadingDeg, a.altitudeFt,
      a.trueAirspeedKt, a.headingHold);
}

void TakeInput(const PanelInput& input) {
  if (input.key) {
    FlyByKey(input.key);
    return;
  }
  // HitTest calls the handler of the control it hits and returns that control's position, or 0
  // when none is hit.
  int position = HitTest(input.x, input.y, input.mouse);
  Log("mouse 0x%X at %d,%d -> rectangle %d", input.mouse, input.x, input.y, position);
}

void Publish() {
  // GdiFlush finishes any pending GDI drawing into panelBits before the bytes are copied.
  GdiFlush();
  const AircraftState& a = panelHost.aircraft;
  std::lock_guard<std::mutex> guard(interactive.lock);
  const auto* bits = static_cast<const uint8_t*>(panelHost.panelBits);
  interactive.picture.assign(bits, bits + PANEL_ROW_BYTES * HOST_PANEL_HEIGHT);
  snprintf(interactive.title, sizeof interactive.title,
           "Stand-in simulator  %.4f %.4f  HDG %03.0f  BUG %03.0f%s  ALT %.0f  TAS %.0f", a.latDeg, a.lonDeg,
           a.trueHeadingDeg, a.headingBugDeg, a.headingHold ? " HOLD" : "", a.altitudeFt, a.trueAirspeedKt);
}

}  // namespace

void PrepareInteractiveWindow(HWND window) {
  // Doubling is used only when twice the panel width plus 40 pixels fits within the screen width.
  interactive.scale = GetSystemMetrics(SM_CXSCREEN) >= 2 * static_cast<int>(HOST_PANEL_WIDTH) + 40 ? 2 : 1;
  // Replacing the window procedure turns the plain main window, whose class uses DefWindowProcA,
  // into the panel window.
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PanelWindowProc));
  RECT frame{0, 0, static_cast<LONG>(HOST_PANEL_WIDTH) * interactive.scale,
             static_cast<LONG>(HOST_PANEL_HEIGHT) * interactive.scale};
  // Grows the rectangle by the frame and caption so that the client area is exactly the scaled
  // panel.
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOZORDER | SWP_NOMOVE);
  ShowWindow(window, SW_SHOW);
  SetTimer(window, REPAINT_TIMER, REPAINT_MS, nullptr);
}

void RunInteractive(int frameMs) {
  // Heading hold starts on.
  panelHost.aircraft.headingHold = 1;
  for (;;) {
    std::deque<PanelInput> inputs;
    {
      std::lock_guard<std::mutex> guard(interactive.lock);
      if (interactive.closing) break;
      // Swapping takes every queued input in one step, so the window thread is never blocked while
      // the inputs run.
      inputs.swap(interactive.inputs);
    }
    // Inputs are applied before the frames run, and Publish comes after them so that the window
    // shows what those frames drew.
    for (const PanelInput& input : inputs) TakeInput(input);
    RunFramesFor(frameMs, frameMs);
    Publish();
  }
  // The loop is left only after the window sets closing.
  Log("panel window closed");
}
