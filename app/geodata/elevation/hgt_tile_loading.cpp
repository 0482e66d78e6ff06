/*
 * Loads HGT tiles for single cells and for boxes, and lists folders of tile files. A request is
 * answered from the memory cache when it can be; otherwise the bytes are fetched, decoded in the
 * background, and the outcome is remembered if it is final. A box starts one such load per cell,
 * and these write into one shared state that also counts progress. Folder listings sit in a static
 * map without a lock, touched only outside the background work, so the coroutines here have to run
 * on one thread.
 */
#include "geodata/elevation/hgt_tile_loading.h"

#include <chrono>
#include <cmath>
#include <vector>
#include <span>
#include <system_error>
#include <utility>

#include "geodata/elevation/elevation_services.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

struct FolderListing {
  std::chrono::steady_clock::time_point when;
  std::map<std::string, std::filesystem::path> files;
};

std::map<std::filesystem::path, FolderListing>& folderListings() {
  static std::map<std::filesystem::path, FolderListing> listings;
  return listings;
}

std::map<std::string, std::filesystem::path> listFolder(const std::filesystem::path& folder) {
  std::map<std::string, std::filesystem::path> files;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return files;
  std::filesystem::directory_iterator entries(folder, error);
  for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
    std::error_code entryError;
    // Each entry has its own error code, so one that cannot be examined is skipped while the walk
    // goes on.
    if (!entries->is_regular_file(entryError)) continue;
    const std::uintmax_t size = entries->file_size(entryError);
    if (entryError) continue;
    if (const auto name = hgtTileNameOfFile(entries->path().filename().string(), size)) {
      files[*name] = entries->path();
    }
  }
  if (error) platform::logLine("[elevation] listing " + folder.string() + " stopped: " + error.message());
  return files;
}

struct CellLoad {
  HgtTileStore store;
  int done = 0;
  int total = 0;
  std::function<void(int, int)> progress;
};

QCoro::Task<> loadCell(std::shared_ptr<CellLoad> load, int latitude, int longitude) {
  QCoro::Task<std::shared_ptr<const HgtTile>> loading = loadHgtTile(latitude, longitude);
  std::shared_ptr<const HgtTile> tile = co_await std::move(loading);
  // A cell that could not be loaded is stored too, as a null tile, and counts as done.
  load->store.tiles[formatHgtTileName(latitude, longitude)] = std::move(tile);
  ++load->done;
  if (load->progress) load->progress(load->done, load->total);
}

}  // namespace

QCoro::Task<HgtTileStore> downloadElevationCells(double north, double east, double south, double west,
                                                 std::function<void(int, int)> progress) {
  auto load = std::make_shared<CellLoad>();
  load->progress = std::move(progress);
  // The casts to int below are undefined for NaN or infinite values, so those are refused first;
  // the limits also bound the number of cells.
  const bool usable = std::isfinite(north) && std::isfinite(east) && std::isfinite(south) && std::isfinite(west) &&
                      std::abs(north) <= 90 && std::abs(south) <= 90 && std::abs(east) <= 360 && std::abs(west) <= 360;
  if (!usable) {
    platform::logLine("[elevation] a box with an edge off the map has no HGT cells");
    co_return HgtTileStore{};
  }
  // Flooring, unlike a plain cast, rounds towards the south and west: a west edge of -0.5 gives
  // cell -1, not 0. With south 46.2, north 47.9, west 7.5 and east 8.1 the cells are 46 to 47 by 7
  // to 8, four in all.
  const int firstLatitude = static_cast<int>(std::floor(south));
  const int lastLatitude = static_cast<int>(std::floor(north));
  const int firstLongitude = static_cast<int>(std::floor(west));
  const int lastLongitude = static_cast<int>(std::floor(east));
  // Has to be set before the first task, since a cell found in the memory cache finishes inside
  // the loop and reports its progress at once. An inverted box gives 0 and starts nothing.
  load->total = std::max(0, lastLatitude - firstLatitude + 1) * std::max(0, lastLongitude - firstLongitude + 1);
  // Tasks start at once, so every cell loads side by side.
  std::vector<QCoro::Task<>> cells;
  for (int latitude = firstLatitude; latitude <= lastLatitude; ++latitude) {
    for (int longitude = firstLongitude; longitude <= lastLongitude; ++longitude) {
      cells.push_back(loadCell(load, latitude, longitude));
    }
  }
  for (QCoro::Task<>& cell : cells) co_await std::move(cell);
  co_return std::move(load->store);
}

QCoro::Task<std::map<std::string, std::filesystem::path>> scanHgtFolder(std::filesystem::path folder) {
  const auto now = std::chrono::steady_clock::now();
  if (const auto known = folderListings().find(folder);
      known != folderListings().end() && now - known->second.when < kHgtFolderListingLifetime) {
    // A copy: co_return moves from a non-const lvalue, which would empty the cache.
    std::map<std::string, std::filesystem::path> held = known->second.files;
    co_return held;
  }
  auto listing = platform::runInBackground([folder] { return listFolder(folder); });
  std::map<std::string, std::filesystem::path> files = co_await std::move(listing);
  folderListings()[folder] = FolderListing{now, files};
  co_return files;
}

void clearHgtFolderListings() { folderListings().clear(); }

QCoro::Task<std::shared_ptr<const HgtTile>> loadHgtTile(int latitude, int longitude) {
  const std::string name = formatHgtTileName(latitude, longitude);
  if (const auto known = cachedHgtTile(name)) co_return std::as_const(*known);

  std::shared_ptr<const HgtTile> tile;
  bool transient = false;
  try {
    QCoro::Task<HgtTileBytes> fetching = fetchHgtTileBytes(name);
    HgtTileBytes answer = co_await std::move(fetching);
    transient = answer.transient;
    if (answer.bytes) {
      if (const std::optional<int> side = detectHgtSamplesPerSide(answer.bytes->size())) {
        // side - 1 is the number of steps along an edge: 3601 samples have 3600 steps between
        // them.
        auto decoding = platform::runInBackground([bytes = std::move(*answer.bytes), side = *side, name, latitude,
                                                   longitude] {
          return std::make_shared<const HgtTile>(
              HgtTile{latitude, longitude, decodeHgtSamples(std::as_bytes(std::span(bytes)), side, name), side - 1});
        });
        tile = co_await std::move(decoding);
      }
    }
  } catch (const std::exception& error) {
    platform::logLine("[elevation] cannot load HGT tile " + name + ": " + error.what());
    transient = true;
  }
  // Leaving the cache untouched lets the next request try again; past this point a null tile is
  // stored as a miss, and later requests stop at the cache.
  if (!tile && (transient || !elevationNetworkAvailable())) co_return std::shared_ptr<const HgtTile>{};
  rememberHgtTile(name, tile);
  co_return tile;
}

}  // namespace orvane::geodata
