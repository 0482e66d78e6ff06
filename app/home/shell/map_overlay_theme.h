#pragma once

#include <optional>

#include "geodata/imagery/home_map_provider.h"
#include "map/engines/core/home_map_style.h"
#include "map/state/map_preferences.h"
#include "map/state/map_surface_capabilities.h"
#include "platform/ui/theme.h"

namespace orvane::home {

// What decides how bright the controls over the home map are drawn.
struct MapOverlayInputs {
  bool viewfinderOpen = false;
  platform::ui::Brightness appBrightness = platform::ui::Brightness::light;
  geodata::HomeMapProvider provider = geodata::HomeMapProvider::google;
  map::HomeMapType mapType = map::HomeMapType::standard;
  std::optional<map::HomeMapStyle> googleTileSource{};
  map::HomeMapStyle rasterStyle = map::HomeMapStyle::osm;
  map::HomeMapAppearance appearance = map::HomeMapAppearance::light;
  map::MapSurfaceCapabilities capabilities{};
};

// Whether a map style looks dark (imagery and the dark transport map).
bool styleIsDark(map::HomeMapStyle style);

// The brightness of the controls over the map: the app's while the
// viewfinder is open, else that of the map the provider shows.
platform::ui::Brightness mapOverlayBrightness(const MapOverlayInputs& inputs);

// The inputs as they stand now in the process.
MapOverlayInputs currentMapOverlayInputs(bool viewfinderOpen, platform::ui::Brightness appBrightness);

}  // namespace orvane::home
