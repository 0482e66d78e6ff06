#include "root/startup/install_ports.h"

#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "home/status/ports.h"
#include "platform/core/log.h"
#include "root/app_root.h"
#include "root/startup/app_modules.h"
#include "root/startup/install_camera_remote.h"
#include "root/startup/install_deep_links.h"
#include "root/startup/install_eclipse_camera_remote.h"
#include "root/startup/install_feedback.h"
#include "root/startup/install_home_map.h"
#include "root/startup/install_home_map_camera.h"
#include "root/startup/install_l10n.h"
#include "root/startup/install_sky_objects.h"
#include "root/startup/map_to_home.h"

namespace orvane::root {

void installPorts() {
  installL10nPorts();
  // The root view's messages, in which the home status tells the sync's work.
  home::homeStatusRootPort.fill({.appMessages = &AppRoot::currentMessages});
  // The areas that register themselves depend on no other installer.
  registerAppModules();
  installFeedbackPorts();
  installHomeMapCameraPorts();
  installCameraRemotePorts();
  installEclipseCameraRemotePorts();
  installHomeMapPorts();
  installDeepLinkPorts();
  // Adds to what the home area filled.
  installSkyObjectSearchPorts();
  const std::vector<std::string> empty = common::PortRegistry::instance().emptyRequiredPorts();
  if (empty.empty()) return;
  std::string names;
  for (const std::string& name : empty) names += (names.empty() ? "" : ", ") + name;
  platform::logLine("[startup] required ports without a provider: " + names);
}

}  // namespace orvane::root
