/*
 * Connects the map area to the rest of the application: one function adds the area's pages to the
 * route registry it is given, the other fills the ports through which other code reaches the map.
 * The ports filled in place hold functions that run only when a caller uses the port, so
 * registering them opens no sheet and selects no track. The remaining steps are delegated to the
 * registration functions of the area's parts, and their order is set here.
 */
#include "map/map_module.h"

#include <string>

#include "map/engines/ports.h"
#include "map/engines/providers/ui/routes.h"
#include "map/engines/ui/china_map_prompt.h"
#include "map/layer_settings_registration.h"
#include "map/legal/ui/routes.h"
#include "map/map_overlay_layers.h"
#include "map/map_services_registration.h"
#include "map/map_taps_registration.h"
#include "map/overlays/camera_focus_distance.h"
#include "map/overlays/map_chrome/ui/camera_activity_registration.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/pins_registration.h"
#include "map/provider_credentials_registration.h"
#include "map/selection/tracks/track_overlay.h"
#include "map/selection/ui/markers/plan_sharing_registration.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/selection_sheets_registration.h"
#include "map/selection/ui/tracks/ports.h"
#include "map/selection/ui/user_data_actions_registration.h"
#include "map/selection/user_data_registration.h"
#include "map/settings/ui/routes.h"
#include "map/state/ports.h"
#include "map/surface/ports.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/ui/routes.h"
#include "platform/core/async.h"

namespace orvane::map {

void registerMapAreaRoutes(platform::ui::RouteRegistry& registry) {
  map::registerMapRoutes(registry);
  map::registerLegalRoutes(registry);
  map::registerProviderRoutes(registry);
  map::registerMapSettingsRoutes(registry);
  map::registerSettingsAndAboutRoutes(registry);
}

void registerMapModule() {
  // The keys come before the home map, whose restore reads them.
  registerProviderCredentials();
  registerWebMapKeyCheck();
  registerImageryTileAddresses();
  registerMapDataServices();
  registerMapStart();
  registerMapTaps();
  registerSelectionSheets(SelectionSheetRegistry::instance());
  registerPlanSharing();
  registerUserDataMapViews();
  registerUserDataActions();
  registerCameraActivity();
  // Records only how to make the layers; they are created after the first frame, which leaves the
  // steps below free to fill further ports first. A repeated call adds no second set.
  registerMapOverlayLayers();
  trackOverlayPort.fill({.selectTrack = [](const std::string& trackId) {
    // Selecting a track is asynchronous, and the port's caller gets nothing to wait on: the task
    // runs detached, so the selection may still be under way when this call returns.
    platform::runDetached(TrackOverlay::instance().selectTrack(trackId));
  }});
  chinaMapPromptPort.fill({.askChinaMapFirstRun = [](QWidget* context) { return askChinaMapFirstRun(context); }});
  mapLayersSheetPort.fill({.openLayersSheet = [](QWidget* context) { showLayersSheet(context); }});
  registerLayerSettingsPorts();
  registerPins();
  // The camera state's setters, which live above it with the pins and the
  // camera's focus overlay.
  homeMapCameraSettersPort.fill({
      .setCameraHeight = [](double heightM, double surfaceHeightM) { setCameraHeight(heightM, surfaceHeightM); },
      .setCameraDirectionDeg = setCameraDirectionDeg,
      .setCameraFocusDistance = setCameraFocusDistance,
  });
}

}  // namespace orvane::map
