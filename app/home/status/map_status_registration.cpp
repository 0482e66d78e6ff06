/*
 * Fills the map's side of HomeStatusMapPort with closures that read the map's notifiers at the
 * moment of the call, so the banners see current choices. It works on a copy of the port and puts
 * it back whole; runReconnectionSteps and openMapLayersSheet stay as they were found.
 */
#include "home/status/map_status_registration.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "home/status/ports.h"
#include "map/engines/google_tile_host.h"
#include "map/state/home_map_camera.h"
#include "map/surface/google_tile_overlays.h"
#include "map/surface/home_map_choices.h"

namespace orvane::home {
namespace {

// The names are compared as text elsewhere: syncGoogleTilesBanner() needs exactly "google" for the
// Google engine.
std::string providerName(geodata::HomeMapProvider provider) {
  using P = geodata::HomeMapProvider;
  switch (provider) {
    case P::amap: return "amap";
    case P::apple: return "apple";
    case P::google: return "google";
    case P::kakao: return "kakao";
    case P::mapbox: return "mapbox";
    case P::raster: return "raster";
    case P::windy: return "windy";
  }
  // Reached only by a value outside the enumerators above.
  return "google";
}

template <typename Member, typename Value>
void fillEmpty(Member& member, Value value) {
  if (!member) member = std::move(value);
}

}  // namespace

void registerMapStatus() {
  // A member filled already (a test's own) is kept.
  HomeStatusMapPort status = homeStatusMapPort.get();
  // These are the notifiers whose values the closures below read. A closure reading another one
  // would need it added here, or the banner would not follow its changes.
  fillEmpty(status.tileInputs, [] {
    return std::vector<platform::Listenable*>{&map::homeMapProviderChoice(), &map::googleEngineTileSource(),
                                              &map::rasterStyleChoice(), &map::googleTileHostState().tilesFailing};
  });
  fillEmpty(status.baseMapEngine, [] { return providerName(map::homeMapProviderChoice().value()); });
  fillEmpty(status.homeMapStyle, []() -> std::optional<std::string> {
    // With the Google engine, Google tiles are drawn only as its substitute style.
    if (map::homeMapProviderChoice().value() == geodata::HomeMapProvider::google) {
      const auto substitute = map::googleEngineTileSource().value();
      // No substitute means no style, which takes the Google tiles banner down.
      if (!substitute) return std::nullopt;
      return std::string(map::styleId(*substitute));
    }
    return std::string(map::styleId(map::rasterStyleChoice().value()));
  });
  fillEmpty(status.googleTilesUnreachable, [] { return map::googleTileHostState().tilesFailing.value(); });
  fillEmpty(status.detectGoogleTileRegion, [](bool force) { return map::detectGoogleTileRegion(force); });
  fillEmpty(status.refreshGoogleTileOverlays, [] { map::refreshGoogleTileOverlays(); });
  fillEmpty(status.reloadTileOverlay,
            [](const std::string& id) { map::homeMapCamera().refreshTileSource(id); });
  homeStatusMapPort.fill(std::move(status));
}

}  // namespace orvane::home
