// The draw service: rate and blink, the snapshot, fonts, pens and brushes, the
// rows of cells, the band above the status row and the separators.
#include "shell/display.h"

#include "shell/device_state.h"
#include "shell/text_screen.h"

DisplayGdiRecord displayGdi;
BlinkState displayBlink;

namespace {

constexpr int FONT_WEIGHT = 500;
constexpr int THICK_PEN_WIDTH_PX = 2;
constexpr int SEPARATOR_COLUMNS[] = {5, 17};  // status-row separators, at half a cell past these
constexpr int PAGE_SEPARATOR_COLUMN = 11;     // between the two pages

// What the objects the drawing selected replaced in the surface's context.
struct SelectedBefore {
  HGDIOBJ font;
  HGDIOBJ pen;
  HGDIOBJ brush;
};

HFONT MakeFont(int heightPx, int widthPx, const char* face) {
  return CreateFontA(-heightPx, -widthPx, 0, 0, FONT_WEIGHT, FALSE, FALSE, FALSE, 0,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, face);
}

template <typename Handle>
void DeleteIfMade(Handle& object) {
  if (object) DeleteObject(object);
  object = nullptr;
}

void DeleteFonts() {
  DeleteIfMade(displayGdi.bigFont);
  DeleteIfMade(displayGdi.smallFont);
}

void DeletePensAndBrushes() {
  DeleteIfMade(displayGdi.backgroundPen);
  DeleteIfMade(displayGdi.textPen);
  DeleteIfMade(displayGdi.thickTextPen);
  DeleteIfMade(displayGdi.textBrush);
  DeleteIfMade(displayGdi.backgroundBrush);
}

void MakeFonts(int widthPx, int heightPx, int fontSetting) {
  DisplayMetrics m = Display::MetricsFor(widthPx, heightPx);
  displayGdi.cellWidthPx = m.cellWidthPx;
  displayGdi.fontHeightPx = m.fontHeightPx;
  displayGdi.smallWidthPx = m.smallWidthPx;
  displayGdi.smallHeightPx = m.smallHeightPx;
  const char* face = fontSetting == FONT_SETTING_TERMINUS ? FONT_FACE_TERMINUS : FONT_FACE_DEFAULT;
  displayGdi.bigFont = MakeFont(m.fontHeightPx, m.cellWidthPx, face);
  displayGdi.smallFont = MakeFont(m.smallHeightPx, m.smallWidthPx, face);
  displayGdi.lastWidthPx = widthPx;
  displayGdi.lastHeightPx = heightPx;
}

void MakePensAndBrushes(COLORREF text, COLORREF background) {
  displayGdi.lastTextColour = text;
  displayGdi.lastBackgroundColour = background;
  displayGdi.backgroundPen = CreatePen(PS_SOLID, 0, background);
  displayGdi.textPen = CreatePen(PS_SOLID, 0, text);
  displayGdi.thickTextPen = CreatePen(PS_SOLID, THICK_PEN_WIDTH_PX, text);
  displayGdi.textBrush = CreateSolidBrush(text);
  displayGdi.backgroundBrush = CreateSolidBrush(background);
}

bool ObjectsReady() {
  return displayGdi.bigFont && displayGdi.smallFont && displayGdi.backgroundPen && displayGdi.textPen;
}

void FillSurface(HDC dc, int widthPx, int heightPx, HBRUSH brush) {
  RECT all{0, 0, widthPx, heightPx};
  FillRect(dc, &all, brush);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void HorizontalLine(HDC dc, HPEN pen, int x1, int x2, int y) {
  SelectObject(dc, pen);
  Line(dc, x1, y, x2, y);
}

// The character height GDI matches a font's requested height against: the
// cell height less the internal leading.
int CharHeightPx(const TEXTMETRICA& tm) { return tm.tmHeight - tm.tmInternalLeading; }

void DrawRows(HDC dc, const DisplayOrigin& origin, const DisplayMetrics& m) {
  const ScreenCell& first = textScreen.snapshot.cells[0];
  RowContext context{0, dc, first.textColour, first.backgroundColour, origin.x0, m.cellWidthPx, 0};
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    context.row = row;
    context.yPx = Display::RowYPx(origin, m.rowPitchPx, row);
    Display::DrawCellRun(context, displayBlink.phase, 0, SCREEN_COLUMNS);
  }
}

// A clean band of three background lines above the status row.
void DrawStatusBand(HDC dc, int widthPx, const DisplayOrigin& origin, const DisplayMetrics& m) {
  int left = Display::LeftMarginPx(origin);
  int ys = Display::TopMarginPx(origin) + STATUS_ROW * m.rowPitchPx;
  for (int dy = 0; dy < 3; ++dy) HorizontalLine(dc, displayGdi.backgroundPen, left, widthPx - left, ys + dy);
}

int HalfCellX(const DisplayOrigin& origin, int cellWidthPx, int column) {
  return Display::LeftMarginPx(origin) + column * cellWidthPx + cellWidthPx / 2;
}

void DrawSeparators(HDC dc, int widthPx, int heightPx, const DisplayOrigin& origin, const DisplayMetrics& m) {
  int layout = screenLayout.load();
  if (layout != LAYOUT_TWO_PAGES && layout != LAYOUT_FULL_WIDTH) return;
  int left = Display::LeftMarginPx(origin);
  int top = Display::TopMarginPx(origin);
  int ys = top + STATUS_ROW * m.rowPitchPx;
  HorizontalLine(dc, displayGdi.backgroundPen, left, widthPx - left, ys);
  HorizontalLine(dc, displayGdi.backgroundPen, left, widthPx - left, ys + 2);
  HorizontalLine(dc, displayGdi.textPen, left, widthPx - left, ys + 1);
  for (int column : SEPARATOR_COLUMNS) {
    int x = HalfCellX(origin, m.cellWidthPx, column);
    Line(dc, x, ys + 1, x, heightPx - top);
  }
  if (layout == LAYOUT_TWO_PAGES) {
    int x = HalfCellX(origin, m.cellWidthPx, PAGE_SEPARATOR_COLUMN);
    Line(dc, x, top, x, ys + 1);
  }
}

void PaintScreen(HDC dc, int widthPx, int heightPx, const DisplayMetrics& m) {
  SelectObject(dc, displayGdi.bigFont);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  DisplayOrigin origin = Display::OriginFor(widthPx, heightPx, CharHeightPx(tm), tm.tmMaxCharWidth);
  SetBkMode(dc, OPAQUE);
  DrawRows(dc, origin, m);
  DrawStatusBand(dc, widthPx, origin, m);
  DrawSeparators(dc, widthPx, heightPx, origin, m);
}

SelectedBefore Remember(HDC dc) {
  return {GetCurrentObject(dc, OBJ_FONT), GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_BRUSH)};
}

// Leaves the surface's context with its own objects, so that ours can be
// deleted when the size or the palette changes.
void Restore(HDC dc, const SelectedBefore& before) {
  SelectObject(dc, before.font);
  SelectObject(dc, before.pen);
  SelectObject(dc, before.brush);
}

}  // namespace

namespace Display {

void ZeroGdiRecord() { displayGdi = DisplayGdiRecord{}; }

void ReleaseGdiObjects() {
  DeleteFonts();
  DeletePensAndBrushes();
  ZeroGdiRecord();
}

void UpdateGdiObjects(HDC dc, int widthPx, int heightPx, int fontSetting) {
  if (widthPx != displayGdi.lastWidthPx || heightPx != displayGdi.lastHeightPx) {
    DeleteFonts();
    MakeFonts(widthPx, heightPx, fontSetting);
  }
  const ScreenCell& first = textScreen.snapshot.cells[0];
  bool paletteChanged = first.textColour != displayGdi.lastTextColour ||
                        first.backgroundColour != displayGdi.lastBackgroundColour;
  if (paletteChanged || !displayGdi.textPen) {
    DeletePensAndBrushes();
    MakePensAndBrushes(first.textColour, first.backgroundColour);
  }
}

bool DrawService(const DisplaySurface* surface, int fontSetting, uint32_t nowMs) {
  if (!StepBlink(displayBlink, nowMs)) return false;
  TextScreen::TakeSnapshot();
  if (!surface) return false;
  int widthPx = surface->widthPx;
  int heightPx = surface->heightPx;
  DisplayMetrics m = MetricsFor(widthPx, heightPx);
  UpdateGdiObjects(surface->dc, widthPx, heightPx, fontSetting);
  HDC dc = surface->dc;
  if (!dc) return false;
  if (screenLayout.load() == LAYOUT_BLANK && deviceState.load() == DEVICE_OFF) {
    FillSurface(dc, widthPx, heightPx, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return true;
  }
  FillSurface(dc, widthPx, heightPx, displayGdi.backgroundBrush);
  if (!ObjectsReady()) return false;
  SelectedBefore before = Remember(dc);
  PaintScreen(dc, widthPx, heightPx, m);
  Restore(dc, before);
  return true;
}

}  // namespace Display
