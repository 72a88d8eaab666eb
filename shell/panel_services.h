// Access to the simulator's panel services through the exported import table.
#pragma once

#include "shell/gauge_abi.h"

// Exported; the simulator writes its service table into it when it loads the module.
extern "C" ImportTableRecord ImportTable;

// Panel services calls must tolerate a table the simulator has not yet filled.
constexpr uint32_t PANEL_SERVICES_MIN_VERSION = 0x900;  // the oldest table the device powers on with
constexpr uint32_t KEY_EVENT_HEADING_BUG_SET = 66042;   // the simulator's event: heading bug to a value in degrees
constexpr uint32_t KEY_EVENT_PANEL_CLOSE = 66506;       // the simulator's event: close a panel window by id
constexpr uint32_t PANEL_WINDOW_ID = 18000;             // the ident of the navigator's panel window

// Any thread; the table is the simulator's, read as it stands at each call.
// The service table, or null while the simulator has not written it.
const PanelServiceTable* PanelServices();

// Calls that do nothing when the table or the service is absent.
void PanelWindowToggle(uint32_t windowId);               // shows or hides the panel window
void TriggerKeyEvent(uint32_t eventId, uint32_t value);  // sends the simulator one key event
uint32_t PanelServicesVersion();                         // the table's version word; 0 without a table
// Binds a named simulator variable with initialize_var_by_name and answers
// its pointer member; null without the service or when the simulator has none.
void* NamedSimVarPointer(const char* name);
