/*
 * Keeps the process-wide choices of what draws the home map in notifiers, with the engine, raster
 * style and map type also held in preferences. Restoring fills the notifiers without consulting
 * availability, so reconciling is what replaces an engine or style that cannot be used at present.
 * The user's picks of an engine or style pass through the same effective-choice rules before they
 * are published and stored. Setting the map type also hands the current camera on, so that a
 * rebuilt view opens at the same place.
 */
#include "map/surface/home_map_choices.h"

#include <string>

#include "map/state/home_map_camera.h"
#include "map/surface/google_tile_overlays.h"
#include "map/surface/home_map_selection.h"
#include "map/surface/tile_source_host_probe.h"
#include "platform/core/async.h"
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
  std::optional<common::GeoPoint> target = homeMapCamera().currentCameraTarget();
  if (!target) {
    // With no target from a view, the selected location stands in. If that is empty too, no move
    // is made and any zoom found below is dropped.
    if (const auto& location = selectedMapLocation().value()) target = location->point;
  }
  std::optional<double> zoom = homeMapCamera().currentCameraZoom();
  // The view's own zoom wins, then the pending move's, then the fallback: with no view and a
  // pending zoom of 12 the map opens at 12. A pending move may carry no zoom, which also leads to
  // 17.
  if (!zoom && homeMapCamera().pendingCameraMove()) zoom = homeMapCamera().pendingCameraMove()->zoom;
  if (!target) return;
  homeMapCamera().moveCamera({.target = *target, .zoom = zoom.value_or(kRememberedZoomFallback), .animate = false});
}

namespace {

// Held in memory only; restoring sets it again from the presence of a stored engine, whichever
// function stored it.
bool chosenByUser = false;

std::function<void(HomeMapProvider)>& engineChangedCallback() {
  static std::function<void(HomeMapProvider)> callback;
  return callback;
}

void storeUnsafeEngines(const std::set<HomeMapProvider>& engines) {
  std::vector<std::string> names;
  // The set yields each engine once and in its sort order, so equal sets are stored as equal
  // lists.
  for (HomeMapProvider engine : engines) names.emplace_back(homeMapProviderName(engine));
  platform::Preferences::instance().setStringList(kPrefHomeMapProviderUnsafe, names);
}

}  // namespace

platform::ValueNotifier<std::set<HomeMapProvider>>& homeMapUnsafeEngines() {
  static platform::ValueNotifier<std::set<HomeMapProvider>> engines{{}};
  return engines;
}

std::set<HomeMapProvider> parseUnsafeEngines(const std::vector<std::string>& names) {
  std::set<HomeMapProvider> engines;
  for (const std::string& name : names) {
    if (const std::optional<HomeMapProvider> engine = homeMapProviderFromName(name)) engines.insert(*engine);
  }
  return engines;
}

bool engineChosenByUser() { return chosenByUser; }

void setHomeMapEngineChangedCallback(std::function<void(HomeMapProvider)> callback) {
  engineChangedCallback() = std::move(callback);
}

void storeTileStyle(HomeMapStyle style) { storeText(kPrefHomeAmapTileSource, styleId(style)); }
void storeMapEngine(HomeMapProvider engine) { storeText(kPrefHomeMapProvider, homeMapProviderName(engine)); }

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

void removeRetiredEngineKeys() {
  platform::Preferences& store = platform::Preferences::instance();
  if (const auto unsafe = store.getStringList(kPrefHomeMapProviderUnsafe); unsafe && !parseUnsafeEngines(*unsafe).empty()) {
    store.remove(kPrefHomeMapProviderUnsafe);
  }
  // A missing version counts as 1 and is raised to 3; a version of 3 or more stays as it is.
  if (store.getInt(kPrefHomeMapProviderLedgerVersion).value_or(1) < 3) {
    store.remove(kPrefHomeMapProviderStrike);
    store.setInt(kPrefHomeMapProviderLedgerVersion, 3);
  }
  store.remove(kPrefHomeMapProviderStrike);
  store.remove(kPrefHomeMapProviderPending);
}

HomeMapStyle defaultTileStyleFor(HomeMapType type) {
  switch (type) {
    case HomeMapType::satellite:
    case HomeMapType::hybrid:
      return HomeMapStyle::googleSatellite;
    case HomeMapType::terrain:
      return HomeMapStyle::googleTerrain;
    case HomeMapType::standard:
      break;
  }
  return HomeMapStyle::googleStandard;
}

void restoreHomeMapChoices() {
  const platform::Preferences& store = platform::Preferences::instance();
  if (const std::optional<std::string> type = store.getString(kPrefHomeMapStyle)) {
    // The type must be restored before the style, which is derived from it when none is stored.
    // Without a stored type the notifier keeps its present value.
    homeMapTypeChoice().setValue(homeMapTypeFromName(*type).value_or(HomeMapType::standard));
  }
  const std::optional<std::string> engine = store.getString(kPrefHomeMapProvider);
  // An engine stored by an earlier run counts as the user's choice.
  chosenByUser = engine.has_value();
  // The engines of the old failure ledger are no longer avoided.
  homeMapUnsafeEngines().setValue({});
  homeMapProviderChoice().setValue(
      engine ? homeMapProviderFromName(*engine).value_or(HomeMapProvider::raster) : HomeMapProvider::raster);
  if (const std::optional<std::string> style = store.getString(kPrefHomeAmapTileSource)) {
    rasterStyleChoice().setValue(homeMapStyleFromId(*style).value_or(HomeMapStyle::amapStandard));
  } else {
    // A stored hybrid type without a stored style gives googleSatellite here.
    rasterStyleChoice().setValue(defaultTileStyleFor(homeMapTypeChoice().value()));
  }
}

void reconcileMapChoice(const MapSourceAvailability& availability) {
  const HomeMapProvider engine = effectiveMapEngine(homeMapProviderChoice().value(), availability);
  if (engine != homeMapProviderChoice().value()) {
    homeMapProviderChoice().setValue(engine);
    storeText(kPrefHomeMapProvider, homeMapProviderName(engine));
  }
  // The style is judged against the engine just settled, so the engine has to come first.
  const HomeMapStyle style = effectiveTileStyle(rasterStyleChoice().value(), engine, availability);
  // A style that is already effective leaves the map type and camera alone, even when the engine
  // changed above.
  if (style == rasterStyleChoice().value()) return;
  rasterStyleChoice().setValue(style);
  setHomeMapType(homeMapTypeForStyle(style));
  storeText(kPrefHomeAmapTileSource, styleId(style));
}

void reconcileMapChoice() { reconcileMapChoice(currentMapSourceAvailability()); }

void setHomeMapType(HomeMapType type) {
  // The camera is read before the type is published, because a listener may replace the view that
  // still knows its position.
  keepCameraForRebuiltMap();
  homeMapTypeChoice().setValue(type);
  storeText(kPrefHomeMapStyle, homeMapTypeName(type));
}

void applyMapType(HomeMapType type) {
  // This switch goes through the user's pick, so it also marks the engine as chosen and is subject
  // to availability.
  if (homeMapProviderChoice().value() == HomeMapProvider::windy) selectBaseMapSource(HomeMapProvider::google);
  setHomeMapType(type);
}

void selectBaseMapSource(HomeMapProvider requested) {
  chosenByUser = true;
  platform::Preferences::instance().remove(kPrefHomeMapProviderBeforeEscape);
  if (homeMapUnsafeEngines().value().contains(requested)) {
    std::set<HomeMapProvider> unsafe = homeMapUnsafeEngines().value();
    unsafe.erase(requested);
    homeMapUnsafeEngines().setValue(unsafe);
    storeUnsafeEngines(unsafe);
  }
  const HomeMapProvider engine = effectiveMapEngine(requested, currentMapSourceAvailability());
  // Read before publishing; afterwards the notifier would already hold the new engine and no
  // change could be detected.
  const HomeMapProvider before = homeMapProviderChoice().value();
  homeMapProviderChoice().setValue(engine);
  refreshGoogleTileOverlays();
  storeMapEngine(engine);
  // The callback runs last, when the notifier, overlays and store already carry the new engine. A
  // request that resolves to the engine already in use does not call it.
  if (engine != before && engineChangedCallback()) engineChangedCallback()(engine);
}

void selectMapStyle(HomeMapStyle requested) {
  const MapSourceAvailability availability = currentMapSourceAvailability();
  const HomeMapStyle style = effectiveTileStyle(requested, homeMapProviderChoice().value(), availability);
  // The datum comparison and the camera target both need the state before the new style is
  // published, so they are taken first.
  const bool datumChanged = styleCoordinateSystem(style) != styleCoordinateSystem(rasterStyleChoice().value());
  const std::optional<common::GeoPoint> target = homeMapCamera().currentCameraTarget();
  rasterStyleChoice().setValue(style);
  setHomeMapType(homeMapTypeForStyle(style));
  // The layers sheet colours the chosen style's chip by how its host answers.
  platform::runDetached(probeTileSource(style));
  // Without a target from a view, the move made while setting the map type is the only one. Here
  // the zoom may stay empty instead of falling back to 17.
  if (datumChanged && target) {
    homeMapCamera().moveCamera({.target = *target, .zoom = homeMapCamera().currentCameraZoom(), .animate = false});
  }
  storeTileStyle(style);
}

void resetHomeMapChoicesForTesting() {
  // Resets the in-memory state only and writes no preferences itself, so stored choices remain for
  // a later restore.
  homeMapProviderChoice().setValue(HomeMapProvider::google);
  rasterStyleChoice().setValue(HomeMapStyle::amapStandard);
  googleEngineTileSource().setValue(std::nullopt);
  homeMapTypeChoice().setValue(HomeMapType::satellite);
  homeMapUnsafeEngines().setValue({});
  chosenByUser = false;
  engineChangedCallback() = {};
  googleTileOverlayState() = {};
}

}  // namespace orvane::map
