/*
 * Checks the brightness that mapOverlayBrightness chooses for what lies over the home map. One
 * table covers the map providers, and a single loop feeds its rows to the function. A row names
 * the inputs it cares about and leaves the rest of MapOverlayInputs at their defaults, so a
 * changed default can alter what a row tests.
 */
#include "home/shell/map_overlay_theme.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using geodata::HomeMapProvider;
using map::HomeMapAppearance;
using map::HomeMapStyle;
using map::HomeMapType;
using platform::ui::Brightness;

TEST(MapOverlayBrightness, FollowsTheMapShownOrTheAppWhileTheViewfinderIsOpen) {
  struct Case {
    const char* name;
    MapOverlayInputs inputs;
    Brightness expected;
  };
  // Shared by the rows that offer the standard variant. A mapbox map with automatic appearance in
  // a dark app is expected dark with these capabilities and light without them.
  map::MapSurfaceCapabilities standardOffered;
  standardOffered.standardVariant = true;
  // Several rows work as contrasts. Imagery is dark by itself but light once the viewfinder is
  // open in a light app, and google satellite is dark until googleTileSource names googleStandard.
  // In the terrain row the app is dark and the appearance light, so the expected dark cannot come
  // from the appearance. Designated initializers must follow the declaration order of the struct's
  // fields.
  const Case cases[] = {
      {"raster osm", {.provider = HomeMapProvider::raster, .rasterStyle = HomeMapStyle::osm}, Brightness::light},
      {"raster imagery", {.provider = HomeMapProvider::raster, .rasterStyle = HomeMapStyle::esriWorldImagery},
       Brightness::dark},
      {"raster dark transport",
       {.provider = HomeMapProvider::raster, .rasterStyle = HomeMapStyle::thunderforestTransportDark},
       Brightness::dark},
      {"viewfinder open over imagery",
       {.viewfinderOpen = true, .appBrightness = Brightness::light, .provider = HomeMapProvider::raster,
        .rasterStyle = HomeMapStyle::esriWorldImagery},
       Brightness::light},
      {"mapbox auto in a dark app",
       {.appBrightness = Brightness::dark, .provider = HomeMapProvider::mapbox, .mapType = HomeMapType::standard,
        .appearance = HomeMapAppearance::automatic, .capabilities = standardOffered},
       Brightness::dark},
      {"mapbox without the standard variant",
       {.appBrightness = Brightness::dark, .provider = HomeMapProvider::mapbox,
        .appearance = HomeMapAppearance::automatic},
       Brightness::light},
      {"windy", {.appBrightness = Brightness::dark, .provider = HomeMapProvider::windy}, Brightness::light},
      {"google satellite", {.provider = HomeMapProvider::google, .mapType = HomeMapType::satellite},
       Brightness::dark},
      {"google tile source wins",
       {.provider = HomeMapProvider::google, .mapType = HomeMapType::satellite,
        .googleTileSource = HomeMapStyle::googleStandard},
       Brightness::light},
      {"google terrain not offered",
       {.appBrightness = Brightness::dark, .provider = HomeMapProvider::google, .mapType = HomeMapType::terrain,
        .appearance = HomeMapAppearance::light},
       Brightness::dark},
      {"google standard dark appearance",
       {.provider = HomeMapProvider::google, .appearance = HomeMapAppearance::dark}, Brightness::dark},
      {"amap standard by appearance",
       {.provider = HomeMapProvider::amap, .rasterStyle = HomeMapStyle::amapStandard,
        .appearance = HomeMapAppearance::dark, .capabilities = standardOffered},
       Brightness::dark},
      {"amap hybrid", {.provider = HomeMapProvider::amap, .rasterStyle = HomeMapStyle::amapHybrid},
       Brightness::dark},
      {"kakao hybrid", {.provider = HomeMapProvider::kakao, .mapType = HomeMapType::hybrid}, Brightness::dark},
      {"apple standard in a dark app", {.appBrightness = Brightness::dark, .provider = HomeMapProvider::apple},
       Brightness::dark},
  };
  // A failed EXPECT does not end the loop, so the streamed name tells which row went wrong.
  for (const Case& c : cases) EXPECT_EQ(mapOverlayBrightness(c.inputs), c.expected) << c.name;
}

}  // namespace
}  // namespace orvane::home
