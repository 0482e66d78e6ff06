/*
 * Works on the rings of a region set in two independent ways. To frame the map, the outer-ring
 * points are merged one by one into a box, from which the zoom and the centre are taken. To thin a
 * ring for drawing, its points are projected to a plane in metres and those close to a straight
 * line between kept points are dropped. The functions share no state and can be called in any
 * order.
 */
#include "map/regions/core/kml_region_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace orvane::map {
namespace {

struct PlanePoint {
  double x = 0;
  double y = 0;
};

// Starting from no box rather than a zeroed one keeps (0, 0) out of the bounds.
std::optional<common::GeoBox> outerBounds(const KmlRegionSet& set) {
  std::optional<common::GeoBox> box;
  for (const MapPolygon& polygon : set.polygons) {
    for (const auto& point : polygon.outerRing) {
      box = unionBounds(box, {point.latitude, point.longitude, point.latitude, point.longitude});
    }
  }
  return box;
}

// Maps a longitude difference into [-180, 180), so a ring across the 180th meridian stays in one
// piece: from 179.9 to -179.9 the difference -359.8 becomes 0.2. fmod keeps the sign of its input,
// hence the added 360.
double wrappedDegrees(double degrees) {
  double wrapped = std::fmod(degrees + 180.0, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped - 180.0;
}

double squaredDistanceToSegment(const PlanePoint& p, const PlanePoint& a, const PlanePoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = 0;
  // The clamp measures to the nearer end when p lies beyond the segment: with a (0, 0) and b (10,
  // 0), p (3, 4) gives 16 and p (13, 4) gives 25. For a segment of no length t stays 0, which
  // avoids a division by zero.
  if (length2 > 0) t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x;
  const double ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

}  // namespace

double kmlRegionFitZoom(const KmlRegionSet& set) {
  const auto box = outerBounds(set);
  return box ? fitZoomOfBox(*box) : 16;
}

double fitZoomOfBox(const common::GeoBox& box) {
  // The floor of 0.001 keeps a single point from dividing by zero. A span of 45 degrees gives
  // log2(8) - 1 = 2.
  const double span = std::max({box.north - box.south, box.east - box.west, 0.001});
  return std::clamp(std::log2(360.0 / span) - 1.0, 1.0, 16.0);
}

common::GeoPoint kmlRegionCenter(const KmlRegionSet& set) {
  const auto box = outerBounds(set);
  if (!box) return {};
  return {(box->south + box->north) / 2, (box->west + box->east) / 2};
}

std::optional<std::vector<common::GeoPoint>> simplifyRing(const std::vector<common::GeoPoint>& points,
                                                          double toleranceMetres) {
  const bool closed = points.size() >= 2 && points.front() == points.back();
  const std::size_t count = closed ? points.size() - 1 : points.size();
  // `count` leaves out the closing point, so a closed ring of 9 stored points also comes back as
  // it is. The negated test catches a NaN tolerance too.
  if (count <= 8 || !(toleranceMetres > 0)) return points;

  const double lat0 = points[0].latitude;
  const double lng0 = points[0].longitude;
  const double xScale = std::abs(std::cos(lat0 * std::numbers::pi / 180.0)) * std::numbers::pi / 180.0 * 6371008.8;
  std::vector<PlanePoint> plane(count);
  for (std::size_t i = 0; i < count; ++i) {
    plane[i] = {wrappedDegrees(points[i].longitude - lng0) * xScale, (points[i].latitude - lat0) * 111195.0802335329};
  }
  // Index `count` stands for point 0 again, closing the ring's last span.
  const auto at = [&](std::size_t index) -> const PlanePoint& { return plane[index == count ? 0 : index]; };

  // A ring starts and ends at point 0, which gives no line to measure from, so it is first cut in
  // two at the point farthest from there.
  std::size_t farthest = 0;
  double farthest2 = 0;
  for (std::size_t i = 1; i < count; ++i) {
    const double d2 = plane[i].x * plane[i].x + plane[i].y * plane[i].y;
    if (d2 > farthest2) {
      farthest2 = d2;
      farthest = i;
    }
  }
  if (farthest2 == 0) return std::nullopt;

  std::vector<bool> keep(count + 1, false);
  keep[0] = keep[farthest] = keep[count] = true;
  const double tolerance2 = toleranceMetres * toleranceMetres;
  // A stack of open spans replaces recursion, so a long ring cannot exhaust the call stack. The
  // order of work does not matter, as spans share only their kept end points.
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, farthest}, {farthest, count}};
  while (!spans.empty()) {
    const auto [a, b] = spans.back();
    spans.pop_back();
    if (b - a < 2) continue;
    std::size_t best = a;
    double best2 = -1;
    for (std::size_t k = a + 1; k < b; ++k) {
      const double d2 = squaredDistanceToSegment(at(k), at(a), at(b));
      if (d2 > best2) {
        best2 = d2;
        best = k;
      }
    }
    // If even the worst point is within tolerance, no point between a and b is kept.
    if (best2 > tolerance2) {
      keep[best] = true;
      spans.emplace_back(a, best);
      spans.emplace_back(best, b);
    }
  }
  std::vector<common::GeoPoint> result;
  for (std::size_t i = 0; i < count; ++i) {
    if (keep[i]) result.push_back(points[i]);
  }
  // A sliver can keep just point 0 and the farthest one, which encloses no area.
  if (result.size() < 3) return std::nullopt;
  if (closed) result.push_back(result.front());
  return result;
}

common::GeoBox unionBounds(const std::optional<common::GeoBox>& a, const common::GeoBox& b) {
  if (!a) return b;
  return {std::min(a->south, b.south), std::min(a->west, b.west), std::max(a->north, b.north),
          std::max(a->east, b.east)};
}

}  // namespace orvane::map
