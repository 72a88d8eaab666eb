// The module's one SimConnectWrapper and the menu poll of the navigator thread.
#include "Lib/FSX/ModuleSimConnect.h"

namespace nebra::lib::fsx {

namespace {
// Built when the module loads rather than on first use: a guarded local
// static would leave the runtime a per-thread record of the simulator's
// thread, with a thread handle and an event, at every unload.
SimConnectWrapper instance;
}  // namespace

SimConnectWrapper& ModuleSimConnect() { return instance; }

int NextMenuEventId(SimConnectWrapper& wrapper) {
  SimConnectRecv* message = nullptr;
  DWORD size = 0;
  if (wrapper.GetNextDispatch(&message, &size) < 0 || message == nullptr) return 0;
  if (size < sizeof(SimConnectRecvEvent) || message->id != SIMCONNECT_RECV_ID_EVENT) return 0;
  return static_cast<int>(reinterpret_cast<const SimConnectRecvEvent*>(message)->eventId);
}

int NextModuleMenuEvent() { return NextMenuEventId(ModuleSimConnect()); }

}  // namespace nebra::lib::fsx
