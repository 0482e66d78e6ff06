/*
 * Builds the map geometry of a transit: the ground track and, with a prediction, the stretch of
 * centre line near the observer. The corridor starts from the centre point at the transit, walks
 * both ways in time, joins the walks into one line ordered by time and measures distances along
 * it. It then cuts the line around the point nearest the observer, solves the cut samples again
 * and derives the edges from them. The point list and its cumulative distances are used in
 * parallel, so they must keep the same length and order.
 */
#include "aerospace/station_transits/core/observer_corridor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "aerospace/satellites/core/transit_corridor.h"
#include "common/geo/china_datums.h"

namespace orvane::aerospace {

namespace {

constexpr double kKmPerDegree = 111.19;
constexpr int kWalkSteps = 800;
constexpr double kWalkStepSeconds = 0.5;
// One millimetre, in km.
constexpr double kSameSampleKm = 1e-6;

double kmBetween(const common::GeoPoint& a, const common::GeoPoint& b) {
  return common::haversineKm(a.latitude, a.longitude, b.latitude, b.longitude);
}

// Into −180..180 by ((x + 540) modulo 360) − 180, the floor modulo.
double reduceLongitude(double x) {
  // 190 gives 730, then 10, then −170; 180 itself comes out as −180. `fmod` keeps the sign of its
  // first operand, hence the correction for a negative remainder.
  double m = std::fmod(x + 540, 360);
  if (m < 0) m += 360;
  return m - 180;
}

// From 179° to −179° the difference is −358, which becomes 2, so a step over the date line stays
// short.
double shortWay(double difference) {
  while (difference > 180) difference -= 360;
  while (difference < -180) difference += 360;
  return difference;
}

double wrap360(double degrees) {
  double m = std::fmod(degrees, 360);
  if (m < 0) m += 360;
  return m;
}

LatLngPair pairOf(const common::GeoPoint& point) { return {point.latitude, point.longitude}; }

}  // namespace

// Tracks the closest approach to the observer while walking, along with the distance walked when
// it occurred. Each new closest point moves the end of the walk further out, so an observer far
// from the start is still reached if the steps suffice.
std::vector<TransitCentrePoint> walkCentreLineNearObserver(const ObserverCorridorWalk& walk, int direction) {
  std::vector<TransitCentrePoint> walked;
  double best = kmBetween(walk.start.point, walk.observer);
  double bestAt = 0;
  double sum = 0;
  common::GeoPoint previous = walk.start.point;
  for (int j = 1; j <= kWalkSteps; ++j) {
    // Each instant is counted from the start, not from the previous step; 800 steps reach 400 s.
    const base::DateTime instant =
        walk.start.time.add(base::Duration::milliseconds(std::llround(direction * j * kWalkStepSeconds * 1000)));
    std::optional<TransitCentrePoint> c = transitCentrePointAt(walk.tracker, walk.target, instant);
    // Stopping at the first gap keeps the walked points contiguous, so no segment bridges a
    // stretch without a centre line.
    if (!c) break;
    sum += kmBetween(previous, c->point);
    const double here = kmBetween(c->point, walk.observer);
    if (here < best) {
      best = here;
      bestAt = sum;
    }
    previous = c->point;
    walked.push_back(std::move(*c));
    // With a span of 20 km and the closest point 30 km along, the walk ends once 50 km are
    // covered.
    if (sum - bestAt >= walk.spanKm && sum >= walk.spanKm) break;
  }
  return walked;
}

std::optional<TransitCorridorGeometry> buildObserverCorridor(SatelliteTracker& tracker, TransitTarget target,
                                                             const base::DateTime& instant, double latitude,
                                                             double longitude, double windowKm) {
  const double span = std::clamp(windowKm, 20.0, 500.0);
  const std::optional<TransitCentrePoint> c0 = transitCentrePointAt(tracker, target, instant);
  if (!c0) return std::nullopt;
  const common::GeoPoint observer{latitude, longitude};
  const ObserverCorridorWalk walk{tracker, target, *c0, observer, span};

  // The backward walk comes out latest first, so it is reversed before the start point is added.
  // Neither walk contains the start, which therefore appears once.
  std::vector<TransitCentrePoint> points = walkCentreLineNearObserver(walk, -1);
  std::reverse(points.begin(), points.end());
  points.push_back(*c0);
  for (TransitCentrePoint& c : walkCentreLineNearObserver(walk, +1)) points.push_back(std::move(c));
  if (points.size() < 2) return std::nullopt;

  std::vector<double> cumulative(points.size(), 0.0);
  for (std::size_t i = 1; i < points.size(); ++i) {
    cumulative[i] = cumulative[i - 1] + kmBetween(points[i - 1].point, points[i].point);
  }
  const std::optional<NearestPathPoint> nearest = nearestPathPoint(points, cumulative, observer);
  if (!nearest) return std::nullopt;

  // The cut is limited to the walked line, so it can be shorter than the span on either side when
  // a walk ended early.
  const double from = std::max(0.0, nearest->distanceKm - span);
  const double to = std::min(cumulative.back(), nearest->distanceKm + span);
  std::vector<PathSample> samples{pathSampleAt(points, cumulative, from)};
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Strict bounds, because both cut ends are added separately as interpolated samples.
    if (from < cumulative[i] && cumulative[i] < to) samples.push_back({cumulative[i], points[i]});
  }
  if (from < nearest->distanceKm && nearest->distanceKm < to) {
    samples.push_back({nearest->distanceKm, nearest->point});
  }
  samples.push_back(pathSampleAt(points, cumulative, to));
  // The nearest point was appended after the vertices and has to be moved into its place along the
  // line. Stability keeps a vertex ahead of a nearest point at the same distance.
  std::stable_sort(samples.begin(), samples.end(),
                   [](const PathSample& a, const PathSample& b) { return a.distanceKm < b.distanceKm; });

  // Interpolated samples are solved again so that the line runs through true
  // centre points; a failed solve keeps the interpolation.
  std::vector<TransitCentrePoint> kept;
  std::optional<double> lastKept;
  for (const PathSample& sample : samples) {
    // Drops repeats, such as a nearest point that falls on a vertex, which would otherwise make a
    // segment of no length.
    if (lastKept && std::abs(sample.distanceKm - *lastKept) <= kSameSampleKm) continue;
    lastKept = sample.distanceKm;
    std::optional<TransitCentrePoint> solved = transitCentrePointAt(tracker, target, sample.point.time);
    kept.push_back(solved ? std::move(*solved) : sample.point);
  }
  if (kept.size() < 2) return std::nullopt;

  std::optional<CorridorEdges> edges = corridorEdgesOf(tracker, target, kept);
  if (!edges) return std::nullopt;
  TransitCorridorGeometry geometry;
  for (const TransitCentrePoint& point : kept) geometry.centreLine.push_back(pairOf(point.point));
  geometry.rightEdge = std::move(edges->rightEdge);
  geometry.leftEdge = std::move(edges->leftEdge);
  geometry.outline = std::move(edges->outline);
  // Solved separately because the nearest sample may have been dropped as a repeat of its
  // neighbour.
  const std::optional<TransitCentrePoint> atNearest = transitCentrePointAt(tracker, target, nearest->point.time);
  geometry.nearestCentrePoint = pairOf(atNearest ? atNearest->point : nearest->point.point);
  return geometry;
}

PathSample pathSampleAt(const std::vector<TransitCentrePoint>& points, const std::vector<double>& cumulative,
                        double distanceKm) {
  // Checked first, as the clamping below reads the first and last elements.
  if (points.empty() || cumulative.size() != points.size()) {
    throw std::invalid_argument("a path sample needs points with their distances");
  }
  if (distanceKm <= cumulative.front()) return {cumulative.front(), points.front()};
  if (distanceKm >= cumulative.back()) return {cumulative.back(), points.back()};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (cumulative[i] <= distanceKm && distanceKm <= cumulative[i + 1]) {
      const double length = cumulative[i + 1] - cumulative[i];
      // Two points at the same distance would divide by zero; the first of them is taken instead.
      const double fraction = length == 0 ? 0 : (distanceKm - cumulative[i]) / length;
      return {distanceKm, interpolateCentrePoint(points[i], points[i + 1], fraction)};
    }
  }
  return {cumulative.back(), points.back()};
}

TransitCentrePoint interpolateCentrePoint(const TransitCentrePoint& a, const TransitCentrePoint& b, double fraction) {
  const double f = std::clamp(fraction, 0.0, 1.0);
  const std::int64_t aMs = a.time.millisecondsSinceEpoch();
  const std::int64_t bMs = b.time.millisecondsSinceEpoch();
  // Starting from a copy of `a` means that any field not blended below keeps the value of `a`.
  TransitCentrePoint result = a;
  result.time = base::DateTime::fromMillisecondsSinceEpoch(
      aMs + static_cast<std::int64_t>(std::llround(static_cast<double>(bMs - aMs) * f)), true);
  result.point.latitude = a.point.latitude + (b.point.latitude - a.point.latitude) * f;
  result.point.longitude = reduceLongitude(a.point.longitude + shortWay(b.point.longitude - a.point.longitude) * f);
  result.bodyAzimuthDeg = wrap360(a.bodyAzimuthDeg + shortWay(b.bodyAzimuthDeg - a.bodyAzimuthDeg) * f);
  result.bodyAltitudeDeg = a.bodyAltitudeDeg + (b.bodyAltitudeDeg - a.bodyAltitudeDeg) * f;
  result.bodyRadiusDeg = a.bodyRadiusDeg + (b.bodyRadiusDeg - a.bodyRadiusDeg) * f;
  return result;
}

std::optional<NearestPathPoint> nearestPathPoint(const std::vector<TransitCentrePoint>& points,
                                                 const std::vector<double>& cumulative, const common::GeoPoint& place) {
  if (points.size() < 2 || cumulative.size() != points.size()) return std::nullopt;
  std::optional<NearestPathPoint> best;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const SegmentProjection p = projectOnSegment(place, points[i].point, points[i + 1].point);
    if (best && !(p.offsetKm < best->offsetKm)) continue;
    // The fraction from the flat projection is applied to the segment's cumulative length, giving
    // a distance on the same scale that `pathSampleAt` reads.
    best = NearestPathPoint{cumulative[i] + (cumulative[i + 1] - cumulative[i]) * p.fraction, p.offsetKm,
                            interpolateCentrePoint(points[i], points[i + 1], p.fraction)};
  }
  return best;
}

SegmentProjection projectOnSegment(const common::GeoPoint& place, const common::GeoPoint& a,
                                   const common::GeoPoint& b) {
  // Longitude is scaled at the latitude of `a` for the whole segment, which suits short segments;
  // at 60° a degree is about 55.6 km.
  const double kmPerLongitude = kKmPerDegree * std::cos(a.latitude * std::numbers::pi / 180);
  const double x = shortWay(place.longitude - a.longitude) * kmPerLongitude;
  const double y = (place.latitude - a.latitude) * kKmPerDegree;
  const double sx = shortWay(b.longitude - a.longitude) * kmPerLongitude;
  const double sy = (b.latitude - a.latitude) * kKmPerDegree;
  const double lengthSquared = sx * sx + sy * sy;
  // For a segment 10 km east, a place 4 km east and 3 km north gives 0.4 and 3 km. A place 13 km
  // east and 4 km north is clamped to the end, 5 km away.
  const double fraction = lengthSquared == 0 ? 0 : std::clamp((x * sx + y * sy) / lengthSquared, 0.0, 1.0);
  return {fraction, std::hypot(x - sx * fraction, y - sy * fraction)};
}

TransitMapGeometry buildTransitMapGeometry(const std::optional<StationTransitPrediction>& prediction,
                                           const base::DateTime& instant, const TleRecord& elements, double latitude,
                                           double longitude, double windowKm) {
  SatelliteTracker tracker = initOrbitPropagator(elements);
  TransitMapGeometry geometry;
  const SatelliteState now = propagateSatelliteAt(tracker, instant);
  geometry.satellitePoint = {now.subSatellitePoint.latitude, now.subSatellitePoint.longitude};
  geometry.satelliteHeightKm = now.subSatellitePoint.height;
  // 25 points, five minutes apart, from an hour before the instant to an hour after it.
  for (int k = -12; k <= 12; ++k) {
    const SatelliteState at = propagateSatelliteAt(tracker, instant.add(base::Duration::minutes(5 * k)));
    geometry.groundTrack.push_back({at.subSatellitePoint.latitude, at.subSatellitePoint.longitude});
  }
  if (prediction) {
    // The corridor uses the prediction's own time, not `instant`. If none can be built, the
    // corridor fields keep their defaults and the track is still returned.
    if (std::optional<TransitCorridorGeometry> corridor =
            buildObserverCorridor(tracker, prediction->target, prediction->time, latitude, longitude, windowKm)) {
      geometry.nearestCentrePoint = corridor->nearestCentrePoint;
      geometry.centreLine = std::move(corridor->centreLine);
      geometry.rightEdge = std::move(corridor->rightEdge);
      geometry.leftEdge = std::move(corridor->leftEdge);
      geometry.outline = std::move(corridor->outline);
    }
  }
  geometry.observerPoint = {latitude, longitude};
  return geometry;
}

}  // namespace orvane::aerospace
