// Access to the simulator's panel services through the exported import table.
#pragma once

#include "shell/gauge_abi.h"

extern "C" ImportTableRecord ImportTable;

// Panel services calls must tolerate a table the simulator has not yet filled.
constexpr uint32_t PANEL_SERVICES_MIN_VERSION = 0x900;
constexpr uint32_t KEY_EVENT_HEADING_BUG_SET = 66042;
constexpr uint32_t KEY_EVENT_PANEL_CLOSE = 66506;
constexpr uint32_t PANEL_WINDOW_ID = 18000;

// The service table, or null while the simulator has not written it.
const PanelServiceTable* PanelServices();

// Calls that do nothing when the table or the service is absent.
void PanelWindowToggle(uint32_t windowId);
void TriggerKeyEvent(uint32_t eventId, uint32_t value);
uint32_t PanelServicesVersion();   // 0 without a table
// Binds a named simulator variable with initialize_var_by_name and answers
// its pointer member; null without the service or when the simulator has none.
void* NamedSimVarPointer(const char* name);
