#include "home/offline_imagery/offline_imagery_layers.h"

#include "home/offline_imagery/offline_google_imagery.h"
#include "map/state/home_map_controller.h"
#include "map/state/map_preferences.h"

namespace orvane::home {
namespace {

bool& enabledFlag() {
  static bool enabled = false;
  return enabled;
}

map::TileOverlay overlay(const char* id, int zIndex, bool labels) {
  return {.id = id,
          .provider = [labels](int x, int y, int zoom) {
            OfflineGoogleImagery& imagery = OfflineGoogleImagery::instance();
            return labels ? imagery.readOfflineGoogleLabelsTile(x, y, zoom)
                          : imagery.readOfflineGoogleSatelliteTile(x, y, zoom);
          },
          .tileSize = 256,
          .opacity = 1,
          .zIndex = zIndex};
}

}  // namespace

void setOfflineImageryEnabled(bool enabled) {
  if (enabled == enabledFlag()) return;
  enabledFlag() = enabled;
  applyOfflineImageryLayers();
}

bool offlineImageryEnabled() { return enabledFlag(); }

void applyOfflineImageryLayers() {
  map::HomeMapController& controller = map::HomeMapController::instance();
  const bool enabled = enabledFlag();
  // Each overlay is created once: an installed one keeps its tiles.
  if (enabled && !controller.items().tileOverlays().contains(kOfflineSatelliteOverlayId)) {
    controller.items().addTileOverlay(overlay(kOfflineSatelliteOverlayId, -9, false));
  }
  if (enabled && map::mapPreferences().satelliteRoads.value()) {
    if (!controller.items().tileOverlays().contains(kOfflineLabelsOverlayId)) {
      controller.items().addTileOverlay(overlay(kOfflineLabelsOverlayId, -8, true));
    }
  } else {
    controller.items().removeTileOverlay(kOfflineLabelsOverlayId);
  }
  if (!enabled) controller.items().removeTileOverlay(kOfflineSatelliteOverlayId);
}

platform::ListenerHandle followSatelliteRoadsSetting() {
  return map::mapPreferences().satelliteRoads.addListener([] { applyOfflineImageryLayers(); });
}

}  // namespace orvane::home
