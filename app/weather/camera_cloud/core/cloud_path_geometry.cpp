/*
 * Does the spherical and planar arithmetic on which the cloud shapes rest, without keeping any
 * state. sphericalDestination walks along a great circle and distanceAndBearing measures one;
 * dashPath and densifyAndCut pair them, measuring an edge and then placing points along it.
 * localOffset flattens the same measurement into east and north metres, the form the polygon tests
 * take. Rings around a direction in space are built from vectors instead, with ringPoint setting
 * up a frame around the centre and visibilityRing collecting its points.
 */
#include "weather/camera_cloud/core/cloud_path_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "common/geo/geodesy.h"

namespace orvane::weather {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kMaxDensifiedEdge = 5000;

double normalisedLongitude(double longitude) {
  // fmod keeps the sign of its input, hence the correction below: -190 gives -10, then 350, then
  // 170. A longitude of 180 comes back as -180.
  double wrapped = std::fmod(longitude + 180.0, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped - 180.0;
}

}  // namespace

GeoPoint sphericalDestination(const GeoPoint& point, double bearingDeg, double distanceM) {
  GeoPoint reached = common::destinationOnSphere(point.latitude, point.longitude, bearingDeg, distanceM);
  reached.longitude = normalisedLongitude(reached.longitude);
  return reached;
}

DistanceAndBearing distanceAndBearing(const GeoPoint& from, const GeoPoint& to) {
  const double lat1 = from.latitude * kRadians;
  const double lat2 = to.latitude * kRadians;
  const double dLat = lat2 - lat1;
  const double dLng = (to.longitude - from.longitude) * kRadians;
  const double h = std::pow(std::sin(dLat / 2), 2) + std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(dLng / 2), 2);
  // Rounding can lift the root just above 1 for points on opposite sides of the sphere, where asin
  // would give NaN.
  const double distance = common::kSphereDiameterMetres * std::asin(std::min(1.0, std::sqrt(h)));
  const double y = std::sin(dLng) * std::cos(lat2);
  const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLng);
  double bearing = std::fmod(std::atan2(y, x) / kRadians + 360.0, 360.0);
  if (bearing >= 360.0) bearing -= 360.0;
  return {distance, bearing};
}

std::vector<std::vector<GeoPoint>> dashPath(const std::vector<GeoPoint>& path, double dashM, double gapM) {
  std::vector<std::vector<GeoPoint>> dashes;
  if (path.size() < 2) return dashes;
  // A pattern without length would never advance along an edge.
  if (!(dashM > 0) || !(gapM > 0)) return {path};
  // remaining is what is left of the current dash or gap, and inDash tells which; both carry over
  // from edge to edge. With dashes of 30 and gaps of 10, an edge of 100 m gives 0-30, 40-70 and
  // 80-100.
  double remaining = dashM;
  bool inDash = true;
  std::vector<GeoPoint> dash;
  for (std::size_t k = 1; k < path.size(); ++k) {
    GeoPoint a = path[k - 1];
    const GeoPoint& b = path[k];
    const DistanceAndBearing edge = distanceAndBearing(a, b);
    double length = edge.distance;
    // This takes the path's first point; later dashes get their start where the gap before them
    // ends.
    if (inDash && dash.empty()) dash.push_back(a);
    while (length > remaining) {
      a = sphericalDestination(a, edge.bearing, remaining);
      length -= remaining;
      if (inDash) {
        dash.push_back(a);
        if (dash.size() >= 2) dashes.push_back(std::move(dash));
        // A moved-from vector has an unspecified content, so it is emptied before it is used
        // again.
        dash.clear();
        remaining = gapM;
      } else {
        dash = {a};
        remaining = dashM;
      }
      inDash = !inDash;
    }
    if (inDash) dash.push_back(b);
    remaining -= length;
  }
  // The last dash is kept even when the path ends before its full length.
  if (inDash && dash.size() >= 2) dashes.push_back(std::move(dash));
  return dashes;
}

std::vector<std::vector<GeoPoint>> densifyAndCut(const std::vector<GeoPoint>& ring,
                                                 const std::function<bool(const GeoPoint&)>& keep) {
  std::vector<GeoPoint> dense;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const GeoPoint& from = ring[k];
    // The index wraps, so the last point joins the first and the ring needs no repeated closing
    // point.
    const GeoPoint& to = ring[(k + 1) % ring.size()];
    const DistanceAndBearing edge = distanceAndBearing(from, to);
    // An edge of 12 km gives 3 steps of 4 km and so two new points. The minimum of 1 keeps the
    // division below valid when two points coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(edge.distance / kMaxDensifiedEdge)));
    dense.push_back(from);
    for (int j = 1; j < steps; ++j) dense.push_back(sphericalDestination(from, edge.bearing, j * edge.distance / steps));
  }
  std::vector<std::vector<GeoPoint>> runs;
  // Must come before the front() and the modulo below, which need at least one point.
  if (dense.empty()) return runs;
  const auto firstRejected = std::find_if(dense.begin(), dense.end(), [&](const GeoPoint& p) { return !keep(p); });
  if (firstRejected == dense.end()) {
    // Repeating the first point is what marks this run as closed.
    dense.push_back(dense.front());
    runs.push_back(std::move(dense));
    return runs;
  }
  // Starting at a rejected point keeps a run that spans the ring's start whole. With points 2 and
  // 3 of 0..4 rejected, the walk is 2, 3, 4, 0, 1, 2 and gives the one run 4, 0, 1; the extra step
  // back to the start ends that run. keep is asked more than once about some points, so its
  // answers must not change.
  const std::size_t start = static_cast<std::size_t>(firstRejected - dense.begin());
  std::vector<GeoPoint> run;
  for (std::size_t n = 0; n <= dense.size(); ++n) {
    const GeoPoint& point = dense[(start + n) % dense.size()];
    if (keep(point)) {
      run.push_back(point);
      continue;
    }
    if (run.size() >= 2) runs.push_back(std::move(run));
    run.clear();
  }
  if (run.size() >= 2) runs.push_back(std::move(run));
  return runs;
}

std::vector<GeoPoint> circleAround(const GeoPoint& point, double radiusM) {
  std::vector<GeoPoint> circle;
  circle.reserve(120);
  for (int step = 0; step < 120; ++step) circle.push_back(sphericalDestination(point, step * 3.0, radiusM));
  return circle;
}

PlanarOffset localOffset(const GeoPoint& origin, const GeoPoint& point) {
  const DistanceAndBearing db = distanceAndBearing(origin, point);
  // The bearing counts from north, so its sine gives east and its cosine north: 1000 m at bearing
  // 90 is about (1000, 0).
  return {std::sin(db.bearing * kRadians) * db.distance, std::cos(db.bearing * kRadians) * db.distance};
}

double offsetLength(const PlanarOffset& offset) { return std::hypot(offset.x, offset.y); }

bool pointInPolygon(const std::vector<PlanarOffset>& polygon, const PlanarOffset& offset) {
  bool inside = false;
  // For an empty polygon j wraps to a huge value, but the loop ends before reading it and the
  // result is false.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PlanarOffset& current = polygon[i];
    const PlanarOffset& previous = polygon[j];
    // Counts the edges that a ray towards +x crosses. Using > for both ends counts a vertex level
    // with the ray once where the outline passes through, and skips horizontal edges, which would
    // divide by zero below.
    if ((current.y > offset.y) == (previous.y > offset.y)) continue;
    const double crossingX =
        current.x + (previous.x - current.x) * (offset.y - current.y) / (previous.y - current.y);
    if (offset.x < crossingX) inside = !inside;
  }
  return inside;
}

double distanceToPolygonEdges(const std::vector<PlanarOffset>& polygon, const PlanarOffset& offset) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PlanarOffset& a = polygon[j];
    const PlanarOffset& b = polygon[i];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    // t is the place of the nearest point along the edge, held to its ends. For an edge from (0,
    // 0) to (10, 0) and the offset (14, 3), t is 1.4, cut to 1, and the distance is 5. An edge
    // without length keeps t at 0 and is measured as a point.
    if (lengthSquared > 0) t = std::clamp(((offset.x - a.x) * dx + (offset.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    best = std::min(best, std::hypot(offset.x - (a.x + t * dx), offset.y - (a.y + t * dy)));
  }
  return best;
}

double tileXFraction(int zoom, double longitude) {
  if (zoom < 0) throw std::invalid_argument("tileXFraction: negative zoom " + std::to_string(zoom));
  if (zoom > 63) return 0;
  // Longitude 90 at zoom 1 gives 1.5; longitude 180 gives 2^zoom, one past the last tile index.
  return (longitude + 180.0) / 360.0 * std::ldexp(1.0, zoom);
}

Vector3 unitVector(const Vector3& v) {
  // The vector must have a length: a zero vector divides 0 by 0 and gives NaN in all three parts.
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return {v[0] / length, v[1] / length, v[2] / length};
}

Vector3 crossProduct(const Vector3& a, const Vector3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

GeoPoint ringPoint(const Vector3& centre, double radiusRad, int i) {
  // Any axis not close to the centre gives a well-conditioned frame.
  const Vector3 axis = std::abs(centre[2]) >= 0.9 ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
  const Vector3 u = unitVector(crossProduct(centre, axis));
  // Needs no scaling, because centre and u are perpendicular and of length 1; this holds only if
  // the caller passes a unit vector.
  const Vector3 v = crossProduct(centre, u);
  const double t = i * 2 * std::numbers::pi / 720;
  Vector3 p{};
  for (std::size_t k = 0; k < 3; ++k) {
    // Leans from the centre by the radius, towards the side that t picks in half-degree steps. A
    // radius of pi/2 drops the centre term and leaves a great circle.
    p[k] = std::cos(radiusRad) * centre[k] + std::sin(radiusRad) * (std::cos(t) * u[k] + std::sin(t) * v[k]);
  }
  return {std::asin(std::clamp(p[2], -1.0, 1.0)) / kRadians, std::atan2(p[1], p[0]) / kRadians};
}

std::vector<GeoPoint> visibilityRing(const Vector3& centre, double radiusRad) {
  std::vector<GeoPoint> ring;
  ring.reserve(720);
  for (int i = 0; i < 720; ++i) ring.push_back(ringPoint(centre, radiusRad, i));
  return ring;
}

}  // namespace orvane::weather
