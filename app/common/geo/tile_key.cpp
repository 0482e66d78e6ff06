#include "common/geo/tile_key.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

#include "base/angle_math.h"
#include "common/geo/web_mercator.h"

namespace orvane::common::inline geo {

TileKey tileForPoint(const GeoPoint& point, int zoom) {
  // An infinity clamps to the world's edge like any coordinate beyond it; a
  // NaN lies nowhere, and would become an arbitrary integer.
  if (std::isnan(point.latitude) || std::isnan(point.longitude)) {
    throw std::invalid_argument("no tile for a point that is not a number");
  }
  if (zoom < 0 || zoom > kMaxTileZoom) {
    throw std::invalid_argument("tile zoom " + std::to_string(zoom) + " is outside 0.." + std::to_string(kMaxTileZoom));
  }
  const double n = std::exp2(zoom);
  const double lat = std::clamp(point.latitude, -kWebMercatorMaxLatitude, kWebMercatorMaxLatitude);
  const double lng = std::clamp(point.longitude, -180.0, 180.0);
  const double phi = base::toRadians(lat);
  const double x = std::floor((lng + 180.0) / 360.0 * n);
  const double y = std::floor((1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / base::kPi) / 2 * n);
  const double last = n - 1;
  return {static_cast<int>(std::clamp(x, 0.0, last)), static_cast<int>(std::clamp(y, 0.0, last)), zoom};
}

GeoPoint tileCornerPoint(int x, int y, int zoom) {
  const double n = std::exp2(zoom);
  return {base::toDegrees(std::atan(std::sinh(base::kPi * (1 - 2 * y / n)))), x / n * 360.0 - 180.0};
}

TileNearness tileNearness(const TileKey& tile, const TileKey& centreTile) {
  const int dx = tile.x - centreTile.x;
  const int dy = tile.y - centreTile.y;
  return {tile, std::max(std::abs(dx), std::abs(dy)), std::atan2(static_cast<double>(dy), static_cast<double>(dx))};
}

std::vector<TileKey> orderTilesByNearness(std::vector<TileKey> tiles, const GeoPoint& centre) {
  if (tiles.size() < 4) return tiles;
  std::map<int, TileKey> centreTiles;  // one centre tile per zoom
  std::vector<TileNearness> entries;
  entries.reserve(tiles.size());
  for (const TileKey& tile : tiles) {
    auto found = centreTiles.find(tile.zoom);
    if (found == centreTiles.end()) found = centreTiles.emplace(tile.zoom, tileForPoint(centre, tile.zoom)).first;
    entries.push_back(tileNearness(tile, found->second));
  }
  std::sort(entries.begin(), entries.end(), [](const TileNearness& a, const TileNearness& b) {
    if (a.tile.zoom != b.tile.zoom) return a.tile.zoom < b.tile.zoom;
    if (a.ring != b.ring) return a.ring < b.ring;
    if (a.angle != b.angle) return a.angle < b.angle;
    if (a.tile.x != b.tile.x) return a.tile.x < b.tile.x;
    return a.tile.y < b.tile.y;
  });
  for (std::size_t i = 0; i < entries.size(); ++i) tiles[i] = entries[i].tile;
  return tiles;
}

}  // namespace orvane::common::geo
