// The gauge binding: linkage, gauge header, picture tree, mouse rectangles,
// module initialisation and de-initialisation, and the gauge callback.
#include "shell/gauge_binding.h"

#include <windows.h>

#include "Lib/FSX/ModuleSimConnect.h"
#include "Lib/core/Exception.h"
#include "shell/ap_coupling.h"
#include "shell/device.h"
#include "shell/display.h"
#include "shell/heading_bug.h"
#include "shell/key_queue.h"
#include "shell/module_wiring.h"
#include "shell/navigator_thread.h"
#include "shell/page_manager.h"
#include "shell/panel_services.h"
#include "shell/plan_import_lock.h"
#include "shell/settings.h"
#include "shell/shell_links.h"
#include "shell/sim_variables.h"
#include "shell/sounds.h"
#include "shell/text_screen.h"

namespace {

constexpr uint32_t PANEL_IMAGE_FLAGS = 0x1;
constexpr uint32_t SURFACE_IMAGE_FLAGS = 0x26;
constexpr uint32_t ICON_IMAGE_FLAGS = 0x2;
// The knob halves take both single clicks and both wheel directions, so each handler tells them
// apart by the flags it receives.
constexpr uint32_t KNOB_MOUSE_FLAGS = MOUSE_RIGHT_SINGLE | MOUSE_LEFT_SINGLE | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN;

// Builds a single-picture element: no second bitmap, no icon routine, and the simulator's fields
// zeroed for it to fill.
constexpr GaugeElement StaticImage(uint32_t bitmap, int x, int y, int width, int height, uint32_t flags,
                                   GaugeElement* const* children) {
  return GaugeElement{ELEMENT_STATIC_IMAGE, {bitmap, 0}, {x, y}, {0, 0, width, height}, flags,
                      nullptr, children, nullptr, 0, 0, nullptr};
}

// The state routine's result picks between the off and on pictures; icons have no children.
constexpr GaugeElement Icon(uint32_t off, uint32_t on, int x, int y, int width, int height, IconStateFn state) {
  return GaugeElement{ELEMENT_ICON, {off, on}, {x, y}, {0, 0, width, height}, ICON_IMAGE_FLAGS,
                      state, nullptr, nullptr, 0, 0, nullptr};
}

// A child rectangle with no tooltip and no simulator key event, so the handler alone acts on the
// click.
constexpr MouseRect Control(int x, int y, int width, int height, uint32_t cursor, uint32_t flags,
                            MouseHandlerFn handler) {
  return MouseRect{MOUSE_RECT_CHILD, {x, y, width, height}, cursor, 0, flags, 0, handler};
}

// A structure entry of the rectangle list: empty box, no cursor, no handler.
constexpr MouseRect Marker(uint32_t kind) {
  return MouseRect{kind, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr};
}

GaugeElement* PanelPicture() { return &gauge.panelPicture; }

// A key that ReadSetting does not find leaves the previous value in place, since a value is only
// stored when the read succeeds.
void ReadUpdateSettings() {
  int value = 0;
  if (ReadSetting("ZELTAR", "FONT", &value)) device.font = value;
  if (ReadSetting("INTERFACE", "APHDG", &value)) gaugeSettings.apHdg = value;
}

// The heading is sent as whole degrees, and only when HeadingBugWanted agrees given the APHDG
// setting, the coupling state and the simulator's autopilot flags.
void SendHeadingBug() {
  if (!HeadingBugWanted(gaugeSettings.apHdg.load(), apCoupling.published.load(), SimApFlag103(), SimApFlag848(),
                        SimApFlag106()))
    return;
  TriggerKeyEvent(KEY_EVENT_HEADING_BUG_SET, static_cast<uint32_t>(HeadingBugWholeDeg()));
}

void UpdateService() {
  // Settings are read first so SendHeadingBug tests this frame's APHDG value.
  ReadUpdateSettings();
  ReadSimVarsAndPublish();
  SendHeadingBug();
}

// The display surface is the panel picture's first child.
void DrawService() {
  // The tree may lack children, and the surface may not yet be built; then nothing is drawn.
  GaugeElement* const* children = PanelPicture()->children;
  GaugeElement* surfaceElement = children ? children[0] : nullptr;
  if (!surfaceElement) return;
  DisplaySurface surface{static_cast<HDC>(surfaceElement->dc), surfaceElement->imageWidth,
                         surfaceElement->imageHeight};
  // The image flag is cleared only when the display reports a new picture, telling the simulator
  // there is something new to show; the device context and size come from the simulator's fields.
  if (Display::DrawService(&surface, device.font.load(), GetTickCount()))
    surfaceElement->imageFlags &= ~IMAGE_ON_SCREEN;
}

constexpr const char* CLIENT_NAME = "zeltar";
constexpr const char* EXCEPTION_CAPTION = "Exception occured";
constexpr uint32_t NOTIFICATION_GROUP = 0;
constexpr uint32_t MENU_ITEM_EVENT = 0;

struct MenuEntry {
  uint32_t eventId;  // client event
  const char* text;  // shown in the simulator's menu
  uint32_t data;     // the item's data word
};
// The top menu item, with the sub-items listed below it; each data word travels with its item.
constexpr MenuEntry MENU_ITEM = {MENU_ITEM_EVENT, "ZELTAR", 123450};
constexpr MenuEntry MENU_SUB_ITEMS[] = {
    {MENU_EVENT_HIDE_SHOW, "Hide/Show", 123451},
    {MENU_EVENT_IMPORT_PLAN, "AFP->FPL0", 123452},
    {MENU_EVENT_AP_TOGGLE, "AP Toggle", 123453},
};

// A failed connection is shown in a message box and initialisation goes on; later calls use the
// same ModuleSimConnect object.
void ConnectToSimulator() {
  try {
    nebra::lib::fsx::ModuleSimConnect().Init(CLIENT_NAME);
  } catch (const nebra::lib::core::Exception& exception) {
    MessageBoxA(nullptr, exception.what(), EXCEPTION_CAPTION, MB_OK);
  }
}

// Each sub-item's client event is mapped before the item is added and put in the notification
// group, and the top item exists before its sub-items are attached.
void AddSimulatorMenu() {
  nebra::lib::fsx::SimConnectWrapper& simConnect = nebra::lib::fsx::ModuleSimConnect();
  for (const MenuEntry& entry : MENU_SUB_ITEMS) simConnect.MapClientEventToSimEvent(entry.eventId, "");
  simConnect.MenuAddItem(MENU_ITEM.text, MENU_ITEM.eventId, MENU_ITEM.data);
  for (const MenuEntry& entry : MENU_SUB_ITEMS)
    simConnect.MenuAddSubItem(MENU_ITEM.eventId, entry.text, entry.eventId, entry.data);
  for (const MenuEntry& entry : MENU_SUB_ITEMS)
    simConnect.AddClientEventToNotificationGroup(NOTIFICATION_GROUP, entry.eventId, FALSE);
  simConnect.SetNotificationGroupPriority(NOTIFICATION_GROUP, 1);
}

// The sub-items and their events go first, then the top item, and the connection is closed last.
void RemoveSimulatorMenu() {
  nebra::lib::fsx::SimConnectWrapper& simConnect = nebra::lib::fsx::ModuleSimConnect();
  for (const MenuEntry& entry : MENU_SUB_ITEMS) {
    simConnect.MenuDeleteItem(entry.eventId);
    simConnect.RemoveClientEvent(NOTIFICATION_GROUP, entry.eventId);
  }
  simConnect.MenuDeleteItem(MENU_ITEM.eventId);
  simConnect.Close();
}

}  // namespace

GaugeSettings gaugeSettings;

// The display surface must stay the first of the panel's children, since DrawService takes
// children[0]. The mouse list opens with a parent marker and ends with end-of-parent, then
// end-of-list.
GaugeRecords gauge = {
    StaticImage(BITMAP_PANEL, 0, 0, 739, 236, PANEL_IMAGE_FLAGS, gauge.panelChildren),
    StaticImage(BITMAP_DISPLAY_SURFACE, 197, 22, 330, 150, SURFACE_IMAGE_FLAGS, nullptr),
    Icon(BITMAP_KNOB_PUSHED, BITMAP_KNOB_PULLED, 566, 135, 167, 94, KnobPulledIconState),
    Icon(BITMAP_AP_LAMP_OFF, BITMAP_AP_LAMP_ON, 587, 24, 24, 24, ApToggleIconState),
    {&gauge.displaySurface, &gauge.rightKnob, &gauge.apLamp, nullptr},
    {&gauge.panelPicture, nullptr},
    {
        Marker(MOUSE_RECT_PARENT),
        Control(638, 31, 24, 24, CURSOR_HAND, MOUSE_LEFT_SINGLE, MouseKeyHandler::Power),
        Control(613, 31, 24, 24, CURSOR_LEFT_ARROW, MOUSE_LEFT_SINGLE, MouseKeyHandler::Dimmer),
        Control(674, 31, 24, 24, CURSOR_RIGHT_ARROW, MOUSE_LEFT_SINGLE, MouseKeyHandler::Brighter),
        Control(570, 141, 59, 72, CURSOR_LEFT_ARROW, KNOB_MOUSE_FLAGS, MouseKeyHandler::RightKnobLeftHalf),
        Control(678, 141, 43, 72, CURSOR_RIGHT_ARROW, KNOB_MOUSE_FLAGS, MouseKeyHandler::RightKnobRightHalf),
        Control(4, 141, 45, 72, CURSOR_LEFT_ARROW, KNOB_MOUSE_FLAGS, MouseKeyHandler::LeftKnobLeftHalf),
        Control(114, 141, 94, 72, CURSOR_RIGHT_ARROW, KNOB_MOUSE_FLAGS, MouseKeyHandler::LeftKnobRightHalf),
        Control(508, 196, 40, 22, CURSOR_HAND, MOUSE_LEFT_SINGLE, MouseKeyHandler::Ent),
        Control(348, 196, 40, 22, CURSOR_HAND, MOUSE_LEFT_SINGLE, MouseKeyHandler::DirectTo),
        Control(626, 89, 40, 22, CURSOR_HAND, MOUSE_LEFT_SINGLE, MouseKeyHandler::RightCrsr),
        Control(640, 168, 40, 40, CURSOR_HAND, MOUSE_LEFT_SINGLE, MouseKeyHandler::RightPull),
        Control(427, 196, 40, 22, CURSOR_HAND, MOUSE_LEFT_SINGLE, MouseKeyHandler::Clr),
        Control(68, 89, 40, 22, CURSOR_HAND, MOUSE_LEFT_SINGLE, MouseKeyHandler::LeftCrsr),
        Control(186, 196, 40, 22, CURSOR_HAND, MOUSE_LEFT_SINGLE, MouseKeyHandler::Msg),
        Control(587, 23, 15, 15, CURSOR_HAND, MOUSE_LEFT_SINGLE, MouseKeyHandler::ApToggle),
        Control(725, 0, 15, 15, CURSOR_HAND, MOUSE_LEFT_SINGLE, MouseKeyHandler::ClosePanel),
        Marker(MOUSE_RECT_END_OF_PARENT),
        Marker(MOUSE_RECT_END_OF_LIST),
    },
    {GAUGE_HEADER_VERSION, GAUGE_NAME, gauge.elementList, GaugeQuery, GaugeInstall, GaugeInitialize,
     GaugeUpdate, GaugeGenerate, GaugeDraw, GaugeKill, GAUGE_SIZE_X_MM, 0, gauge.mouseRects, GaugeCallback,
     nullptr},
};

// Exported so the simulator finds the module's routines and its one gauge, null-terminated.
__declspec(dllexport) ModuleLinkage Linkage = {
    MODULE_LINKAGE_ID, GaugeModuleInit, GaugeModuleDeinit, 0, 0, MODULE_VERSION, {&gauge.header, nullptr},
};

// The heap, locks and key queue exist and the stop request is cleared before the navigator thread
// starts, which is the last step.
void PANEL_CALL GaugeModuleInit() {
  WireModule();
  ConnectToSimulator();
  InitSimVars();
  Display::ZeroGdiRecord();
  shellToDatabase.createHeap();
  TextScreen::FillBlank(textScreen.display, DEFAULT_TEXT_COLOUR, DEFAULT_BACKGROUND_COLOUR);
  ApCoupling::Reset();
  TextScreen::CreateDisplayLock();
  CreateKeyQueue();
  CreatePlanImportLock();
  AddSimulatorMenu();
  shellToDatabase.requestStop(0);
  StartNavigatorThread();
}

// The navigator thread is stopped before the locks, key queue and heap it uses are deleted; the
// menu and connection go after it.
void PANEL_CALL GaugeModuleDeinit() {
  ApCoupling::Reset();
  shellToDatabase.requestStop(1);   // a build or load under way ends at its next record
  StopNavigatorThread();
  TextScreen::DeleteDisplayLock();
  DeleteKeyQueue();
  DeletePlanImportLock();
  shellToDatabase.destroyHeap();
  RemoveSimulatorMenu();
  Display::ReleaseGdiObjects();   // the fonts, pens and brushes the draw service made
}

// Only the pre codes act; every post code and any unknown code is ignored. Variables are
// registered at install and unregistered at kill.
void PANEL_CALL GaugeCallback(GaugeHeader*, int32_t service, void*) {
  switch (service) {
    case PANEL_SERVICE_PRE_INSTALL: RegisterPublishedVariables(); break;
    case PANEL_SERVICE_PRE_INITIALIZE: LoadSoundModule(); break;
    case PANEL_SERVICE_PRE_UPDATE: UpdateService(); break;
    case PANEL_SERVICE_PRE_DRAW: DrawService(); break;
    case PANEL_SERVICE_PRE_KILL: UnregisterPublishedVariables(); break;
    default: break;
  }
}

namespace {

// Hands the root picture to one element-list service; skipped while the service table is unset or
// the slot is null.
template <ElementListFn PanelServiceTable::*service>
void ForwardElement() {
  const PanelServiceTable* services = PanelServices();
  if (services && services->*service) (services->*service)(PanelPicture());
}

template <ElementListArgFn PanelServiceTable::*service>
void ForwardElementArg(void* arg) {
  const PanelServiceTable* services = PanelServices();
  if (services && services->*service) (services->*service)(PanelPicture(), arg);
}

}  // namespace

void PANEL_CALL GaugeQuery() { ForwardElement<&PanelServiceTable::element_list_query>(); }
void PANEL_CALL GaugeInstall(void* arg) { ForwardElementArg<&PanelServiceTable::element_list_install>(arg); }
void PANEL_CALL GaugeInitialize() { ForwardElement<&PanelServiceTable::element_list_initialize>(); }
void PANEL_CALL GaugeUpdate() { ForwardElement<&PanelServiceTable::element_list_update>(); }
void PANEL_CALL GaugeGenerate(void* arg) { ForwardElementArg<&PanelServiceTable::element_list_generate>(arg); }
void PANEL_CALL GaugeDraw() { ForwardElement<&PanelServiceTable::element_list_plot>(); }
void PANEL_CALL GaugeKill() { ForwardElement<&PanelServiceTable::element_list_kill>(); }

// Index 1 selects the element's second bitmap, the pulled knob.
double PANEL_CALL KnobPulledIconState(GaugeElement*) { return PageManager::IsRightKnobPulled() ? 1.0 : 0.0; }

// A non-zero published coupling lights the AP lamp.
double PANEL_CALL ApToggleIconState(GaugeElement*) { return ApCoupling::Publish() != 0 ? 1.0 : 0.0; }
