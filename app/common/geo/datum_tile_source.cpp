#include "common/geo/datum_tile_source.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"
#include "common/geo/map_datum.h"

namespace orvane::common::inline geo {

namespace {

// The point of a world pixel in the inverse Web-Mercator projection.
GeoPoint pointOfWorldPixel(double px, double py, double worldSize) {
  return {base::toDegrees(std::atan(std::sinh(base::kPi - 2 * base::kPi * py / worldSize))),
          px / worldSize * 360.0 - 180.0};
}

SourceTileRect spanning(PlanePoint a, PlanePoint b, int zoom) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), zoom};
}

}  // namespace

SourceTileRect gcjTileSource(int x, int y, int z) {
  const double worldSize = 256.0 * std::exp2(z);
  const auto corner = [&](double px, double py) {
    return worldPixelOf(gcj02ToWgs84(pointOfWorldPixel(px, py, worldSize)), worldSize);
  };
  const PlanePoint topLeft = corner(256.0 * x, 256.0 * y);
  const PlanePoint bottomRight = corner(256.0 * (x + 1), 256.0 * (y + 1));
  return spanning(topLeft, bottomRight, z);
}

bool gcjTileIsUnshifted(int x, int y, int z) {
  const SourceTileRect source = gcjTileSource(x, y, z);
  return std::abs(source.left - 256.0 * x) < 0.5 && std::abs(source.top - 256.0 * y) < 0.5;
}

int bd09SourceZoom(int z, int maxZoom) {
  return std::clamp(static_cast<int>(std::lround(z - kBaiduZoomOffset)), 0, std::max(0, maxZoom));
}

SourceTileRect bd09TileSource(int x, int y, int z, int maxZoom, const Bd09MercatorInverse& inverse) {
  const double scale = std::exp2(z - 18);  // Baidu's zoom 18 has one metre per pixel
  const int sourceZoom = bd09SourceZoom(z, maxZoom);
  const double worldSize = 256.0 * std::exp2(sourceZoom);
  const auto corner = [&](double column, double row) {
    const GeoPoint bd09 = inverse(256.0 * column / scale, -256.0 * row / scale);
    return worldPixelOf(bd09ToWgs84(bd09), worldSize);
  };
  const PlanePoint topLeft = corner(x, y);
  const PlanePoint bottomRight = corner(x + 1.0, y + 1.0);
  return spanning(topLeft, bottomRight, sourceZoom);
}

int bd09OverlayMaxZoom(std::optional<int> overlayMaxZoom) {
  return static_cast<int>(std::ceil(overlayMaxZoom.value_or(18) + kBaiduZoomOffset));
}

}  // namespace orvane::common::geo
