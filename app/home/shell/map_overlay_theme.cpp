/*
 * Decides whether controls over the home map are drawn for a dark or a light background.
 * currentMapOverlayInputs gathers the present map choices into a plain struct, and
 * mapOverlayBrightness derives the answer from that struct alone, so it can also judge inputs
 * filled in by hand. Which inputs count, and in what order, depends on the provider.
 */
#include "home/shell/map_overlay_theme.h"

#include "map/surface/home_map_choices.h"



namespace orvane::home {
namespace {

using platform::ui::Brightness;
using map::HomeMapStyle;

Brightness of(bool dark) { return dark ? Brightness::dark : Brightness::light; }

// An explicit dark or light setting wins; automatic leaves the switch and takes the app's
// brightness.
Brightness byAppearance(const MapOverlayInputs& inputs) {
  switch (inputs.appearance) {
    case map::HomeMapAppearance::dark:
      return Brightness::dark;
    case map::HomeMapAppearance::light:
      return Brightness::light;
    case map::HomeMapAppearance::automatic:
      break;
  }
  return inputs.appBrightness;
}

bool imagery(map::HomeMapType type) { return type == map::HomeMapType::satellite || type == map::HomeMapType::hybrid; }

}  // namespace

// A style that is not listed counts as light, so a new dark style has to be added here.
bool styleIsDark(HomeMapStyle style) {
  switch (style) {
    case HomeMapStyle::amapSatellite:
    case HomeMapStyle::amapHybrid:
    case HomeMapStyle::tencentSatellite:
    case HomeMapStyle::baiduSatellite:
    case HomeMapStyle::googleSatellite:
    case HomeMapStyle::googleOfficialSatellite:
    case HomeMapStyle::mapboxSatellite:
    case HomeMapStyle::ignSatellite:
    case HomeMapStyle::esriWorldImagery:
    case HomeMapStyle::maptilerSatellite:
    case HomeMapStyle::maptilerSatelliteLowres:
    case HomeMapStyle::thunderforestTransportDark:
    case HomeMapStyle::tiandituSatellite:
    case HomeMapStyle::geovisSatellite:
      return true;
    default:
      return false;
  }
}

Brightness mapOverlayBrightness(const MapOverlayInputs& inputs) {
  if (inputs.viewfinderOpen) return inputs.appBrightness;
  switch (inputs.provider) {
    case geodata::HomeMapProvider::google:
      // A tile source, when set, overrides map type and appearance: googleSatellite gives dark
      // even with the standard type.
      if (inputs.googleTileSource) return of(styleIsDark(*inputs.googleTileSource));
      if (imagery(inputs.mapType)) return Brightness::dark;
      // For a type that is neither imagery nor standard, the appearance setting counts only with a
      // terrain variant; otherwise the app's brightness decides.
      if (inputs.mapType != map::HomeMapType::standard && !inputs.capabilities.terrainVariant) {
        return inputs.appBrightness;
      }
      return byAppearance(inputs);
    case geodata::HomeMapProvider::amap:
      // Without the standard variant, amapStandard goes to the style list below, is not found
      // there and comes out light whatever the appearance setting.
      if (inputs.rasterStyle == HomeMapStyle::amapStandard && inputs.capabilities.standardVariant) {
        return byAppearance(inputs);
      }
      return of(styleIsDark(inputs.rasterStyle));
    case geodata::HomeMapProvider::mapbox:
      if (imagery(inputs.mapType)) return Brightness::dark;
      // Imagery is already answered, so a map without the standard variant is light even when the
      // appearance is set to dark.
      if (!inputs.capabilities.standardVariant) return Brightness::light;
      return byAppearance(inputs);
    case geodata::HomeMapProvider::windy:
      return Brightness::light;
    case geodata::HomeMapProvider::raster:
      return of(styleIsDark(inputs.rasterStyle));
    case geodata::HomeMapProvider::kakao:
      // Other map types are light here even in a dark app, unlike the apple case below, which
      // follows the app.
      return of(imagery(inputs.mapType));
    case geodata::HomeMapProvider::apple:
      return imagery(inputs.mapType) ? Brightness::dark : inputs.appBrightness;
  }
  // Reached only by a value outside the cases above. The switch has no default, so a compiler can
  // warn when a new provider lacks a case.
  return inputs.appBrightness;
}

MapOverlayInputs currentMapOverlayInputs(bool viewfinderOpen, platform::ui::Brightness appBrightness) {
  return {.viewfinderOpen = viewfinderOpen,
          .appBrightness = appBrightness,
          .provider = map::homeMapProviderChoice().value(),
          .mapType = map::homeMapTypeChoice().value(),
          .googleTileSource = map::googleEngineTileSource().value(),
          .rasterStyle = map::rasterStyleChoice().value(),
          .appearance = map::mapStandardAppearance().value(),
          .capabilities = map::activeMapSurfaceCapabilities().value()};
}

}  // namespace orvane::home
