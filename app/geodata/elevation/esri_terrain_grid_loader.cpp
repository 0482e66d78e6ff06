/*
 * Loads Esri Terrain3D tiles and stitches those of a box into one height grid. loadEsriTerrainGrid
 * lists the tiles and starts a few workers on one shared GridLoad; each worker takes the next
 * tile, has it fetched and decoded, and places its samples. fetchEsriTerrainTile joins
 * simultaneous requests for the same tile, and readEsriTerrainTile tries the disk cache before the
 * network. The shared load and the table of running reads have no locks, so this code must stay on
 * one event loop; only file access and decoding go to background workers.
 */
#include "geodata/elevation/esri_terrain_grid_loader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "geodata/elevation/core/elevation_data_error.h"
#include "geodata/elevation/core/lerc_tile.h"
#include "geodata/elevation/elevation_services.h"
#include "common/net/source_result.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

constexpr std::chrono::milliseconds kTileTimeout{20000};
// A 257 x 257 float tile takes about 260 kB unpacked; replies stay far below this.
constexpr std::size_t kMaxTileReplyBytes = 4u << 20;

// Names the tile in the service's order, zoom/row/column, while the in-flight keys and cache
// folders put x before y.
std::string tileName(int x, int y, int zoom) {
  return "Esri terrain tile " + std::to_string(zoom) + "/" + std::to_string(y) + "/" + std::to_string(x);
}

QCoro::Task<common::SourceResult<std::string>> downloadTile(int x, int y, int zoom) {
  std::string source = tileName(x, y, zoom);
  try {
    const platform::HttpClient http;
    QCoro::Task<platform::HttpResponse> sending =
        http.send({.url = esriTerrainTileUrl(x, y, zoom), .timeout = kTileTimeout, .maxResponseBytes = kMaxTileReplyBytes});
    platform::HttpResponse response = co_await std::move(sending);
    // An empty body counts as a failure even with status 200, so it never reaches the cache.
    if (response.status == 200 && !response.body.empty()) co_return std::move(response.body);
    co_return common::sourceErrorOfStatus(std::move(source), response.status);
  } catch (...) {
    co_return common::sourceErrorOf(std::move(source), std::current_exception());
  }
}

// Readers of a tile being read, by "zoom/x/y"; the first reader answers them.
std::map<std::string, std::vector<platform::Completer<std::optional<std::string>>>>& tilesInFlight() {
  static std::map<std::string, std::vector<platform::Completer<std::optional<std::string>>>> waiting;
  return waiting;
}

// The grid being filled and the cursor the workers share.
struct GridLoad {
  EsriTerrainSource grid;
  std::vector<std::pair<int, int>> tiles;  // (column, row), row by row
  std::size_t next = 0;
  int done = 0;
  // Set once any tile has contributed; while it stays false the whole load answers nothing.
  bool anySample = false;
  std::function<void(int, int)> progress;
};

QCoro::Task<> loadTiles(std::shared_ptr<GridLoad> load) {
  while (load->next < load->tiles.size()) {
    // No await lies between the test and this increment, so two workers cannot take the same tile.
    const auto [column, row] = load->tiles[load->next++];
    if (const std::optional<EsriTileAddress> address = esriTileAddress(load->grid, column, row)) {
      const std::string source = esriTerrainTileUrl(address->x, address->y, load->grid.zoom);
      QCoro::Task<std::optional<std::string>> fetching = fetchEsriTerrainTile(address->x, address->y, load->grid.zoom);
      std::optional<std::string> bytes = co_await std::move(fetching);
      if (bytes) {
        // The job owns the bytes, which keeps the span valid while it decodes. A tile that cannot
        // be decoded is logged and dropped, and the rest of the grid goes on.
        auto decoding = platform::runInBackground([bytes = std::move(*bytes), source]() -> std::optional<LercImage> {
          try {
            return decodeLerc1(std::as_bytes(std::span(bytes)));
          } catch (const ElevationDataError& error) {
            platform::logLine("[elevation] " + source + ": " + error.what());
            return std::nullopt;
          }
        });
        const std::optional<LercImage> tile = co_await std::move(decoding);
        // Placing happens here and not in the background job, so the workers write to the shared
        // grid one at a time.
        if (tile && placeEsriTerrainTile(load->grid, column, row, *tile)) load->anySample = true;
      }
    }
    // Tiles that failed or have no address count as well, so the progress still reaches the total.
    ++load->done;
    if (load->progress) load->progress(load->done, static_cast<int>(load->tiles.size()));
  }
}

}  // namespace

std::string esriTerrainTileUrl(int x, int y, int zoom) {
  std::string url = elevationServiceAddress(kEsriTerrainTileUrlKey, elevationServiceDefaults().esriTerrainTile);
  for (const auto& [field, value] : {std::pair{"{z}", zoom}, std::pair{"{y}", y}, std::pair{"{x}", x}}) {
    // The 3 is the length of a placeholder such as "{z}". Zoom 12, y 1583, x 655 turns
    // ".../{z}/{y}/{x}" into ".../12/1583/655"; a template lacking a field is left as it is.
    if (const auto at = url.find(field); at != std::string::npos) url.replace(at, 3, std::to_string(value));
  }
  return url;
}

QCoro::Task<std::optional<std::string>> readEsriTerrainTile(int x, int y, int zoom) {
  // A cache folder that cannot be had leaves the tile fetched but not kept.
  std::optional<std::filesystem::path> file;
  if (const auto folder = elevationDataDirectory("esri3d")) {
    std::error_code error;
    // Zoom 12, x 655, y 1583 is kept as 12/655/1583.lerc.
    const std::filesystem::path column = *folder / std::to_string(zoom) / std::to_string(x);
    std::filesystem::create_directories(column, error);
    if (!error) file = column / (std::to_string(y) + ".lerc");
  }
  if (file) {
    auto reading = platform::runInBackground([file = *file] { return readTileCacheFile(file, kMaxTileReplyBytes); });
    std::optional<std::string> cached = co_await std::move(reading);
    // A cached tile is returned whatever its age, and the network is considered only after a miss,
    // so known terrain also works offline.
    if (cached) co_return cached;
  }
  if (!elevationNetworkAvailable()) co_return std::nullopt;
  QCoro::Task<common::SourceResult<std::string>> downloading = downloadTile(x, y, zoom);
  common::SourceResult<std::string> bytes = co_await std::move(downloading);
  if (!bytes) {
    platform::logLine("[elevation] " + bytes.error().text());
    co_return std::nullopt;
  }
  if (file) {
    // The job gets its own copy of the body because the original is still to be returned. A failed
    // write is only logged and the caller gets its tile all the same.
    auto writing = platform::runInBackground([file = *file, body = *bytes] { writeTileCacheFile(file, body); });
    co_await std::move(writing);
  }
  co_return std::move(*bytes);
}

QCoro::Task<std::optional<std::string>> fetchEsriTerrainTile(int x, int y, int zoom) {
  const std::string key = std::to_string(zoom) + "/" + std::to_string(x) + "/" + std::to_string(y);
  if (const auto reading = tilesInFlight().find(key); reading != tilesInFlight().end()) {
    platform::Completer<std::optional<std::string>> answer;
    // The list keeps a copy of the completer; completing that copy wakes this await.
    reading->second.push_back(answer);
    co_return co_await answer;
  }
  // The empty entry marks the tile as being read. It has to exist before the first await, or a
  // second caller would start another download.
  tilesInFlight()[key];
  std::optional<std::string> bytes;
  try {
    QCoro::Task<std::optional<std::string>> reading = readEsriTerrainTile(x, y, zoom);
    bytes = co_await std::move(reading);
  } catch (const std::exception& error) {
    // The exception ends here as an empty answer: if it escaped, the entry would stay and later
    // readers of this tile would wait forever.
    platform::logLine("[elevation] " + tileName(x, y, zoom) + ": " + error.what());
  }
  // The entry is removed before anyone is answered, so a reader that asks again on waking starts a
  // new read instead of joining a finished one.
  const auto waiting = tilesInFlight().extract(key);
  for (const auto& answer : waiting.mapped()) answer.complete(bytes);
  co_return bytes;
}

QCoro::Task<std::optional<EsriTerrainSource>> loadEsriTerrainGrid(int zoom, double north, double east, double south,
                                                                double west, std::function<void(int, int)> progress) {
  auto load = std::make_shared<GridLoad>();
  load->grid = makeEsriTerrainSource(zoom, north, east, south, west);
  load->progress = std::move(progress);
  for (int row = 0; row < load->grid.tilesDown; ++row) {
    for (int column = 0; column < load->grid.tilesAcross; ++column) load->tiles.emplace_back(column, row);
  }
  // Tasks start at once, so the workers run side by side; each awaits its own
  // requests and takes the next tile when one ends.
  std::vector<QCoro::Task<>> workers;
  // With fewer tiles than the limit there is one worker per tile; with no tiles there are no
  // workers and the answer is nothing.
  const int workerCount = std::min<int>(kEsriTerrainParallelTiles, static_cast<int>(load->tiles.size()));
  for (int i = 0; i < workerCount; ++i) workers.push_back(loadTiles(load));
  for (QCoro::Task<>& worker : workers) co_await std::move(worker);
  if (!load->anySample) co_return std::nullopt;
  // The grid can be moved out because every worker has been awaited by now.
  co_return std::move(load->grid);
}

}  // namespace orvane::geodata
