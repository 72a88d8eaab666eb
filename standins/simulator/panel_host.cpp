// The stand-in simulator's panel services, named variables, key events and
// element pictures.
#include "standins/simulator/panel_host.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "standins/screenshot/png_writer.h"
#include "standins/simulator/host_log.h"
#include "testing/gps_plan.h"

// The single panel host instance. InitPanelHost fills its service table, creates its panel bitmap
// and sets its starting aircraft and visibility; the element callbacks below draw into its
// panelDc.
PanelHost panelHost;

namespace {

// Bitmaps are searched for only under this language id. A bitmap that exists only under another
// language is logged and gives no picture.
constexpr uint32_t BITMAP_LANGUAGE_ID = 1049;

// The registry keeps this pointer, and ReadNamedVar and NamedVarValues read through it, so the
// gauge's storage must stay valid until the name is unregistered. Any type other than
// PANEL_VAR_FLAG32 is read as a double.
struct NamedVar {
  void* storage;  // the gauge's storage
  int32_t type;   // 33 double, 34 32-bit flag
};

// Created on the first trigger of an event id by map indexing, value-initialised to zero. After
// that first call, count is 1.
struct KeyEventRecord {
  int count;      // calls since the mark
  uint32_t last;  // value of the last call
};

// TriggerKeyEvent and the var services write these maps from the module's side, while the script's
// readers below take the same lock.
struct Registry {
  std::mutex lock;                           // guards both maps
  std::map<std::string, NamedVar> vars;      // registered names
  std::map<uint32_t, KeyEventRecord> keys;   // key events since the mark
};
Registry registry;

// The simulator's own pictures of one element.
struct ElementPictures {
  HBITMAP bitmaps[2];   // from the module's resources
  // Set only for module-drawn elements. A null surfaceDc is how PlotChild tells a plain child from
  // a drawn one.
  HDC surfaceDc;        // module-drawn images: the DC handed to the module
  HBITMAP surfaceDib;   // selected into surfaceDc
  // Refreshed from surfaceDc only when the module has cleared IMAGE_ON_SCREEN. Until then, the
  // panel keeps showing the previous picture, not one the module is still drawing.
  HDC shownDc;          // the picture on screen, taken when the module cleared bit 31
  HBITMAP shownDib;
};

// Indexed by token, 0..1023. InitializeVar points a record at its slot and LookupVar writes the
// looked-up value there. Tokens outside that range leave the record's pointer as it was.
double TokenStore[1024];  // pointer targets for bound token records

[[noreturn]] void UnexpectedSlot(int slot) {
  Log("unexpected panel service slot %d", slot);
  fprintf(stderr, "unexpected panel service slot %d\n", slot);
  ExitProcess(3);
}

// One instantiation per slot index, so the number logged by UnexpectedSlot names the slot that was
// called.
template <int slot>
void PANEL_CALL Trap() { UnexpectedSlot(slot); }

// A fold expression over the index sequence writes Trap<i> into slot i of every slot.
// InitPanelHost must call this before it sets the real services, or those services would be
// overwritten with traps.
template <int... slots>
void FillTraps(void** table, std::integer_sequence<int, slots...>) {
  ((table[slots] = reinterpret_cast<void*>(&Trap<slots>)), ...);
}

// Id 0 means "no bitmap" and gives null. FindResourceExA only checks that the bitmap exists in the
// required language; LoadImageA then loads it as a DIB section, which the caller owns. The result
// is null if loading fails.
HBITMAP LoadModuleBitmap(uint32_t id) {
  if (id == 0) return nullptr;
  HRSRC found = FindResourceExA(panelHost.module, reinterpret_cast<LPCSTR>(RT_BITMAP),
                                MAKEINTRESOURCEA(id), BITMAP_LANGUAGE_ID);
  if (!found) {
    Log("bitmap 0x%X: no resource of language %u", id, BITMAP_LANGUAGE_ID);
    return nullptr;
  }
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(panelHost.module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  BITMAP info{};
  if (bitmap && GetObjectA(bitmap, sizeof info, &info))
    Log("bitmap 0x%X loaded: %ldx%ld, %d bits", id, info.bmWidth, info.bmHeight, info.bmBitsPixel);
  return bitmap;
}

// A negative height makes the DIB top-down (row 0 first in memory). Its 24-bit rows are padded to
// 4 bytes, and WriteBgrPng depends on that layout. The DIB is selected into a new memory DC; the
// caller owns both objects.
HBITMAP CreateDib(HDC* dc, int width, int height, void** bitsOut = nullptr) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  *dc = CreateCompatibleDC(nullptr);
  SelectObject(*dc, dib);
  if (bitsOut) *bitsOut = bits;
  return dib;
}

// Copies the top-left width x height of the bitmap to (x, y) on the panel. The old selection is
// restored before the temporary DC is deleted.
void BlitBitmap(HBITMAP bitmap, int x, int y, int width, int height) {
  if (!bitmap) return;
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(panelHost.panelDc, x, y, width, height, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

// Null for an element that was never installed or has already been killed.
ElementPictures* PicturesOf(GaugeElement* element) {
  return static_cast<ElementPictures*>(element->simulatorData);
}

// Only static-image children get drawing surfaces. Top-level elements and icons are drawn from
// their resource bitmaps.
bool IsModuleDrawn(const GaugeElement* element, bool isChild) {
  return isChild && element->kind == ELEMENT_STATIC_IMAGE;
}

// Icons load two bitmaps (picture 0 and picture 1); other elements load one. Recursion walks the
// null-terminated children array, and installed children are marked as children.
void InstallElement(GaugeElement* element, bool isChild) {
  auto* pictures = new ElementPictures{};
  element->simulatorData = pictures;
  int count = element->kind == ELEMENT_ICON ? 2 : 1;
  for (int i = 0; i < count; ++i) pictures->bitmaps[i] = LoadModuleBitmap(element->bitmapIds[i]);
  if (IsModuleDrawn(element, isChild)) {
    int width = element->size.width, height = element->size.height;
    pictures->surfaceDib = CreateDib(&pictures->surfaceDc, width, height);
    pictures->shownDib = CreateDib(&pictures->shownDc, width, height);
    // Both surfaces start as a copy of the resource bitmap, so the first plot shows its background
    // before the module has drawn anything.
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, pictures->bitmaps[0]);
    BitBlt(pictures->surfaceDc, 0, 0, width, height, source, 0, 0, SRCCOPY);
    BitBlt(pictures->shownDc, 0, 0, width, height, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    // The module draws into this DC and learns its size from these fields.
    element->dc = pictures->surfaceDc;
    element->imageWidth = width;
    element->imageHeight = height;
  }
  if (element->children)
    for (GaugeElement* const* child = element->children; *child; ++child) InstallElement(*child, true);
}

// Children are killed before their parent. A second kill finds no pictures and returns early. The
// dc and size fields are reset so the module no longer sees a surface.
void KillElement(GaugeElement* element) {
  if (element->children)
    for (GaugeElement* const* child = element->children; *child; ++child) KillElement(*child);
  ElementPictures* pictures = PicturesOf(element);
  if (!pictures) return;
  for (HBITMAP bitmap : pictures->bitmaps)
    if (bitmap) DeleteObject(bitmap);
  if (pictures->surfaceDc) DeleteDC(pictures->surfaceDc);
  if (pictures->surfaceDib) DeleteObject(pictures->surfaceDib);
  if (pictures->shownDc) DeleteDC(pictures->shownDc);
  if (pictures->shownDib) DeleteObject(pictures->shownDib);
  delete pictures;
  element->simulatorData = nullptr;
  element->dc = nullptr;
  element->imageWidth = element->imageHeight = 0;
}

void PlotChild(GaugeElement* element) {
  ElementPictures* pictures = PicturesOf(element);
  if (!pictures) return;
  int x = element->position.x, y = element->position.y;
  int width = element->size.width, height = element->size.height;
  if (element->kind == ELEMENT_ICON) {
    // Picture 1 only when an iconState callback exists and returns a nonzero value; with no
    // callback the icon shows picture 0.
    int index = element->iconState && element->iconState(element) != 0.0 ? 1 : 0;
    // The icons with these first bitmap ids have their picture published for the script's knob and
    // lamp conditions.
    if (element->bitmapIds[0] == 0x2700) panelHost.knobPicture = index;
    if (element->bitmapIds[0] == 0x2702) panelHost.lampPicture = index;
    BlitBitmap(pictures->bitmaps[index], x, y, width, height);
    return;
  }
  if (!pictures->surfaceDc) return;
  // Example: the module draws and clears the bit. This plot copies the surface and sets the bit
  // again. Later plots reuse that copy until the module clears the bit once more. surfacePictures
  // counts each copy.
  if ((element->imageFlags & IMAGE_ON_SCREEN) == 0) {
    BitBlt(pictures->shownDc, 0, 0, width, height, pictures->surfaceDc, 0, 0, SRCCOPY);
    element->imageFlags |= IMAGE_ON_SCREEN;
    ++panelHost.surfacePictures;
  }
  BitBlt(panelHost.panelDc, x, y, width, height, pictures->shownDc, 0, 0, SRCCOPY);
}

int PANEL_CALL ElementQuery(GaugeElement*) { return 0; }

int PANEL_CALL ElementInstall(GaugeElement* element, void*) {
  if (element) InstallElement(element, false);
  return 0;
}

// Marks the element and its direct children as already shown, so no surface is taken until the
// module clears the bit itself. Deeper descendants are not touched.
int PANEL_CALL ElementInitialize(GaugeElement* element) {
  if (!element) return 0;
  element->imageFlags |= IMAGE_ON_SCREEN;
  if (element->children)
    for (GaugeElement* const* child = element->children; *child; ++child) (*child)->imageFlags |= IMAGE_ON_SCREEN;
  return 0;
}

// Update and generate have nothing to do here and always report 0.
int PANEL_CALL ElementUpdate(GaugeElement*) { return 0; }
int PANEL_CALL ElementGenerate(GaugeElement*, void*) { return 0; }

// The element's own bitmap is drawn at the panel origin, not at its position. Children are then
// plotted in list order, so later ones cover earlier ones.
int PANEL_CALL ElementPlot(GaugeElement* element) {
  if (!element || !PicturesOf(element)) return 0;
  BlitBitmap(PicturesOf(element)->bitmaps[0], 0, 0, element->size.width, element->size.height);
  if (element->children)
    for (GaugeElement* const* child = element->children; *child; ++child) PlotChild(*child);
  return 0;
}

int PANEL_CALL ElementKill(GaugeElement* element) {
  if (element) KillElement(element);
  return 0;
}

// Only HOST_PANEL_WINDOW is known: it flips between 1 and 0 and returns 1. Any other id returns 0
// and changes nothing.
int PANEL_CALL PanelWindowToggle(uint32_t windowId) {
  if (windowId != HOST_PANEL_WINDOW) {
    Log("panel_window_toggle %u: no such window", windowId);
    return 0;
  }
  int visible = 1 - panelHost.panelVisible.load();
  panelHost.panelVisible = visible;
  Log("panel_window_toggle %u -> %s", windowId, visible ? "visible" : "hidden");
  return 1;
}

// The event takes effect before it is counted, so a script that sees the
// count also sees its effect.
int PANEL_CALL TriggerKeyEvent(uint32_t eventId, uint32_t value) {
  if (eventId == KEY_HEADING_BUG_SET) {
    if (value > 360) Log("key event %u value %u out of 0..360", eventId, value);
    // Example: 370 is logged and stored as 10. 360 is stored as 0 without a log line, since only
    // values above 360 are logged.
    panelHost.aircraft.headingBugDeg = value % 360;
  } else {
    Log("key event %u value %u", eventId, value);
  }
  if (eventId == KEY_PANEL_CLOSE && value == HOST_PANEL_WINDOW) {
    panelHost.panelVisible = 0;
    Log("panel window %u hidden", value);
  }
  // The count is updated only after the effect above, and under the registry lock.
  std::lock_guard<std::mutex> guard(registry.lock);
  KeyEventRecord& record = registry.keys[eventId];
  ++record.count;
  record.last = value;
  return 1;
}

int PANEL_CALL RegisterVarByName(void* storage, int32_t type, const char* name) {
  std::lock_guard<std::mutex> guard(registry.lock);
  // Registering a name again keeps only the newest storage and type. The call always returns 1.
  bool replaced = registry.vars.count(name) != 0;
  registry.vars[name] = NamedVar{storage, type};
  Log("register_var_by_name %s type %d%s", name, type, replaced ? " (replaced)" : "");
  return 1;
}

void PANEL_CALL UnregisterVarByName(const char* name) {
  std::lock_guard<std::mutex> guard(registry.lock);
  bool known = registry.vars.erase(name) != 0;
  Log("unregister_var_by_name %s%s", name, known ? "" : " (not registered)");
}

void PANEL_CALL InitializeVar(SimVarRecord* record) {
  bool known = false;
  // The value is used only to learn whether the model knows the token. An unknown token still gets
  // its TokenStore slot and the double type.
  TokenValue(panelHost.aircraft, record->token, &known);
  if (!known) Log("initialize_var token %d: unknown to the model", record->token);
  if (record->token >= 0 && record->token < 1024) record->pointer = &TokenStore[record->token];
  record->type = PANEL_VAR_DOUBLE;
}

void PANEL_CALL InitializeVarByName(SimVarRecord* record, const char* name) {
  // Only the GPS data name gets a pointer, to the GPS plan block. Every other name, and a null
  // name, gets a null pointer.
  const bool gpsData = name && std::string(name) == GPS_DATA_VAR_NAME;
  record->pointer = gpsData ? GpsPlanBlock() : nullptr;
  record->type = PANEL_VAR_DOUBLE;
  Log("initialize_var_by_name \"%s\" -> %s", name ? name : "", record->pointer ? "the GPS data block" : "no data");
}

void PANEL_CALL LookupVar(SimVarRecord* record) {
  bool known = false;
  double value = TokenValue(panelHost.aircraft, record->token, &known);
  // The previous value moves to oldValue before the new one is stored. The known flag is ignored
  // here, so an unknown token takes whatever TokenValue returns.
  record->oldValue = record->value;
  record->value = value;
  if (record->token >= 0 && record->token < 1024) TokenStore[record->token] = value;
}

}  // namespace

void InitPanelHost(uint32_t versionWord) {
  PanelServiceTable& table = panelHost.services;
  // Treats the whole table, versionWord included, as an array of pointer-sized slots.
  constexpr int slotCount = sizeof(PanelServiceTable) / sizeof(void*);
  FillTraps(reinterpret_cast<void**>(&table), std::make_integer_sequence<int, slotCount>{});
  table.versionWord = versionWord;
  table.element_list_query = ElementQuery;
  table.element_list_install = ElementInstall;
  table.element_list_initialize = ElementInitialize;
  table.element_list_update = ElementUpdate;
  table.element_list_generate = ElementGenerate;
  table.element_list_plot = ElementPlot;
  table.element_list_kill = ElementKill;
  table.panel_window_toggle = PanelWindowToggle;
  table.trigger_key_event = TriggerKeyEvent;
  table.register_var_by_name = RegisterVarByName;
  table.initialize_var = InitializeVar;
  table.initialize_var_by_name = InitializeVarByName;
  table.lookup_var = LookupVar;
  table.unregister_var_by_name = UnregisterVarByName;
  panelHost.aircraft = DefaultAircraft();
  // The panel window starts visible, and the panel DIB is 739 x 236 pixels, 24-bit, top-down.
  panelHost.panelVisible = 1;
  panelHost.panelBitmap = CreateDib(&panelHost.panelDc, HOST_PANEL_WIDTH, HOST_PANEL_HEIGHT, &panelHost.panelBits);
}

bool ReadNamedVar(const std::string& name, double* value) {
  std::lock_guard<std::mutex> guard(registry.lock);
  auto found = registry.vars.find(name);
  // An unregistered name returns false and leaves *value untouched.
  if (found == registry.vars.end()) return false;
  if (found->second.type == PANEL_VAR_FLAG32) *value = *static_cast<const int32_t*>(found->second.storage);
  else *value = *static_cast<const double*>(found->second.storage);
  return true;
}

// Sorted by name, because the registry is a std::map.
std::vector<std::pair<std::string, double>> NamedVarValues() {
  std::vector<std::pair<std::string, double>> values;
  std::lock_guard<std::mutex> guard(registry.lock);
  for (const auto& [name, var] : registry.vars)
    values.emplace_back(name, var.type == PANEL_VAR_FLAG32 ? *static_cast<const int32_t*>(var.storage)
                                                           : *static_cast<const double*>(var.storage));
  return values;
}

bool IsNamedVarRegistered(const std::string& name) {
  std::lock_guard<std::mutex> guard(registry.lock);
  return registry.vars.count(name) != 0;
}

KeyEventCount KeyEventsSinceMark(uint32_t eventId) {
  std::lock_guard<std::mutex> guard(registry.lock);
  auto found = registry.keys.find(eventId);
  if (found == registry.keys.end()) return KeyEventCount{0, 0};
  return KeyEventCount{found->second.count, found->second.last};
}

void MarkKeyEvents() {
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.keys.clear();
}

bool WriteBgrPng(const char* path, const void* bits, uint32_t width, uint32_t height) {
  // Example for the panel: 739 * 3 = 2217 bytes, rounded up to the next multiple of 4 gives 2220
  // bytes a row.
  const uint32_t rowBytes = (width * 3 + 3) & ~3u;
  // Makes GDI finish any queued drawing before the DIB's bits are read.
  GdiFlush();
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* bgr = static_cast<const uint8_t*>(bits) + y * rowBytes;  // rows top down, blue first
    uint8_t* out = &rgb[static_cast<size_t>(y) * width * 3];
    for (uint32_t x = 0; x < width; ++x) {
      // The DIB holds blue, green, red per pixel; each pixel is reversed into the red-first order
      // that Png::Write receives.
      out[3 * x] = bgr[3 * x + 2];
      out[3 * x + 1] = bgr[3 * x + 1];
      out[3 * x + 2] = bgr[3 * x];
    }
  }
  return Png::Write(path, static_cast<int>(width), static_cast<int>(height), rgb);
}

bool WritePlotPng(const std::string& path, int width, int height, const std::function<void(HDC)>& draw) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;   // top down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  // If either the DC or the DIB cannot be made, nothing is drawn and the function returns false.
  HBITMAP bitmap = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (!bitmap) {
    if (dc) DeleteDC(dc);
    return false;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  draw(dc);
  const bool written = WriteBgrPng(path.c_str(), bits, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  // The original font and bitmap are selected back before the DIB and DC are deleted, and this
  // happens whether or not the PNG was written.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return written;
}

void PlotText(HDC dc, int x, int y, COLORREF colour, const std::string& text) {
  SetTextColor(dc, colour);
  TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

bool WritePanelShot(const char* path) {
  return WriteBgrPng(path, panelHost.panelBits, HOST_PANEL_WIDTH, HOST_PANEL_HEIGHT);
}
