// A bitmap selected into a memory device context for painting the display
// without a window, and the display's module state put back after a test.
#pragma once

#include <windows.h>

#include "shell/device_state.h"
#include "shell/display.h"
#include "shell/text_screen.h"

struct MemorySurface {
  HDC dc = nullptr;            // memory device context the bitmap is selected into
  HBITMAP bitmap = nullptr;    // DIB section painted into
  HGDIOBJ previous = nullptr;  // the context's own bitmap, selected again at the end
  void* bits = nullptr;        // the DIB section's pixels
};

// A DIB section of widthPx x heightPx pixels of bitCount bits, its rows
// top-down when asked; false when Windows gives no bitmap.
inline bool CreateMemorySurface(int widthPx, int heightPx, WORD bitCount, bool topDown,
                                MemorySurface* surface) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = widthPx;
  info.bmiHeader.biHeight = topDown ? -heightPx : heightPx;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = bitCount;
  info.bmiHeader.biCompression = BI_RGB;
  surface->dc = CreateCompatibleDC(nullptr);
  surface->bitmap = CreateDIBSection(surface->dc, &info, DIB_RGB_COLORS, &surface->bits, nullptr, 0);
  if (!surface->bitmap) return false;
  surface->previous = SelectObject(surface->dc, surface->bitmap);
  return true;
}

// Puts back the DC's first bitmap and deletes bitmap and DC; only after a
// CreateMemorySurface that answered true.
inline void DeleteMemorySurface(MemorySurface* surface) {
  SelectObject(surface->dc, surface->previous);
  DeleteObject(surface->bitmap);
  DeleteDC(surface->dc);
}

// The display after a test: GDI objects and lock gone, the device off, no layout.
inline void ResetDisplayAfterTest() {
  Display::ReleaseGdiObjects();
  TextScreen::DeleteDisplayLock();
  deviceState = DEVICE_OFF;
  screenLayout = LAYOUT_BLANK;
}
