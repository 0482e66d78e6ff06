/*
 * Deletes downloaded map packs and works out how much of an area is already on disk. Clearing
 * everything and removing one area differ only in the name test they pass to
 * runMapCacheMaintenance(), which raises shared maintenance flags while a worker deletes the
 * files. The saved ratios and the download estimate collect their inputs first and then look for
 * files on a worker. A pack counts as saved when a file named after its cell and top zoom exists.
 */
#include "user_data/offline_regions/ui/offline_map_cache.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "common/geo/geo_shapes.h"
#include "common/geo/offline_pack_chunk.h"
#include "geodata/elevation/core/hgt_tiles.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/core/offline_download_counts.h"
#include "map/engines/core/offline_pack_ownership.h"
#include "map/engines/offline_download_area.h"
#include "map/engines/offline_pack_expansion.h"
#include "map/engines/offline_style_tiles.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/offline_regions/core/offline_saved_ratio.h"
#include "user_data/offline_regions/offline_region_history.h"
#include "user_data/offline_regions/ports.h"
#include "user_data/offline_regions/ui/offline_download_run.h"
#include "user_data/offline_regions/ui/ports.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;

constexpr int kMarkersAsked = 4000;
constexpr int kMarkersCounted = 2000;

common::GeoBox boxOf(const OfflineRegion& region) { return {region.south, region.west, region.north, region.east}; }

// Only the overview and detail choices matter for owning packs, so the entry's other contents are
// left out.
map::OfflinePackOwner ownerOf(const OfflineRegionHistoryEntry& entry) {
  return {boxOf(entry.region), {.overview = entry.overviewMaps, .detail = entry.detailMaps}};
}

// The pack folder and top zooms of the satellite style's imagery.
struct SatellitePacks {
  fs::path folder;
  int overviewTopZoom = 13;
  int detailTopZoom = 18;

  // Zoom 7 cells are overview packs; other cells are taken as detail packs. The top zoom is part
  // of the file name, so a different value would look for a different file. A file system error
  // does not throw here.
  bool exists(const common::TileKey& cell) const {
    const int top = cell.zoom == 7 ? overviewTopZoom : detailTopZoom;
    std::error_code error;
    return fs::exists(folder / (common::chunkKeyText(cell, top) + ".mbtiles"), error);
  }
};

// Empty when the style has no sources; otherwise its first source decides. The top zooms are
// capped by what the source offers: a maximum of 16 gives 13 and 16, a maximum of 10 gives 10 for
// both.
std::optional<SatellitePacks> satellitePacks() {
  const std::vector<map::OfflineStyleSource> sources = map::offlineSourcesForStyle(offlineSatelliteStyle());
  if (sources.empty()) return std::nullopt;
  const map::TileSourceBinding& binding = sources.front().binding;
  return SatellitePacks{geodata::mbtilesFolderFor(binding.storeKey), std::min(binding.source.maxZoom, 13),
                        std::min(binding.source.maxZoom, 18)};
}

// One folder holding the tile is enough.
bool elevationTilePresent(const common::DegreeCell& cell) {
  const std::string name = geodata::formatHgtTileName(cell.latCell, cell.lngCell) + ".hgt";
  std::error_code error;
  for (const fs::path& folder : geodata::hgtTileFolders()) {
    if (fs::exists(folder / name, error)) return true;
  }
  return false;
}

// Splits the longitudes into 256 columns: 0 gives 128. Longitude 180 would give 256, one past the
// end, so it is clamped to 255.
int lightPollutionColumn(double longitude) {
  return std::clamp(static_cast<int>(std::floor((longitude + 180) / 360 * 256)), 0, 255);
}

// Looks at the files in each folder directly under the root, and does nothing when the root is
// missing. Files whose names maintainedPackName() does not recognise are left alone. The first
// failed removal throws, and files deleted before it stay deleted.
void deletePackFiles(const std::function<bool(const std::string&)>& deletes) {
  const fs::path root = geodata::mbtilesFolderFor("").parent_path();
  std::error_code error;
  if (!fs::is_directory(root, error)) return;
  for (const fs::directory_entry& source : fs::directory_iterator(root, error)) {
    if (!source.is_directory(error)) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(source.path(), error)) {
      const std::optional<std::string> name = maintainedPackName(file.path().filename().string());
      if (!name || !deletes(*name)) continue;
      std::error_code removeError;
      fs::remove(file.path(), removeError);
      if (removeError) throw std::runtime_error("could not delete " + file.path().string() + ": " + removeError.message());
    }
  }
}

}  // namespace

// Deletes the packs whose names pass `deletes`, with the stores blocked meanwhile. The blocked "*"
// key doubles as the guard against a second run; it is tested and set with no wait between, so
// another call on the same loop cannot slip in.
QCoro::Task<> runMapCacheMaintenance(std::function<bool(const std::string& packName)> deletes) {
  map::ensureNoDownloadForClearing();
  if (geodata::offlineStoreKeyBlocked("*")) throw MapCacheMaintenanceRunningError();
  map::setMapCacheMaintenanceRunning(true);
  geodata::blockOfflineStoreKey("*");
  geodata::setImageryMaintenanceRunning(true);
  // A failure is held until the flags are lowered and the views told, then rethrown. Thrown
  // straight on, it would leave the maintenance flags raised.
  std::exception_ptr failure;
  try {
    // The files go on a worker; the stores are closed already.
    co_await platform::runInBackground([deletes] { deletePackFiles(deletes); });
  } catch (...) {
    failure = std::current_exception();
  }
  geodata::resetMbtilesStores();
  geodata::setImageryMaintenanceRunning(false);
  // The home map's views forget the tiles they hold.
  map::mapViewTileCacheGeneration().setValue(map::mapViewTileCacheGeneration().value() + 1);
  map::setMapCacheMaintenanceRunning(false);
  // Requested after a failure too, since some of the packs may already be gone.
  const auto& port = offlineRegionsCoveragePort.get();
  if (port.showOfflineElevationCoverage) platform::runDetached(port.showOfflineElevationCoverage());
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> clearOfflineMapCache() {
  co_await runMapCacheMaintenance([](const std::string&) { return true; });
}

// Deletes the packs that belong to this area alone; those shared with another area of the history
// stay. The history row goes last, so when the maintenance throws, the area stays listed and can
// be removed again.
QCoro::Task<> removeOfflineArea(OfflineRegionHistoryEntry entry) {
  std::vector<map::OfflinePackOwner> others;
  for (const OfflineRegionHistoryEntry& other : loadOfflineRegionHistory()) {
    if (!(other.region == entry.region)) others.push_back(ownerOf(other));
  }
  const map::OfflinePackOwner removed = ownerOf(entry);
  co_await runMapCacheMaintenance(
      [removed, others](const std::string& name) { return map::packOnlyInRemovedRegion(removed, others, name); });
  removeOfflineRegionHistory(entry.region);
}

// The history and the pack folder are read first and copied into the worker, which then does the
// many file checks. Without a satellite source, no pack counts as present.
QCoro::Task<std::vector<std::pair<OfflineRegionHistoryEntry, std::optional<double>>>> offlineHistoryWithSavedRatios() {
  const std::vector<OfflineRegionHistoryEntry> history = loadOfflineRegionHistory();
  const std::optional<SatellitePacks> packs = satellitePacks();
  co_return co_await platform::runInBackground([history, packs] {
    std::vector<std::pair<OfflineRegionHistoryEntry, std::optional<double>>> rows;
    const OfflineSavedRatioSources sources{
        .mapPacksCounted = packs.has_value(),
        .packExists = [&packs](const common::TileKey& cell) { return packs && packs->exists(cell); },
        .elevationPresent = elevationTilePresent};
    for (const OfflineRegionHistoryEntry& entry : history) {
      rows.emplace_back(entry, offlineRegionSavedRatio(entry.region, entry.overviewMaps, entry.detailMaps,
                                                       entry.elevation, sources));
    }
    return rows;
  });
}

// Counts what a download of the region would hold and how much of it is saved. A content function
// that is not set leaves its figure at zero.
QCoro::Task<OfflineDownloadEstimate> estimateOfflineDownload(OfflineRegion region) {
  const common::GeoBox box = boxOf(region);
  const auto& content = offlineRegionsContentPort.get();
  std::vector<common::GeoPoint> online;
  if (content.onlineMarkersInBox) online = co_await content.onlineMarkersInBox(box, kMarkersAsked);
  int stored = 0;
  if (content.offlineMarkerCountInBox) stored = co_await content.offlineMarkerCountInBox(box, kMarkersCounted);
  // The user's own markers within 700 m of the area, then the online ones.
  std::vector<common::GeoPoint> points = co_await map::markerPointsForDetail(box);
  points.insert(points.end(), online.begin(), online.end());
  const std::optional<SatellitePacks> packs = satellitePacks();
  std::set<std::pair<int, int>> cachedLightPollution;
  if (content.lightPollutionTileCached) {
    // Both ends are included: west 8 and east 10 give columns 133 to 135. Rows grow southwards, so
    // the northern edge supplies the first one.
    for (int x = lightPollutionColumn(region.west); x <= lightPollutionColumn(region.east); ++x) {
      for (int y = map::tileRowAt(region.north); y <= map::tileRowAt(region.south); ++y) {
        if (content.lightPollutionTileCached(x, y)) cachedLightPollution.insert({x, y});
      }
    }
  }
  OfflineDownloadEstimate estimate = co_await platform::runInBackground([region, points, packs] {
    OfflineDownloadEstimate e;
    const std::vector<common::TileKey> overview = offlineRegionCells(region, 7);
    const std::vector<common::TileKey> detail = offlineRegionCells(region, 12);
    // Distinct zoom 12 cells: forty markers in one cell need one detail pack and count once.
    std::vector<common::TileKey> withMarkers;
    for (const common::GeoPoint& point : points) {
      const common::TileKey cell = common::tileForPoint(point, 12);
      if (std::find(withMarkers.begin(), withMarkers.end(), cell) == withMarkers.end()) withMarkers.push_back(cell);
    }
    const auto saved = [&packs](const std::vector<common::TileKey>& cells) {
      if (!packs) return std::int64_t{0};
      return static_cast<std::int64_t>(std::count_if(cells.begin(), cells.end(),
                                                     [&packs](const common::TileKey& c) { return packs->exists(c); }));
    };
    const std::vector<common::DegreeCell> elevation =
        common::degreeCellsInBox(region.north, region.east, region.south, region.west);
    e.overviewGrids = static_cast<std::int64_t>(overview.size());
    e.detailGrids = static_cast<std::int64_t>(detail.size());
    e.detailGridsWithMarkers = static_cast<std::int64_t>(withMarkers.size());
    e.elevationTiles = static_cast<std::int64_t>(elevation.size());
    e.lightPollutionTiles = map::lightPollutionTileCount(region.north, region.east, region.south, region.west);
    e.overviewGridsSaved = saved(overview);
    e.detailGridsSaved = saved(detail);
    e.detailGridsWithMarkersSaved = saved(withMarkers);
    e.elevationTilesSaved = std::count_if(elevation.begin(), elevation.end(), elevationTilePresent);
    return e;
  });
  // Counts the online markers only; the user's own were added to `points` just to find the detail
  // cells.
  estimate.markers = static_cast<std::int64_t>(online.size());
  estimate.markersSaved = stored;
  estimate.lightPollutionTilesSaved = static_cast<std::int64_t>(cachedLightPollution.size());
  co_return estimate;
}

}  // namespace orvane::user_data
