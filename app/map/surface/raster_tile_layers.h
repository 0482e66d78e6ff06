#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "map/engines/core/tile_source_catalogue.h"
#include "common/geo/datum_tile_source.h"
#include "map/state/tile_overlay.h"
#include "map/surface/raster_base_layers.h"
#include "map/surface/raster_load_tracker.h"
#include "map/surface/raster_map_view.h"

namespace orvane::map {

// The tile layers of the raster map, ordered by z-index: the style's base
// layers (keyed by the tracker's generation, the first one reporting to the
// tracker) and one layer per tile overlay, re-projected into the style's
// datum and keyed by `overlayGeneration`. Tiles that land after the
// tracker is gone (`trackerAlive` expired or false) report nothing.
std::vector<RasterTileLayer> buildRasterTileLayers(const std::vector<RasterBaseLayer>& baseLayers,
                                                   RasterLoadTracker& tracker,
                                                   const std::map<std::string, TileOverlay>& overlays,
                                                   HomeMapStyle style, int overlayGeneration,
                                                   std::weak_ptr<bool> trackerAlive);

// One overlay layer for a map in `datum`.
RasterTileLayer overlayTileLayer(const TileOverlay& overlay, common::HomeMapTileCoordinateSystem datum,
                                 int overlayGeneration);

// One 256-pixel PNG tile cut from the overlay's WGS-84 tiles that cover the
// rectangle; none when none of them has a tile.
QCoro::Task<std::optional<std::string>> composeOverlayTile(RasterTileFetch fetch, common::SourceTileRect bounds);

}  // namespace orvane::map
