#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "map/engines/core/offline_jobs.h"
#include "map/overlays/core/map_shapes.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// What a base-map style keeps on disk: the offline packs the user downloads
// and the tile cache that shown tiles fill share one folder per tile layer,
// "user_data"/"mbtiles"/layer id. UI loop.

// The style's tile layer for offline use (its source, the style's stored id
// as layer id, whether it may be kept); none without a tile source.
std::optional<OfflineLayer> offlineLayerForStyle(HomeMapStyle style, std::optional<std::string> language = {});

// The download jobs of a style over a region: for the Google satellite
// styles the imagery layer "googleSatelliteImagery" and then its labels
// (capped at zoom 14, 256-pixel tiles); else the style's layer. Empty
// without a style or a source.
std::vector<OfflineDownloadJob> offlineJobsForStyle(std::optional<HomeMapStyle> style, const OfflineRegionBox& region,
                                                    const OfflineDownloadRequest& request);

// The stored cells of a style, for the coverage overlay. Blocking.
std::vector<MapPolygon> offlineCoverageGrid(HomeMapStyle style);

// Forgets everything cached for a style: the map views' tiles of its layers,
// the memory caches, its tile caches and its pack folders; then the Google
// overlays are laid again.
QCoro::Task<> clearOfflineStyleTiles(HomeMapStyle style);
// The tile caches of these layers: queued writes dropped, stores closed,
// reads and writes skipped while each folder is removed.
QCoro::Task<> clearOfflineTileCaches(std::set<std::string> layerIds);
// The pack stores of these layers closed and their folders removed.
QCoro::Task<> deleteOfflinePackFolders(std::set<std::string> layerIds);
// Removes a folder and its contents; a file-system error is tried once more,
// then logged.
QCoro::Task<> deleteCacheFolder(std::filesystem::path folder);

// Moves whenever map views should forget the tiles they hold.
platform::ValueNotifier<int>& mapViewTileCacheGeneration();

}  // namespace orvane::map
