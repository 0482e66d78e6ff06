/*
 * Fetches map tiles of a satellite source and joins up to nine of them into one square image
 * around a point. buildImageryMosaic asks for the 3 x 3 tiles together through fetchImageryTile
 * and gives up when the middle one is missing, so that its caller can try a coarser level; other
 * gaps are filled by ancestorTileFallback. The cancel check is passed down and asked again between
 * waits, and a load that finds itself cancelled ends with no result.
 */
#include "user_data/model_builder/ui/imagery_mosaic_loader.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "geodata/imagery/core/imagery_tile_checks.h"
#include "geodata/imagery/imagery_tile_fetch.h"
#include "map/engines/tile_catalogue_settings.h"

namespace orvane::user_data {
namespace {

using geodata::ViewfinderSatelliteSource;

constexpr int kTile = 256;
constexpr int kLowestLevel = 15;

// An empty function means the load cannot be cancelled; calling one would throw.
bool isCancelled(const ImageryLoadCancelled& cancelled) { return cancelled && cancelled(); }

}  // namespace

ViewfinderSatelliteSource defaultViewfinderSatelliteSource() {
  // The imagery region is the Google tile host the app settled on.
  return map::currentTileCatalogueInputs().googleTileHost == map::GoogleTileHost::china
             ? ViewfinderSatelliteSource::googleChina
             : ViewfinderSatelliteSource::googleOfficial;
}

QCoro::Task<std::optional<QImage>> fetchImageryTile(int x, int y, int z, geodata::TerrainImagery imagery,
                                                    ImageryLoadCancelled cancelled) {
  // Read before imagery is moved into the fetch below.
  const ViewfinderSatelliteSource source = imagery.source;
  geodata::ImageryTileFetch fetched = co_await geodata::fetchImageryTile(x, y, z, std::move(imagery));
  if (isCancelled(cancelled) || !fetched.image || fetched.image->isNull()) co_return std::nullopt;
  const QImage pixels = fetched.image->convertToFormat(QImage::Format_RGBA8888);
  const geodata::ImageryPixels view{pixels.width(), pixels.height(), pixels.constBits(),
                                    static_cast<int>(pixels.bytesPerLine())};
  if (!geodata::isUsableImageryTile(view, source)) co_return std::nullopt;
  if (pixels.width() == kTile && pixels.height() == kTile) co_return pixels;
  co_return pixels.scaled(kTile, kTile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QCoro::Task<std::optional<QImage>> ancestorTileFallback(int x, int y, int z, geodata::TerrainImagery imagery,
                                                        ImageryLoadCancelled cancelled) {
  for (int level = z - 1; level >= kLowestLevel && !isCancelled(cancelled); --level) {
    const int k = z - level;
    const std::optional<QImage> ancestor = co_await fetchImageryTile(x >> k, y >> k, level, imagery, cancelled);
    if (!ancestor) continue;
    const int side = kTile >> k;
    if (side <= 0) co_return std::nullopt;
    // The ancestor spans 2^k tiles a side. For x = 13 and k = 2 the ancestor is 3 and its first
    // tile 12, so the cut starts one 64 pixel square in, at 64.
    const QRect square(side * (x - ((x >> k) << k)), side * (y - ((y >> k) << k)), side, side);
    co_return ancestor->copy(square).scaled(kTile, kTile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<FootprintMosaic>> buildImageryMosaic(ImageryLoadCancelled cancelled,
                                                               geodata::TerrainImagery imagery, int level,
                                                               double latitude, double longitude) {
  const int z = std::clamp(level, 0, imagery.maxZoom);
  const geodata::ImageryTilePoint point = imagery.computeTileForPoint(z, latitude, longitude);
  // gx and gy name the top left tile of the nine. A point at x = 100.25 gives 99, and the marker's
  // pixel below is (100.25 - 99) * 256 = 320, inside the middle tile's 256 to 511.
  const int gx = static_cast<int>(std::floor(point.x)) - 1;
  const int gy = static_cast<int>(std::floor(point.y)) - 1;
  const long long world = 1LL << z;
  struct Cell {
    int column, row, x, y;
  };
  std::vector<Cell> cells;
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      const long long x = gx + column, y = gy + row;
      // Columns do not wrap round the antimeridian: x = -1 is left out and its square stays
      // transparent.
      if (x < 0 || y < 0 || x >= world || y >= world) continue;
      cells.push_back({column, row, static_cast<int>(x), static_cast<int>(y)});
    }
  }
  if (isCancelled(cancelled)) co_return std::nullopt;
  // All nine requests at once; the tasks start as they are made.
  std::vector<QCoro::Task<std::optional<QImage>>> fetching;
  fetching.reserve(cells.size());
  for (const Cell& cell : cells) fetching.push_back(fetchImageryTile(cell.x, cell.y, z, imagery, cancelled));
  std::vector<std::optional<QImage>> tiles;
  tiles.reserve(cells.size());
  // Awaited in the order they were made, so tiles[i] belongs to cells[i].
  for (auto& task : fetching) tiles.push_back(co_await std::move(task));
  const auto centre = std::find_if(cells.begin(), cells.end(), [](const Cell& c) { return c.column == 1 && c.row == 1; });
  // The middle tile is tested before the fallbacks run, so a cut from a coarser level never stands
  // in for it.
  if (centre == cells.end() || !tiles[static_cast<std::size_t>(centre - cells.begin())]) co_return std::nullopt;

  QImage image(3 * kTile, 3 * kTile, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  bool drawn = false;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (isCancelled(cancelled)) co_return std::nullopt;
    std::optional<QImage> tile = std::move(tiles[i]);
    if (!tile) tile = co_await ancestorTileFallback(cells[i].x, cells[i].y, z, imagery, cancelled);
    if (!tile) continue;
    // The painter opens after the wait and closes with each round, so none is active on the image
    // while the coroutine is suspended or when the image is moved out.
    QPainter painter(&image);
    painter.drawImage(QPoint(kTile * cells[i].column, kTile * cells[i].row), *tile);
    drawn = true;
  }
  if (!drawn) co_return std::nullopt;
  co_return FootprintMosaic{std::move(image), (point.x - gx) * kTile, (point.y - gy) * kTile,
                            geodata::metresPerImageryPixel(latitude, z), 3 * kTile};
}

}  // namespace orvane::user_data
