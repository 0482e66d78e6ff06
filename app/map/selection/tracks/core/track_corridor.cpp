/*
 * Prepares track samples for the Sun and Moon corridor and tests whether a point lies inside a
 * finished one. The hit test walks each pair of neighbouring samples, places an ellipse at the
 * spot nearest the point and keeps the smallest measure. Both bodies share one running best, so
 * the result is the best hit across the two.
 */
#include "map/selection/tracks/core/track_corridor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::map {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

double lerp(double a, double b, double f) { return a + (b - a) * f; }

void searchBody(const common::GeoPoint& point, const std::vector<CorridorSample>& samples,
                std::optional<CorridorHit>& best, double& bestQ) {
  // Longitude and latitude differences become kilometres east and north of the point, the unit of
  // the sample extents.
  const double xScale = 111.32 * std::cos(point.latitude * kDegToRad);
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    const CorridorSample& p0 = samples[i];
    const CorridorSample& p1 = samples[i + 1];
    const double x0 = (p0.longitude - point.longitude) * xScale;
    const double y0 = (p0.latitude - point.latitude) * 110.574;
    const double dx = (p1.longitude - point.longitude) * xScale - x0;
    const double dy = (p1.latitude - point.latitude) * 110.574 - y0;
    const double lengthSquared = dx * dx + dy * dy;
    // The fraction along the segment closest to the point, which is the origin here. With x0 = -2,
    // dx = 8 and no north part it is 16 / 64 = 0.25. Two samples at one place give 0 instead of a
    // division by zero.
    const double c = lengthSquared > 0 ? std::clamp(-(x0 * dx + y0 * dy) / lengthSquared, 0.0, 1.0) : 0.0;
    const double vx = -(x0 + dx * c);
    const double vy = -(y0 + dy * c);
    // Taken from the nearer end, not interpolated: halfway between 359 and 1 degrees would come
    // out as 180.
    const double azimuth = c >= 0.5 ? p1.azimuth : p0.azimuth;
    double width = std::max(0.0, lerp(p0.halfWidth, p1.halfWidth, c));
    double ahead = lerp(p0.extentAhead, p1.extentAhead, c);
    double behind = lerp(p0.extentBehind, p1.extentBehind, c);
    // An extent that is not positive falls back to the half width.
    if (!(ahead > 0)) ahead = width;
    if (!(behind > 0)) behind = width;
    const double a = azimuth * kDegToRad;
    const double along = std::sin(a) * vx + std::cos(a) * vy;
    const double across = std::sin(a + std::numbers::pi / 2) * vx + std::cos(a + std::numbers::pi / 2) * vy;
    // The minimum of 1.5 km, here and for the width, keeps the divisors below above zero.
    const double length = std::max(along >= 0 ? ahead : behind, 1.5);
    width = std::max(width, 1.5);
    // The ellipse reaches twice the extents. With length 10 and width 4, a point 10 along and 4
    // across gives 0.25 + 0.25 = 0.5, a hit.
    const double q = std::pow(along / (2 * length), 2) + std::pow(across / (2 * width), 2);
    if (q <= 1 && q < bestQ) {
      bestQ = q;
      best = CorridorHit{azimuth, p0.time + std::llround(static_cast<double>(p1.time - p0.time) * c)};
    }
  }
}

}  // namespace

std::vector<TransitInputPoint> corridorPoints(const user_data::TrackTimeline& timeline) {
  const auto firstTimed = std::find_if(timeline.samples.begin(), timeline.samples.end(),
                                       [](const user_data::KmlPoint& sample) { return sample.time.has_value(); });
  // The shift comes from the first timed sample, even if the filter below drops it. With that
  // sample at 1000 and a start of 5000, a sample at 1600 becomes 5600.
  const std::int64_t shift = firstTimed == timeline.samples.end() ? 0 : timeline.start - *firstTimed->time;
  std::vector<TransitInputPoint> points;
  for (const user_data::KmlPoint& sample : timeline.samples) {
    if (sample.altitudeMode != user_data::KmlAltitudeMode::absolute || !sample.altitude || !sample.time) continue;
    points.push_back({sample.latitude, sample.longitude, *sample.altitude / 1000.0, *sample.time + shift});
  }
  return points;
}

double clampCorridorGround(double metres) { return std::clamp(metres, -500.0, 9000.0); }

bool corridorElevationMoved(std::optional<double> computedFor, double now) {
  return !computedFor || std::abs(*computedFor - now) >= 5;
}

std::optional<CorridorHit> findCorridorHit(const common::GeoPoint& point, const SunMoonCorridor& corridor) {
  std::optional<CorridorHit> best;
  double bestQ = INFINITY;
  searchBody(point, corridor.sun, best, bestQ);
  // A later hit must be strictly smaller, so the Sun wins a tie.
  searchBody(point, corridor.moon, best, bestQ);
  return best;
}

}  // namespace orvane::map
