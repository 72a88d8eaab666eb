// Counting stand-ins for the gdi32 and user32 calls of the drawing: each
// counts its call and forwards it.
#include "bench/draw/gdi_call_counts.h"

#include "standins/screen_reader/import_patch.h"

namespace {

GdiCallCounts counts;

struct OriginalCalls {
  decltype(&TextOutA) textOut;
  decltype(&ExtTextOutA) extTextOut;
  decltype(&SelectObject) selectObject;
  decltype(&SetBkMode) setBkMode;
  decltype(&SetTextColor) setTextColor;
  decltype(&SetBkColor) setBkColor;
  decltype(&SetTextCharacterExtra) setTextCharacterExtra;
  decltype(&MoveToEx) moveTo;
  decltype(&LineTo) lineTo;
  decltype(&Polyline) polyline;
  decltype(&Arc) arc;
  decltype(&Ellipse) ellipse;
  decltype(&Polygon) polygon;
  decltype(&BeginPath) beginPath;
  decltype(&CloseFigure) closeFigure;
  decltype(&EndPath) endPath;
  decltype(&FillPath) fillPath;
  decltype(&FillRect) fillRect;
  decltype(&GetTextMetricsA) getTextMetrics;
  decltype(&GetCurrentObject) getCurrentObject;
  decltype(&GetCurrentPositionEx) getCurrentPosition;
};
OriginalCalls original;

BOOL WINAPI CountTextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  ++counts.calls[GDI_TEXT];
  return original.textOut(dc, x, y, text, count);
}
BOOL WINAPI CountExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                            const INT* dx) {
  ++counts.calls[GDI_TEXT];
  return original.extTextOut(dc, x, y, options, rect, text, count, dx);
}
HGDIOBJ WINAPI CountSelectObject(HDC dc, HGDIOBJ object) {
  ++counts.calls[GDI_SELECT];
  return original.selectObject(dc, object);
}
int WINAPI CountSetBkMode(HDC dc, int mode) {
  ++counts.calls[GDI_BK_MODE];
  return original.setBkMode(dc, mode);
}
COLORREF WINAPI CountSetTextColor(HDC dc, COLORREF colour) {
  ++counts.calls[GDI_COLOUR];
  return original.setTextColor(dc, colour);
}
COLORREF WINAPI CountSetBkColor(HDC dc, COLORREF colour) {
  ++counts.calls[GDI_COLOUR];
  return original.setBkColor(dc, colour);
}
int WINAPI CountSetTextCharacterExtra(HDC dc, int extra) {
  ++counts.calls[GDI_EXTRA];
  return original.setTextCharacterExtra(dc, extra);
}
BOOL WINAPI CountMoveTo(HDC dc, int x, int y, LPPOINT previous) {
  ++counts.calls[GDI_LINE];
  return original.moveTo(dc, x, y, previous);
}
BOOL WINAPI CountLineTo(HDC dc, int x, int y) {
  ++counts.calls[GDI_LINE];
  return original.lineTo(dc, x, y);
}
BOOL WINAPI CountPolyline(HDC dc, const POINT* points, int count) {
  ++counts.calls[GDI_LINE];
  return original.polyline(dc, points, count);
}
BOOL WINAPI CountArc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  ++counts.calls[GDI_LINE];
  return original.arc(dc, left, top, right, bottom, xs, ys, xe, ye);
}
BOOL WINAPI CountEllipse(HDC dc, int left, int top, int right, int bottom) {
  ++counts.calls[GDI_LINE];
  return original.ellipse(dc, left, top, right, bottom);
}
BOOL WINAPI CountPolygon(HDC dc, const POINT* points, int count) {
  ++counts.calls[GDI_LINE];
  return original.polygon(dc, points, count);
}
BOOL WINAPI CountBeginPath(HDC dc) {
  ++counts.calls[GDI_PATH];
  return original.beginPath(dc);
}
BOOL WINAPI CountCloseFigure(HDC dc) {
  ++counts.calls[GDI_PATH];
  return original.closeFigure(dc);
}
BOOL WINAPI CountEndPath(HDC dc) {
  ++counts.calls[GDI_PATH];
  return original.endPath(dc);
}
BOOL WINAPI CountFillPath(HDC dc) {
  ++counts.calls[GDI_PATH];
  return original.fillPath(dc);
}
int WINAPI CountFillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  ++counts.calls[GDI_FILL];
  return original.fillRect(dc, rect, brush);
}
BOOL WINAPI CountGetTextMetrics(HDC dc, LPTEXTMETRICA metrics) {
  ++counts.calls[GDI_QUERY];
  return original.getTextMetrics(dc, metrics);
}
HGDIOBJ WINAPI CountGetCurrentObject(HDC dc, UINT type) {
  ++counts.calls[GDI_QUERY];
  return original.getCurrentObject(dc, type);
}
BOOL WINAPI CountGetCurrentPosition(HDC dc, LPPOINT point) {
  ++counts.calls[GDI_QUERY];
  return original.getCurrentPosition(dc, point);
}

}  // namespace

namespace GdiCalls {

bool CountModule(HMODULE module) {
  using ImportPatch::Patch;
  const char* gdi = "gdi32.dll";
  int patched = 0;
  patched += Patch(module, gdi, "TextOutA", CountTextOut, original.textOut);
  patched += Patch(module, gdi, "ExtTextOutA", CountExtTextOut, original.extTextOut);
  patched += Patch(module, gdi, "SelectObject", CountSelectObject, original.selectObject);
  patched += Patch(module, gdi, "SetBkMode", CountSetBkMode, original.setBkMode);
  patched += Patch(module, gdi, "SetTextColor", CountSetTextColor, original.setTextColor);
  patched += Patch(module, gdi, "SetBkColor", CountSetBkColor, original.setBkColor);
  patched += Patch(module, gdi, "SetTextCharacterExtra", CountSetTextCharacterExtra, original.setTextCharacterExtra);
  patched += Patch(module, gdi, "MoveToEx", CountMoveTo, original.moveTo);
  patched += Patch(module, gdi, "LineTo", CountLineTo, original.lineTo);
  patched += Patch(module, gdi, "Polyline", CountPolyline, original.polyline);
  patched += Patch(module, gdi, "Arc", CountArc, original.arc);
  patched += Patch(module, gdi, "Ellipse", CountEllipse, original.ellipse);
  patched += Patch(module, gdi, "Polygon", CountPolygon, original.polygon);
  patched += Patch(module, gdi, "BeginPath", CountBeginPath, original.beginPath);
  patched += Patch(module, gdi, "CloseFigure", CountCloseFigure, original.closeFigure);
  patched += Patch(module, gdi, "EndPath", CountEndPath, original.endPath);
  patched += Patch(module, gdi, "FillPath", CountFillPath, original.fillPath);
  patched += Patch(module, "user32.dll", "FillRect", CountFillRect, original.fillRect);
  patched += Patch(module, gdi, "GetTextMetricsA", CountGetTextMetrics, original.getTextMetrics);
  patched += Patch(module, gdi, "GetCurrentObject", CountGetCurrentObject, original.getCurrentObject);
  patched += Patch(module, gdi, "GetCurrentPositionEx", CountGetCurrentPosition, original.getCurrentPosition);
  return patched > 0;
}

void Reset() { counts = GdiCallCounts{}; }

GdiCallCounts Counts() { return counts; }

}  // namespace GdiCalls
