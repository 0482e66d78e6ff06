#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/geo/geo_shapes.h"
#include "common/geo/tile_key.h"
#include "user_data/offline_regions/core/offline_region.h"

namespace orvane::user_data {

// The grid cells of a region at `zoom`: every tile from the one holding its
// north-west corner to the one holding its south-east corner, x outer, y
// inner, both ascending.
std::vector<common::TileKey> offlineRegionCells(const OfflineRegion& region, int zoom);

// What the saved ratio of a remembered area looks at.
struct OfflineSavedRatioSources {
  // True when the style whose packs count stores packs at all.
  bool mapPacksCounted = false;
  // Whether the pack of a zoom-7 or zoom-12 cell exists.
  std::function<bool(const common::TileKey& cell)> packExists;
  // Whether the elevation tile of a whole-degree cell is present.
  std::function<bool(const common::DegreeCell& cell)> elevationPresent;
};

// Saved items over counted items of the chosen contents (zoom-7 cells with
// overview maps, zoom-12 cells with detail maps, whole-degree elevation tiles
// with elevation), within 0..1; nothing when no item counts.
std::optional<double> offlineRegionSavedRatio(const OfflineRegion& region, bool overviewMaps, bool detailMaps,
                                              bool elevation, const OfflineSavedRatioSources& sources);

}  // namespace orvane::user_data
