#include "map/surface/home_map_preferences_restore.h"

#include <utility>

#include "map/engines/google_tile_host.h"
#include "map/engines/ports.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_preferences.h"
#include "map/state/tile_source_host_health.h"
#include "map/surface/base_map_source_validation.h"
#include "map/surface/google_china_tile_switch.h"
#include "map/surface/google_tile_overlays.h"
#include "map/surface/google_substitute.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/windy_layer_choices.h"
#include "platform/core/async.h"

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

}  // namespace

void restoreHomeMapPreferences(std::function<HomeMapCameraReading()> readCamera) {
  RestoreState& state = restoreState();
  if (state.done) return;
  state.done = true;
  loadMapPreferences();
  loadTileSourceHealth();
  restoreHomeMapChoices();
  restoreGoogleSubstituteChoices();
  reconcileMapChoice();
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
  validateBaseMapSource();
}

void resetHomeMapPreferencesRestoreForTesting() {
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
