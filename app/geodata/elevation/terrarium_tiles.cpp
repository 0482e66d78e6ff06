/*
 * Builds a height grid for a box from PNG tiles. Each tile comes from the disk cache or, when
 * online, from the service, after which it is cached; it is then decoded to RGBA bytes in the
 * background and placed into the grid. The tiles are handled one after another, each writing into
 * the same grid through a reference. A tile that fails is skipped, and the grid is given up only
 * when none succeeded.
 */
#include "geodata/elevation/terrarium_tiles.h"

#include <QImage>
#include <filesystem>
#include <span>
#include <system_error>

#include "geodata/elevation/elevation_services.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::geodata {
namespace {

constexpr std::chrono::milliseconds kTileTimeout{20000};
// A 256 x 256 PNG of 8-bit colour stays far below this.
constexpr std::size_t kMaxTileBytes = 4u << 20;

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeTerrariumPng(std::string_view bytes) {
  // The limit also keeps the cast of the size to int in range.
  if (bytes.size() > kMaxTileBytes) return std::nullopt;
  QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
  if (image.isNull()) return std::nullopt;
  // Palette, grey and RGB images become four bytes per pixel here, so a 256 x 256 tile yields
  // 262144 bytes.
  image = image.convertToFormat(QImage::Format_RGBA8888);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(std::size_t(image.width()) * image.height() * 4);
  for (int r = 0; r < image.height(); ++r) {
    const uchar* line = image.constScanLine(r);
    rgba.insert(rgba.end(), line, line + std::size_t(image.width()) * 4);
  }
  return rgba;
}

std::string terrariumTileUrl(int x, int y, int zoom) {
  return elevationServiceAddress(kTerrariumHostKey, elevationServiceDefaults().terrariumHost) +
         "/elevation-tiles-prod/terrarium/" + std::to_string(zoom) + "/" + std::to_string(x) + "/" +
         std::to_string(y) + ".png";
}

QCoro::Task<std::optional<std::string>> readTerrariumTile(int x, int y, int zoom) {
  // Stays empty when the cache folder cannot be made; the tile is then neither looked up nor
  // saved, but can still be downloaded.
  std::optional<std::filesystem::path> file;
  if (const auto folder = elevationDataDirectory("terrarium")) {
    std::error_code error;
    const std::filesystem::path column = *folder / std::to_string(zoom) / std::to_string(x);
    std::filesystem::create_directories(column, error);
    if (!error) file = column / (std::to_string(y) + ".png");
  }
  if (file) {
    auto reading = platform::runInBackground([file = *file] { return readTileCacheFile(file, kMaxTileBytes); });
    std::optional<std::string> cached = co_await std::move(reading);
    if (cached) co_return cached;
  }
  if (!elevationNetworkAvailable()) co_return std::nullopt;
  const std::string url = terrariumTileUrl(x, y, zoom);
  try {
    const platform::HttpClient http;
    QCoro::Task<platform::HttpResponse> sending =
        http.send({.url = url, .timeout = kTileTimeout, .maxResponseBytes = kMaxTileBytes});
    platform::HttpResponse response = co_await std::move(sending);
    // Checked before the write below, so an answer with another status or without a body does not
    // enter the cache.
    if (response.status != 200 || response.body.empty()) {
      platform::logLine("[elevation] " + url + " answered " + std::to_string(response.status));
      co_return std::nullopt;
    }
    if (file) {
      auto writing = platform::runInBackground([file = *file, body = response.body] { writeTileCacheFile(file, body); });
      co_await std::move(writing);
    }
    co_return std::move(response.body);
  } catch (const platform::HttpError& error) {
    platform::logLine("[elevation] cannot fetch " + url + ": " + error.what());
  }
  co_return std::nullopt;
}

// grid is held by reference across the awaits, so it must outlive the task; loadTerrariumGrid
// awaits each one before going on.
QCoro::Task<bool> decodeTerrariumTile(int x, int y, int zoom, TerrariumHeightGrid& grid, int tileColumn, int tileRow) {
  QCoro::Task<std::optional<std::string>> reading = readTerrariumTile(x, y, zoom);
  std::optional<std::string> bytes = co_await std::move(reading);
  if (!bytes) co_return false;
  auto decoding = platform::runInBackground([bytes = std::move(*bytes)] { return decodeTerrariumPng(bytes); });
  const std::optional<std::vector<std::uint8_t>> rgba = co_await std::move(decoding);
  if (!rgba) {
    platform::logLine("[elevation] " + terrariumTileUrl(x, y, zoom) + ": not a PNG image");
    co_return false;
  }
  co_return placeTerrariumTile(*rgba, grid, tileColumn, tileRow);
}

QCoro::Task<std::optional<TerrariumHeightGrid>> loadTerrariumGrid(int zoom, double north, double east, double south,
                                                           double west, std::function<void(int, int)> progress) {
  TerrariumHeightGrid grid = makeTerrariumGrid(zoom, north, east, south, west);
  // Tiles per axis at the grid's zoom: 8 at zoom 3.
  const int n = 1 << grid.zoom;
  const int total = grid.tilesAcross * grid.tilesDown;
  int done = 0;
  bool any = false;
  for (int i = 0; i < grid.tilesAcross; ++i) {
    for (int j = 0; j < grid.tilesDown; ++j) {
      const int y = grid.firstTileY + j;
      if (y >= 0 && y < n) {
        // Columns wrap around the date line. The added n is needed because % keeps the sign: with
        // n = 8, column -1 gives -1, then 7, and column 9 gives 1.
        const int x = ((grid.firstTileX + i) % n + n) % n;
        QCoro::Task<bool> decoding = decodeTerrariumTile(x, y, grid.zoom, grid, i, j);
        if (co_await std::move(decoding)) any = true;
      }
      // Rows beyond the map have no tile but count as done, so progress still reaches total.
      ++done;
      if (progress) progress(done, total);
    }
  }
  if (!any) co_return std::nullopt;
  co_return grid;
}

}  // namespace orvane::geodata
