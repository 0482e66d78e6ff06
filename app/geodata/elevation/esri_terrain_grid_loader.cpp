#include "geodata/elevation/esri_terrain_grid_loader.h"

#include <memory>
#include <span>
#include <vector>

#include "geodata/elevation/core/elevation_data_error.h"
#include "geodata/elevation/core/lerc_tile.h"
#include "geodata/elevation/elevation_services.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

constexpr std::chrono::milliseconds kTileTimeout{20000};
// A 257 x 257 float tile takes about 260 kB unpacked; replies stay far below this.
constexpr std::size_t kMaxTileReplyBytes = 4u << 20;

std::string tileUrl(int x, int y, int zoom) {
  std::string url = elevationServiceAddress(kEsriTerrainTileUrlKey, elevationServiceDefaults().esriTerrainTile);
  for (const auto& [field, value] : {std::pair{"{z}", zoom}, std::pair{"{y}", y}, std::pair{"{x}", x}}) {
    if (const auto at = url.find(field); at != std::string::npos) url.replace(at, 3, std::to_string(value));
  }
  return url;
}

// The grid being filled and the cursor the workers share.
struct GridLoad {
  EsriTerrainGrid grid;
  std::vector<std::pair<int, int>> tiles;  // (column, row), row by row
  std::size_t next = 0;
  int done = 0;
  bool anySample = false;
  std::function<void(int, int)> progress;
};

QCoro::Task<> loadTiles(std::shared_ptr<GridLoad> load) {
  while (load->next < load->tiles.size()) {
    const auto [column, row] = load->tiles[load->next++];
    if (const std::optional<EsriTileAddress> address = esriTileAddress(load->grid, column, row)) {
      const std::string source = tileUrl(address->x, address->y, load->grid.zoom);
      QCoro::Task<common::SourceResult<std::string>> fetching =
          fetchEsriTerrainTile(address->x, address->y, load->grid.zoom);
      common::SourceResult<std::string> bytes = co_await std::move(fetching);
      if (!bytes) {
        platform::logLine("[elevation] " + bytes.error().text());
      } else {
        auto decoding = platform::runInBackground([bytes = std::move(*bytes), source]() -> std::optional<LercImage> {
          try {
            return decodeLerc1(std::as_bytes(std::span(bytes)));
          } catch (const ElevationDataError& error) {
            platform::logLine("[elevation] " + source + ": " + error.what());
            return std::nullopt;
          }
        });
        const std::optional<LercImage> tile = co_await std::move(decoding);
        if (tile && placeEsriTerrainTile(load->grid, column, row, *tile)) load->anySample = true;
      }
    }
    ++load->done;
    if (load->progress) load->progress(load->done, static_cast<int>(load->tiles.size()));
  }
}

}  // namespace

QCoro::Task<common::SourceResult<std::string>> fetchEsriTerrainTile(int x, int y, int zoom) {
  std::string source = "Esri terrain tile " + std::to_string(zoom) + "/" + std::to_string(y) + "/" + std::to_string(x);
  try {
    const platform::HttpClient http;
    QCoro::Task<platform::HttpResponse> sending =
        http.send({.url = tileUrl(x, y, zoom), .timeout = kTileTimeout, .maxResponseBytes = kMaxTileReplyBytes});
    platform::HttpResponse response = co_await std::move(sending);
    if (response.status == 200) co_return std::move(response.body);
    co_return common::sourceErrorOfStatus(std::move(source), response.status);
  } catch (...) {
    co_return common::sourceErrorOf(std::move(source), std::current_exception());
  }
}

QCoro::Task<std::optional<EsriTerrainGrid>> loadEsriTerrainGrid(int zoom, double north, double east, double south,
                                                                double west, std::function<void(int, int)> progress) {
  auto load = std::make_shared<GridLoad>();
  load->grid = makeEsriTerrainGrid(zoom, north, east, south, west);
  load->progress = std::move(progress);
  for (int row = 0; row < load->grid.ny; ++row) {
    for (int column = 0; column < load->grid.nx; ++column) load->tiles.emplace_back(column, row);
  }
  // Tasks start at once, so the workers run side by side; each awaits its own
  // requests and takes the next tile when one ends.
  std::vector<QCoro::Task<>> workers;
  const int workerCount = std::min<int>(kEsriTerrainParallelTiles, static_cast<int>(load->tiles.size()));
  for (int i = 0; i < workerCount; ++i) workers.push_back(loadTiles(load));
  for (QCoro::Task<>& worker : workers) co_await std::move(worker);
  if (!load->anySample) co_return std::nullopt;
  co_return std::move(load->grid);
}

}  // namespace orvane::geodata
