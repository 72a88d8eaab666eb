// The exported import table and the guarded calls into the panel services.
#include "shell/panel_services.h"

#if defined(_WIN32)
// On Windows the table is exported so the simulator can find ImportTable by name; elsewhere the
// macro is empty.
#define ZELTAR_EXPORT __declspec(dllexport)
#else
#define ZELTAR_EXPORT
#endif

// Starts with no service table; every call below reads services anew and checks it for null, as it
// may be filled only after loading.
ZELTAR_EXPORT ImportTableRecord ImportTable = {IMPORT_ID_PANELS, nullptr, 0, nullptr};

const PanelServiceTable* PanelServices() {
  return ImportTable.services;
}

void PanelWindowToggle(uint32_t windowId) {
  const PanelServiceTable* services = PanelServices();
  if (services && services->panel_window_toggle) services->panel_window_toggle(windowId);
}

void TriggerKeyEvent(uint32_t eventId, uint32_t value) {
  const PanelServiceTable* services = PanelServices();
  if (services && services->trigger_key_event) services->trigger_key_event(eventId, value);
}

uint32_t PanelServicesVersion() {
  const PanelServiceTable* services = PanelServices();
  // Without a table this answers 0, below PANEL_SERVICES_MIN_VERSION.
  return services ? static_cast<uint32_t>(services->versionWord) : 0;
}

void* NamedSimVarPointer(const char* name) {
  const PanelServiceTable* services = PanelServices();
  if (!services || !services->initialize_var_by_name) return nullptr;
  // Zeroed first, so pointer reads null unless the service writes it.
  SimVarRecord record = {};
  services->initialize_var_by_name(&record, name);
  return record.pointer;
}
