// The gauge binding: the exported linkage, the gauge Zeltar with its picture
// tree and mouse rectangles, module initialisation and the gauge callback.
#pragma once

#include <atomic>

#include "shell/gauge_abi.h"

extern "C" ModuleLinkage Linkage;

// Bitmap resources of the module, language 1049.
constexpr uint32_t BITMAP_PANEL = 0x2600;
constexpr uint32_t BITMAP_DISPLAY_SURFACE = 0x2601;
constexpr uint32_t BITMAP_KNOB_PUSHED = 0x2700;
constexpr uint32_t BITMAP_KNOB_PULLED = 0x2701;
constexpr uint32_t BITMAP_AP_LAMP_OFF = 0x2702;
constexpr uint32_t BITMAP_AP_LAMP_ON = 0x2703;
constexpr uint16_t BITMAP_LANGUAGE = 1049;

constexpr const char* GAUGE_NAME = "Zeltar";
constexpr uint32_t GAUGE_SIZE_X_MM = 276;
constexpr int MOUSE_CONTROL_COUNT = 16;

// The gauge and its picture tree; the simulator's element services write the
// elements' last block.
struct GaugeRecords {
  GaugeElement panelPicture;     // root, bitmap 0x2600
  GaugeElement displaySurface;   // first child: painted by the drawing side
  GaugeElement rightKnob;        // second child: pushed or pulled
  GaugeElement apLamp;           // third child: coupling off or on
  GaugeElement* panelChildren[4];   // the three children, then null
  GaugeElement* elementList[2];     // the panel picture, then null
  MouseRect mouseRects[MOUSE_CONTROL_COUNT + 3];  // parent, 16 controls, end of parent, end of list
  GaugeHeader header;            // "Zeltar"
};
extern GaugeRecords gauge;

// Settings read by every update service; simulator thread writes. FONT, read
// there too, is kept with the device (device.font).
struct GaugeSettings {
  std::atomic<int> apHdg{1};  // APHDG of "INTERFACE", default 1
};
extern GaugeSettings gaugeSettings;

// Simulator thread. Module initialisation: the wiring, the simulator
// connection, the token table, the display, keys and locks, the menu, then the
// navigator thread started. De-initialisation: a build or load under way and
// the navigator thread stopped, then the locks, the heap, the menu and the
// drawing's objects freed.
void PANEL_CALL GaugeModuleInit();
void PANEL_CALL GaugeModuleDeinit();
// Simulator thread: pre-install registers the published variables, pre-kill
// unregisters them; pre-initialise loads the sound module; pre-update reads
// the settings and the token table, publishes and sends the heading bug;
// pre-draw paints the display surface. Other services do nothing.
void PANEL_CALL GaugeCallback(GaugeHeader* header, int32_t service, void* extra);

// Simulator thread: the gauge's routines, each handing the panel picture (and
// its argument) to the panel service of the same name; nothing without it.
void PANEL_CALL GaugeQuery();
void PANEL_CALL GaugeInstall(void* arg);
void PANEL_CALL GaugeInitialize();
void PANEL_CALL GaugeUpdate();
void PANEL_CALL GaugeGenerate(void* arg);
void PANEL_CALL GaugeDraw();
void PANEL_CALL GaugeKill();

// Simulator thread, the icons' states: 1 pulled or coupled, else 0.
double PANEL_CALL KnobPulledIconState(GaugeElement* icon);
double PANEL_CALL ApToggleIconState(GaugeElement* icon);
