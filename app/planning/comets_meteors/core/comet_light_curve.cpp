/*
 * Fits a comet's magnitude law to observations and can shift the result to match the current
 * magnitude. Each observation is placed on a plane where the law is a straight line, using
 * distances from the ephemeris at its time. A first line finds outliers, a second is fitted
 * without them, and the slope is then limited. Anchoring is a separate later step that changes
 * only the absolute magnitude.
 */
#include "planning/comets_meteors/core/comet_light_curve.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "base/zoned_date_time.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"

namespace orvane::planning {
namespace {

constexpr std::size_t kMinimumPoints = 5;
constexpr double kMinimumSpread = 0.02;  // of log10 r
constexpr double kOutlierFactor = 2.5;
constexpr double kSlopeWhenFlat = 10.0;
constexpr double kLowestSlope = 2.0;
constexpr double kHighestSlope = 60.0;

// With these axes the law reads y = H + K x, so a linear fit gives both unknowns.
struct Point {
  double x;  // log10 r
  double y;  // magnitude − 5 log10 Δ
};

// The line y = a + b x, where a serves as H and b as K.
struct Line {
  double a;
  double b;
  double rms;
};

Line fitLine(const std::vector<Point>& points) {
  const double n = static_cast<double>(points.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const Point& p : points) {
    sx += p.x;
    sy += p.y;
    sxx += p.x * p.x;
    sxy += p.x * p.y;
  }
  // This is near zero when all x values coincide; the slope is then undetermined and the default
  // stands in.
  const double denominator = n * sxx - sx * sx;
  const double b = std::abs(denominator) < 1e-9 ? kSlopeWhenFlat : (n * sxy - sx * sy) / denominator;
  const double a = (sy - b * sx) / n;
  double squares = 0;
  for (const Point& p : points) squares += (p.y - (a + b * p.x)) * (p.y - (a + b * p.x));
  return {a, b, std::sqrt(squares / n)};
}

// For a fixed slope, the mean of what remains is the least-squares intercept.
double meanIntercept(const std::vector<Point>& points, double slope) {
  double sum = 0;
  for (const Point& p : points) sum += p.y - slope * p.x;
  return sum / static_cast<double>(points.size());
}

}  // namespace

std::optional<CometLightCurveModel> fitCometLightCurve(const CometOrbitalElements& elements,
                                                     const std::vector<CometObservation>& observations) {
  if (observations.size() < kMinimumPoints) return std::nullopt;
  std::vector<Point> points;
  points.reserve(observations.size());
  for (const CometObservation& observation : observations) {
    const double jd = astro::julianDay(base::ZonedDateTime(observation.time.toUtc()));
    const MinorBodyEphemerisPoint point = minorBodyEphemeris(elements, jd);
    // Written as a negated test so that NaN distances are dropped as well.
    if (!(point.r > 0.0) || !(point.delta > 0.0)) continue;
    points.push_back({std::log10(point.r), observation.magnitude - 5.0 * std::log10(point.delta)});
  }
  // Counted again because unusable distances may have removed observations.
  if (points.size() < kMinimumPoints) return std::nullopt;
  const auto [lowest, highest] =
      std::minmax_element(points.begin(), points.end(), [](const Point& p, const Point& q) { return p.x < q.x; });
  // The least spread, 0.02, is a ratio of about 1.05 between the greatest and smallest solar
  // distance.
  if (highest->x - lowest->x < kMinimumSpread) return std::nullopt;

  Line line = fitLine(points);
  std::vector<Point> kept;
  for (const Point& p : points) {
    // Each dropped point exceeds 6.25 times the mean square residual, so, rounding aside, fewer
    // than n / 6.25 points can go: at most one of seven.
    if (std::abs(p.y - (line.a + line.b * p.x)) <= kOutlierFactor * line.rms) kept.push_back(p);
  }
  const std::vector<Point>* working = &points;
  if (kept.size() >= kMinimumPoints) {
    // When nothing was dropped a new fit would give the same line.
    if (kept.size() < points.size()) line = fitLine(kept);
    working = &kept;
  }

  double slope = line.b;
  double absolute = line.a;
  if (slope < kLowestSlope) {
    slope = kLowestSlope;
    // The fitted intercept belongs to the fitted slope, so a limited slope needs its own, taken
    // over the same points as the final fit.
    absolute = meanIntercept(*working, slope);
  } else if (slope > kHighestSlope) {
    slope = kHighestSlope;
    absolute = meanIntercept(*working, slope);
  }
  // The residual is that of the fitted line, even when the slope was limited afterwards.
  return CometLightCurveModel{absolute, slope, static_cast<int>(working->size()), line.rms};
}

CometLightCurveModel anchorLightCurveFit(const CometLightCurveModel& fit, const CometEntry& comet, double julianDay) {
  if (!comet.currentMagnitude || !comet.elements) return fit;
  const MinorBodyEphemerisPoint point = minorBodyEphemeris(*comet.elements, julianDay);
  if (!(point.r > 0.0) || !(point.delta > 0.0)) return fit;
  CometLightCurveModel anchored = fit;
  // Solves the law for H: magnitude 9 at delta 10 and r 1 gives 9 - 5 - 0 = 4.
  anchored.absoluteMagnitude =
      *comet.currentMagnitude - 5.0 * std::log10(point.delta) - fit.slope * std::log10(point.r);
  return anchored;
}

}  // namespace orvane::planning
