/*
 * Puts the two offline tile overlays on the home map or takes them off, following one process-wide
 * flag and the satellite roads setting. Both the switch and the setting's listener go through
 * applyOfflineImageryLayers, which compares the wanted state with the overlays present and can
 * therefore run repeatedly.
 */
#include "home/offline_imagery/offline_imagery_layers.h"

#include "home/offline_imagery/offline_google_imagery.h"
#include "map/state/home_map_items.h"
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
            // The imagery is looked up at each tile request, so making an overlay opens no pack.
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
  // Stored before applying, since applyOfflineImageryLayers reads the flag and not an argument.
  enabledFlag() = enabled;
  applyOfflineImageryLayers();
}

bool offlineImageryEnabled() { return enabledFlag(); }

void applyOfflineImageryLayers() {
  const bool enabled = enabledFlag();
  // Each overlay is created once: an installed one keeps its tiles.
  if (enabled && !map::homeMapItems().tileOverlays().contains(kOfflineSatelliteOverlayId)) {
    map::homeMapItems().addTileOverlay(overlay(kOfflineSatelliteOverlayId, -9, false));
  }
  // The else branch serves two cases: the roads setting is off, or the offline imagery as a whole
  // is.
  if (enabled && map::mapPreferences().satelliteRoads.value()) {
    if (!map::homeMapItems().tileOverlays().contains(kOfflineLabelsOverlayId)) {
      map::homeMapItems().addTileOverlay(overlay(kOfflineLabelsOverlayId, -8, true));
    }
  } else {
    map::homeMapItems().removeTileOverlay(kOfflineLabelsOverlayId);
  }
  if (!enabled) map::homeMapItems().removeTileOverlay(kOfflineSatelliteOverlayId);
}

platform::ListenerHandle followSatelliteRoadsSetting() {
  // While the offline imagery is disabled, a change of the setting leads only to removals, so the
  // listener may stay on throughout.
  return map::mapPreferences().satelliteRoads.addListener([] { applyOfflineImageryLayers(); });
}

}  // namespace orvane::home
