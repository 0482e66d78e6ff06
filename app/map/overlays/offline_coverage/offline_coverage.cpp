/*
 * Finds the map packs and elevation tiles kept on disk and publishes them as polygons on the home
 * map. Folder scans run in the background, and their results are published after the wait. Two
 * guards keep late results off the map: a counter for the pack cells, and the shown flag for the
 * elevation cells. Each overlay has its own owner name, so one can be replaced without touching
 * the other.
 */
#include "map/overlays/offline_coverage/offline_coverage.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "geodata/elevation/core/hgt_tiles.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/offline_map_coverage.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_items.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

constexpr std::uint32_t kElevationStroke = 0xFFAB47BCu;
// #AB47BC at opacity 0.06.
constexpr std::uint32_t kElevationFill = 0x0FAB47BCu;

// The arguments are the south-west corner: 46 and 8 give the ring (47, 8), (47, 9), (46, 9), (46,
// 8) and the id offline_elev_46_8.
MapPolygon elevationCell(int latitude, int longitude) {
  const double lat = latitude;
  const double lon = longitude;
  return MapPolygon{
      .id = "offline_elev_" + std::to_string(latitude) + "_" + std::to_string(longitude),
      .outerRing = {{lat + 1, lon}, {lat + 1, lon + 1}, {lat, lon + 1}, {lat, lon}},
      .strokeColour = kElevationStroke,
      .strokeWidth = 2,
      .fillColour = kElevationFill,
      .drawingOrder = 902,
  };
}

OfflineCoverage::Sources applicationSources() {
  return {
      .satelliteStyle =
          [] {
            // The keyless satellite styles decide the choice, so the catalogue
            // needs no user keys here.
            const auto styles = availableMapStyles(TileCatalogueInputs{});
            return defaultSatelliteStyle(styles, homeMapCamera().currentCameraTarget());
          },
      .packFolder = [](HomeMapStyle style) { return geodata::mbtilesFolderFor(styleId(style)); },
      .elevationFolders = [] { return geodata::hgtTileFolders(); },
  };
}

}  // namespace

std::vector<std::pair<int, int>> scanOfflineElevationTiles(const std::vector<std::filesystem::path>& folders) {
  std::vector<std::pair<int, int>> tiles;
  std::set<std::string> names;
  for (const auto& folder : folders) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // A folder that is missing or cannot be opened is skipped, and the others are still scanned.
    if (error) continue;
    // Directory order is unspecified, so the paths are sorted to give the same tile order on each
    // scan.
    std::set<std::filesystem::path> paths;
    for (const auto& entry : entries) paths.insert(entry.path());
    for (const auto& path : paths) {
      const std::string file = path.filename().string();
      // The length check drops a file called just ".hgt", which would leave an empty name.
      if (file.size() <= 4 || !file.ends_with(".hgt")) continue;
      const std::string name = file.substr(0, file.size() - 4);
      const auto corner = geodata::parseHgtTileName(name);
      // The name is recorded only once it has parsed; insert reports false for a name met in an
      // earlier folder, so that tile is listed once.
      if (!corner || !names.insert(name).second) continue;
      tiles.push_back(*corner);
    }
  }
  return tiles;
}

OfflineCoverage& OfflineCoverage::instance() {
  static OfflineCoverage coverage(applicationSources());
  return coverage;
}

OfflineCoverage::OfflineCoverage(Sources sources) : sources_(std::move(sources)) {}

QCoro::Task<> OfflineCoverage::refreshOfflineCoverage() {
  // Set before the updates, because both of them check the flag and would publish nothing while it
  // is false.
  shown_.setValue(true);
  co_await updateOfflineMapCoverage(sources_.satelliteStyle());
  co_await updateOfflineElevationCoverage();
}

QCoro::Task<> OfflineCoverage::updateOfflineMapCoverage(std::optional<HomeMapStyle> style) {
  // Raised even when this call only removes the overlay, so a scan still running cannot bring the
  // cells back.
  const int generation = ++generation_;
  if (!shown_.value() || !style) {
    homeMapItems().removeOverlayShapes(kMapCoverageOwner);
    co_return;
  }
  const auto folder = sources_.packFolder(*style);
  // The job is made before it is awaited: GCC 12 mishandles a capturing lambda
  // inside the co_await expression.
  auto scan = platform::runInBackground([folder] { return offlineMapCoverageCellsIn(folder); });
  auto cells = co_await std::move(scan);
  // A slower scan that started earlier must not replace a newer one.
  if (generation != generation_) co_return;
  homeMapItems().setOverlayShapes(kMapCoverageOwner, {}, std::move(cells));
}

QCoro::Task<> OfflineCoverage::updateOfflineElevationCoverage() {
  const auto tiles = co_await listOfflineElevationTiles();
  // Checked after the scan, since the coverage may have been hidden while it ran.
  if (!shown_.value()) co_return;
  if (tiles.empty()) {
    homeMapItems().removeOverlayShapes(kElevationCoverageOwner);
    co_return;
  }
  std::vector<MapPolygon> cells;
  cells.reserve(tiles.size());
  for (const auto& [latitude, longitude] : tiles) cells.push_back(elevationCell(latitude, longitude));
  homeMapItems().setOverlayShapes(kElevationCoverageOwner, {}, std::move(cells));
}

void OfflineCoverage::hideOfflineCoverage() {
  shown_.setValue(false);
  // Stops a pack scan still running from publishing after the removal; the elevation update stops
  // at the cleared flag.
  ++generation_;
  homeMapItems().removeOverlayShapes(kMapCoverageOwner);
  homeMapItems().removeOverlayShapes(kElevationCoverageOwner);
  homeMapItems().removeOverlayShapes(kDownloadingGridOwner);
}

QCoro::Task<std::vector<std::pair<int, int>>> OfflineCoverage::listOfflineElevationTiles() {
  // The folders are looked up before the background job starts, so the job works on its own copy
  // and does not touch this object.
  const auto folders = sources_.elevationFolders();
  auto scan = platform::runInBackground([folders] { return scanOfflineElevationTiles(folders); });
  co_return co_await std::move(scan);
}

}  // namespace orvane::map
