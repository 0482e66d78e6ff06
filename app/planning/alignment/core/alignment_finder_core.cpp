/*
 * Searches sampled terrain for the camera spots from which a body lines up with a target's top,
 * and works out the direction of one sight line. The search takes a line-up solver built over the
 * grid, swaps its direction lookup for one that interpolates cached knots, wraps its hit step in a
 * cancellation check and passes it to map::runAlignmentSearch. The solver reads the grid by
 * reference, so the grid must stay alive until the search returns. Cancellation leaves the search
 * as an exception, not as a partial result.
 */
#include "planning/alignment/core/alignment_finder_core.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "common/geo/geodesy.h"
#include "map/overlays/sky_and_alignment/core/alignment_line_up_search.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"
#include "planning/alignment/core/alignment_line_up_solver.h"

namespace orvane::planning {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kRadians = std::numbers::pi / 180.0;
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

// Euler's formula blends the two curvatures by direction: azimuth 0 gives the meridian radius,
// azimuth 90 the prime vertical one.
double radiusInAzimuth(double latitude, double azimuth) {
  const auto [meridian, primeVertical] = radiiAt(latitude);
  const double c = std::cos(azimuth * kRadians), s = std::sin(azimuth * kRadians);
  return 1 / (c * c / meridian + s * s / primeVertical);
}

// The body's direction at any instant from exact values at 5-minute knots.
class InterpolatedDirections {
 public:
  explicit InterpolatedDirections(map::AlignmentTargetChoice choice) : choice_(std::move(choice)) {}

  // Knots are cached by time alone, so one instance may serve only one point; a second point would
  // get the first one's directions.
  map::TargetDirection at(const common::GeoPoint& point, std::int64_t timeMs) {
    // The double remainder rounds down for times before the epoch too: -1 ms gives knot -300000,
    // where a plain remainder would give 0 and a negative fraction.
    const std::int64_t knot = timeMs - ((timeMs % kKnotMs) + kKnotMs) % kKnotMs;
    // Both references stay valid because inserting into a std::map does not move its elements.
    const map::TargetDirection& a = knotAt(point, knot);
    const map::TargetDirection& b = knotAt(point, knot + kKnotMs);
    const double f = static_cast<double>(timeMs - knot) / static_cast<double>(kKnotMs);
    double deltaAz = b.azimuth - a.azimuth;
    // The azimuth takes the short way across north: from 359.9 to 1.1 the difference -358.8
    // becomes 1.2, and halfway the result is 0.5.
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

}  // namespace

ElevationValueGrid::ElevationValueGrid(double south, double west, double north, double east, int rows, int columns,
                                       std::vector<float> values)
    : south_(south), west_(west), north_(north), east_(east), rows_(rows), columns_(columns),
      values_(std::move(values)) {
  // Written as negated comparisons so that a NaN edge is rejected as well.
  if (!(north > south) || !(east > west)) throw std::invalid_argument("elevation grid: the box is empty");
  if (rows < 2 || columns < 2) throw std::invalid_argument("elevation grid: fewer than two rows or columns");
  if (values_.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {
    throw std::invalid_argument("elevation grid: the values do not fill the rows and columns");
  }
  // Missing values are passed over. Interpolation never exceeds its highest corner, so this
  // maximum bounds every elevation the grid returns, and the solver can drop rising sight lines by
  // it.
  for (const float value : values_) {
    if (!std::isnan(value) && (!highest_ || value > *highest_)) highest_ = value;
  }
}

std::optional<double> ElevationValueGrid::elevationAt(double latitude, double longitude) const {
  // A default-built grid has no values and answers nothing, which also keeps its zero-sized box
  // out of the divisions below. NaN coordinates fail the range test.
  if (values_.empty() || !(latitude >= south_ && latitude <= north_ && longitude >= west_ && longitude <= east_)) {
    return std::nullopt;
  }
  const double y = (latitude - south_) / (north_ - south_) * (rows_ - 1);
  const double x = (longitude - west_) / (east_ - west_) * (columns_ - 1);
  // On the north or east edge the position equals the last index, so the cell is held one back:
  // with 5 rows, y = 4 gives row 3 and fy = 1, and row 5 is never read.
  const int row = std::min(static_cast<int>(y), rows_ - 2);
  const int column = std::min(static_cast<int>(x), columns_ - 2);
  const double fy = y - row, fx = x - column;
  const auto value = [&](int r, int c) { return values_[static_cast<std::size_t>(r) * columns_ + c]; };
  const double a = value(row, column), b = value(row, column + 1);
  const double c = value(row + 1, column), d = value(row + 1, column + 1);
  // One missing corner voids the whole cell, even where its weight would be 0.
  if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) return std::nullopt;
  // South corners 100 and 200 at fx 0.25 give 125, north corners 300 and 400 give 325, and fy 0.5
  // gives 225.
  return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

std::vector<AlignmentHit> alignmentFinderCore(const common::ElevationGrid& grid, const AlignmentSearchRequest& parameters,
                                              const std::function<void(double fraction)>& progress,
                                              const std::function<bool()>& cancelled) {
  if (parameters.targetKind == map::AlignmentTarget::track) return {};
  // Every sight line starts from the target's ground, so without it no spot could be found.
  if (!grid.elevationAt(parameters.target.latitude, parameters.target.longitude)) return {};

  // Shared ownership lets copies of the callback use one knot cache.
  auto directions = std::make_shared<InterpolatedDirections>(
      map::AlignmentTargetChoice{parameters.targetKind, parameters.utcOffsetHours, parameters.skyObject});
  map::AlignmentLineUpSolver solver = alignmentLineUpSolver(samplerOver(grid), grid.highestElevation());
  // The search's own steps read the body at the target from the
  // interpolated knots.
  solver.targetDirectionAt = [directions](const map::AlignmentTargetChoice&, const common::GeoPoint& point,
                                          std::int64_t timeMs) { return directions->at(point, timeMs); };
  // The capture moves the original step out before the wrapper takes its place. Asking here as
  // well as in the progress callback stops the run before the next terrain walk. Directions at the
  // spots themselves are still computed exactly inside that step.
  solver.lineUpHit = [&cancelled, solve = std::move(solver.lineUpHit)](
                         const AlignmentSearchRequest& request, const map::AlignmentTargetChoice& choice,
                         const map::TargetDirection& direction, std::int64_t timeMs) {
    if (cancelled && cancelled()) throw AlignmentCancelledError();
    return solve(request, choice, direction, timeMs);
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
  // Both ends are measured from the centre of a circle with the local radius, so a distant target
  // sinks: at equal heights near sea level, 10 km apart, theta is about 0.09 degrees and the
  // elevation about -0.045. Refraction is not included.
  const double up = r2 * std::cos(theta) - r1;
  const double across = r2 * std::sin(theta);
  return {azimuth, std::atan2(up, across) * kDegrees};
}

}  // namespace orvane::planning
