#include "map/surface/home_map_choices.h"

#include <string>

#include "map/overlays/home_map_controller.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/preferences.h"

namespace orvane::map {

namespace {

// The zoom a rebuilt map opens at when neither a view nor a pending move has one.
constexpr double kRememberedZoomFallback = 17;

void storeText(const char* key, std::string_view value) {
  platform::Preferences::instance().setString(key, std::string(value));
}

}  // namespace

void keepCameraForRebuiltMap() {
  HomeMapController& controller = HomeMapController::instance();
  std::optional<common::GeoPoint> target = controller.currentCameraTarget();
  if (!target) {
    if (const auto& location = selectedMapLocation().value()) target = location->point;
  }
  std::optional<double> zoom = controller.currentCameraZoom();
  if (!zoom && controller.pendingCameraMove()) zoom = controller.pendingCameraMove()->zoom;
  if (!target) return;
  controller.moveCamera({.target = *target, .zoom = zoom.value_or(kRememberedZoomFallback), .animate = false});
}

platform::ValueNotifier<HomeMapProvider>& homeMapProviderChoice() { return geodata::homeMapProviderNotifier(); }

platform::ValueNotifier<HomeMapStyle>& rasterStyleChoice() {
  static platform::ValueNotifier<HomeMapStyle> style{HomeMapStyle::amapStandard};
  return style;
}

platform::ValueNotifier<std::optional<HomeMapStyle>>& googleEngineTileSource() {
  static platform::ValueNotifier<std::optional<HomeMapStyle>> source{std::nullopt};
  return source;
}

platform::ValueNotifier<HomeMapType>& homeMapTypeChoice() {
  static platform::ValueNotifier<HomeMapType> type{HomeMapType::satellite};
  return type;
}

void restoreHomeMapChoices() {
  const platform::Preferences& store = platform::Preferences::instance();
  if (const std::optional<std::string> engine = store.getString(kPrefHomeMapProvider)) {
    if (const std::optional<HomeMapProvider> provider = homeMapProviderFromName(*engine)) {
      homeMapProviderChoice().setValue(*provider);
    }
  }
  if (const std::optional<std::string> style = store.getString(kPrefHomeAmapTileSource)) {
    rasterStyleChoice().setValue(homeMapStyleFromId(*style).value_or(HomeMapStyle::amapStandard));
  }
  if (const std::optional<std::string> type = store.getString(kPrefHomeMapStyle)) {
    homeMapTypeChoice().setValue(homeMapTypeFromName(*type).value_or(HomeMapType::standard));
  }
}

void reconcileMapChoice(const MapSourceAvailability& availability) {
  const HomeMapProvider engine = effectiveMapEngine(homeMapProviderChoice().value(), availability);
  if (engine != homeMapProviderChoice().value()) {
    homeMapProviderChoice().setValue(engine);
    storeText(kPrefHomeMapProvider, homeMapProviderName(engine));
  }
  const HomeMapStyle style = effectiveTileStyle(rasterStyleChoice().value(), engine, availability);
  if (style == rasterStyleChoice().value()) return;
  rasterStyleChoice().setValue(style);
  setHomeMapType(homeMapTypeForStyle(style));
  storeText(kPrefHomeAmapTileSource, styleId(style));
}

void reconcileMapChoice() { reconcileMapChoice(currentMapSourceAvailability()); }

void setHomeMapType(HomeMapType type) {
  keepCameraForRebuiltMap();
  homeMapTypeChoice().setValue(type);
  storeText(kPrefHomeMapStyle, homeMapTypeName(type));
}

void applyMapType(HomeMapType type) {
  if (homeMapProviderChoice().value() == HomeMapProvider::windy) selectBaseMapSource(HomeMapProvider::google);
  setHomeMapType(type);
}

void selectBaseMapSource(HomeMapProvider requested) {
  const HomeMapProvider engine = effectiveMapEngine(requested, currentMapSourceAvailability());
  homeMapProviderChoice().setValue(engine);
  storeText(kPrefHomeMapProvider, homeMapProviderName(engine));
}

void selectMapStyle(HomeMapStyle requested) {
  const MapSourceAvailability availability = currentMapSourceAvailability();
  const HomeMapStyle style = effectiveTileStyle(requested, homeMapProviderChoice().value(), availability);
  const bool datumChanged = styleCoordinateSystem(style) != styleCoordinateSystem(rasterStyleChoice().value());
  HomeMapController& controller = HomeMapController::instance();
  const std::optional<common::GeoPoint> target = controller.currentCameraTarget();
  rasterStyleChoice().setValue(style);
  setHomeMapType(homeMapTypeForStyle(style));
  if (datumChanged && target) {
    controller.moveCamera({.target = *target, .zoom = controller.currentCameraZoom(), .animate = false});
  }
  storeText(kPrefHomeAmapTileSource, styleId(style));
}

void resetHomeMapChoicesForTesting() {
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  rasterStyleChoice().setValue(HomeMapStyle::amapStandard);
  googleEngineTileSource().setValue(std::nullopt);
  homeMapTypeChoice().setValue(HomeMapType::satellite);
}

}  // namespace orvane::map
