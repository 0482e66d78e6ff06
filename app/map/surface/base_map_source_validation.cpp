/*
 * Checks that the Google engine's chosen tile source is still offered and that its overlays match
 * the current settings. A source that has dropped out is replaced through the ordered candidate
 * lists; in the other cases the overlays are rebuilt only when their signature differs or none is
 * installed for a set source.
 */
#include "map/surface/base_map_source_validation.h"

#include <algorithm>

#include "map/state/home_map_items.h"
#include "map/surface/google_substitute.h"
#include "map/surface/google_tile_overlays.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/surface/home_map_choices.h"

namespace orvane::map {

std::vector<HomeMapStyle> chinaFallbackCandidates(HomeMapType type) {
  switch (type) {
    case HomeMapType::satellite:
    case HomeMapType::hybrid:
      return {HomeMapStyle::amapHybrid, HomeMapStyle::baiduSatellite, HomeMapStyle::tencentSatellite,
              HomeMapStyle::googleSatellite};
    case HomeMapType::standard:
      return {HomeMapStyle::amapStandard, HomeMapStyle::baiduStandard, HomeMapStyle::tencentStandard,
              HomeMapStyle::googleStandard};
    case HomeMapType::terrain:
      return {HomeMapStyle::amapStandard, HomeMapStyle::baiduStandard, HomeMapStyle::tencentStandard,
              HomeMapStyle::googleTerrain};
  }
  return {};
}

std::optional<HomeMapStyle> firstAvailableSource(const std::vector<HomeMapStyle>& candidates,
                                                 const std::vector<HomeMapStyle>& available) {
  // The order of the candidates decides, not that of `available`: with Amap missing and both Baidu
  // and Tencent offered, a standard map gets Baidu.
  for (const HomeMapStyle candidate : candidates) {
    if (std::find(available.begin(), available.end(), candidate) != available.end()) return candidate;
  }
  return std::nullopt;
}

std::optional<HomeMapStyle> chinaFallbackSource() {
  if (!googleSubstituteApplies()) return std::nullopt;
  return firstAvailableSource(chinaFallbackCandidates(homeMapTypeChoice().value()), availableBaseMapSources());
}

void validateBaseMapSource() {
  const std::optional<HomeMapStyle> source = googleEngineTileSource().value();
  if (source) {
    const std::vector<HomeMapStyle> available = availableBaseMapSources();
    if (std::find(available.begin(), available.end(), *source) == available.end()) {
      // The replacement may be none, which happens when the substitute does not apply or no
      // candidate is offered. It is applied before the overlays are refreshed, and the signature
      // check below is skipped.
      applyBaseMapSource(chinaFallbackSource());
      refreshGoogleTileOverlays();
      return;
    }
  }
  const TileCatalogueInputs inputs = currentTileCatalogueInputs();
  const GoogleTileOverlayState& state = googleTileOverlayState();
  if (googleOverlaySignatureFor(source, inputs) != state.signature || (source && state.ids.empty())) {
    refreshGoogleTileOverlays(homeMapItems(), inputs);
  }
}

}  // namespace orvane::map
