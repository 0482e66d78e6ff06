/*
 * Loads elevation blocks and gathers them into windows for a geographic box.
 * fetchElevationTilesForBox() walks the one-degree tiles the box touches, loadCopernicusWindow()
 * finds the blocks needed from each, and loadCopernicusTile() looks for a block in memory, then in
 * the cache folder, then on the network. File work in that path runs in the background, but the
 * block memory has no lock, so the loading coroutines and the clearing function must share one
 * thread.
 */
#include "geodata/elevation/copernicus_elevation_tiles.h"

#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <fstream>
#include <system_error>

#include "geodata/elevation/core/copernicus_tile_header.h"
#include "geodata/elevation/elevation_services.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

// Blocks by key, a remembered miss as null, with keys in insertion order.
struct BlockMemory {
  std::map<std::string, CopernicusTileSamples> blocks;
  // Holds each key of `blocks` exactly once, which lets remember() evict from the front without
  // checking.
  std::deque<std::string> order;
};

BlockMemory& blockMemory() {
  static BlockMemory memory;
  return memory;
}

// Evicts by age of insertion, not by last use. Storing a known key again replaces its block but
// keeps its place, because only a real insertion adds to `order`; a second entry would break the
// eviction.
void remember(const std::string& key, CopernicusTileSamples block) {
  BlockMemory& memory = blockMemory();
  if (memory.blocks.insert_or_assign(key, std::move(block)).second) memory.order.push_back(key);
  while (memory.blocks.size() > kCopernicusMemoryTiles) {
    memory.blocks.erase(memory.order.front());
    memory.order.pop_front();
  }
}

// A negative side counts as 0, since converting it to size_t directly would give an enormous
// count.
std::size_t blockSampleCount(const CogLevel& level) {
  return std::size_t(std::max(level.tileWidth, 0)) * std::size_t(std::max(level.tileLength, 0));
}

// The cache file's floats; null when absent or unreadable. Any thread.
CopernicusTileSamples readBlockFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // A missing file is the ordinary cache miss, so it is not logged.
  if (error) return nullptr;
  // No stored block is larger than the largest block a level may have.
  if (size > std::uintmax_t(kMaxCopernicusTileSide) * kMaxCopernicusTileSide * 4) {
    platform::logLine("[elevation] " + file.string() + " is too large for a block");
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    platform::logLine("[elevation] cannot read " + file.string());
    return nullptr;
  }
  // Only whole floats are taken: 10 bytes would give 2 heights. loadCopernicusTile() then compares
  // the count with what the level calls for.
  auto heights = std::make_shared<std::vector<float>>(size / 4);
  for (std::size_t i = 0; i < heights->size(); ++i) {
    const unsigned char* b = bytes.data() + 4 * i;
    // The bytes are stored lowest first and put together by shifts, so the file reads the same on
    // any host. For example 00 00 80 3F becomes 0x3F800000, which is 1.0.
    const std::uint32_t bits = (std::uint32_t{b[3]} << 24) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[1]} << 8) | b[0];
    std::memcpy(&(*heights)[i], &bits, 4);
  }
  return heights;
}

// Writes the floats to the cache file, logging a failure. Any thread.
void writeBlockFile(const std::filesystem::path& path, const std::vector<float>& heights) {
  std::string bytes(heights.size() * 4, '\0');
  for (std::size_t i = 0; i < heights.size(); ++i) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &heights[i], 4);
    // Mirrors the byte order readBlockFile() expects; change both together, or existing cache
    // files become unreadable.
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<char>((bits >> (8 * b)) & 0xff);
  }
  // Written aside and renamed, so a reader never meets half a block.
  QSaveFile file(QString::fromStdString(path.string()));
  // The chain stops at the first failure, so a short write never reaches commit() and any earlier
  // file under this name stays as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
      !file.commit()) {
    platform::logLine("[elevation] cannot write " + path.string() + ": " + file.errorString().toStdString());
  }
}

std::filesystem::path blockFile(const std::filesystem::path& folder, const std::string& key) {
  return folder / (key + ".f32");
}

}  // namespace

std::optional<std::filesystem::path> copernicusCacheDir() { return elevationDataDirectory("copernicus30"); }

CopernicusTileSamples readCachedCopernicusTile(const std::string& key) {
  const auto folder = copernicusCacheDir();
  return folder ? readBlockFile(blockFile(*folder, key)) : nullptr;
}

void writeCachedCopernicusTile(const std::string& key, const std::vector<float>& heights) {
  if (const auto folder = copernicusCacheDir()) writeBlockFile(blockFile(*folder, key), heights);
}

QCoro::Task<CopernicusTileSamples> loadCopernicusTile(std::string tileName, int level, int blockIndex,
                                                 CogLevel description) {
  const std::string key = copernicusTileKey(tileName, level, blockIndex);
  // A null found here is a remembered miss and is returned as it is, without trying the folder or
  // the network again.
  if (const auto known = blockMemory().blocks.find(key); known != blockMemory().blocks.end()) {
    // A copy: co_return moves from a non-const lvalue, which would empty the cache.
    CopernicusTileSamples held = known->second;
    co_return held;
  }
  // The folder is found on this thread; only the file work runs in the background.
  const std::optional<std::filesystem::path> folder = copernicusCacheDir();
  CopernicusTileSamples block;
  if (folder) {
    auto reading = platform::runInBackground([file = blockFile(*folder, key)] { return readBlockFile(file); });
    block = co_await std::move(reading);
  }
  const std::size_t expected = blockSampleCount(description);
  // A stored block of the wrong length would be indexed wrongly, so it is dropped and a good fetch
  // overwrites its file.
  if (block && block->size() != expected) {
    platform::logLine("[elevation] cached block " + key + " holds " + std::to_string(block->size()) +
                      " heights, not " + std::to_string(expected) + "; fetching it again");
    block = nullptr;
  }
  if (!block) {
    QCoro::Task<CopernicusTileSamples> fetching = fetchCopernicusTile(tileName, blockIndex, description);
    block = co_await std::move(fetching);
    // Checked before writing, so a fetched block of the wrong length reaches neither the folder
    // nor the caller.
    if (block && block->size() != expected) block = nullptr;
    if (block && folder) {
      // The lambda holds its own share of the block, which keeps the heights alive while the
      // background thread writes them. A failed write is only logged, and the block is still
      // returned.
      auto writing = platform::runInBackground([file = blockFile(*folder, key), block] { writeBlockFile(file, *block); });
      co_await std::move(writing);
    }
  }
  // Offline, a missing block is not remembered, so it is fetched once the
  // network is back.
  if (!block && !elevationNetworkAvailable()) co_return CopernicusTileSamples{};
  // A null that arrives here is kept as a miss. Another load of the same key may have finished
  // during the awaits above; its entry is then simply replaced.
  remember(key, block);
  co_return block;
}

QCoro::Task<std::optional<CopernicusTileWindow>> loadCopernicusWindow(int latitudeIndex, int longitudeIndex,
                                                                      int level, double south, double north,
                                                                      double west, double east) {
  const std::string tileName = copernicusTileName(latitudeIndex, longitudeIndex);
  QCoro::Task<std::shared_ptr<const CogHeader>> indexing = fetchCopernicusHeader(tileName);
  const std::shared_ptr<const CogHeader> header = co_await std::move(indexing);
  const std::vector<CogLevel>* levels = header ? &header->levels : nullptr;
  // Without a header the tile has no known layout, so there is no window.
  if (!levels || levels->empty()) co_return std::nullopt;
  // A tile may have fewer levels than asked for: level 5 of a tile with 4 levels becomes 3, its
  // last.
  const int used = std::clamp(level, 0, int(levels->size()) - 1);
  // Refers into the header, which the local shared pointer keeps alive across the awaits below.
  const CogLevel& description = (*levels)[used];

  const CopernicusWindowPlan plan =
      planCopernicusWindow(description, latitudeIndex, longitudeIndex, south, north, west, east);
  // The indexes name the tile's south-west corner, so latitude index 47 covers 47 to 48 degrees
  // and its north edge is 48.
  CopernicusTileWindow window{.level = description,
                              .west = longitudeIndex,
                              .north = latitudeIndex + 1,
                              .firstColumn = plan.firstColumn,
                              .lastColumn = plan.lastColumn,
                              .firstRow = plan.firstRow,
                              .lastRow = plan.lastRow};
  // Blocks are loaded one after another. A missing one is left out of the map instead of being
  // stored as null, so a window may have gaps; only a window with no blocks at all becomes none.
  for (const int index : plan.blockIndexes) {
    QCoro::Task<CopernicusTileSamples> loading = loadCopernicusTile(tileName, used, index, description);
    CopernicusTileSamples block = co_await std::move(loading);
    if (block) window.tiles.emplace(index, std::move(block));
  }
  if (window.tiles.empty()) co_return std::nullopt;
  co_return window;
}

QCoro::Task<CopernicusDemSource> fetchElevationTilesForBox(double north, double east, double south, double west,
                                                           ElevationProgress progress) {
  CopernicusDemSource source;
  // The longer side of the box chooses the level: 0.3 by 0.5 degrees gives 0.5, and anything above
  // 2 degrees counts as 2.
  const double span = std::clamp(std::max(north - south, east - west), 0.000001, 2.0);
  source.level = copernicusOverviewLevel(span);
  // Must come before the conversions to int, because NaN passes through std::clamp and converting
  // it is undefined.
  if (!std::isfinite(north) || !std::isfinite(east) || !std::isfinite(south) || !std::isfinite(west)) {
    platform::logLine("[elevation] a box with an edge that is not a number has no tiles");
    co_return source;
  }
  // Rounds down instead of towards zero, so a south edge of -0.5 falls in tile -1. Edges of 46.2
  // and 47.5 give tiles 46 and 47, two rows.
  const int firstLatitude = static_cast<int>(std::floor(std::clamp(south, -90.0, 90.0)));
  const int lastLatitude = static_cast<int>(std::floor(std::clamp(north, -90.0, 90.0)));
  const int firstLongitude = static_cast<int>(std::floor(std::clamp(west, -180.0, 180.0)));
  const int lastLongitude = static_cast<int>(std::floor(std::clamp(east, -180.0, 180.0)));
  // Reversed edges give 0 instead of a negative count; the loops then do not run and the source
  // has a level but no tiles.
  const int rows = std::max(0, lastLatitude - firstLatitude + 1);
  const int columns = std::max(0, lastLongitude - firstLongitude + 1);
  int done = 0;
  for (int latitude = firstLatitude; latitude <= lastLatitude; ++latitude) {
    for (int longitude = firstLongitude; longitude <= lastLongitude; ++longitude) {
      QCoro::Task<std::optional<CopernicusTileWindow>> loading =
          loadCopernicusWindow(latitude, longitude, source.level, south, north, west, east);
      std::optional<CopernicusTileWindow> window = co_await std::move(loading);
      // A tile without data is stored as an empty entry, so a tile that was tried can be told from
      // one outside the box.
      source.tiles[copernicusTileName(latitude, longitude)] = std::move(window);
      ++done;
      // Tiles without data count too, so a box of 2 by 2 tiles reports 1 of 4 up to 4 of 4.
      if (progress) progress(done, rows * columns);
    }
  }
  co_return source;
}

// Forgets blocks, remembered misses and headers, so misses are tried again. The files in the cache
// folder stay and serve the next load.
void clearCopernicusMemoryCaches() {
  blockMemory() = {};
  clearCopernicusHeaders();
}

}  // namespace orvane::geodata
