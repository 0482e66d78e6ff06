#pragma once

#include <optional>
#include <string>

#include "common/settings/theme_palette.h"
#include "map/engines/core/home_map_style.h"
#include "map/state/map_preferences.h"

namespace orvane::map {

// The map type the Google page is told: "roadmap", "terrain", or for the
// satellite and hybrid types "hybrid" with road labels and "satellite"
// without.
std::string googleMapTypeName(HomeMapType type, bool satelliteRoads);

// The palette the map style is drawn from: the current one when its
// brightness is the one the appearance asks for (automatic asks for the
// current one's), else the first preset of that brightness.
common::ThemePalette mapStylePalette(HomeMapAppearance appearance, const common::ThemePalette& current);

// The Google Maps style JSON (18 rules) in the palette's colours for the
// standard map; none for every other type, which keeps Google's imagery.
std::optional<std::string> themedGoogleMapStyle(HomeMapType type, HomeMapAppearance appearance,
                                                const common::ThemePalette& current);

// "#rrggbb" of the colour, alpha dropped.
std::string googleColourText(common::ArgbColor colour);

}  // namespace orvane::map
