#include "common/geo/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/angle_math.h"

namespace orvane::common::inline geo {
namespace {

// Ground resolution of zoom 0 at the equator: the WGS-84 equator's length over 256 pixels.
constexpr double kEquatorMetresPerPixelAtZoom0 = 156543.03392;

}  // namespace

bool insideEastSide(const GeoBox& box, const GeoPoint& point) { return point.longitude <= box.east; }
bool insideSouthSide(const GeoBox& box, const GeoPoint& point) { return point.latitude >= box.south; }
bool insideNorthSide(const GeoBox& box, const GeoPoint& point) { return point.latitude <= box.north; }

GeoPoint intersectAtLatitude(const GeoPoint& a, const GeoPoint& b, double latitude) {
  return {latitude, a.longitude + (latitude - a.latitude) / (b.latitude - a.latitude) * (b.longitude - a.longitude)};
}

GeoPoint intersectAtLongitude(const GeoPoint& a, const GeoPoint& b, double longitude) {
  return {a.latitude + (longitude - a.longitude) / (b.longitude - a.longitude) * (b.latitude - a.latitude), longitude};
}

GeoPoint intersectEastSide(const GeoBox& box, const GeoPoint& a, const GeoPoint& b) {
  return intersectAtLongitude(a, b, box.east);
}
GeoPoint intersectWestSide(const GeoBox& box, const GeoPoint& a, const GeoPoint& b) {
  return intersectAtLongitude(a, b, box.west);
}
GeoPoint intersectSouthSide(const GeoBox& box, const GeoPoint& a, const GeoPoint& b) {
  return intersectAtLatitude(a, b, box.south);
}

double metresPerPixel(int zoom, double latitude) {
  const double lat = std::clamp(latitude, -85.0, 85.0);
  const double scale = zoom >= 0 && zoom < 63 ? static_cast<double>(std::uint64_t{1} << zoom) : std::pow(2.0, zoom);
  return kEquatorMetresPerPixelAtZoom0 * std::cos(base::toRadians(lat)) / scale;
}

int zoomToFitBounds(const std::optional<GeoBox>& box) {
  if (!box) return 0;
  const double height = box->north - box->south;
  const double width = box->east - box->west;
  // A box with an edge that is not a number would give a NaN zoom: the whole world then.
  if (std::isnan(height) || std::isnan(width)) return 0;
  const double span = std::max({height, width, 0.001});
  return static_cast<int>(std::clamp(std::floor(std::log2(360.0 / span)), 0.0, 22.0));
}

}  // namespace orvane::common::geo
