#include "user_data/model_builder/ui/satellite_mosaic_loader.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "common/geo/china_datums.h"
#include "geodata/imagery/core/imagery_tile_checks.h"
#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/core/tile_urls.h"
#include "map/engines/tile_catalogue_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::user_data {
namespace {

using geodata::ViewfinderSatelliteSource;

constexpr int kTile = 256;
constexpr int kLowestLevel = 15;

std::optional<map::HomeMapStyle> styleOf(ViewfinderSatelliteSource source) {
  switch (source) {
    case ViewfinderSatelliteSource::googleOfficial: return map::HomeMapStyle::googleOfficialSatellite;
    case ViewfinderSatelliteSource::googleChina: return map::HomeMapStyle::googleSatellite;
    case ViewfinderSatelliteSource::amapSatellite: return map::HomeMapStyle::amapSatellite;
    case ViewfinderSatelliteSource::tencentSatellite: return map::HomeMapStyle::tencentSatellite;
    case ViewfinderSatelliteSource::tiandituSatellite: return map::HomeMapStyle::tiandituSatellite;
    case ViewfinderSatelliteSource::geovisSatellite: return map::HomeMapStyle::geovisSatellite;
  }
  return std::nullopt;
}

// The tile (fractional) of a point at a level, Web Mercator.
QPointF tileOf(double latitude, double longitude, int level) {
  const double n = std::pow(2.0, level);
  const double phi = latitude * std::numbers::pi / 180;
  return {(longitude + 180) / 360 * n, (1 - std::asinh(std::tan(phi)) / std::numbers::pi) / 2 * n};
}

}  // namespace

TerrainImagery terrainImageryFor(ViewfinderSatelliteSource source) {
  TerrainImagery imagery;
  switch (source) {
    case ViewfinderSatelliteSource::googleOfficial:
    case ViewfinderSatelliteSource::googleChina:
      imagery.id = "googleSatelliteImagery";
      imagery.maximumZoom = 22;
      break;
    case ViewfinderSatelliteSource::amapSatellite:
      imagery.id = "amapSatelliteImagery";
      imagery.maximumZoom = 20;
      imagery.timeoutSeconds = 8;
      break;
    case ViewfinderSatelliteSource::tencentSatellite:
      imagery.id = "tencentSatelliteImagery";
      imagery.maximumZoom = 18;
      imagery.timeoutSeconds = 8;
      break;
    case ViewfinderSatelliteSource::tiandituSatellite:
      imagery.id = "tiandituSatelliteImagery";
      break;
    case ViewfinderSatelliteSource::geovisSatellite:
      imagery.id = "geovisSatelliteImagery";
      break;
  }
  // Google's China mirror, AMap and Tencent serve tiles in the offset datum.
  imagery.gcj02Tiles = source == ViewfinderSatelliteSource::googleChina ||
                       source == ViewfinderSatelliteSource::amapSatellite ||
                       source == ViewfinderSatelliteSource::tencentSatellite;
  const auto style = styleOf(source);
  const auto definition = style ? map::staticTileSourceFor(*style, map::currentTileCatalogueInputs()) : std::nullopt;
  if (definition) {
    imagery.tileAddress = [definition = *definition](int x, int y, int z) -> std::optional<std::string> {
      const std::optional<std::string> subdomain =
          definition.subdomains.empty()
              ? std::nullopt
              : std::optional(definition.subdomains[static_cast<std::size_t>(x + y) % definition.subdomains.size()]);
      return map::expandTileUrl(definition, x, y, z, subdomain);
    };
  } else {
    imagery.tileAddress = [](int, int, int) -> std::optional<std::string> { return std::nullopt; };
  }
  return imagery;
}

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
  const TerrainImagery imagery = terrainImageryFor(source);
  common::LatLng place{location.latitude, location.longitude};
  if (imagery.gcj02Tiles && common::isInChinaAt(place.latitude, place.longitude)) {
    place = common::wgs84ToGcj02LatLng(place.latitude, place.longitude);
  }
  const platform::HttpClient client;
  for (int z = level; z >= kLowestLevel || z == level; --z) {
    const QPointF tile = tileOf(place.latitude, place.longitude, z);
    const int centreX = static_cast<int>(std::floor(tile.x()));
    const int centreY = static_cast<int>(std::floor(tile.y()));
    const int tiles = 1 << z;
    QImage mosaic(3 * kTile, 3 * kTile, QImage::Format_RGB32);
    mosaic.fill(Qt::black);
    bool centre = false;
    {
      QPainter painter(&mosaic);
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          if (stillCurrent && !stillCurrent()) co_return std::nullopt;
          const int x = ((centreX + column - 1) % tiles + tiles) % tiles;
          const int y = centreY + row - 1;
          if (y < 0 || y >= tiles) continue;
          const auto address = imagery.tileAddress(x, y, z);
          if (!address) continue;
          QImage image;
          try {
            const auto response =
                co_await client.get(*address, {}, std::chrono::seconds(imagery.timeoutSeconds));
            if (response.ok()) image.loadFromData(reinterpret_cast<const uchar*>(response.body.data()),
                                                  static_cast<int>(response.body.size()));
          } catch (const std::exception& error) {
            platform::logLine("model builder: satellite tile " + *address + " failed: " + error.what());
          }
          if (stillCurrent && !stillCurrent()) co_return std::nullopt;
          const QImage pixels = image.isNull() ? image : image.convertToFormat(QImage::Format_RGBA8888);
          const geodata::ImageryPixels view{pixels.width(), pixels.height(), pixels.constBits(),
                                            static_cast<int>(pixels.bytesPerLine())};
          const bool usable = !pixels.isNull() && geodata::isUsableImageryTile(view, source);
          if (geodata::hasCentreTile({column, row, usable})) centre = true;
          if (usable) painter.drawImage(QRect(column * kTile, row * kTile, kTile, kTile), pixels);
        }
      }
    }
    if (centre) {
      SatelliteMosaic result;
      result.image = mosaic;
      result.location = QPointF((tile.x() - (centreX - 1)) * kTile, (tile.y() - (centreY - 1)) * kTile);
      result.metresPerPixel = geodata::metresPerImageryPixel(location.latitude, z);
      result.level = z;
      co_return result;
    }
    if (lowerUsable) lowerUsable(z - 1);
    if (z <= kLowestLevel) break;
  }
  co_return std::nullopt;
}

}  // namespace orvane::user_data
