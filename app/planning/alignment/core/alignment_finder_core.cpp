#include "planning/alignment/core/alignment_finder_core.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "common/geo/geodesy.h"
#include "map/overlays/sky_and_alignment/core/alignment_line_up_search.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"

namespace orvane::planning {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kMinStepMetres = 10.0;
// Steepest terrain rise per metre assumed when skipping along a line that is
// far above the ground (about 63°); steeper cliffs are caught within 10 m.
constexpr double kSteepestRise = 2.0;
// The body's direction is computed exactly at these knots and interpolated
// between them: over 5 minutes the curvature of its path stays far below the
// hit tolerance.
constexpr std::int64_t kKnotMs = 300'000;

// WGS-84 radii of curvature at a latitude: meridian and prime vertical.
std::pair<double, double> radiiAt(double latitude) {
  const double s = std::sin(latitude * kRadians);
  const double w = 1 - 0.00669437999014 * s * s;
  return {6335439.327292829 / std::pow(w, 1.5), 6378137.0 / std::sqrt(w)};
}

double radiusInAzimuth(double latitude, double azimuth) {
  const auto [meridian, primeVertical] = radiiAt(latitude);
  const double c = std::cos(azimuth * kRadians), s = std::sin(azimuth * kRadians);
  return 1 / (c * c / meridian + s * s / primeVertical);
}

// The body's direction at any instant from exact values at 5-minute knots.
class InterpolatedDirections {
 public:
  explicit InterpolatedDirections(map::AlignmentTargetChoice choice) : choice_(std::move(choice)) {}

  map::TargetDirection at(const common::GeoPoint& point, std::int64_t timeMs) {
    const std::int64_t knot = timeMs - ((timeMs % kKnotMs) + kKnotMs) % kKnotMs;
    const map::TargetDirection& a = knotAt(point, knot);
    const map::TargetDirection& b = knotAt(point, knot + kKnotMs);
    const double f = static_cast<double>(timeMs - knot) / static_cast<double>(kKnotMs);
    double deltaAz = b.azimuth - a.azimuth;
    if (deltaAz > 180) deltaAz -= 360;
    if (deltaAz < -180) deltaAz += 360;
    double azimuth = std::fmod(a.azimuth + f * deltaAz + 360.0, 360.0);
    return {azimuth, a.altitude + f * (b.altitude - a.altitude),
            a.angularRadius + f * (b.angularRadius - a.angularRadius)};
  }

 private:
  const map::TargetDirection& knotAt(const common::GeoPoint& point, std::int64_t knot) {
    auto found = knots_.find(knot);
    if (found == knots_.end()) found = knots_.emplace(knot, map::targetDirectionAt(choice_, point, knot)).first;
    return found->second;
  }

  map::AlignmentTargetChoice choice_;
  std::map<std::int64_t, map::TargetDirection> knots_;
};

// Where the sight line that leaves the target's top towards `backAzimuth`,
// falling `elevation` degrees below the top's horizontal, comes down to eye
// height, after having been above it; none when the terrain meets it first,
// the grid ends or `maxDistance` is passed.
std::optional<std::pair<common::GeoPoint, double>> sightLineSpot(const common::ElevationGrid& grid,
                                                                 const common::GeoPoint& target, double ground,
                                                                 double topHeight, double elevation,
                                                                 double backAzimuth, double eyeHeight,
                                                                 double maxDistance) {
  const double start = ground + std::max(topHeight, 0.0);
  const double radius = radiusInAzimuth(target.latitude, backAzimuth);
  // Along the great circle (the sphere of destinationOnSphere), so that the
  // bearing back from the spot is the body's azimuth there: the meridians
  // converge over the distance. Within 40 km its second-order expansion in
  // latitude and longitude stays within a metre of the circle.
  constexpr double kSphere = 6'371'000.0;
  const double phi = target.latitude * kRadians;
  const double sinAz = std::sin(backAzimuth * kRadians), cosAz = std::cos(backAzimuth * kRadians);
  const double tanPhi = std::tan(phi), cosPhi = std::cos(phi);
  const double dLat = cosAz / kSphere, ddLat = -sinAz * sinAz * tanPhi / (kSphere * kSphere);
  const double dLon = sinAz / (kSphere * cosPhi);
  const double ddLon = 2 * sinAz * cosAz * std::sin(phi) / (kSphere * kSphere * cosPhi * cosPhi);
  const auto pointAt = [&](double metres) {
    return common::GeoPoint{target.latitude + (dLat * metres + 0.5 * ddLat * metres * metres) * kDegrees,
                            target.longitude + (dLon * metres + 0.5 * ddLon * metres * metres) * kDegrees};
  };
  const double angleAtTarget = (90.0 - elevation) * kRadians;
  const double sinAngle = std::sin(angleAtTarget), cosAngle = std::cos(angleAtTarget);
  const double fall = std::tan(std::max(elevation, 0.0) * kRadians);

  double previous = start - ground;
  bool beenAboveEye = previous > eyeHeight;
  double distance = 0;
  double step = kMinStepMetres;
  while (distance + step <= maxDistance) {
    const double next = distance + step;
    const common::GeoPoint sample = pointAt(next);
    const std::optional<double> terrain = grid.elevationAt(sample.latitude, sample.longitude);
    if (!terrain) return std::nullopt;
    // Law of sines in the triangle centre - target - line point, with the
    // small central angle's sine and cosine by their series.
    const double theta = next / radius, theta2 = theta * theta;
    const double sinTheta = theta * (1 - theta2 / 6), cosTheta = 1 - theta2 / 2 + theta2 * theta2 / 24;
    const double height = (radius + start) * sinAngle / (sinTheta * cosAngle + cosTheta * sinAngle) - radius - *terrain;
    if (beenAboveEye) {
      if (height <= eyeHeight) {
        const double fraction = std::clamp((previous - eyeHeight) / (previous - height), 0.0, 1.0);
        const double at = distance + fraction * step;
        return std::pair{pointAt(at), at};
      }
    } else if (height < 0) {
      return std::nullopt;
    } else if (height > eyeHeight) {
      beenAboveEye = true;
    }
    previous = height;
    distance = next;
    // Far above the ground the line cannot reach eye height within this gap.
    const double gain = fall + distance / radius + kSteepestRise;
    step = beenAboveEye ? std::max(kMinStepMetres, 0.5 * (height - eyeHeight) / gain) : kMinStepMetres;
  }
  return std::nullopt;
}

}  // namespace

ElevationValueGrid::ElevationValueGrid(double south, double west, double north, double east, int rows, int columns,
                                       std::vector<float> values)
    : south_(south), west_(west), north_(north), east_(east), rows_(rows), columns_(columns),
      values_(std::move(values)) {
  if (!(north > south) || !(east > west)) throw std::invalid_argument("elevation grid: the box is empty");
  if (rows < 2 || columns < 2) throw std::invalid_argument("elevation grid: fewer than two rows or columns");
  if (values_.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {
    throw std::invalid_argument("elevation grid: the values do not fill the rows and columns");
  }
}

std::optional<double> ElevationValueGrid::elevationAt(double latitude, double longitude) const {
  if (values_.empty() || !(latitude >= south_ && latitude <= north_ && longitude >= west_ && longitude <= east_)) {
    return std::nullopt;
  }
  const double y = (latitude - south_) / (north_ - south_) * (rows_ - 1);
  const double x = (longitude - west_) / (east_ - west_) * (columns_ - 1);
  const int row = std::min(static_cast<int>(y), rows_ - 2);
  const int column = std::min(static_cast<int>(x), columns_ - 2);
  const double fy = y - row, fx = x - column;
  const auto value = [&](int r, int c) { return values_[static_cast<std::size_t>(r) * columns_ + c]; };
  const double a = value(row, column), b = value(row, column + 1);
  const double c = value(row + 1, column), d = value(row + 1, column + 1);
  if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) return std::nullopt;
  return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

std::vector<AlignmentHit> alignmentFinderCore(const common::ElevationGrid& grid, const AlignmentSearchRequest& parameters,
                                              const std::function<void(double fraction)>& progress,
                                              const std::function<bool()>& cancelled) {
  if (parameters.targetKind == map::AlignmentTarget::track) return {};
  const std::optional<double> ground = grid.elevationAt(parameters.target.latitude, parameters.target.longitude);
  if (!ground) return {};

  auto directions = std::make_shared<InterpolatedDirections>(
      map::AlignmentTargetChoice{parameters.targetKind, parameters.utcOffsetHours, parameters.skyObject});
  map::AlignmentLineUpSolver solver;
  solver.targetDirectionAt = [directions](const map::AlignmentTargetChoice&, const common::GeoPoint& point,
                                          std::int64_t timeMs) { return directions->at(point, timeMs); };
  solver.lineUpHit = [&](const AlignmentSearchRequest& request, const map::AlignmentTargetChoice&,
                         const map::TargetDirection& direction,
                         std::int64_t timeMs) -> std::optional<AlignmentHit> {
    if (cancelled && cancelled()) throw AlignmentCancelledError();
    // The top's elevation angle from the spot: the disc's centre sits
    // limbFactor radii below the top (negative: above it).
    const double elevation = direction.altitude + request.limbFactor * direction.angularRadius;
    if (elevation <= 0) return std::nullopt;
    const double backAzimuth = std::fmod(direction.azimuth + 180.0, 360.0);
    const auto spot = sightLineSpot(grid, request.target, *ground, request.targetHeight, elevation, backAzimuth,
                                    request.eyeHeight, request.horizonDistance);
    if (!spot) return std::nullopt;
    AlignmentHit hit;
    hit.spot = spot->first;
    hit.azimuth = direction.azimuth;
    // The spot lies away from the body, so its horizon tilts the body lower.
    hit.apparentAltitude = direction.altitude - spot->second / radiusInAzimuth(request.target.latitude, backAzimuth) * kDegrees;
    hit.distance = spot->second;
    hit.timeMs = timeMs;
    hit.angularRadius = direction.angularRadius;
    hit.visibleFraction = 1;
    hit.clearsTerrain = true;
    return hit;
  };
  return map::runAlignmentSearch(solver, parameters, [&](double fraction) {
    if (cancelled && cancelled()) throw AlignmentCancelledError();
    if (progress) progress(fraction);
  });
}

SightDirection sightDirection(const common::GeoPoint& spot, double spotHeight, const common::GeoPoint& target,
                              double targetHeight) {
  const double distance = common::haversineDistanceMeters(spot, target);
  const double azimuth = common::bearingBetween(spot, target);
  const double radius = radiusInAzimuth(spot.latitude, azimuth);
  const double theta = distance / radius;
  // The target in the spot's vertical plane: its height above the spot's
  // horizontal and its horizontal distance.
  const double r1 = radius + spotHeight, r2 = radius + targetHeight;
  const double up = r2 * std::cos(theta) - r1;
  const double across = r2 * std::sin(theta);
  return {azimuth, std::atan2(up, across) * kDegrees};
}

}  // namespace orvane::planning
