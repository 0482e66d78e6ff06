/*
 * Flattens a draw path into one list of joined segments with running kilometre positions, then
 * answers questions against that list. measureCorridorPath builds the measure and the other
 * functions only read it, so one measure can serve many queries. Queries about a point put each
 * segment into a flat frame centred on that point, which turns the nearest place on a segment into
 * the one nearest (0, 0). Gaps between joined stretches add no length, so positions count joined
 * kilometres only.
 */
#include "aerospace/corridors/core/corridor_path_measure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_section_interpolation.h"

namespace orvane::aerospace {
namespace {

// A segment seen from the origin of a local frame: its start point and its
// vector, km.
struct LocalSegment {
  CorridorLocalPoint a{};
  double dx = 0;
  double dy = 0;
};

LocalSegment localSegment(const common::GeoPoint& origin, const CorridorPathSegment& segment) {
  const CorridorLocalPoint a = corridorLocalPoint(origin, segment.a.latitude, segment.a.longitude);
  const CorridorLocalPoint b = corridorLocalPoint(origin, segment.b.latitude, segment.b.longitude);
  return {a, b.x - a.x, b.y - a.y};
}

// The parameter of the segment's point nearest the origin, in [0, 1]; 0 for a
// segment of no length.
double nearestParameter(const LocalSegment& s) {
  const double lengthSquared = s.dx * s.dx + s.dy * s.dy;
  if (lengthSquared == 0) return 0;
  // Projects the origin onto the segment's line and clamps to its ends: a start of (-3, 4) with
  // the vector (4, 0) gives 12 / 16 = 0.75, the point (0, 4).
  return std::clamp(-(s.a.x * s.dx + s.a.y * s.dy) / lengthSquared, 0.0, 1.0);
}

double distanceFromOrigin(const LocalSegment& s, double t) { return std::hypot(s.a.x + t * s.dx, s.a.y + t * s.dy); }

// The edges are signed, so their absolute values are compared: left -1.5 and right 2 give 2, used
// for both sides.
double halfWidth(const CorridorSection& section) { return std::max(std::abs(section.left), std::abs(section.right)); }

}  // namespace

CorridorPathMeasure measureCorridorPath(const CorridorDrawPath& path) {
  CorridorPathMeasure measure;
  for (const auto& polyline : path.polylines) {
    const double runStart = measure.totalLength;
    for (std::size_t i = 1; i < polyline.size(); ++i) {
      const CorridorDrawSection& a = polyline[i - 1];
      const CorridorDrawSection& b = polyline[i];
      // A section that is not shown breaks the path on both sides; its neighbours are not joined
      // to each other across it.
      if (!a.second || !b.second) continue;
      const double d =
          corridorDistanceKm(a.first.latitude, a.first.longitude, b.first.latitude, b.first.longitude);
      // The negated form also skips a NaN distance. Keeping only d > 0 matters later, because
      // pointAlongCorridor divides by the segment's length.
      if (!(d > 0 && d <= kCorridorMaxJoinKm)) continue;
      measure.segments.push_back({a.first, b.first, measure.totalLength, d});
      measure.totalLength += d;
    }
    // A polyline that runs from km 10 to km 16 gets the midpoint 13; one that added no segment
    // gets none.
    if (measure.totalLength > runStart) measure.runMidpoints.push_back((runStart + measure.totalLength) / 2);
    if (measure.firstRunLength == 0 && measure.totalLength > 0) measure.firstRunLength = measure.totalLength;
  }
  return measure;
}

std::optional<CorridorSection> pointAlongCorridor(const CorridorPathMeasure& measure, double distanceKm) {
  if (measure.segments.empty()) return std::nullopt;
  const double x = std::clamp(distanceKm, 0.0, measure.totalLength);
  // The first segment whose end reaches x wins, so a distance exactly on a joint falls to the
  // earlier segment with t = 1. With lengths 3 and 5, x = 4 picks the second segment and t = (4 -
  // 3) / 5 = 0.2.
  const auto found = std::find_if(measure.segments.begin(), measure.segments.end(),
                                  [x](const CorridorPathSegment& s) { return s.start + s.length >= x; });
  const CorridorPathSegment& segment = found != measure.segments.end() ? *found : measure.segments.back();
  const double t = std::clamp((x - segment.start) / segment.length, 0.0, 1.0);
  return interpolateCorridorSection(segment.a, segment.b, t);
}

double corridorAnchorDistance(const CorridorPathMeasure& measure, const std::optional<common::GeoPoint>& observer) {
  if (!observer) return measure.firstRunLength / 2;
  return nearestDistanceAlong(measure, *observer);
}

double nearestDistanceAlong(const CorridorPathMeasure& measure, const common::GeoPoint& observer) {
  if (measure.segments.empty()) return measure.firstRunLength / 2;
  double best = std::numeric_limits<double>::infinity();
  double along = 0;
  for (const CorridorPathSegment& segment : measure.segments) {
    const LocalSegment local = localSegment(observer, segment);
    const double t = nearestParameter(local);
    const double distance = distanceFromOrigin(local, t);
    if (distance < best) {
      best = distance;
      // t is a fraction of the flat segment; applying it to the stored length keeps the result on
      // the same scale as the segment starts.
      along = segment.start + segment.length * t;
    }
  }
  return along;
}

double distanceToCorridorBand(const CorridorPathMeasure& measure, const common::GeoPoint& point) {
  double best = std::numeric_limits<double>::infinity();
  for (const CorridorPathSegment& segment : measure.segments) {
    const LocalSegment local = localSegment(point, segment);
    const double t = nearestParameter(local);
    // Half widths of 1 and 3 at t = 0.25 give 1.5, so a point 2 km from the centre line there lies
    // 0.5 km outside.
    const double width = (1 - t) * halfWidth(segment.a) + t * halfWidth(segment.b);
    best = std::min(best, std::max(0.0, distanceFromOrigin(local, t) - width));
  }
  return best;
}

}  // namespace orvane::aerospace
