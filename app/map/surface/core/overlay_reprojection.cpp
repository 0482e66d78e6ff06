/*
 * Finds the WGS-84 pixel rectangle under a tile of a GCJ-02 or BD-09 map, so that an overlay can
 * be drawn on it. Two opposite tile corners are unprojected to degrees, shifted to WGS-84 and
 * projected again.
 */
#include "map/surface/core/overlay_reprojection.h"

#include <algorithm>
#include <cmath>

#include "common/geo/map_datum.h"

namespace orvane::map {
namespace {

common::PlanePoint wgsPixel(const common::GeoPoint& wgs, int zoom) {
  return common::worldPixelOf(wgs, 256.0 * std::exp2(zoom));
}

// Orders the edges whichever corner comes first.
WgsPixelBounds boundsOf(const common::PlanePoint& a, const common::PlanePoint& b, int zoom) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), zoom};
}

}  // namespace

WgsPixelBounds gcjTileWgsPixelBounds(int x, int y, int z) {
  const auto corner = [z](int tx, int ty) {
    const auto gcj = webMercatorUnproject({256.0 * tx / std::exp2(z), 256.0 * ty / std::exp2(z)});
    return wgsPixel(common::gcj02ToWgs84(gcj), z);
  };
  return boundsOf(corner(x, y), corner(x + 1, y + 1), z);
}

WgsPixelBounds bd09TileWgsPixelBounds(int x, int y, int z, int maxNativeZoom) {
  const int overlayZoom = std::clamp(static_cast<int>(std::lround(z - kBd09ZoomOffset)), 0, maxNativeZoom);
  // One metre per pixel at zoom 18, halved for each level below: at z 17 a tile spans 512 metres.
  const double scale = std::exp2(z - 18);
  const auto corner = [&](int tx, int ty) {
    const auto bd = bd09MercatorToLatLng(256.0 * tx / scale, -256.0 * ty / scale);
    return wgsPixel(common::bd09ToWgs84(bd), overlayZoom);
  };
  return boundsOf(corner(x, y), corner(x + 1, y + 1), overlayZoom);
}

bool overlayTileFitsAsIs(const WgsPixelBounds& bounds, int x, int y) {
  // Only the top-left corner is compared, so the bounds must be at the tile's own zoom.
  return std::abs(bounds.left - 256.0 * x) < 0.5 && std::abs(bounds.top - 256.0 * y) < 0.5;
}

int bd09OverlayMaxNativeZoom(int maxNativeZoom) {
  return static_cast<int>(std::ceil(maxNativeZoom + kBd09ZoomOffset));
}

}  // namespace orvane::map
