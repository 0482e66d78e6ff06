/*
 * Turns building outlines into a far-to-near list of wall and roof triangles around the camera.
 * footprintPrismTriangles first thins the outlines through nearestFootprints when there are more
 * than the view allows, then extrudes each one, dropping triangles whose corners all lie below the
 * angle found by maxTerrainElevationAngle, and finally sorts and trims what it gathered. Ranking
 * measures distance from degrees with fixed scales, while extrusion works on the corners that
 * apparentDirectionToPoint has placed.
 */
#include "viewfinder/models/core/footprint_prisms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "common/geo/local_frames.h"

namespace orvane::viewfinder {
namespace {

constexpr double kMetresPerDegreeLatitude = 111320;
// Collection stops once this many triangles are gathered; the nearest
// kMaxFootprintTriangles of them are kept.
constexpr std::size_t kCollectionLimit = 42000;
// Footprints nearer than this are never tested against the terrain.
constexpr double kHorizonTestDistance = 600;
// Lies below every angle atan2 can return for a positive distance (above −π/2, about −1.571), so
// it cannot be mistaken for a real horizon.
constexpr double kNoHorizon = -2;

struct Corner {
  double x = 0;
  double y = 0;
  double z = 0;
};

// A triangle with its sort key: the squared horizontal distance of its
// centroid from the camera.
struct KeyedTriangle {
  double key = 0;
  std::array<Corner, 3> corners;
};

// The first n points only, so a caller can leave out a repeated closing point; n must be above 0.
common::GeoPoint meanPoint(const std::vector<common::GeoPoint>& ring, std::size_t n) {
  double latitude = 0, longitude = 0;
  for (std::size_t i = 0; i < n; ++i) {
    latitude += ring[i].latitude;
    longitude += ring[i].longitude;
  }
  return {latitude / static_cast<double>(n), longitude / static_cast<double>(n)};
}

// Vertices rounded to what a 32-bit float holds, as the model instances keep them.
double asFloat(double value) { return static_cast<float>(value); }

}  // namespace

double maxTerrainElevationAngle(const common::ElevationGrid& grid, double latitude, double longitude,
                                double eyeAltitude, double bearing, double distance) {
  constexpr int kSteps = 140;
  const double perLongitude = kMetresPerDegreeLatitude * std::cos(latitude * std::numbers::pi / 180);
  double best = kNoHorizon;
  bool any = false;
  for (int i = 1; i <= kSteps; ++i) {
    // With a distance of 1400 m the steps are 10 m apart, so the first sample is skipped and the
    // one at 20 m is the first used.
    const double d = distance * i / kSteps;
    if (d < 20) continue;
    const double north = std::cos(bearing) * d, east = std::sin(bearing) * d;
    const std::optional<double> elevation =
        grid.elevationAt(latitude + north / kMetresPerDegreeLatitude, longitude + east / perLongitude);
    if (!elevation) continue;
    const double angle = std::atan2(*elevation - eyeAltitude, d);
    best = any ? std::max(best, angle) : angle;
    any = true;
  }
  return best;
}

double footprintKey(const FootprintPolygon& footprint, double cameraLatitude, double cameraLongitude,
                    double metresPerDegreeLongitude) {
  const common::GeoPoint mean = meanPoint(footprint.ring, footprint.ring.size());
  const double dy = (mean.latitude - cameraLatitude) * kMetresPerDegreeLatitude;
  const double dx = (mean.longitude - cameraLongitude) * metresPerDegreeLongitude;
  // A 100 m building gets k = 4 and at 800 m ranks level with a 25 m one at 200 m.
  const double k = std::clamp(footprint.height / 25, 1.0, 24.0);
  return (dx * dx + dy * dy) / (k * k);
}

std::vector<FootprintPolygon> nearestFootprints(const std::vector<FootprintPolygon>& footprints, std::size_t count,
                                                double cameraLatitude, double cameraLongitude,
                                                double metresPerDegreeLongitude) {
  if (count >= footprints.size()) return footprints;
  std::vector<std::pair<double, std::size_t>> ranked;
  for (std::size_t i = 0; i < footprints.size(); ++i) {
    // The mean of no points would be 0 / 0, and a NaN key would break the ordering the sort relies
    // on.
    if (footprints[i].ring.empty()) continue;
    ranked.emplace_back(footprintKey(footprints[i], cameraLatitude, cameraLongitude, metresPerDegreeLongitude), i);
  }
  const std::size_t kept = std::min(count, ranked.size());
  // Pairs compare by key and then by index, so footprints with equal keys keep their input order.
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end());
  std::vector<FootprintPolygon> out;
  out.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) out.push_back(footprints[ranked[i].second]);
  return out;
}

std::vector<double> footprintPrismTriangles(const GroundSampler& ground,
                                            const std::vector<FootprintPolygon>& footprints,
                                            const common::ElevationGrid* grid, const FootprintPrismView& view) {
  const std::vector<FootprintPolygon> kept =
      footprints.size() > view.maxFootprints ? nearestFootprints(footprints, view.maxFootprints, view.cameraLatitude,
                                                                 view.cameraLongitude, view.metresPerDegreeLongitude)
                                             : footprints;
  std::vector<KeyedTriangle> triangles;
  for (const FootprintPolygon& footprint : kept) {
    std::size_t n = footprint.ring.size();
    // A closing point equal to the first would add a wall of no width and count twice in the mean.
    if (n > 1 && footprint.ring[n - 1] == footprint.ring[0]) --n;
    if (n <= 2) continue;
    const common::GeoPoint mean = meanPoint(footprint.ring, n);
    // One ground height for the whole outline, taken at its mean point, keeps the wall feet and
    // the roof level.
    const double g = ground(mean.latitude, mean.longitude);
    const double t = g + footprint.height;
    std::vector<Corner> points(n);
    for (std::size_t i = 0; i < n; ++i) {
      // Only the apparent ground position is taken: walls and roof stand at
      // the plain elevations, so a building keeps flat floors and roofs.
      const common::ApparentPosition p =
          common::apparentDirectionToPoint(g, view.eyeAltitude, footprint.ring[i].latitude, view.cameraLatitude,
                                           footprint.ring[i].longitude, view.cameraLongitude);
      points[i] = {p.east, p.north, 0};
    }
    // Shoelace sum, twice the signed area; only its sign is used.
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const Corner& a = points[i];
      const Corner& b = points[(i + 1) % n];
      area += a.x * b.y - b.x * a.y;
    }
    // Counter-clockwise seen from above, so that every face points outwards.
    if (area < 0) std::reverse(points.begin(), points.end());

    double cx = 0, cy = 0;
    for (const Corner& p : points) {
      cx += p.x;
      cy += p.y;
    }
    cx /= static_cast<double>(n);
    cy /= static_cast<double>(n);
    double horizon = kNoHorizon;
    const double centroidDistance = std::hypot(cx, cy);
    if (grid && centroidDistance > kHorizonTestDistance) {
      // atan2(east, north) gives the bearing from north. The samples stop 300 m short of the
      // centroid, so terrain right at the building does not hide it, and the 0.012 rad taken off
      // lets triangles barely under the horizon stay.
      horizon = maxTerrainElevationAngle(*grid, view.cameraLatitude, view.cameraLongitude, view.eyeAltitude,
                                         std::atan2(cx, cy), centroidDistance - 300) -
                0.012;
    }
    const auto offer = [&](Corner a, Corner b, Corner c) {
      const auto below = [&](const Corner& v) {
        return std::atan2(v.z - view.eyeAltitude, std::hypot(v.x, v.y)) < horizon;
      };
      // Separates a real horizon, at least about −1.583 after the margin, from −2.012, which is
      // kNoHorizon less the margin. A triangle with even one corner above the horizon is kept
      // whole.
      if (horizon > -1.9 && below(a) && below(b) && below(c)) return;
      const double mx = (a.x + b.x + c.x) / 3, my = (a.y + b.y + c.y) / 3;
      triangles.push_back({mx * mx + my * my, {a, b, c}});
    };
    const auto at = [&](std::size_t i, double z) { return Corner{points[i].x, points[i].y, z}; };
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      // Each wall is two triangles; going from i to j along the counter-clockwise ring at the foot
      // and then up makes them face outwards.
      offer(at(i, g), at(j, g), at(j, t));
      offer(at(i, g), at(j, t), at(i, t));
    }
    // The roof is a fan from corner 0 with n − 2 triangles, so a four-cornered building offers 8
    // wall and 2 roof triangles.
    for (std::size_t i = 1; i + 1 < n; ++i) offer(at(0, t), at(i, t), at(i + 1, t));
    // Checked between footprints, so the last prism is finished even when it passes the limit.
    if (triangles.size() >= kCollectionLimit) break;
  }

  std::stable_sort(triangles.begin(), triangles.end(),
                   [](const KeyedTriangle& a, const KeyedTriangle& b) { return a.key > b.key; });
  // The nearest triangles are at the end, so the surplus is cut from the front: of 30000 the first
  // 9000 go. The min keeps the unsigned subtraction from wrapping when there are fewer than the
  // maximum.
  const std::size_t first = triangles.size() - std::min(triangles.size(), kMaxFootprintTriangles);
  std::vector<double> out;
  out.reserve((triangles.size() - first) * 9);
  for (std::size_t i = first; i < triangles.size(); ++i) {
    for (const Corner& c : triangles[i].corners) out.insert(out.end(), {asFloat(c.x), asFloat(c.y), asFloat(c.z)});
  }
  return out;
}

}  // namespace orvane::viewfinder
