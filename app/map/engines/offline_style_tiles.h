#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "map/engines/core/offline_pack_job.h"
#include "map/overlays/core/map_shapes.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// What a base-map style keeps on disk: the offline packs the user downloads
// and the tile cache that shown tiles fill share one folder per tile layer,
// "user_data"/"mbtiles"/layer id. UI loop.

// The style's tile source for offline use (its source, the style's stored id
// as store key, whether it may be kept); none without a tile source.
std::optional<TileSourceBinding> tileSourceBindingForStyle(HomeMapStyle style,
                                                           std::optional<std::string> language = {});

// One tile source an offline download of a style fills, and whether its tiles
// may be answered without content (the labels overlay).
struct OfflineStyleSource {
  TileSourceBinding binding;
  bool emptyOk = false;
};
// The sources of a style's download: for the Google satellite styles the
// imagery "googleSatelliteImagery" and then its labels (capped at zoom 14,
// 256-pixel tiles); else the style's own source. Empty without a style or a source.
std::vector<OfflineStyleSource> offlineSourcesForStyle(std::optional<HomeMapStyle> style);

// The pack jobs of a style over a region, source after source.
QCoro::Task<std::vector<OfflinePackJob>> offlineJobsForStyle(std::optional<HomeMapStyle> style, common::GeoBox region,
                                                              OfflineDownloadRequest request);
// The tiles those jobs hold, counted without building them (detail packs
// over the whole region).
std::size_t offlineTileCountForStyle(std::optional<HomeMapStyle> style, const common::GeoBox& region,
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
