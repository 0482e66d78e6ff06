/*
 * Links a map style to the tile sources it can be downloaded from and to the folders its tiles are
 * kept in. Building jobs and counting tiles walk the same source list, so both cover the same
 * layers. Clearing goes from the style to layer ids and on to sanitised store names, and closes
 * each store by blocking its name before the folder is removed. The state held here is a single
 * generation counter, whose change tells map views to drop their tiles.
 */
#include "map/engines/offline_style_tiles.h"

#include <system_error>

#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/core/tile_urls.h"
#include "map/engines/offline_map_coverage.h"
#include "map/engines/offline_pack_expansion.h"
#include "map/engines/offline_tile_cache.h"
#include "map/engines/raster_tile_fetcher.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/surface/google_tile_overlays.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

bool isGoogleSatelliteStyle(HomeMapStyle style) {
  return style == HomeMapStyle::googleSatellite || style == HomeMapStyle::googleOfficialSatellite;
}

// Stores are keyed by sanitised name. Ids that sanitise to the same name fold into one entry, so a
// folder is handled once per call.
std::set<std::string> safeNames(const std::set<std::string>& layerIds) {
  std::set<std::string> names;
  for (const std::string& id : layerIds) names.insert(geodata::sanitizeTileStoreKey(id));
  return names;
}

// Asks the map views to forget their tiles of a layer.
void clearMapViewTileCache(const std::string& layerName) {
  platform::logLine("[offline] map views forget the tiles of " + layerName);
  // The counter is shared by all layers and the name reaches only the log, so clearing a Google
  // satellite style, with its two view layers, raises it by 2.
  mapViewTileCacheGeneration().setValue(mapViewTileCacheGeneration().value() + 1);
}

}  // namespace

platform::ValueNotifier<int>& mapViewTileCacheGeneration() {
  static platform::ValueNotifier<int> generation{0};
  return generation;
}

std::optional<TileSourceBinding> tileSourceBindingForStyle(HomeMapStyle style, std::optional<std::string> language) {
  TileCatalogueInputs inputs = currentTileCatalogueInputs();
  // Changes a local copy of the inputs, so the given language holds for this lookup only.
  if (language) inputs.language = normaliseLanguageTag(*language);
  const std::optional<BaseLayerSpec> baseLayer = baseLayerSpecFor(style, inputs);
  if (!baseLayer) return std::nullopt;
  return TileSourceBinding{baseLayer->source, std::string(styleId(style)), baseLayer->offlineAllowed};
}

std::vector<OfflineStyleSource> offlineSourcesForStyle(std::optional<HomeMapStyle> style) {
  if (!style) return {};
  if (isGoogleSatelliteStyle(*style)) {
    const TileCatalogueInputs inputs = currentTileCatalogueInputs();
    TileSourceDefinition labels = googleLabelsTileSource(inputs);
    // The cap only lowers: a definition reaching zoom 20 ends at 14, one ending at 12 keeps 12.
    labels.maxZoom = std::min(labels.maxZoom, 14);
    labels.tileSize = 256;
    return {{{googleImageryTileSource(inputs), "googleSatelliteImagery", true}, false},
            {{std::move(labels), googleLabelsLayerId(inputs.language), true}, true}};
  }
  const std::optional<TileSourceBinding> binding = tileSourceBindingForStyle(*style);
  if (!binding) return {};
  return {{*binding, false}};
}

QCoro::Task<std::vector<OfflinePackJob>> offlineJobsForStyle(std::optional<HomeMapStyle> style, common::GeoBox region,
                                                              OfflineDownloadRequest request) {
  std::vector<OfflinePackJob> jobs;
  for (const OfflineStyleSource& source : offlineSourcesForStyle(style)) {
    // Each expansion starts with its own name set, so jobs are unique within one source; equal
    // names from two sources would both stay in the list.
    auto expansion = expandOfflinePackJobs(region, request, source.binding, source.emptyOk);
    std::vector<OfflinePackJob> more = co_await std::move(expansion);
    jobs.insert(jobs.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  co_return jobs;
}

std::size_t offlineTileCountForStyle(std::optional<HomeMapStyle> style, const common::GeoBox& region,
                                     const OfflineDownloadRequest& request) {
  std::size_t tiles = 0;
  for (const OfflineStyleSource& source : offlineSourcesForStyle(style)) {
    // Mirrors the expansion, which makes no jobs for a source that may not be kept.
    if (!source.binding.offlineAllowed) continue;
    for (const auto level : {geodata::OfflineMapQuality::overview, geodata::OfflineMapQuality::detail}) {
      if (level == geodata::OfflineMapQuality::overview ? !request.overview : !request.detail) continue;
      // Each level adds packs times tiles per pack: 3 packs of 85 tiles add 255. With 0 tiles per
      // pack the region's pack tiles are not even listed.
      const std::size_t perPack = offlinePackJobTileCount(level, source.binding.source.maxZoom);
      if (perPack > 0) tiles += packTilesInBox(region, level).size() * perPack;
    }
  }
  return tiles;
}

std::vector<MapPolygon> offlineCoverageGrid(HomeMapStyle style) {
  return offlineMapCoverageCellsIn(geodata::mbtilesFolderFor(styleId(style)));
}

QCoro::Task<> clearOfflineStyleTiles(HomeMapStyle style) {
  const std::string name(styleId(style));
  const bool google = isGoogleSatelliteStyle(style);
  // These are store ids, while the view layers below go by names of their own. The labels id is
  // built from the label language in force at this call.
  const std::set<std::string> layerIds =
      google ? std::set<std::string>{"googleSatelliteImagery", googleLabelsLayerId(mapLabelLanguage())}
             : std::set<std::string>{name};
  const std::vector<std::string> viewLayers = google ? std::vector<std::string>{"google_satellite_imagery", "google_labels"}
                                                     : std::vector<std::string>{"url_source_" + name};
  for (const std::string& layer : viewLayers) clearMapViewTileCache(layer);
  RasterTileFetcher::instance().clearMemoryCache();
  // Cache and packs share one folder per layer, so the next call works on the same folders and
  // also removes what was written once the names were unblocked. An exception leaving this call
  // would skip that step and the overlay refresh.
  co_await clearOfflineTileCaches(layerIds);
  co_await deleteOfflinePackFolders(layerIds);
  // Comes after the awaited removals, so that overlays laid again do not fill from folders about
  // to be deleted.
  refreshGoogleTileOverlays();
}

QCoro::Task<> clearOfflineTileCaches(std::set<std::string> layerIds) {
  const std::set<std::string> names = safeNames(layerIds);
  // Must come before the folders go: a write left in the queue could run after its name is
  // unblocked and put an old tile back into the cleared cache. The queue holds sanitised names, so
  // it is given the same form.
  dropPendingOfflineTileWrites(names);
  for (const std::string& name : names) {
    // Blocking the name closes its open store; reads and writes skip it meanwhile.
    geodata::blockOfflineStoreKey(name);
    // The exception is carried past the unblocking, since a name left blocked would stay without
    // reads and writes. Rethrowing then ends the loop, and the names after this one are not
    // cleared.
    std::exception_ptr failure;
    try {
      co_await deleteCacheFolder(geodata::mbtilesFolderFor(name));
    } catch (...) {
      failure = std::current_exception();
    }
    geodata::unblockOfflineStoreKey(name);
    if (failure) std::rethrow_exception(failure);
  }
}

QCoro::Task<> deleteOfflinePackFolders(std::set<std::string> layerIds) {
  for (const std::string& name : safeNames(layerIds)) {
    geodata::blockOfflineStoreKey(name);
    // Undone at once, because blocking serves here only to close an open store before its files
    // are removed.
    geodata::unblockOfflineStoreKey(name);
    const std::filesystem::path folder = geodata::mbtilesFolderFor(name);
    try {
      // Made before it is awaited: GCC 12 destroys a lambda temporary of a co_await twice.
      auto removed = platform::runInBackground([folder] {
        if (std::filesystem::exists(folder)) std::filesystem::remove_all(folder);
      });
      // An error thrown in the background surfaces at this await, inside the try block. Only
      // file-system errors are caught; others end the whole run.
      co_await std::move(removed);
    } catch (const std::filesystem::filesystem_error& error) {
      // Clearing goes on with the next layer.
      platform::logLine("offline tile cache: could not clear " + folder.string() + ": " + error.what());
    }
  }
}

// Attempt 0 fails silently and leads to attempt 1, whose failure is logged. The coroutine then
// completes normally, so a caller cannot tell a folder that stayed from one that was removed.
// Exceptions other than file-system errors pass through on either attempt.
QCoro::Task<> deleteCacheFolder(std::filesystem::path folder) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      // Made before it is awaited: GCC 12 destroys a lambda temporary of a co_await twice.
      auto removed = platform::runInBackground([folder] {
        if (std::filesystem::exists(folder)) std::filesystem::remove_all(folder);
      });
      co_await std::move(removed);
      co_return;
    } catch (const std::filesystem::filesystem_error& error) {
      if (attempt == 1) {
        platform::logLine("offline tile cache: could not clear " + folder.string() + ": " + error.what());
      }
    }
  }
}

}  // namespace orvane::map
