/*
 * Works out one position from many fixes, either taken at one spot or along a walk around
 * something. Both finders check the number of fixes, lay a flat frame in metres around their mean,
 * do the geometry there and turn the answer back into degrees. Averaging uses geometric medians, a
 * closed walk the centroid of its polygon and an open walk a fitted circle. The order of the fixes
 * matters, since the halves, steps and turns are taken along it. A set that fails a test gives a
 * failure with its reason instead of a position.
 */
#include "user_data/tracks/core/place_fix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace orvane::user_data {

namespace {

constexpr double kMetresPerDegree = 111195.0802335329;  // mean radius 6371008.8 m × π/180
constexpr std::size_t kAverageMinimumFixes = 30;
constexpr std::size_t kCentreMinimumFixes = 8;

// Metres from the frame's origin, x to the east and y to the north.
struct PlanePoint {
  double x = 0;
  double y = 0;
};

// Into [-180, 180], adding or subtracting whole turns.
double wrapDegrees(double degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}

// Makes the difference of two directions the shorter turn: from -3 to 3 radians the raw 6 becomes
// about -0.28.
double wrapRadians(double radians) {
  while (radians > std::numbers::pi) radians -= 2 * std::numbers::pi;
  while (radians < -std::numbers::pi) radians += 2 * std::numbers::pi;
  return radians;
}

double distance(PlanePoint a, PlanePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The longitude difference is wrapped before scaling, so a fix at -179.9 seen from an origin at
// 179.9 lies 0.2 degrees east and not 359.8 west.
PlanePoint project(const LocalPlaneFrame& frame, const KmlPoint& fix) {
  return {wrapDegrees(fix.longitude - frame.originLongitude) * frame.metresPerDegreeLongitude,
          (fix.latitude - frame.originLatitude) * frame.metresPerDegreeLatitude};
}

PlaceFix unproject(const LocalPlaneFrame& frame, PlanePoint p) {
  return {frame.originLatitude + p.y / frame.metresPerDegreeLatitude,
          wrapDegrees(frame.originLongitude + p.x / frame.metresPerDegreeLongitude)};
}

std::vector<PlanePoint> projectAll(const LocalPlaneFrame& frame, const std::vector<KmlPoint>& fixes) {
  std::vector<PlanePoint> points;
  points.reserve(fixes.size());
  for (const auto& fix : fixes) points.push_back(project(frame, fix));
  return points;
}

// Needs `end` greater than `begin`; an empty range would divide zero by zero.
PlanePoint meanPoint(const std::vector<PlanePoint>& points, std::size_t begin, std::size_t end) {
  PlanePoint sum;
  for (std::size_t i = begin; i < end; ++i) {
    sum.x += points[i].x;
    sum.y += points[i].y;
  }
  const auto count = static_cast<double>(end - begin);
  return {sum.x / count, sum.y / count};
}

// Weiszfeld iteration over points[begin, end), from their mean.
PlanePoint geometricMedian(const std::vector<PlanePoint>& points, std::size_t begin, std::size_t end) {
  PlanePoint estimate = meanPoint(points, begin, end);
  for (int step = 0; step < 64; ++step) {
    double sumX = 0;
    double sumY = 0;
    double sumWeights = 0;
    for (std::size_t i = begin; i < end; ++i) {
      // A point lying on the estimate would divide by zero, so distances count as at least 1e-6 m.
      // Weights of 1 / d let far outliers pull less than they do in a mean.
      const double d = std::max(distance(points[i], estimate), 1e-6);
      sumX += points[i].x / d;
      sumY += points[i].y / d;
      sumWeights += 1 / d;
    }
    if (sumWeights == 0) break;
    const PlanePoint next{sumX / sumWeights, sumY / sumWeights};
    const double moved = distance(next, estimate);
    estimate = next;
    // Stops once a step moves the estimate by less than 0.1 mm; the 64 rounds bound the work if it
    // never gets there.
    if (moved < 1e-4) break;
  }
  return estimate;
}

bool isClosedLoop(const std::vector<PlanePoint>& points) {
  std::vector<double> steps;
  for (std::size_t i = 1; i < points.size(); ++i) steps.push_back(distance(points[i - 1], points[i]));
  if (steps.empty()) return false;
  double total = 0;
  for (double step : steps) total += step;
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  // The gap between the ends may be 12% of the walked length or twice the median step, whichever
  // is more. With 8 points 10 m apart that is max(8.4, 20) = 20 m; with 20 such points it is
  // max(22.8, 20) = 22.8 m.
  const double threshold = std::max(0.12 * total, 2 * sorted[sorted.size() / 2]);
  return distance(points.front(), points.back()) <= threshold;
}

// Adds up the signed turns seen from `centre`, in degrees: about 360 for one counter-clockwise
// round, -360 for a clockwise one. `close` adds the turn from the last point back to the first.
double windingAngle(const std::vector<PlanePoint>& points, PlanePoint centre, bool close) {
  double sum = 0;
  std::optional<double> first;
  std::optional<double> previous;
  for (const auto& p : points) {
    // A point exactly on the centre has no direction, so the turn is taken between its neighbours.
    if (p.x == centre.x && p.y == centre.y) continue;
    const double angle = std::atan2(p.y - centre.y, p.x - centre.x);
    if (previous) sum += wrapRadians(angle - *previous);
    if (!first) first = angle;
    previous = angle;
  }
  // `first` and `previous` are set together, so testing one is enough.
  if (close && first) sum += wrapRadians(*first - *previous);
  return sum * 180 / std::numbers::pi;
}

PlaceFixResult polygonCentre(const LocalPlaneFrame& frame, const std::vector<PlanePoint>& points) {
  const PlaceFixResult degenerate = PlaceFixFailure{PlaceFixFailureReason::degenerate};
  double perimeter = 0;
  double twiceArea = 0;
  double sumX = 0;
  double sumY = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PlanePoint a = points[i];
    // The modulo joins the last point to the first, closing the ring.
    const PlanePoint b = points[(i + 1) % points.size()];
    perimeter += distance(a, b);
    const double cross = a.x * b.y - b.x * a.y;
    twiceArea += cross;
    sumX += (a.x + b.x) * cross;
    sumY += (a.y + b.y) * cross;
  }
  // Written as a negation so that a NaN is refused too; the area test below does the same.
  if (!(perimeter > 0)) return degenerate;
  const double area = twiceArea / 2;
  if (!(std::abs(area) >= 1e-6)) return degenerate;
  // This ratio is 1 for a circle and about 0.79 for a square. A strip of 100 m by 1 m gives about
  // 0.03 and is refused, as its area is too thin for its outline.
  if (4 * std::numbers::pi * std::abs(area) / (perimeter * perimeter) < 0.05) return degenerate;
  // The centroid divides by six times the area, which is three times `twiceArea`. The sign of the
  // area cancels out, so the direction of the walk does not matter.
  return unproject(frame, {sumX / (3 * twiceArea), sumY / (3 * twiceArea)});
}

struct Circle {
  PlanePoint centre;
  double radius = 0;
};

// Algebraic circle fit on centred data, solving its characteristic cubic by Newton steps.
std::optional<Circle> fitCircle(const std::vector<PlanePoint>& points) {
  // Taking the mean away makes the first moments zero, so they drop out of the equations below.
  const PlanePoint mean = meanPoint(points, 0, points.size());
  double mxx = 0, myy = 0, mxy = 0, mxz = 0, myz = 0, mzz = 0;
  for (const auto& p : points) {
    const double x = p.x - mean.x;
    const double y = p.y - mean.y;
    const double z = x * x + y * y;
    mxx += x * x;
    myy += y * y;
    mxy += x * y;
    mxz += x * z;
    myz += y * z;
    mzz += z * z;
  }
  const auto n = static_cast<double>(points.size());
  mxx /= n, myy /= n, mxy /= n, mxz /= n, myz /= n, mzz /= n;
  const double mz = mxx + myy;
  const double cov = mxx * myy - mxy * mxy;
  const double var = mzz - mz * mz;
  const double a3 = 4 * mz;
  const double a2 = -3 * mz * mz - mzz;
  const double a1 = var * mz + 4 * cov * mz - mxz * mxz - myz * myz;
  const double a0 = mxz * (mxz * myy - myz * mxy) + myz * (myz * mxx - mxz * mxy) - var * cov;
  const auto cubic = [&](double t) { return a0 + t * (a1 + t * (a2 + t * a3)); };
  double t = 0;
  // The cubic's value at t = 0, where the search starts.
  double p0 = a0;
  for (int step = 0; step < 99; ++step) {
    const double slope = a1 + 2 * a2 * t + 3 * a3 * t * t;
    if (slope == 0) break;
    const double next = t - p0 / slope;
    if (!std::isfinite(next) || std::abs(next - t) < 1e-12) break;
    const double pNext = cubic(next);
    // A step is kept only if it brings the cubic closer to zero; otherwise the last good t stands.
    if (std::abs(pNext) >= std::abs(p0)) break;
    t = next;
    p0 = pNext;
  }
  const double det = t * t - t * mz + cov;
  // Points on one straight line have no circle. Along the x axis, for example, cov and a0 are 0,
  // so t stays 0 and det is 0.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  const double cx = (mxz * (myy - t) - myz * mxy) / det / 2;
  const double cy = (myz * (mxx - t) - mxy * mxz) / det / 2;
  // Since the centred points have mean zero, this is the root mean square distance of the points
  // from the fitted centre.
  const double radius = std::sqrt(cx * cx + cy * cy + mz);
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius)) return std::nullopt;
  return Circle{{cx + mean.x, cy + mean.y}, radius};
}

PlaceFixResult circleCentre(const LocalPlaneFrame& frame, const std::vector<PlanePoint>& points) {
  const auto circle = fitCircle(points);
  if (!circle) return PlaceFixFailure{PlaceFixFailureReason::notCircular};
  // The ends are left unjoined, so only the arc really walked counts. A half circle of 180 degrees
  // is refused below, one of 270 passes.
  const double winding = windingAngle(points, circle->centre, false);
  if (winding == 0 || std::abs(winding) < 200) return PlaceFixFailure{PlaceFixFailureReason::notAround};
  double sumSquares = 0;
  for (const auto& p : points) {
    const double off = distance(p, circle->centre) - circle->radius;
    sumSquares += off * off;
  }
  const double deviation = std::sqrt(sumSquares / static_cast<double>(points.size()));
  // Allows 5 m of root mean square deviation up to a radius of about 33 m, then 15% of the radius:
  // 15 m at 100 m.
  if (deviation > std::max(5.0, 0.15 * circle->radius)) return PlaceFixFailure{PlaceFixFailureReason::notCircular};
  return unproject(frame, circle->centre);
}

}  // namespace

// Needs at least one fix, which the finders' minimum counts ensure. Longitudes are averaged as
// offsets from the first: 179.9 and -179.9 give offsets 0 and 0.2 and a mean of 180, where a plain
// mean would give 0.
LocalPlaneFrame buildLocalPlaneFrame(const std::vector<KmlPoint>& fixes) {
  double latitudes = 0;
  double longitudeOffsets = 0;
  const double firstLongitude = fixes.front().longitude;
  for (const auto& fix : fixes) {
    latitudes += fix.latitude;
    longitudeOffsets += wrapDegrees(fix.longitude - firstLongitude);
  }
  const auto count = static_cast<double>(fixes.size());
  LocalPlaneFrame frame;
  frame.originLatitude = latitudes / count;
  frame.originLongitude = wrapDegrees(firstLongitude + longitudeOffsets / count);
  frame.metresPerDegreeLatitude = kMetresPerDegree;
  // Meridians draw together away from the equator: at 60 degrees a degree of longitude is half as
  // long as one of latitude.
  frame.metresPerDegreeLongitude = std::cos(frame.originLatitude * std::numbers::pi / 180) * kMetresPerDegree;
  return frame;
}

PlaceFixResult findAveragedPosition(const std::vector<KmlPoint>& fixes) {
  if (fixes.size() < kAverageMinimumFixes) return PlaceFixFailure{PlaceFixFailureReason::tooFewPoints};
  const LocalPlaneFrame frame = buildLocalPlaneFrame(fixes);
  const auto points = projectAll(frame, fixes);
  const PlanePoint centre = geometricMedian(points, 0, points.size());
  // An odd count puts the extra fix in the second half; with 30 fixes or more neither half is
  // empty.
  const std::size_t half = points.size() / 2;
  const PlanePoint firstHalf = geometricMedian(points, 0, half);
  const PlanePoint secondHalf = geometricMedian(points, half, points.size());
  double spread = 0;
  for (const auto& p : points) spread += distance(p, centre);
  spread /= static_cast<double>(points.size());
  // The medians of the earlier and later fixes may lie 5 m apart, or half the mean distance from
  // the centre if that is more: a spread of 20 m allows 10 m.
  if (distance(firstHalf, secondHalf) > std::max(5.0, 0.5 * spread)) {
    return PlaceFixFailure{PlaceFixFailureReason::moved};
  }
  return unproject(frame, centre);
}

PlaceFixResult findWalkedCentre(const std::vector<KmlPoint>& fixes) {
  if (fixes.size() < kCentreMinimumFixes) return PlaceFixFailure{PlaceFixFailureReason::tooFewPoints};
  const LocalPlaneFrame frame = buildLocalPlaneFrame(fixes);
  const auto points = projectAll(frame, fixes);
  if (isClosedLoop(points)) {
    const double winding = windingAngle(points, meanPoint(points, 0, points.size()), true);
    // The turns of a closed ring add up to a multiple of 360 apart from rounding, so this tells
    // one or more full rounds, either way, from none.
    if (std::abs(winding) >= 330) return polygonCentre(frame, points);
    return PlaceFixFailure{PlaceFixFailureReason::degenerate};
  }
  return circleCentre(frame, points);
}

}  // namespace orvane::user_data
