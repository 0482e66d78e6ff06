#include "home/night_sky/night_sky_overlays.h"

#include "common/context/planning_context.h"
#include "home/night_sky/core/night_sky_tiles.h"
#include "home/night_sky/light_pollution_tile_store.h"
#include "map/overlays/home_map_controller.h"
#include "map/surface/home_map_layer_flags.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

std::string setting(const char* key) { return platform::Preferences::instance().getString(key).value_or(""); }

std::optional<std::string>& installedAurora() {
  static std::optional<std::string> id;
  return id;
}

map::TileOverlay atlasOverlay(std::string idPrefix, std::string layerPrefix, std::optional<int> chosenYear) {
  const int planningYear = static_cast<int>(common::PlanningContext::instance().currentPlanningTime().year());
  const std::string year = std::to_string(resolveOverlayYear(chosenYear, planningYear));
  std::string layer = layerPrefix + year;
  map::TileOverlay overlay{.id = idPrefix + year};
  overlay.urlTemplate = lightPollutionTileUrl(layer, "{x}", "{y}", "{z}");
  overlay.provider = [layer](int x, int y, int z) { return lightPollutionTile(layer, x, y, z); };
  overlay.maxNativeZoom = 16;
  overlay.tileSize = 256;
  overlay.opacity = 0.45;
  overlay.zIndex = -9;
  return overlay;
}

std::string currentAuroraOverlayId() {
  const auto& clock = common::PlanningContext::instance().clock();
  std::optional<std::int64_t> planning;
  if (clock.pinnedTime()) planning = clock.pinnedTime()->millisecondsSinceEpoch();
  return auroraOverlayId(planning, base::DateTime::now().millisecondsSinceEpoch());
}

}  // namespace

// The switches are the home map's own, so that the layers sheet and the
// legend reach these layers.
platform::ValueNotifier<bool>& auroraLayerSwitch() { return map::homeMapLayerFlags().aurora; }
platform::ValueNotifier<bool>& lightPollutionLayerSwitch() { return map::homeMapLayerFlags().lightPollution; }
platform::ValueNotifier<bool>& nightLightsLayerSwitch() { return map::homeMapLayerFlags().visibleInfrared; }
platform::ValueNotifier<std::optional<int>>& chosenOverlayYear() { return map::homeMapLayerFlags().lightPollutionYear; }

std::string lightPollutionTileUrl(std::string_view layer, std::string_view x, std::string_view y,
                                  std::string_view z) {
  std::string host = setting(kLightPollutionHostKey);
  if (host.ends_with('/')) host.pop_back();
  return host + lightPollutionTilePath(layer, x, y, z) + "?flipY=true&key=" + setting(kLightPollutionAccessKeyKey);
}

std::string lightPollutionTileUrl(std::string_view layer, int x, int y, int z) {
  return lightPollutionTileUrl(layer, std::to_string(x), std::to_string(y), std::to_string(z));
}

map::TileOverlay lightPollutionOverlay(std::optional<int> chosenYear) {
  return atlasOverlay("light_pollution_", "SB_", chosenYear);
}

map::TileOverlay nightLightsOverlay(std::optional<int> chosenYear) {
  return atlasOverlay("visible_infrared_", "VIIRS_", chosenYear);
}

void refreshAuroraOverlayIfStale() {
  if (!auroraLayerSwitch().value()) return;
  if (currentAuroraOverlayId() != installedAurora()) refreshAuroraOverlay();
}

void refreshAuroraOverlay() {
  auto& controller = map::HomeMapController::instance();
  if (installedAurora()) {
    controller.removeTileOverlay(*installedAurora());
    installedAurora().reset();
  }
  if (!auroraLayerSwitch().value()) return;
  const auto& build = nightSkyAuroraPort.get().buildAuroraOverlay;
  if (!build) {
    platform::logLine("[aurora] aurora tiles are not available");
    return;
  }
  map::TileOverlay overlay = build(currentAuroraOverlayId());
  installedAurora() = overlay.id;
  controller.addTileOverlay(std::move(overlay));
}

const std::optional<std::string>& installedAuroraOverlayId() { return installedAurora(); }

}  // namespace orvane::home
