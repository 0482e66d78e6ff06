#pragma once

#include <string>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "map/engines/core/tile_source_catalogue.h"

namespace orvane::map {

struct RasterLayerSource {
  TileSourceDefinition definition;
  std::string cacheId;  // the name its tiles are cached and reported under
  bool useCache = true;
};

// One base layer of a style: imagery or plain tiles at z-index -10, labels at 0.
struct RasterBaseLayer {
  std::string id;
  RasterLayerSource source;
  int zIndex = -10;
  // Tiles drawn in WGS-84 under a style whose roads are GCJ-02: they are cut
  // to the style's grid so the imagery lies under its roads and markers.
  bool wgsOnGcjGrid = false;
};

// The base layers of a style: Google and AMap satellite styles carry
// imagery and (with `labels`) a labels layer; any other style its one source;
// none when the style has no source. `imageryAlignedWithRoads` is the user's
// answer for Google's satellite imagery in mainland China: when false, the
// imagery is WGS-84 while the roads are GCJ-02, so it is shifted onto them.
std::vector<RasterBaseLayer> rasterBaseLayers(HomeMapStyle style, bool labels, const TileCatalogueInputs& inputs,
                                              bool imageryAlignedWithRoads);

}  // namespace orvane::map
