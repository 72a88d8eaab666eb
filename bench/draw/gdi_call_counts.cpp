// Counting stand-ins for the gdi32 and user32 calls of the drawing: each
// counts its call and forwards it.
#include "bench/draw/gdi_call_counts.h"

#include "standins/screen_reader/import_patch.h"

namespace {

GdiCallCounts counts;

// The counting hook of one imported function: counts each call as Kind and
// forwards it to the DLL's own function. Id keeps apart functions of one type
// and kind (BeginPath and EndPath), which would otherwise share the original.
template <int Id, GdiCallKind Kind, typename Fn>
struct Counter;
template <int Id, GdiCallKind Kind, typename R, typename... A>
struct Counter<Id, Kind, R(WINAPI*)(A...)> {
  static inline R(WINAPI* original)(A...) = nullptr;   // the DLL's function, set by the patch
  static R WINAPI Call(A... a) {
    ++counts.calls[Kind];
    return original(a...);
  }
};

// Routes the module's import of function through its counter: 1 when patched,
// 0 when the module does not import it. The last argument gives only the type.
template <int Id, GdiCallKind Kind, typename Fn>
int Count(HMODULE module, const char* dll, const char* function, Fn) {
  using Hook = Counter<Id, Kind, Fn>;
  return ImportPatch::Patch(module, dll, function, static_cast<Fn>(Hook::Call), Hook::original) ? 1 : 0;
}

}  // namespace

namespace GdiCalls {

bool CountModule(HMODULE module) {
  const char* gdi = "gdi32.dll";
  int patched = 0;
  patched += Count<0, GDI_TEXT>(module, gdi, "TextOutA", &TextOutA);
  patched += Count<1, GDI_TEXT>(module, gdi, "ExtTextOutA", &ExtTextOutA);
  patched += Count<2, GDI_SELECT>(module, gdi, "SelectObject", &SelectObject);
  patched += Count<3, GDI_BK_MODE>(module, gdi, "SetBkMode", &SetBkMode);
  patched += Count<4, GDI_COLOUR>(module, gdi, "SetTextColor", &SetTextColor);
  patched += Count<5, GDI_COLOUR>(module, gdi, "SetBkColor", &SetBkColor);
  patched += Count<6, GDI_EXTRA>(module, gdi, "SetTextCharacterExtra", &SetTextCharacterExtra);
  patched += Count<7, GDI_LINE>(module, gdi, "MoveToEx", &MoveToEx);
  patched += Count<8, GDI_LINE>(module, gdi, "LineTo", &LineTo);
  patched += Count<9, GDI_LINE>(module, gdi, "Polyline", &Polyline);
  patched += Count<10, GDI_LINE>(module, gdi, "Arc", &Arc);
  patched += Count<11, GDI_LINE>(module, gdi, "Ellipse", &Ellipse);
  patched += Count<12, GDI_LINE>(module, gdi, "Polygon", &Polygon);
  patched += Count<13, GDI_PATH>(module, gdi, "BeginPath", &BeginPath);
  patched += Count<14, GDI_PATH>(module, gdi, "CloseFigure", &CloseFigure);
  patched += Count<15, GDI_PATH>(module, gdi, "EndPath", &EndPath);
  patched += Count<16, GDI_PATH>(module, gdi, "FillPath", &FillPath);
  patched += Count<17, GDI_FILL>(module, "user32.dll", "FillRect", &FillRect);
  patched += Count<18, GDI_QUERY>(module, gdi, "GetTextMetricsA", &GetTextMetricsA);
  patched += Count<19, GDI_QUERY>(module, gdi, "GetCurrentObject", &GetCurrentObject);
  patched += Count<20, GDI_QUERY>(module, gdi, "GetCurrentPositionEx", &GetCurrentPositionEx);
  return patched > 0;
}

void Reset() { counts = GdiCallCounts{}; }

GdiCallCounts Counts() { return counts; }

}  // namespace GdiCalls
