#pragma once

#include <functional>
#include <string_view>

#include "map/engines/core/home_map_style.h"

namespace orvane::map {

// What the provider credentials say about the tile providers. An empty
// function answers: flags on, no key usable, every style offered.
struct TileProviderAccess {
  std::function<bool(std::string_view providerId)> flagOn{};
  // A non-empty key with its use flag on.
  std::function<bool(std::string_view providerId)> keyUsable{};
  // Among the layer choices stored for the style's provider.
  std::function<bool(HomeMapStyle style)> styleOffered{};
};

// The style the raster engine really draws for the requested one: Windy ->
// osm, amapSatellite as amapHybrid, China providers without their flag ->
// osm, and anything that lacks a needed key, flag or offer (and the Mapbox
// styles) -> amapStandard.
HomeMapStyle effectiveTileStyle(HomeMapStyle requested, bool rasterEngine, const TileProviderAccess& access);

}  // namespace orvane::map
