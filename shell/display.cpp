// The draw service: rate and blink, the snapshot, fonts, pens and brushes, the
// rows of cells, the band above the status row and the separators.
#include "shell/display.h"

#include "shell/device_state.h"
#include "shell/figure_handover.h"
#include "shell/page_kinds.h"
#include "shell/text_screen.h"

DisplayGdiRecord displayGdi;
BlinkState displayBlink;

namespace {

constexpr int FONT_WEIGHT = 500;
constexpr int THICK_PEN_WIDTH_PX = 2;
constexpr int SEPARATOR_COLUMNS[] = {5, 17};  // status-row separators, at half a cell past these
constexpr int PAGE_SEPARATOR_COLUMN = 11;     // between the two pages
constexpr int HALF_CELLS = 11;                // a page's width
constexpr int RIGHT_FIRST_COLUMN = 12;
constexpr int FULL_MAP_FIRST_COLUMN = 8;      // the full-screen map right of the text column
constexpr int RANGE_CELLS = 4;                // the range cell at row 6 column 8
constexpr int MAP_MENU_FIRST_COLUMN = 15;     // the map menu, rows 0-3
constexpr int MAP_MENU_ROWS = 4;
constexpr int LIST_FIRST_COLUMN = 18;         // the active waypoint's identifier on row 6
constexpr int MSG_FRAME_ROW = 5;              // "MSG" at row 5 columns 8-10
constexpr int MSG_FRAME_CELLS = 3;
constexpr int CDI_PAGE = 1;                   // NAV 1 carries the deviation row
constexpr int MAP_PAGE = 5;                   // NAV 5 the map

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
  displayGdi.advancesMeasured = false;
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

void HorizontalLine(HDC dc, HPEN pen, int x1, int x2, int y) {
  Display::UsePen(dc, pen);
  Display::DrawLine(dc, x1, y, x2, y);
}

// The character height GDI matches a font's requested height against: the
// cell height less the internal leading.
int CharHeightPx(const TEXTMETRICA& tm) { return tm.tmHeight - tm.tmInternalLeading; }

// A face every character of which advances exactly widthPx.
bool AdvancesExactly(const TEXTMETRICA& tm, int widthPx) {
  bool fixedPitch = (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;  // the bit is set for variable pitch
  return fixedPitch && tm.tmAveCharWidth == widthPx && tm.tmMaxCharWidth == widthPx && tm.tmOverhang == 0;
}

// Whether the fonts just made let runs of cells go in one text call; the
// cell font is selected before and after.
void MeasureAdvances(HDC dc, const TEXTMETRICA& big) {
  displayGdi.bigRuns = AdvancesExactly(big, displayGdi.cellWidthPx);
  TEXTMETRICA small{};
  Display::UseFont(dc, displayGdi.smallFont);
  displayGdi.smallRuns = GetTextMetricsA(dc, &small) && AdvancesExactly(small, displayGdi.smallWidthPx);
  Display::UseFont(dc, displayGdi.bigFont);
  displayGdi.advancesMeasured = true;
}

// Cells first..first + count - 1 of a row.
void DrawCells(HDC dc, const DisplayOrigin& origin, const DisplayMetrics& m, int row, int first, int count) {
  const ScreenCell& cell0 = textScreen.snapshot.cells[0];
  RowContext context{row, dc, cell0.textColour, cell0.backgroundColour, origin.x0, m.cellWidthPx,
                     Display::RowYPx(origin, m.rowPitchPx, row)};
  Display::DrawCellRun(context, displayBlink.phase, first, count);
}

void DrawRows(HDC dc, const DisplayOrigin& origin, const DisplayMetrics& m) {
  for (int row = 0; row < SCREEN_ROWS; ++row) DrawCells(dc, origin, m, row, 0, SCREEN_COLUMNS);
}

const ScreenCell& SnapshotCell(int row, int column) { return textScreen.snapshot.cells[row * SCREEN_COLUMNS + column]; }

// Cells of row 6 from column 8 beside the full-screen map: the range cell, four
// cells when inverse, else its characters before the first blank or '-'.
int RangeCellCount() {
  if (SnapshotCell(STATUS_ROW, FULL_MAP_FIRST_COLUMN).attr & ATTR_INVERSE) return RANGE_CELLS;
  int n = 0;
  while (n < RANGE_CELLS) {
    char ch = SnapshotCell(STATUS_ROW, FULL_MAP_FIRST_COLUMN + n).ch;
    if (ch == ' ' || ch == '-') break;
    ++n;
  }
  return n;
}

// The full-screen map: the map right of column 7.5, the text column left of it,
// the range cell, and the menu, list and MSG frames that are set.
void DrawFullScreenMap(HDC dc, int widthPx, int heightPx, const DisplayOrigin& origin, const DisplayMetrics& m,
                       const FigureHandOver& figures) {
  int left = Display::LeftMarginPx(origin);
  int top = Display::TopMarginPx(origin);
  int c = m.cellWidthPx;
  int height = SCREEN_ROWS * m.rowPitchPx + STATUS_ROW_DROP_PX;
  Display::FillBox(dc, left + FULL_MAP_FIRST_COLUMN * c, top, left + SCREEN_COLUMNS * c, top + height,
          displayGdi.backgroundBrush);
  Display::DrawMap(dc, left + FULL_MAP_FIRST_COLUMN * c, (SCREEN_COLUMNS - FULL_MAP_FIRST_COLUMN) * c, top, height, 1,
                   figures.map);
  Display::FillBox(dc, left, top, left + FULL_MAP_FIRST_COLUMN * c, top + height, displayGdi.backgroundBrush);
  Display::UsePen(dc, displayGdi.textPen);
  int divider = left + (FULL_MAP_FIRST_COLUMN - 1) * c + c / 2;
  Display::DrawLine(dc, divider, top, divider, heightPx - top);
  Display::UseFont(dc, displayGdi.bigFont);
  for (int row = 0; row < SCREEN_ROWS; ++row) DrawCells(dc, origin, m, row, 0, FULL_MAP_FIRST_COLUMN - 1);
  DrawCells(dc, origin, m, STATUS_ROW, FULL_MAP_FIRST_COLUMN, RangeCellCount());
  if (figures.layout.mapMenuFrame) {
    int boxLeft = left + MAP_MENU_FIRST_COLUMN * c - c / 2;
    int boxBottom = top + MAP_MENU_ROWS * m.rowPitchPx + 1;
    Display::FillBox(dc, boxLeft, top, widthPx - left, boxBottom, displayGdi.backgroundBrush);
    for (int row = 0; row < MAP_MENU_ROWS; ++row)
      DrawCells(dc, origin, m, row, MAP_MENU_FIRST_COLUMN, SCREEN_COLUMNS - MAP_MENU_FIRST_COLUMN);
    Display::UsePen(dc, displayGdi.textPen);
    MoveToEx(dc, boxLeft, top, nullptr);
    LineTo(dc, boxLeft, boxBottom);
    LineTo(dc, widthPx - left, boxBottom);
  }
  if (figures.layout.listFrame) DrawCells(dc, origin, m, STATUS_ROW, LIST_FIRST_COLUMN, SCREEN_COLUMNS - LIST_FIRST_COLUMN);
  if (figures.layout.msgFrame) DrawCells(dc, origin, m, MSG_FRAME_ROW, FULL_MAP_FIRST_COLUMN, MSG_FRAME_CELLS);
}

// The deviation row, the half maps and the runway diagram where the pages leave room.
void DrawFigures(HDC dc, const DisplayOrigin& origin, const DisplayMetrics& m, const FigureHandOver& figures) {
  const FigureLayout& f = figures.layout;
  int left = Display::LeftMarginPx(origin);
  int top = Display::TopMarginPx(origin);
  int c = m.cellWidthPx;
  int row1 = top + m.rowPitchPx;
  int halfWidth = HALF_CELLS * c;
  int halfHeight = STATUS_ROW * m.rowPitchPx;
  int rightX = left + RIGHT_FIRST_COLUMN * c;
  bool leftNav = f.leftKind == LEFT_NAV;
  bool rightNav = f.rightKind == RIGHT_NAV;
  bool rightShown = !f.exclusive && !f.messageShown;
  if (f.navLayout == NAV_LAYOUT_WIDE_NAV1) {
    Display::DrawCdi(dc, left, row1, 1, figures.cdi);
    return;
  }
  if (f.navLayout == NAV_LAYOUT_FULL_MAP) return;  // drawn with the text column
  if (leftNav && f.leftNavPage == MAP_PAGE) {
    Display::DrawMap(dc, left, halfWidth, top, halfHeight, 0, figures.map);
  } else if (rightNav && f.rightNavPage == MAP_PAGE && rightShown) {
    Display::DrawMap(dc, rightX, halfWidth, top, halfHeight, 0, figures.map);
  }
  if (rightNav && f.rightNavPage == CDI_PAGE) {
    if (rightShown) Display::DrawCdi(dc, rightX, row1, 0, figures.cdi);
  } else if (leftNav && f.leftNavPage == CDI_PAGE) {
    Display::DrawCdi(dc, left, row1, 0, figures.cdi);
  } else if (f.rightKind == RIGHT_APT && f.runwayDiagramShown) {
    if (rightShown && figures.runwayDiagram.count > 0)
      Display::DrawRunwayDiagram(dc, rightX, halfWidth, top, halfHeight, figures.runwayDiagram);
  } else if (deviceState.load() == DEVICE_SELF_TEST && f.selfTestCdi) {
    Display::DrawCdi(dc, left, row1, 0, figures.cdi);
  }
  Display::UseFont(dc, displayGdi.bigFont);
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
    Display::DrawLine(dc, x, ys + 1, x, heightPx - top);
  }
  if (layout == LAYOUT_TWO_PAGES) {
    int x = HalfCellX(origin, m.cellWidthPx, PAGE_SEPARATOR_COLUMN);
    Display::DrawLine(dc, x, top, x, ys + 1);
  }
}

void PaintScreen(HDC dc, int widthPx, int heightPx, const DisplayMetrics& m) {
  Display::UseFont(dc, displayGdi.bigFont);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  if (!displayGdi.advancesMeasured) MeasureAdvances(dc, tm);
  DisplayOrigin origin = Display::OriginFor(widthPx, heightPx, CharHeightPx(tm), tm.tmMaxCharWidth);
  Display::UseBkMode(dc, OPAQUE);
  const FigureHandOver& figures = textScreen.snapshotFigures;
  if (figures.layout.navLayout == NAV_LAYOUT_FULL_MAP) {
    DrawFullScreenMap(dc, widthPx, heightPx, origin, m, figures);
  } else {
    DrawRows(dc, origin, m);
    DrawStatusBand(dc, widthPx, origin, m);
  }
  DrawFigures(dc, origin, m, figures);
  DrawSeparators(dc, widthPx, heightPx, origin, m);
}

SelectedBefore Remember(HDC dc) {
  return {GetCurrentObject(dc, OBJ_FONT), GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_BRUSH)};
}

// Leaves the surface's context with its own objects, so that ours can be
// deleted when the size or the palette changes; what the paint set is
// forgotten.
void Restore(HDC dc, const SelectedBefore& before) {
  SelectObject(dc, before.font);
  SelectObject(dc, before.pen);
  SelectObject(dc, before.brush);
  Display::EndContext();
}

}  // namespace

namespace Display {

void ZeroGdiRecord() {
  displayGdi = DisplayGdiRecord{};
  EndContext();
}

void ReleaseGdiObjects() {
  DeleteFonts();
  DeletePensAndBrushes();
  ZeroGdiRecord();
}

void UpdateGdiObjects(int widthPx, int heightPx, int fontSetting) {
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
  UpdateGdiObjects(widthPx, heightPx, fontSetting);
  HDC dc = surface->dc;
  if (!dc) return false;
  if (screenLayout.load() == LAYOUT_BLANK && deviceState.load() == DEVICE_OFF) {
    FillBox(dc, 0, 0, widthPx, heightPx, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return true;
  }
  FillBox(dc, 0, 0, widthPx, heightPx, displayGdi.backgroundBrush);
  if (!ObjectsReady()) return false;
  SelectedBefore before = Remember(dc);
  BeginContext(dc);
  PaintScreen(dc, widthPx, heightPx, m);
  Restore(dc, before);
  return true;
}

}  // namespace Display
