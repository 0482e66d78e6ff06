#include "root/startup/install_ports.h"

#include <string>
#include <vector>

#include "common/state/core/port_registry.h"
#include "platform/core/log.h"
#include "root/startup/app_modules.h"
#include "root/startup/install_deep_links.h"
#include "root/startup/install_feedback.h"
#include "root/startup/install_home_map.h"
#include "root/startup/install_home_map_camera.h"
#include "root/startup/install_user_data_sync_activity.h"
#include "root/startup/install_l10n.h"
#include "root/startup/map_to_home.h"
#include "root/startup/install_pins.h"
#include "root/startup/install_selection_sheets.h"
#include "root/startup/install_sky_objects.h"
#include "root/startup/install_user_data_track_actions.h"
#include "root/startup/install_viewfinder_scene.h"

namespace orvane::root {

void installPorts() {
  installL10nPorts();
  // The areas that register themselves depend on no other installer.
  registerAppModules();
  installFeedbackPorts();
  installHomeMapCameraPorts();
  installPinPorts();
  installViewfinderScenePorts();
  installTrackActionServices();
  installUserDataSyncActivity();
  installHomeMapPorts();
  installSelectionSheetPorts();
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
