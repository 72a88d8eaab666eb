// The module's own entry points for the navigator thread's routes.
#include "shell/navigator_thread.h"

NavigatorRoutes DefaultNavigatorRoutes() {
  NavigatorRoutes routes{};
  return routes;
}
