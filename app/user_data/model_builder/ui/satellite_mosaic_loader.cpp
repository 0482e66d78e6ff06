/*
 * Fetches a 3 x 3 block of imagery tiles one after another, paints them into one image and falls
 * back to coarser levels until the middle tile is usable. Each tile is decoded and checked before
 * it is painted; one that fails leaves its cell black. `stillCurrent` is asked before and after
 * each request, so a dropped load ends without painting a late answer.
 */
#include "user_data/model_builder/ui/satellite_mosaic_loader.h"

#include <QPainter>
#include <cmath>

#include "geodata/imagery/core/imagery_tile_checks.h"
#include "geodata/imagery/mosaic_tile_result.h"
#include "map/engines/tile_catalogue_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::user_data {
namespace {

using geodata::ViewfinderSatelliteSource;

// Side of a tile's cell in the mosaic; an image of another size is scaled to it when drawn.
constexpr int kTile = 256;
constexpr int kLowestLevel = 15;

}  // namespace

ViewfinderSatelliteSource defaultViewfinderSatelliteSource() {
  // The imagery region is the Google tile host the app settled on.
  return map::currentTileCatalogueInputs().googleTileHost == map::GoogleTileHost::china
             ? ViewfinderSatelliteSource::googleChina
             : ViewfinderSatelliteSource::googleOfficial;
}

QCoro::Task<std::optional<SatelliteMosaic>> loadSatelliteMosaic(ViewfinderSatelliteSource source,
                                                                common::GeoPoint location, int level,
                                                                std::function<bool()> stillCurrent,
                                                                std::function<void(int level)> lowerUsable) {
  const geodata::TerrainImagery imagery = geodata::terrainImageryFor(source);
  const platform::HttpClient client;
  // The second condition gives a requested level below 15 its one try: 12 loads only 12, while 17
  // goes through 17, 16 and 15.
  for (int z = level; z >= kLowestLevel || z == level; --z) {
    const geodata::ImageryTilePoint point = imagery.computeTileForPoint(z, location.latitude, location.longitude);
    const QPointF tile(point.x, point.y);
    const int centreX = static_cast<int>(std::floor(tile.x()));
    const int centreY = static_cast<int>(std::floor(tile.y()));
    const int tiles = 1 << z;
    QImage mosaic(3 * kTile, 3 * kTile, QImage::Format_RGB32);
    mosaic.fill(Qt::black);
    bool centre = false;
    {
      // The painter has its own block so that it is finished with the image before the result
      // shares it.
      QPainter painter(&mosaic);
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          if (stillCurrent && !stillCurrent()) co_return std::nullopt;
          // Columns wrap around the globe: at level 15, with 32768 tiles across, column -1 becomes
          // 32767. Rows do not wrap; those past the top or bottom stay black.
          const int x = ((centreX + column - 1) % tiles + tiles) % tiles;
          const int y = centreY + row - 1;
          if (y < 0 || y >= tiles) continue;
          const std::string address = imagery.urlBuilder(x, y, z);
          if (address.empty()) continue;
          QImage image;
          try {
            const auto response = co_await client.get(address, {}, imagery.timeout);
            if (response.ok()) image.loadFromData(reinterpret_cast<const uchar*>(response.body.data()),
                                                  static_cast<int>(response.body.size()));
          } catch (const std::exception& error) {
            platform::logLine("model builder: satellite tile " + address + " failed: " + error.what());
          }
          if (stillCurrent && !stillCurrent()) co_return std::nullopt;
          const QImage pixels = image.isNull() ? image : image.convertToFormat(QImage::Format_RGBA8888);
          // `view` only points into the memory of `pixels`, which must outlive it.
          const geodata::ImageryPixels view{pixels.width(), pixels.height(), pixels.constBits(),
                                            static_cast<int>(pixels.bytesPerLine())};
          const bool usable = !pixels.isNull() && geodata::isUsableImageryTile(view, source);
          // This name hides the outer `tile`, the fractional position used for the result below.
          const geodata::MosaicTileResult tile{column, row, usable ? std::optional(pixels) : std::nullopt};
          if (geodata::hasCentreTile(tile)) centre = true;
          if (tile.image) painter.drawImage(QRect(column * kTile, row * kTile, kTile, kTile), *tile.image);
        }
      }
    }
    if (centre) {
      SatelliteMosaic result;
      result.image = mosaic;
      // The mosaic starts one tile before the centre tile. A position of 100.25 with centre 100
      // gives (100.25 - 99) * 256 = 320, inside the middle cell's 256 to 512.
      result.location = QPointF((tile.x() - (centreX - 1)) * kTile, (tile.y() - (centreY - 1)) * kTile);
      result.metresPerPixel = geodata::metresPerImageryPixel(location.latitude, z);
      result.level = z;
      co_return result;
    }
    // The callback gets the level below the one that failed: 16 after 17, and 14 after 15,
    // although the loop ends there.
    if (lowerUsable) lowerUsable(z - 1);
    if (z <= kLowestLevel) break;
  }
  co_return std::nullopt;
}

}  // namespace orvane::user_data
