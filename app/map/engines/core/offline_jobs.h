#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "geodata/offline_packs/core/mbtiles_pack.h"
#include "map/engines/core/tile_source_definition.h"

namespace orvane::map {

// A region to keep offline, in degrees (WGS-84, Web Mercator tiles).
struct OfflineRegionBox {
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;
};

// Which quality tiers a download takes: overview cells (grid zoom 7, tiles to
// zoom 13) and detail cells (grid zoom 12, tiles to zoom 18).
struct OfflineDownloadRequest {
  bool overview = true;
  bool detail = false;
};

// A tile layer as kept offline: its source, its layer id (the folder under
// "mbtiles") and whether its tiles may be kept.
struct OfflineLayer {
  TileSourceDefinition source;
  std::string layerId;
  bool offlineAllowed = true;
};

// One pack to download: every tile of one grid cell of a tier, from the
// tier's grid zoom up to its highest zoom (or the source's maximum zoom when
// lower), into the pack file named after the cell.
struct OfflineDownloadJob {
  std::string key;  // the pack name: the cell's name
  OfflineLayer layer;
  geodata::OfflineMapQuality quality = geodata::OfflineMapQuality::overview;
  common::TileKey cell{};
  int topZoom = 0;
  bool labels = false;
};

// The jobs of a region: one per grid cell of each requested tier that the
// box touches, overview cells first, each tier west to east and north to
// south. None for a layer whose tiles may not be kept or a box without area.
std::vector<OfflineDownloadJob> buildOfflineJobs(const OfflineRegionBox& region, const OfflineDownloadRequest& request,
                                                 const OfflineLayer& layer, bool labels);

// The tiles of a job, zoom by zoom from the grid zoom up, rows north to south.
std::vector<common::TileKey> offlineJobTiles(const OfflineDownloadJob& job);
std::size_t offlineJobTileCount(const OfflineDownloadJob& job);

// The Web Mercator tile column and row that hold a point at zoom `z`
// (clamped to the map; latitudes beyond ±85.05 degrees to its edge rows).
int tileColumnOf(double longitude, int z);
int tileRowOf(double latitude, int z);

}  // namespace orvane::map
