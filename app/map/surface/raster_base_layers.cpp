/*
 * Turns a map style into the tile layers to draw for it, each with an id, a tile source and the
 * name it is cached under. The two satellite families are put together by hand and lose all their
 * layers when the imagery has no host. Every other style takes the one source the catalogue
 * returns, without that host check.
 */
#include "map/surface/raster_base_layers.h"

#include "map/engines/core/tile_urls.h"
#include "map/engines/raster_tile_fetcher.h"

namespace orvane::map {
namespace {

const std::vector<std::string> kAmapSubdomains{"01", "02", "03", "04"};

// Without a host for its imagery a style has no layers at all.
std::vector<RasterBaseLayer> withHostOrNone(std::vector<RasterBaseLayer> layers) {
  // Testing the front layer is enough because both callers put the imagery first; the labels go
  // with it.
  if (!layers.empty() && !namesTileHost(layers.front().source.definition.urlTemplate)) return {};
  return layers;
}

}  // namespace

std::vector<RasterBaseLayer> rasterBaseLayers(HomeMapStyle style, bool labels, const TileCatalogueInputs& inputs,
                                              bool imageryAlignedWithRoads) {
  using S = HomeMapStyle;
  const std::string name(styleId(style));
  std::vector<RasterBaseLayer> layers;
  if (style == S::googleSatellite || style == S::googleOfficialSatellite) {
    // The id carries the style's name, so the two Google styles have different layers, yet both
    // share one cache name for the imagery.
    layers.push_back({"raster_" + name + "_imagery",
                      {googleImageryTileSource(inputs), "googleSatelliteImagery", true},
                      -10,
                      !imageryAlignedWithRoads});
    if (labels) {
      layers.push_back({"raster_" + name + "_labels",
                        {googleLabelsTileSource(inputs), googleLabelsLayerId(inputs.language), true}, 0});
    }
    return withHostOrNone(std::move(layers));
  }
  // Both AMap styles give the same ids and cache names.
  if (style == S::amapHybrid || style == S::amapSatellite) {
    const auto& host = inputs.hosts.amapSatellite;
    layers.push_back({"raster_amap_hybrid_imagery",
                      {{host + "/appmaptile?style=6&x={x}&y={y}&z={z}", kAmapSubdomains, 20, 256, std::nullopt, {}},
                       "amapHybridImagery", false},
                      -10});
    if (labels) {
      layers.push_back({"raster_amap_hybrid_labels",
                        {{host + "/appmaptile?style=8&x={x}&y={y}&z={z}", kAmapSubdomains, 20, 256, std::nullopt, {}},
                         "amapHybridLabels", false},
                        0});
    }
    return withHostOrNone(std::move(layers));
  }
  auto source = staticTileSourceFor(style, inputs);
  if (!source) return layers;
  layers.push_back({"raster_" + name, {std::move(*source), tileCacheIdOf(style), !isUncachedStyle(style)}, -10});
  return layers;
}

}  // namespace orvane::map
