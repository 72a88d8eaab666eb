// The module's own entry points for the navigator thread's routes.
#include "shell/navigator_thread.h"

#include "Lib/FSX/ModuleSimConnect.h"

NavigatorRoutes DefaultNavigatorRoutes() {
  NavigatorRoutes routes{};
  routes.nextMenuEvent = nebra::lib::fsx::NextModuleMenuEvent;
  return routes;
}
