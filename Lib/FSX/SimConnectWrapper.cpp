// Binding the client library chosen by the simulator's build, the connection
// and the forwarders of the ten calls the module makes.
#include "Lib/FSX/SimConnectWrapper.h"

#include "Lib/core/Exception.h"
#include "Lib/core/VersionInfo.h"

namespace nebra::lib::fsx {

// Shared by every wrapper: Entry reads from here, and each Init overwrites the rows it reaches.
SimConnectEntryPointTable SimConnectEntryPoints;

namespace {

// Init searches for this window class; when no window has it, Open gets a null window, as in the
// tests.
constexpr const char* SIMULATOR_WINDOW_CLASS = "FS98MAIN";

// Rows whose entry points the wrapper calls, with the type each is called by.
template <SimConnectRow Row>
struct EntryType;
// Only these ten rows have a type, so Entry of any other row does not compile.
template <> struct EntryType<SC_ROW_MapClientEventToSimEvent> { using Fn = SimConnectMapClientEventToSimEventFn; };
template <> struct EntryType<SC_ROW_AddClientEventToNotificationGroup> { using Fn = SimConnectAddClientEventToNotificationGroupFn; };
template <> struct EntryType<SC_ROW_RemoveClientEvent> { using Fn = SimConnectRemoveClientEventFn; };
template <> struct EntryType<SC_ROW_SetNotificationGroupPriority> { using Fn = SimConnectSetNotificationGroupPriorityFn; };
template <> struct EntryType<SC_ROW_Close> { using Fn = SimConnectCloseFn; };
template <> struct EntryType<SC_ROW_Open> { using Fn = SimConnectOpenFn; };
template <> struct EntryType<SC_ROW_GetNextDispatch> { using Fn = SimConnectGetNextDispatchFn; };
template <> struct EntryType<SC_ROW_MenuAddItem> { using Fn = SimConnectMenuAddItemFn; };
template <> struct EntryType<SC_ROW_MenuDeleteItem> { using Fn = SimConnectMenuDeleteItemFn; };
template <> struct EntryType<SC_ROW_MenuAddSubItem> { using Fn = SimConnectMenuAddSubItemFn; };

template <SimConnectRow Row>
typename EntryType<Row>::Fn Entry() {
  using Generic = void (*)();
  // GetProcAddress gives a FARPROC, and going through a plain function pointer type turns it into
  // the row's call type in two function-pointer casts.
  return reinterpret_cast<typename EntryType<Row>::Fn>(
      reinterpret_cast<Generic>(SimConnectEntryPoints.entry[Row]));
}

// Every binding failure carries the wrapper's file and Init's name, with the line that identifies
// the failure.
core::Exception InitFailure(std::string message, int line) {
  return core::Exception(std::move(message), WRAPPER_SOURCE_FILE, WRAPPER_INIT_FUNCTION, line);
}

}  // namespace

SimConnectWrapper::SimConnectWrapper() : hSimConnect(nullptr), clientDll(nullptr), loaded(false) {}

SimConnectWrapper::~SimConnectWrapper() {
  Close();
  dllPath.clear();
}

// A null module reads the running executable's version resource. With none its build is 0, which
// is not in the table, so the default library is chosen.
void SimConnectWrapper::ChooseClientDll() {
  core::VersionInfo simulator(nullptr);
  dllPath = ClientDllForBuild(simulator.GetBuild());
}

bool SimConnectWrapper::Init(std::string clientName) {
  // An earlier Init got past binding, even if its Open then failed, so nothing is loaded or opened
  // again.
  if (loaded) return true;
  ChooseClientDll();
  clientDll = LoadLibraryA(dllPath.c_str());
  if (clientDll == nullptr) throw InitFailure("Could not load " + dllPath, LINE_LIBRARY_NOT_LOADED);
  for (int row = 0; row < SIMCONNECT_EXPORT_COUNT; ++row) {
    SimConnectEntryPoints.entry[row] = GetProcAddress(clientDll, SIMCONNECT_EXPORT_NAMES[row]);
    if (SimConnectEntryPoints.entry[row] == nullptr)
      throw InitFailure(MissingExportMessage(row), MissingExportLine(row));
  }
  // Set before Open, so a refused Open still leaves the library bound: Close will call the
  // library's Close and free it, and the forwarders keep calling through.
  loaded = true;
  HWND simulatorWindow = FindWindowA(SIMULATOR_WINDOW_CLASS, nullptr);
  // Open writes the handle through its first argument; any nonzero answer counts as a refusal.
  HRESULT opened = Entry<SC_ROW_Open>()(&hSimConnect, clientName.c_str(), simulatorWindow, 0, nullptr, 0);
  if (opened != 0) throw InitFailure(MESSAGE_NOT_CONNECTED, LINE_NOT_CONNECTED);
  return true;
}

void SimConnectWrapper::Close() {
  // Nothing was bound, so there is no Close to call; a second Close, or the destructor after
  // Close, does nothing.
  if (!loaded) return;
  // Called even when the handle is null after a refused Open.
  Entry<SC_ROW_Close>()(hSimConnect);
  hSimConnect = nullptr;
  if (clientDll != nullptr) FreeLibrary(clientDll);
  clientDll = nullptr;
  loaded = false;
}

HANDLE SimConnectWrapper::GetHandle() const { return hSimConnect; }

// While unbound, each forwarder returns E_FAIL without touching the table; otherwise it returns
// the library's answer unchanged.
HRESULT SimConnectWrapper::MapClientEventToSimEvent(DWORD eventId, const char* eventName) {
  if (!loaded) return E_FAIL;
  return Entry<SC_ROW_MapClientEventToSimEvent>()(hSimConnect, eventId, eventName);
}

HRESULT SimConnectWrapper::AddClientEventToNotificationGroup(DWORD groupId, DWORD eventId, BOOL maskable) {
  if (!loaded) return E_FAIL;
  return Entry<SC_ROW_AddClientEventToNotificationGroup>()(hSimConnect, groupId, eventId, maskable);
}

HRESULT SimConnectWrapper::RemoveClientEvent(DWORD groupId, DWORD eventId) {
  if (!loaded) return E_FAIL;
  return Entry<SC_ROW_RemoveClientEvent>()(GetHandle(), groupId, eventId);
}

HRESULT SimConnectWrapper::SetNotificationGroupPriority(DWORD groupId, DWORD priority) {
  if (!loaded) return E_FAIL;
  return Entry<SC_ROW_SetNotificationGroupPriority>()(hSimConnect, groupId, priority);
}

HRESULT SimConnectWrapper::MenuAddItem(const char* text, DWORD menuEventId, DWORD data) {
  if (!loaded) return E_FAIL;
  return Entry<SC_ROW_MenuAddItem>()(hSimConnect, text, menuEventId, data);
}

HRESULT SimConnectWrapper::MenuAddSubItem(DWORD menuEventId, const char* text, DWORD subEventId, DWORD data) {
  if (!loaded) return E_FAIL;
  return Entry<SC_ROW_MenuAddSubItem>()(hSimConnect, menuEventId, text, subEventId, data);
}

HRESULT SimConnectWrapper::MenuDeleteItem(DWORD menuEventId) {
  if (!loaded) return E_FAIL;
  return Entry<SC_ROW_MenuDeleteItem>()(hSimConnect, menuEventId);
}

HRESULT SimConnectWrapper::GetNextDispatch(SimConnectRecv** message, DWORD* size) {
  if (!loaded) return E_FAIL;
  return Entry<SC_ROW_GetNextDispatch>()(hSimConnect, message, size);
}

}  // namespace nebra::lib::fsx
