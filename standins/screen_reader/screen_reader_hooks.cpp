// The screen reader's stand-ins for the module's gdi32 and user32 imports:
// each records its call on the watched surface and forwards it; the module's
// fonts, pens and brushes are counted from their making to their deletion.
#include <cstring>
#include <set>

#include "standins/screen_reader/import_patch.h"
#include "standins/screen_reader/screen_reader.h"
#include "standins/screen_reader/screen_reader_calls.h"

namespace {

// What the hooks hold between BeginFrame and EndFrame.
struct ReaderState {
  // Cleared by BeginFrame and decoded by EndFrame. Calls on any other device context never reach
  // it.
  RecordedFrame frame;        // the calls of the frame being drawn
  // Kept so that a LineTo outside a path can be recorded with its start point.
  POINT position;             // the surface's current position, as moved by the module
  // While set, MoveTo and LineTo points go into path instead of becoming line calls.
  bool inPath;                // between BeginPath and EndPath
  // Cleared by BeginPath and copied into the call by FillPath.
  std::vector<POINT> path;    // the path being built
};
// Written by every hook that sees the watched surface. No lock guards it.
ReaderState reader;

// Each field is set by ImportPatch::Patch to the DLL's own function before a slot is repointed,
// and every hook forwards through it. Patch fills a field only while it is null, so modules hooked
// later reuse the first lookup.
struct OriginalCalls {
  decltype(&TextOutA) textOut;
  decltype(&ExtTextOutA) extTextOut;
  decltype(&MoveToEx) moveTo;
  decltype(&LineTo) lineTo;
  decltype(&Polyline) polyline;
  decltype(&Arc) arc;
  decltype(&BeginPath) beginPath;
  decltype(&EndPath) endPath;
  decltype(&FillPath) fillPath;
  decltype(&FillRect) fillRect;
  decltype(&CreateFontA) createFont;
  decltype(&CreatePen) createPen;
  decltype(&CreateSolidBrush) createSolidBrush;
  decltype(&DeleteObject) deleteObject;
};
OriginalCalls original;

// The fonts, pens and brushes the module made and has not deleted, over every
// load of it; any thread may make or delete one.
struct ModuleGdiObjects {
  // Initialised by the first call to Lock, which lockMade records.
  CRITICAL_SECTION lock;
  bool lockMade = false;
  // Holds handles from every module hooked so far. A handle is erased only when it is deleted
  // successfully.
  std::set<HGDIOBJ> alive;
};
ModuleGdiObjects moduleGdi;

void Lock() {
  if (!moduleGdi.lockMade) {
    InitializeCriticalSection(&moduleGdi.lock);
    moduleGdi.lockMade = true;
  }
  EnterCriticalSection(&moduleGdi.lock);
}

void Unlock() { LeaveCriticalSection(&moduleGdi.lock); }

template <typename Object>
Object Made(Object object) {
  // A failed creation returns null, and null is not counted.
  if (!object) return object;
  Lock();
  moduleGdi.alive.insert(object);
  Unlock();
  return object;
}

HFONT WINAPI HookCreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                            DWORD underline, DWORD strikeOut, DWORD charSet, DWORD precision, DWORD clip,
                            DWORD quality, DWORD pitch, LPCSTR face) {
  return Made(original.createFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                  charSet, precision, clip, quality, pitch, face));
}

HPEN WINAPI HookCreatePen(int style, int width, COLORREF colour) {
  return Made(original.createPen(style, width, colour));
}

HBRUSH WINAPI HookCreateSolidBrush(COLORREF colour) { return Made(original.createSolidBrush(colour)); }

BOOL WINAPI HookDeleteObject(HGDIOBJ object) {
  // The handle is forwarded first; it leaves the set only when gdi32 reports that the deletion
  // succeeded, so a failed delete stays counted.
  const BOOL deleted = original.deleteObject(object);
  if (deleted) {
    Lock();
    moduleGdi.alive.erase(object);
    Unlock();
  }
  return deleted;
}

// Before Watch the surface is null, and null is rejected explicitly, so nothing is recorded until
// a surface is watched.
bool Watched(HDC dc) { return dc && dc == reader.frame.surface; }

// Reads the pen selected at the time of the call, because the line calls do not carry a colour.
COLORREF PenColour(HDC dc) {
  LOGPEN pen{};
  GetObjectA(GetCurrentObject(dc, OBJ_PEN), sizeof pen, &pen);
  return pen.lopnColor;
}

DrawCall TextCall(HDC dc, int x, int y, const char* text, int count) {
  DrawCall call{};
  call.kind = CALL_TEXT;
  call.x = x;
  call.y = y;
  // A negative count is recorded as empty text.
  call.text.assign(text, count > 0 ? count : 0);
  call.colour = GetTextColor(dc);
  call.background = GetBkColor(dc);
  call.transparent = GetBkMode(dc) == TRANSPARENT;
  LOGFONTA font{};
  GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
  // A negative height asks for character height and a positive one for cell height. Only the
  // magnitude is kept, so the decoder compares sizes alone.
  call.fontHeightPx = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  call.fontWidthPx = font.lfWidth < 0 ? -font.lfWidth : font.lfWidth;
  // The decoder adds this to the font width to tell small text spaced one cell apart.
  call.extraPx = GetTextCharacterExtra(dc);
  return call;
}

BOOL WINAPI HookTextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  if (Watched(dc)) reader.frame.calls.push_back(TextCall(dc, x, y, text, count));
  return original.textOut(dc, x, y, text, count);
}

BOOL WINAPI HookExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                           const INT* dx) {
  // Recorded the same way as TextOut. The options, clipping rectangle and spacing array are
  // forwarded but not recorded.
  if (Watched(dc)) reader.frame.calls.push_back(TextCall(dc, x, y, text, static_cast<int>(count)));
  return original.extTextOut(dc, x, y, options, rect, text, count, dx);
}

BOOL WINAPI HookMoveTo(HDC dc, int x, int y, LPPOINT previous) {
  if (Watched(dc)) {
    reader.position = {x, y};
    if (reader.inPath) reader.path.push_back({x, y});
  }
  return original.moveTo(dc, x, y, previous);
}

BOOL WINAPI HookLineTo(HDC dc, int x, int y) {
  if (Watched(dc)) {
    // Lines inside a path become points of the later FillPath call, not line calls.
    if (reader.inPath) {
      reader.path.push_back({x, y});
    } else {
      DrawCall call{};
      call.kind = CALL_LINE;
      call.x = reader.position.x;
      call.y = reader.position.y;
      call.x2 = x;
      call.y2 = y;
      call.colour = PenColour(dc);
      reader.frame.calls.push_back(call);
    }
    // The position is updated in both branches, so the next LineTo starts from here.
    reader.position = {x, y};
  }
  return original.lineTo(dc, x, y);
}

BOOL WINAPI HookPolyline(HDC dc, const POINT* points, int count) {
  if (Watched(dc)) {
    DrawCall call{};
    call.kind = CALL_POLYLINE;
    // A negative count records no points.
    call.points.assign(points, points + (count > 0 ? count : 0));
    call.colour = PenColour(dc);
    reader.frame.calls.push_back(call);
  }
  return original.polyline(dc, points, count);
}

BOOL WINAPI HookArc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  if (Watched(dc)) {
    DrawCall call{};
    call.kind = CALL_ARC;
    call.x = left;
    call.y = top;
    call.x2 = right;
    call.y2 = bottom;
    call.colour = PenColour(dc);
    reader.frame.calls.push_back(call);
  }
  return original.arc(dc, left, top, right, bottom, xs, ys, xe, ye);
}

BOOL WINAPI HookBeginPath(HDC dc) {
  if (Watched(dc)) {
    reader.inPath = true;
    // Each path starts empty, so FillPath records only the points since the last BeginPath.
    reader.path.clear();
  }
  return original.beginPath(dc);
}

BOOL WINAPI HookEndPath(HDC dc) {
  if (Watched(dc)) reader.inPath = false;
  return original.endPath(dc);
}

BOOL WINAPI HookFillPath(HDC dc) {
  if (Watched(dc)) {
    DrawCall call{};
    call.kind = CALL_FILL_PATH;
    // The points are copied and the path is left as it is; only the next BeginPath or BeginFrame
    // clears it.
    call.points = reader.path;
    LOGBRUSH brush{};
    // The colour comes from the brush selected in the DC. FillRect below reads the brush it is
    // passed instead.
    GetObjectA(GetCurrentObject(dc, OBJ_BRUSH), sizeof brush, &brush);
    call.colour = brush.lbColor;
    reader.frame.calls.push_back(call);
  }
  return original.fillPath(dc);
}

int WINAPI HookFillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (Watched(dc)) {
    DrawCall call{};
    call.kind = CALL_FILL_RECT;
    call.x = rect->left;
    call.y = rect->top;
    call.x2 = rect->right;
    call.y2 = rect->bottom;
    LOGBRUSH logBrush{};
    GetObjectA(brush, sizeof logBrush, &logBrush);
    call.colour = logBrush.lbColor;
    reader.frame.calls.push_back(call);
  }
  return original.fillRect(dc, rect, brush);
}

}  // namespace

namespace ScreenReader {

// Only the ten drawing imports add to patched. The creation and deletion hooks are installed as
// well but do not change the result, so a module that only makes objects returns false.
bool HookModule(HMODULE module) {
  int patched = 0;
  patched += ImportPatch::Patch(module, "gdi32.dll", "TextOutA", HookTextOut, original.textOut);
  patched += ImportPatch::Patch(module, "gdi32.dll", "ExtTextOutA", HookExtTextOut, original.extTextOut);
  patched += ImportPatch::Patch(module, "gdi32.dll", "MoveToEx", HookMoveTo, original.moveTo);
  patched += ImportPatch::Patch(module, "gdi32.dll", "LineTo", HookLineTo, original.lineTo);
  patched += ImportPatch::Patch(module, "gdi32.dll", "Polyline", HookPolyline, original.polyline);
  patched += ImportPatch::Patch(module, "gdi32.dll", "Arc", HookArc, original.arc);
  patched += ImportPatch::Patch(module, "gdi32.dll", "BeginPath", HookBeginPath, original.beginPath);
  patched += ImportPatch::Patch(module, "gdi32.dll", "EndPath", HookEndPath, original.endPath);
  patched += ImportPatch::Patch(module, "gdi32.dll", "FillPath", HookFillPath, original.fillPath);
  patched += ImportPatch::Patch(module, "user32.dll", "FillRect", HookFillRect, original.fillRect);
  ImportPatch::Patch(module, "gdi32.dll", "CreateFontA", HookCreateFont, original.createFont);
  ImportPatch::Patch(module, "gdi32.dll", "CreatePen", HookCreatePen, original.createPen);
  ImportPatch::Patch(module, "gdi32.dll", "CreateSolidBrush", HookCreateSolidBrush, original.createSolidBrush);
  ImportPatch::Patch(module, "gdi32.dll", "DeleteObject", HookDeleteObject, original.deleteObject);
  return patched > 0;
}

int ModuleGdiObjectCount() {
  Lock();
  const int count = static_cast<int>(moduleGdi.alive.size());
  Unlock();
  return count;
}

// Only sets the target. It leaves the calls already recorded alone.
void Watch(HDC surface, int widthPx, int heightPx) {
  reader.frame.surface = surface;
  reader.frame.widthPx = widthPx;
  reader.frame.heightPx = heightPx;
}

// The path state is reset so that a path left open by an earlier frame cannot take this frame's
// lines. The current position is kept.
void BeginFrame() {
  reader.frame.calls.clear();
  reader.inPath = false;
  reader.path.clear();
}

// Decoding happens here. The recorded calls stay in place until the next BeginFrame.
ReadScreen EndFrame() { return DecodeFrame(reader.frame); }

}  // namespace ScreenReader
