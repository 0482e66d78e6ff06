/*
 * Projects points around a centre onto a flat plane to find their convex outline, filters and
 * generates points by their distance from that centre, places points of a straight line over the
 * sphere, and mixes cloud colours. The outline and the distance filter share one great-circle
 * measure, so their distances agree. The functions keep no state and can be called in any order.
 */
#include "weather/camera_cloud/core/camera_cloud_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/geo/geodesy.h"

namespace orvane::weather {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

struct Planar {
  double x = 0;
  double y = 0;
  std::size_t index = 0;
};

double cross(const Planar& o, const Planar& a, const Planar& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double sphereDistance(const GeoPoint& a, const GeoPoint& b) {
  return common::haversineDistance(a.latitude, a.longitude, b.latitude, b.longitude, common::kSphereDiameterMetres);
}

}  // namespace

std::vector<GeoPoint> convexOutlineAround(const GeoPoint& centre, const std::vector<GeoPoint>& points) {
  std::vector<Planar> planar;
  planar.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double r = sphereDistance(centre, points[i]);
    const double b =
        common::initialBearing(centre.latitude, centre.longitude, points[i].latitude, points[i].longitude) /
        kDegrees;
    // The index leads back to the input point, so the outline returns the given coordinates and
    // not ones converted back from the plane.
    planar.push_back({r * std::sin(b), r * std::cos(b), i});
  }
  std::stable_sort(planar.begin(), planar.end(),
                   [](const Planar& a, const Planar& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });

  std::vector<GeoPoint> outline;
  // This also keeps empty input away from chain, whose final pop_back needs at least one point.
  if (planar.size() <= 5) {
    for (const Planar& p : planar) outline.push_back(points[p.index]);
    return outline;
  }
  // A point is dropped when the turn through it is clockwise or straight, so for (0,0), (1,0),
  // (2,0) the cross product is 0 and the middle point goes.
  const auto chain = [](auto first, auto last) {
    std::vector<Planar> hull;
    for (auto it = first; it != last; ++it) {
      while (hull.size() >= 2 && cross(hull[hull.size() - 2], hull.back(), *it) <= 0) hull.pop_back();
      hull.push_back(*it);
    }
    // The last point of each chain is the first of the other, so it is removed here to appear
    // once. The outline is therefore not closed by a repeated first point.
    hull.pop_back();
    return hull;
  };
  for (const Planar& p : chain(planar.begin(), planar.end())) outline.push_back(points[p.index]);
  for (const Planar& p : chain(planar.rbegin(), planar.rend())) outline.push_back(points[p.index]);
  return outline;
}

std::vector<GeoPoint> pointsBeyond(const GeoPoint& centre, const std::vector<GeoPoint>& points, double distance) {
  std::vector<GeoPoint> beyond;
  for (const GeoPoint& point : points) {
    if (sphereDistance(centre, point) > distance) beyond.push_back(point);
  }
  return beyond;
}

std::vector<GeoPoint> ringAround(const GeoPoint& centre, double distance) {
  std::vector<GeoPoint> ring;
  ring.reserve(120);
  for (int step = 0; step < 120; ++step) {
    // Step 40 lies at bearing 120 and the last step at 357; the first point is not repeated to
    // close the ring.
    ring.push_back(common::destinationOnSphere(centre.latitude, centre.longitude, step * 3.0, distance));
  }
  return ring;
}

// The line cuts through the sphere, so the height can be negative: halfway between two surface
// points 90 degrees apart the length is 0.707 of the radius, about 1,866 km below the surface.
// Values of t outside 0..1 extend the line.
LinePoint pointAlongLine(const std::array<double, 3>& a, const std::array<double, 3>& b, double t) {
  const double x = a[0] + (b[0] - a[0]) * t;
  const double y = a[1] + (b[1] - a[1]) * t;
  const double z = a[2] + (b[2] - a[2]) * t;
  const double length = std::sqrt(x * x + y * y + z * z);
  return {.height = length - common::kSphereRadiusMetres,
          .point = {std::asin(z / length) * kDegrees, std::atan2(y, x) * kDegrees}};
}

UnitColour skyScatterBase() { return {0.06 * 0.855, 0.06 * 1.0, 0.06 * 1.26}; }

std::uint32_t mixCloudColour(const UnitColour& base, const std::optional<UnitColour>& cloud, double weight) {
  // Written as a negated comparison so that a NaN weight also gives the plain base colour.
  if (!cloud || !(weight > 0)) return argbFromUnit(base);
  UnitColour mixed{};
  // The base keeps 30 percent of itself even at weight 1. With base 0.06, cloud 0.8 and weight 0.5
  // the channel is 0.06 * 0.65 + 0.4 = 0.439.
  for (std::size_t i = 0; i < 3; ++i) mixed[i] = base[i] * (1 - 0.7 * weight) + (*cloud)[i] * weight;
  return argbFromUnit(mixed);
}


}  // namespace orvane::weather
