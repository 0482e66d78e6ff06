#pragma once

#include <functional>
#include <optional>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"

namespace orvane::common::inline geo {

// Where a WGS-84 Web-Mercator overlay tile layer must be cut to fit one tile
// of a base map drawn in GCJ-02 or BD-09: the rectangle of the overlay's world
// pixels that covers the map tile, at a source zoom.

// The zoom offset between Baidu's tile grid and the Web-Mercator grid.
inline constexpr double kBaiduZoomOffset = 0.7437845168371773;

// A rectangle of WGS-84 world pixels in a world 256 * 2^zoom pixels wide.
struct SourceTileRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  int zoom = 0;
};

// BD-09 Mercator metres -> BD-09 latitude and longitude (Baidu's projection).
using Bd09MercatorInverse = std::function<GeoPoint(double xMetres, double yMetres)>;

// The source rectangle of map tile (x, y, z) on a GCJ-02 base map: its corners
// taken as GCJ-02 points, converted to WGS-84 (only inside mainland China);
// the source zoom is z.
SourceTileRect gcjTileSource(int x, int y, int z);

// True when the GCJ-02 map tile (x, y, z) can use the overlay's own tile
// (x, y, z): the source rectangle's top-left corner lies within half a pixel
// of the tile's own in both directions. Otherwise the tile is composed from
// the rectangle.
bool gcjTileIsUnshifted(int x, int y, int z);

// The source zoom of a BD-09 map tile at zoom z: round(z - kBaiduZoomOffset),
// limited to 0..maxZoom.
int bd09SourceZoom(int z, int maxZoom);

// The source rectangle of map tile (x, y, z) on a BD-09 base map for an
// overlay whose tiles go up to maxZoom: the corners in BD-09 Mercator metres
// (256 * column / 2^(z - 18), -256 * row / 2^(z - 18)), through `inverse` to
// BD-09 degrees, then to WGS-84 (only inside mainland China).
SourceTileRect bd09TileSource(int x, int y, int z, int maxZoom, const Bd09MercatorInverse& inverse);

// The maximum zoom of an overlay layer on a BD-09 base map:
// ceil(maxZoom + kBaiduZoomOffset), from 18 when the overlay gives none.
int bd09OverlayMaxZoom(std::optional<int> overlayMaxZoom);

}  // namespace orvane::common::geo
