// The module's one SimConnectWrapper and the menu poll of the navigator thread.
#include "Lib/FSX/ModuleSimConnect.h"

namespace nebra::lib::fsx {

SimConnectWrapper& ModuleSimConnect() {
  static SimConnectWrapper instance;
  return instance;
}

int NextMenuEventId(SimConnectWrapper& wrapper) {
  SimConnectRecv* message = nullptr;
  DWORD size = 0;
  if (wrapper.GetNextDispatch(&message, &size) < 0 || message == nullptr) return 0;
  if (size < sizeof(SimConnectRecvEvent) || message->id != SIMCONNECT_RECV_ID_EVENT) return 0;
  return static_cast<int>(reinterpret_cast<const SimConnectRecvEvent*>(message)->eventId);
}

int NextModuleMenuEvent() { return NextMenuEventId(ModuleSimConnect()); }

}  // namespace nebra::lib::fsx
