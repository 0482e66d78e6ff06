#include "map/surface/home_map_settings_restore.h"

#include <exception>
#include <string>
#include <utility>

#include "map/engines/google_tile_host.h"
#include "map/engines/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_preferences.h"
#include "map/state/tile_source_host_health.h"
#include "map/surface/base_map_source_validation.h"
#include "map/surface/google_china_tile_switch.h"
#include "map/surface/google_tile_overlays.h"
#include "map/surface/google_substitute.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/ports.h"
#include "map/surface/windy_layer_choices.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::map {

namespace {

struct RestoreState {
  bool done = false;
  platform::ListenerHandle cameraSaving;
  platform::ListenerHandle credentials;
  platform::ListenerHandle googleHost;
  platform::ListenerHandle googleTilesFailing;
  platform::ListenerHandle googleUseByEngine;
  platform::ListenerHandle googleUseByStyle;
  platform::ListenerHandle googleReprobe;
};

RestoreState& restoreState() {
  static RestoreState state;
  return state;
}

// The Google tile hosts matter only while the Google engine or a Google
// raster style is in use; a map on other sources never asks them.
bool googleTilesInUse() {
  return homeMapProviderChoice().value() == HomeMapProvider::google || isGoogleStyle(rasterStyleChoice().value());
}

void detectGoogleTileRegionOnceInUse() {
  RestoreState& state = restoreState();
  if (!googleTilesInUse()) return;
  state.googleUseByEngine.remove();
  state.googleUseByStyle.remove();
  platform::runDetached(detectGoogleTileRegion());
}

// The base-map provider switches of a start: AMap's tiles unless the user
// set that switch; on the first run in China also Tencent's and Baidu's; and
// the Google mirror while neither Google switch was ever set (this
// application's default engine is the raster map). Answers whether this is
// the first run.
bool applyStartProviderSwitches() {
  ProviderCredentialsStore& switches = ProviderCredentialsStore::instance();
  const bool firstRun = !platform::Preferences::instance().getBool(kPrefHomeMapFirstRunSetupDone).value_or(false);
  const auto turnOnUnlessSet = [&switches](const char* name) {
    if (!switches.hasProviderSwitch(name)) switches.setProviderEnabled(name, true);
  };
  turnOnUnlessSet("amap_tiles");
  if (firstRun && detectChinaRegion()) {
    turnOnUnlessSet("tencent_tiles");
    turnOnUnlessSet("baidu_tiles");
  }
  if (!switches.hasProviderSwitch("google_china_tiles") && !switches.hasProviderSwitch("google_official_tiles")) {
    switches.setProviderEnabled("google_china_tiles", true);
  }
  return firstRun;
}

void restoreOnce(std::function<HomeMapCameraReading()> readCamera) {
  RestoreState& state = restoreState();
  loadMapPreferences();
  const bool firstRun = applyStartProviderSwitches();
  loadTileSourceHealth();
  removeRetiredEngineKeys();
  restoreHomeMapChoices();
  restoreGoogleSubstituteChoices();
  reconcileMapChoice();
  // The engines that draw the raster tiles themselves show the style's own type.
  if (const HomeMapProvider engine = homeMapProviderChoice().value();
      engine == HomeMapProvider::raster || engine == HomeMapProvider::amap) {
    homeMapTypeChoice().setValue(homeMapTypeForStyle(rasterStyleChoice().value()));
  }
  if (firstRun) {
    applyFirstRunGoogleTileSource();
    platform::Preferences::instance().setBool(kPrefHomeMapFirstRunSetupDone, true);
  }
  restoreHomeMapLayerFlags();
  restoreWindyLayerChoices();
  restoreHomeMapCamera();
  state.cameraSaving = installHomeMapCameraSaving(std::move(readCamera));
  if (const auto& listen = mapEnginesCredentialsPort.get().listenToCredentials) {
    state.credentials = listen([] { onProviderCredentialsChanged(); });
  }
  // The Google overlays follow the host in use; the restored source is
  // checked (and its overlays laid) now.
  state.googleHost = googleTileHostState().revision.addListener([] { validateBaseMapSource(); });
  state.googleTilesFailing = googleTileHostState().tilesFailing.addListener([] { switchGoogleToChinaTilesWhenWanted(); });
  // Back on the Google engine in China, the official host's reachability is
  // asked again so the substitute choice follows a host that came back.
  state.googleReprobe = homeMapProviderChoice().addListener([] {
    if (homeMapProviderChoice().value() == HomeMapProvider::google) scheduleGoogleReprobe();
  });
  if (googleTilesInUse()) {
    platform::runDetached(detectGoogleTileRegion());
  } else {
    state.googleUseByEngine = homeMapProviderChoice().addListener([] { detectGoogleTileRegionOnceInUse(); });
    state.googleUseByStyle = rasterStyleChoice().addListener([] { detectGoogleTileRegionOnceInUse(); });
  }
  reapplyHomeMapProviderChoice();
  restoreHomeMapLayerSwitches();
  validateBaseMapSource();
  // The China layer switch follows the reachability and the engine from now on.
  watchChinaLayerSwitch();
  if (const auto& update = googleSubstitutePort.get().refreshGoogleSubstitute) update();
}

}  // namespace

void restoreHomeMapSettings(std::function<HomeMapCameraReading()> readCamera) {
  RestoreState& state = restoreState();
  if (state.done) return;
  // Set first: a restore that fails part-way keeps what it did and is not repeated.
  state.done = true;
  try {
    restoreOnce(std::move(readCamera));
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home-map] settings restore stopped: ") + error.what());
  }
}

void reapplyHomeMapProviderChoice() {
  const platform::Preferences& store = platform::Preferences::instance();
  const MapSourceAvailability availability = currentMapSourceAvailability();
  const std::optional<HomeMapProvider> named = homeMapProviderFromName(store.getString(kPrefHomeMapProvider).value_or(""));
  if (named == HomeMapProvider::mapbox || named == HomeMapProvider::windy) {
    const HomeMapProvider engine = effectiveMapEngine(*named, availability);
    if (engine != homeMapProviderChoice().value()) {
      keepCameraForRebuiltMap();
      homeMapProviderChoice().setValue(engine);
      refreshGoogleTileOverlays();
    }
  }
  const std::optional<HomeMapStyle> style = homeMapStyleFromId(store.getString(kPrefHomeAmapTileSource).value_or(""));
  if (style && isMapboxStyle(*style) &&
      effectiveTileStyle(*style, homeMapProviderChoice().value(), availability) != rasterStyleChoice().value()) {
    selectMapStyle(*style);
  }
}

void restoreHomeMapLayerSwitches() {
  const platform::Preferences& store = platform::Preferences::instance();
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  // The live layers follow their switches (a switch turned off stops its feed).
  for (MapPreference* flag :
       {&flags.serverMarkers, &flags.osmPois, &flags.liveSatellites, &flags.liveRockets, &flags.liveAirplanes}) {
    flag->setValue(store.getBool(flag->key()).value_or(flag->defaultValue()));
  }
  restoreCameraCloudSwitch();
}

void restoreCameraCloudSwitch() { homeMapLayerFlags().cameraClouds.setValue(cameraCloudLayerEnabled()); }

void resetHomeMapSettingsRestoreForTesting() {
  RestoreState& state = restoreState();
  state.cameraSaving.remove();
  state.credentials.remove();
  state.googleHost.remove();
  state.googleTilesFailing.remove();
  state.googleUseByEngine.remove();
  state.googleUseByStyle.remove();
  state.googleReprobe.remove();
  state.done = false;
}

}  // namespace orvane::map
