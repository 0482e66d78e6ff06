#include "root/app_main.h"

#include "platform/core/async.h"
#include "root/startup/app_bootstrap.h"
#include "root/startup/install_ports.h"
#include "root/startup/planning_listeners.h"
#include "root/startup/uncaught_error_handling.h"

namespace orvane::root {

void appMain() {
  // The slots through which lower features call upward come first, so that
  // nothing started below finds them empty.
  installPorts();
  installPlanningListeners();
  // The guarded context of the start: whatever escapes the body ends in the
  // uncaught-error handler.
  installUncaughtErrorHandler();
  platform::runDetached(runAppBody());
}

}  // namespace orvane::root
