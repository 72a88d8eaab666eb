// nebra::lib::fsx::SimConnectWrapper: picks, loads and binds the simulator's
// client library at run time, opens the connection and forwards the module's calls.
#pragma once

#include <windows.h>

#include <string>

#include "Lib/FSX/SimConnectAbi.h"
#include "Lib/FSX/SimConnectExports.h"

namespace nebra::lib::fsx {

// The entry points of the bound client library, by export row; filled by Init.
struct SimConnectEntryPointTable {
  FARPROC entry[SIMCONNECT_EXPORT_COUNT];  // GetProcAddress of each row's name; set by Init
};
extern SimConnectEntryPointTable SimConnectEntryPoints;

class SimConnectWrapper {
 public:
  SimConnectWrapper();
  ~SimConnectWrapper();
  SimConnectWrapper(const SimConnectWrapper&) = delete;
  SimConnectWrapper& operator=(const SimConnectWrapper&) = delete;

  // Binds and connects; true, or throws nebra::lib::core::Exception.
  bool Init(std::string clientName);
  void Close();
  HANDLE GetHandle() const;
  void ChooseClientDll();

  // Each returns the client library's HRESULT, or E_FAIL without a call while unbound.
  HRESULT MapClientEventToSimEvent(DWORD eventId, const char* eventName);
  HRESULT AddClientEventToNotificationGroup(DWORD groupId, DWORD eventId, BOOL maskable);
  HRESULT RemoveClientEvent(DWORD groupId, DWORD eventId);
  HRESULT SetNotificationGroupPriority(DWORD groupId, DWORD priority);
  HRESULT MenuAddItem(const char* text, DWORD menuEventId, DWORD data);
  HRESULT MenuAddSubItem(DWORD menuEventId, const char* text, DWORD subEventId, DWORD data);
  HRESULT MenuDeleteItem(DWORD menuEventId);
  HRESULT GetNextDispatch(SimConnectRecv** message, DWORD* size);

 private:
  HANDLE hSimConnect;   // the connection; 0 when none was opened
  HMODULE clientDll;    // the loaded client library; 0 when none
  bool loaded;          // the entry points are bound
  std::string dllPath;  // relative path of the chosen client library
};

}  // namespace nebra::lib::fsx
