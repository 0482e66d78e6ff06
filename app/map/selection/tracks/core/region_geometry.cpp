/*
 * Picks the part of a region's polygons that one map view needs and caches it. The constructor
 * computes the bounding box once; polygonsForView derives a zoom and a centre, reuses the last
 * result while the view stays near the centre it was made for, and otherwise clips and thins the
 * full polygons again. The full set is left unchanged, so each new result starts from complete
 * detail.
 */
#include "map/selection/tracks/core/region_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "map/regions/core/region_view_polygons.h"

namespace orvane::map {
namespace {

using common::GeoBox;
using common::GeoPoint;

constexpr double kMetresPerDegree = 111195.0802335329;
constexpr double kReuseWithinPixels = 512;
constexpr double kClipPixels = 1536;

bool contains(const GeoBox& outer, const GeoBox& inner) {
  return inner.south >= outer.south && inner.north <= outer.north && inner.west >= outer.west &&
         inner.east <= outer.east;
}

int fitZoom(const GeoBox& box) {
  // The minimum span avoids a division by zero for a single point and limits the result to 18. A
  // span of 10 degrees gives log2(36) = 5.17, so zoom 5.
  const double span = std::max({box.north - box.south, box.east - box.west, 0.001});
  return std::clamp(static_cast<int>(std::floor(std::log2(360.0 / span))), 0, 22);
}

}  // namespace

double metresPerPixelAt(int zoom, double latitude) {
  const double lat = std::clamp(latitude, -85.0, 85.0) * std::numbers::pi / 180;
  // The resolution halves with each zoom level: at the equator zoom 10 gives 156543.03392 / 1024,
  // about 152.9 metres per pixel.
  return std::cos(lat) * 156543.03392 / std::pow(2.0, zoom);
}

std::optional<GeoBox> boxAround(const GeoPoint& centre, double metres) {
  const double dLat = metres / kMetresPerDegree;
  // The lower bound keeps the division below finite at the poles, where the cosine reaches zero.
  const double cosLat = std::max(std::abs(std::cos(centre.latitude * std::numbers::pi / 180)), 1e-6);
  const double dLon = metres / (kMetresPerDegree * cosLat);
  const GeoBox box{centre.latitude - dLat, centre.longitude - dLon, centre.latitude + dLat, centre.longitude + dLon};
  if (box.south < -90 || box.north > 90 || box.west < -180 || box.east > 180) return std::nullopt;
  return box;
}

RegionGeometry::RegionGeometry(std::vector<MapPolygon> polygons) : polygons_(std::move(polygons)) {
  for (const MapPolygon& polygon : polygons_) {
    for (const GeoPoint& point : polygon.outerRing) {
      if (!box_) box_ = GeoBox{point.latitude, point.longitude, point.latitude, point.longitude};
      box_->south = std::min(box_->south, point.latitude);
      box_->north = std::max(box_->north, point.latitude);
      box_->west = std::min(box_->west, point.longitude);
      box_->east = std::max(box_->east, point.longitude);
    }
  }
}

const std::vector<MapPolygon>& RegionGeometry::polygonsForView(std::optional<GeoPoint> centre,
                                                               std::optional<double> zoom) {
  // The result refers to shown_, so a later call may replace what the caller holds.
  if (!box_) {
    shown_.clear();
    return shown_;
  }
  // The given zoom counts only together with a centre.
  const int z = zoom && centre ? std::clamp(static_cast<int>(std::floor(*zoom)), 0, 22) : fitZoom(*box_);
  const GeoPoint middle = centre.value_or(GeoPoint{(box_->south + box_->north) / 2, (box_->west + box_->east) / 2});
  const double metresPerPixel = metresPerPixelAt(z, middle.latitude);
  if (cachedZoom_ == z) {
    // Without a box around the last centre (it would reach a pole or the
    // antimeridian) the whole world counts as near.
    const auto near = boxAround(cachedCentre_, kReuseWithinPixels * metresPerPixel);
    const GeoBox point{middle.latitude, middle.longitude, middle.latitude, middle.longitude};
    if (!near || contains(*near, point)) return shown_;
  }
  // The clip reaches 1024 pixels beyond the reuse distance, so a centre that has moved by the full
  // 512 still has polygons that far around it.
  std::optional<GeoBox> clip = boxAround(middle, kClipPixels * metresPerPixel);
  // A clip that holds the whole region would cut nothing, so it is dropped.
  if (clip && contains(*clip, *box_)) clip.reset();
  cachedZoom_ = z;
  // Updated only here and not on reuse, so many small moves add up against the centre last
  // computed for.
  cachedCentre_ = middle;
  shown_ = regionPolygonsForView(polygons_, clip, metresPerPixel);
  return shown_;
}

}  // namespace orvane::map
