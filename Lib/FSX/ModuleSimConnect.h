// The module's one SimConnectWrapper and the menu poll of the navigator thread.
#pragma once

#include "Lib/FSX/SimConnectWrapper.h"

namespace nebra::lib::fsx {

// The module's instance: built when the module is loaded, destroyed when it
// is unloaded, which closes a connection left open.
SimConnectWrapper& ModuleSimConnect();

// Takes at most one message: the client event id of an event message, or 0
// when the call fails, hands out nothing or hands out another kind.
int NextMenuEventId(SimConnectWrapper& wrapper);

// NextMenuEventId on the module's instance; fits NavigatorRoutes::nextMenuEvent.
int NextModuleMenuEvent();

}  // namespace nebra::lib::fsx
