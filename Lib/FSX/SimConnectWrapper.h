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
extern SimConnectEntryPointTable SimConnectEntryPoints;  // the one table; rows null until bound

// Init and the menu calls on the simulator thread (module initialisation and
// de-initialisation), GetNextDispatch on the navigator thread between them.
class SimConnectWrapper {
 public:
  SimConnectWrapper();   // unbound, no connection
  ~SimConnectWrapper();  // Close
  SimConnectWrapper(const SimConnectWrapper&) = delete;
  SimConnectWrapper& operator=(const SimConnectWrapper&) = delete;

  // Chooses, loads and binds the client library, then opens the connection
  // under clientName; true at once when bound already. Otherwise throws
  // nebra::lib::core::Exception: the library not loaded, an export missing,
  // or the open failed.
  bool Init(std::string clientName);
  // Closes the connection and frees the library; nothing while unbound.
  void Close();
  HANDLE GetHandle() const;  // the connection; null when none was opened
  // The client library's path by the build of the running executable (ClientDllForBuild).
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
