// The records and call types shared with the simulator's panel system: the
// panel-service table, the import table, the module linkage, the gauge header
// with its elements and mouse rectangles, and every routine type crossing the
// boundary. The stand-in simulator includes this header too, so both sides
// agree on one layout.
#pragma once

#include <cstddef>
#include <cstdint>

// Every routine the panel system and the module call across the boundary.
#if defined(_WIN32)
#define PANEL_CALL __stdcall
#else
#define PANEL_CALL
#endif

struct GaugeElement;   // an element of the gauge's picture tree
struct SimVarRecord;   // a simulator token variable, declared below

// The panel system's variable record: bound by initialize_var, refreshed by lookup_var.
struct SimVarRecord {
  int32_t token;     // token id, set by the module
  void* pointer;     // filled by the simulator
  int32_t type;      // type code, filled by the simulator
  double value;      // current value, filled by lookup_var
  double oldValue;   // previous value, filled by lookup_var
};

// Type codes of register_var_by_name.
constexpr int32_t PANEL_VAR_DOUBLE = 33;
constexpr int32_t PANEL_VAR_FLAG32 = 34;

// The call types of the panel services, each named by its slot below; the
// simulator calls them on its own thread.
using ElementListFn = int(PANEL_CALL*)(GaugeElement* element);
using ElementListArgFn = int(PANEL_CALL*)(GaugeElement* element, void* arg);
using PanelWindowToggleFn = int(PANEL_CALL*)(uint32_t windowId);
using TriggerKeyEventFn = int(PANEL_CALL*)(uint32_t eventId, uint32_t value);
using RegisterVarByNameFn = int(PANEL_CALL*)(void* storage, int32_t type, const char* name);
using InitializeVarFn = void(PANEL_CALL*)(SimVarRecord* record);
using InitializeVarByNameFn = void(PANEL_CALL*)(SimVarRecord* record, const char* name);
using LookupVarFn = void(PANEL_CALL*)(SimVarRecord* record);
using UnregisterVarByNameFn = void(PANEL_CALL*)(const char* name);

// The simulator's table of panel services; one pointer-sized slot each.
// Unnamed slots hold services the module does not use.
struct PanelServiceTable {
  void* unused0[5];                                 // slots 0-4
  uintptr_t versionWord;                            // slot 5: 0x900 or more lets the device power on
  void* unused6[18];                                // slots 6-23
  ElementListFn element_list_query;                 // slot 24
  ElementListArgFn element_list_install;            // slot 25
  ElementListFn element_list_initialize;            // slot 26
  ElementListFn element_list_update;                // slot 27
  ElementListArgFn element_list_generate;           // slot 28
  ElementListFn element_list_plot;                  // slot 29
  void* unused30;                                   // slot 30
  ElementListFn element_list_kill;                  // slot 31
  void* unused32[3];                                // slots 32-34
  PanelWindowToggleFn panel_window_toggle;          // slot 35
  TriggerKeyEventFn trigger_key_event;              // slot 36
  RegisterVarByNameFn register_var_by_name;         // slot 37
  InitializeVarFn initialize_var;                   // slot 38
  InitializeVarByNameFn initialize_var_by_name;     // slot 39
  LookupVarFn lookup_var;                           // slot 40
  UnregisterVarByNameFn unregister_var_by_name;     // slot 41
};

#define ZELTAR_SLOT_AT(field, slot) \
  static_assert(offsetof(PanelServiceTable, field) == (slot) * sizeof(void*), \
                "panel service " #field " must sit in slot " #slot)
ZELTAR_SLOT_AT(versionWord, 5);
ZELTAR_SLOT_AT(element_list_query, 24);
ZELTAR_SLOT_AT(element_list_install, 25);
ZELTAR_SLOT_AT(element_list_initialize, 26);
ZELTAR_SLOT_AT(element_list_update, 27);
ZELTAR_SLOT_AT(element_list_generate, 28);
ZELTAR_SLOT_AT(element_list_plot, 29);
ZELTAR_SLOT_AT(element_list_kill, 31);
ZELTAR_SLOT_AT(panel_window_toggle, 35);
ZELTAR_SLOT_AT(trigger_key_event, 36);
ZELTAR_SLOT_AT(register_var_by_name, 37);
ZELTAR_SLOT_AT(initialize_var, 38);
ZELTAR_SLOT_AT(initialize_var_by_name, 39);
ZELTAR_SLOT_AT(lookup_var, 40);
ZELTAR_SLOT_AT(unregister_var_by_name, 41);
#undef ZELTAR_SLOT_AT

// The import table the module exports; the simulator writes the service table's
// address into it before module initialisation.
struct ImportTableRecord {
  uintptr_t id;                  // 0x0F: the panel services
  PanelServiceTable* services;   // written by the simulator
  uintptr_t endId;               // 0
  void* endPointer;              // 0
};
constexpr uintptr_t IMPORT_ID_PANELS = 0x0F;

// A point in pixels: on the panel picture as a mouse handler receives it, and
// on the display surface for the figures' arithmetic.
struct PixelPoint {
  int32_t x;
  int32_t y;
};

// Mouse flags the module's handlers test.
constexpr uint32_t MOUSE_RIGHT_SINGLE = 0x80000000u;
constexpr uint32_t MOUSE_LEFT_SINGLE = 0x20000000u;
constexpr uint32_t MOUSE_WHEEL_UP = 0x4000u;
constexpr uint32_t MOUSE_WHEEL_DOWN = 0x2000u;

using MouseHandlerFn = int(PANEL_CALL*)(PixelPoint* point, uint32_t mouseFlags);

// Mouse cursors of a rectangle.
constexpr uint32_t CURSOR_NONE = 0;
constexpr uint32_t CURSOR_LEFT_ARROW = 3;
constexpr uint32_t CURSOR_RIGHT_ARROW = 4;
constexpr uint32_t CURSOR_HAND = 5;

// Kinds of entry in a mouse-rectangle list.
enum MouseRectKind : uint32_t {
  MOUSE_RECT_END_OF_LIST = 0,
  MOUSE_RECT_PARENT = 1,
  MOUSE_RECT_CHILD = 2,
  MOUSE_RECT_END_OF_PARENT = 3,
};

// A box on the panel picture, in pixels.
struct PixelBox {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// One entry of a gauge's mouse-rectangle list.
struct MouseRect {
  uint32_t kind;           // a MouseRectKind
  PixelBox box;            // where the pointer must be
  uint32_t cursor;         // CURSOR_*
  uint32_t helpId;         // 0: no tooltip
  uint32_t mouseFlags;     // the mouse events the handler takes
  uint32_t eventId;        // 0: no key event of the simulator
  MouseHandlerFn handler;  // called on the simulator thread with the event's flags
};

// Kinds of element in a gauge's picture tree.
enum GaugeElementKind : uint32_t {
  ELEMENT_STATIC_IMAGE = 1,  // one picture
  ELEMENT_ICON = 2,          // one of two pictures, chosen by the icon routine
};

// The on-screen bit of an element's image flags: the drawing side clears it
// when it has painted a new picture; the simulator sets it when it shows it.
constexpr uint32_t IMAGE_ON_SCREEN = 0x80000000u;

using IconStateFn = double(PANEL_CALL*)(GaugeElement* icon);

// An element of the picture tree. The first block is the module's; the last
// is written by the simulator's element services.
struct GaugeElement {
  uint32_t kind;               // a GaugeElementKind
  uint32_t bitmapIds[2];       // resource ids: the picture, or the icon's pictures for 0 and 1
  PixelPoint position;         // top left on the panel picture
  PixelBox size;               // x, y 0; width and height in pixels
  uint32_t imageFlags;         // image flags; bit 31 IMAGE_ON_SCREEN
  IconStateFn iconState;       // icons: picture index 0.0 or 1.0; null otherwise
  GaugeElement* const* children;  // null-terminated list, or null
  void* dc;                    // simulator: device context of the element's image (HDC)
  int32_t imageWidth;          // simulator: width of that image
  int32_t imageHeight;         // simulator: height of that image
  void* simulatorData;         // simulator: its own per-element state
};

// Panel-service codes of the gauge callback.
constexpr int32_t PANEL_SERVICE_PRE_INSTALL = 2;
constexpr int32_t PANEL_SERVICE_POST_INSTALL = 3;
constexpr int32_t PANEL_SERVICE_PRE_INITIALIZE = 4;
constexpr int32_t PANEL_SERVICE_POST_INITIALIZE = 5;
constexpr int32_t PANEL_SERVICE_PRE_UPDATE = 6;
constexpr int32_t PANEL_SERVICE_POST_UPDATE = 7;
constexpr int32_t PANEL_SERVICE_PRE_DRAW = 10;
constexpr int32_t PANEL_SERVICE_POST_DRAW = 11;
constexpr int32_t PANEL_SERVICE_PRE_KILL = 12;
constexpr int32_t PANEL_SERVICE_POST_KILL = 13;

// The gauge's and the module's routines, called by the simulator on its thread:
// the element-list routines without or with an argument, the gauge callback
// with a PANEL_SERVICE_* code, and the module's initialisation and de-initialisation.
struct GaugeHeader;
using GaugeRoutineFn = void(PANEL_CALL*)();
using GaugeRoutineArgFn = void(PANEL_CALL*)(void* arg);
using GaugeCallbackFn = void(PANEL_CALL*)(GaugeHeader* gauge, int32_t service, void* extra);
using ModuleRoutineFn = void(PANEL_CALL*)();

// The gauge header: what the simulator needs to build and drive one gauge.
struct GaugeHeader {
  uint32_t headerVersion;            // GAUGE_HEADER_VERSION
  const char* gaugeName;             // name the panel configuration uses
  GaugeElement* const* elementList;  // the root picture element, then null
  GaugeRoutineFn query;              // element-list routines, called by the simulator
  GaugeRoutineArgFn install;
  GaugeRoutineFn initialize;
  GaugeRoutineFn update;
  GaugeRoutineArgFn generate;
  GaugeRoutineFn draw;
  GaugeRoutineFn kill;
  uint32_t sizeXMm;                  // width on the panel in millimetres
  uint32_t sizeYMm;                  // 0: kept in proportion
  const MouseRect* mouseRects;       // the mouse-rectangle list
  GaugeCallbackFn callback;          // called with a panel-service code every frame
  void* simulatorData;               // simulator: its own per-gauge state
};
constexpr uint32_t GAUGE_HEADER_VERSION = 0x320;

// The module's linkage record: its routines and its gauges.
struct ModuleLinkage {
  uint32_t moduleId;               // MODULE_LINKAGE_ID
  ModuleRoutineFn moduleInit;      // called after ImportTable is filled
  ModuleRoutineFn moduleDeinit;    // called before the module is unloaded
  uint32_t flags;                  // 0
  uint32_t priority;               // 0
  uint32_t moduleVersion;          // MODULE_VERSION
  GaugeHeader* gauges[2];          // the gauges, then null
};
constexpr uint32_t MODULE_LINKAGE_ID = 0x13;
constexpr uint32_t MODULE_VERSION = 0x900;

// The simulator's GPS data block, the pointer of the variable "FS2002 GPS DATA"
// bound by initialize_var_by_name: its own flight plan. Only these fields are
// read. The offsets are the 32-bit simulator's and stay the same in the 64-bit
// build, where the waypoint pointer at 172 is 8 bytes wide and not 8-aligned:
// both sides read and write the block with memcpy at these offsets, never
// through a struct, so one table serves both widths.
constexpr const char* GPS_DATA_VAR_NAME = "FS2002 GPS DATA";
constexpr size_t GPS_DATA_GUARD_SET_OFFSET = 64;     // 32-bit word, non-zero when the block holds a plan
constexpr size_t GPS_DATA_GUARD_CLEAR_OFFSET = 72;   // 32-bit word, zero when the block holds a plan
constexpr size_t GPS_DATA_COUNT_OFFSET = 168;        // uint32, number of waypoint records
constexpr size_t GPS_DATA_WAYPOINTS_OFFSET = 172;    // pointer to the first waypoint record
constexpr size_t GPS_DATA_BLOCK_BYTES = GPS_DATA_WAYPOINTS_OFFSET + sizeof(void*);
constexpr size_t GPS_WAYPOINT_BYTES = 64;            // one waypoint record
constexpr size_t GPS_WAYPOINT_LAT_OFFSET = 8;        // int64; low 16 bits unused
constexpr size_t GPS_WAYPOINT_LON_OFFSET = 16;       // int64; low 16 bits unused; 2^64 units a turn
constexpr size_t GPS_WAYPOINT_IDENT_OFFSET = 56;     // text, NUL-terminated when under 8 bytes
constexpr size_t GPS_WAYPOINT_IDENT_BYTES = 8;
static_assert(GPS_WAYPOINT_IDENT_OFFSET + GPS_WAYPOINT_IDENT_BYTES == GPS_WAYPOINT_BYTES,
              "the identifier ends the waypoint record");
static_assert(GPS_DATA_GUARD_CLEAR_OFFSET + 4 <= GPS_DATA_COUNT_OFFSET &&
                  GPS_DATA_COUNT_OFFSET + 4 == GPS_DATA_WAYPOINTS_OFFSET,
              "guard words, then the count right before the pointer");

// What the 32-bit simulator reads at fixed byte offsets.
#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(PanelServiceTable, versionWord) == 0x14, "version word at 0x14");
static_assert(offsetof(PanelServiceTable, element_list_query) == 0x60, "element_list_query at 0x60");
static_assert(offsetof(PanelServiceTable, element_list_plot) == 0x74, "element_list_plot at 0x74");
static_assert(offsetof(PanelServiceTable, element_list_kill) == 0x7C, "element_list_kill at 0x7C");
static_assert(offsetof(PanelServiceTable, panel_window_toggle) == 0x8C, "panel_window_toggle at 0x8C");
static_assert(offsetof(PanelServiceTable, trigger_key_event) == 0x90, "trigger_key_event at 0x90");
static_assert(offsetof(PanelServiceTable, register_var_by_name) == 0x94, "register_var_by_name at 0x94");
static_assert(offsetof(PanelServiceTable, initialize_var) == 0x98, "initialize_var at 0x98");
static_assert(offsetof(PanelServiceTable, initialize_var_by_name) == 0x9C, "initialize_var_by_name at 0x9C");
static_assert(offsetof(PanelServiceTable, lookup_var) == 0xA0, "lookup_var at 0xA0");
static_assert(offsetof(PanelServiceTable, unregister_var_by_name) == 0xA4, "unregister_var_by_name at 0xA4");
static_assert(offsetof(ImportTableRecord, services) == 4 && sizeof(ImportTableRecord) == 16,
              "import table: id, table pointer, 0, 0");
static_assert(offsetof(SimVarRecord, pointer) == 4 && offsetof(SimVarRecord, type) == 8 &&
                  offsetof(SimVarRecord, value) == 16 && offsetof(SimVarRecord, oldValue) == 24,
              "variable record: token, pointer, type, value, old value");
static_assert(offsetof(ModuleLinkage, moduleInit) == 4 && offsetof(ModuleLinkage, moduleDeinit) == 8 &&
                  offsetof(ModuleLinkage, flags) == 12 && offsetof(ModuleLinkage, priority) == 16 &&
                  offsetof(ModuleLinkage, moduleVersion) == 20 && offsetof(ModuleLinkage, gauges) == 24 &&
                  sizeof(ModuleLinkage) == 32,
              "linkage: id, init, de-init, flags, priority, version, gauge list");
static_assert(sizeof(MouseRect) == 40 && offsetof(MouseRect, handler) == 36, "mouse rectangle of 40 bytes");
#endif
