#include "planning/measure/core/bearing_intersection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvane::planning {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// A longitude or a difference of two brought into [-180, 180), so that
// stations either side of the antimeridian are a short step apart.
double wrapLongitude(double degrees) { return std::fmod(std::fmod(degrees + 180.0, 360.0) + 360.0, 360.0) - 180.0; }

}  // namespace

std::optional<BearingIntersection> intersectBearings(double b1, double b2, double lat1, double lat2, double lon1,
                                                     double lon2) {
  const double meanLatitude = (lat1 + lat2) / 2 * kRadiansPerDegree;
  // Lengths of a degree on the ellipsoid at the mean latitude (the series of
  // the WGS84 meridian and parallel arcs).
  const double metresPerLongitude = 111412.84 * std::cos(meanLatitude) - 93.5 * std::cos(3 * meanLatitude);
  if (std::abs(metresPerLongitude) < 1e-6) return std::nullopt;
  double crossing = std::fmod(std::fmod(b2 - b1, 180.0) + 180.0, 180.0);
  if (crossing > 90) crossing = 180 - crossing;
  if (crossing < 1) return std::nullopt;
  const double r1Bearing = b1 * kRadiansPerDegree;
  const double r2Bearing = b2 * kRadiansPerDegree;
  const double det = std::sin(r1Bearing) * std::cos(r2Bearing) - std::cos(r1Bearing) * std::sin(r2Bearing);
  if (std::abs(det) < 1e-9) return std::nullopt;
  const double metresPerLatitude =
      111132.92 - 559.82 * std::cos(2 * meanLatitude) + 1.175 * std::cos(4 * meanLatitude);
  const double dx = wrapLongitude(lon2 - lon1) * metresPerLongitude;
  const double dy = (lat2 - lat1) * metresPerLatitude;
  const double r1 = (dx * std::cos(r2Bearing) - dy * std::sin(r2Bearing)) / det;
  const double r2 = (dx * std::cos(r1Bearing) - dy * std::sin(r1Bearing)) / det;
  if (!(r1 > 0 && r2 > 0)) return std::nullopt;
  return BearingIntersection{.latitude = lat1 + std::cos(r1Bearing) * r1 / metresPerLatitude,
                             .longitude = wrapLongitude(lon1 + std::sin(r1Bearing) * r1 / metresPerLongitude),
                             .crossingAngle = crossing,
                             .distanceFromFirst = r1,
                             .distanceFromSecond = r2};
}

double crossingUncertainty(const BearingIntersection& crossing) {
  const double sine = std::sin(crossing.crossingAngle * kRadiansPerDegree);
  if (std::abs(sine) < 1e-6) return std::numeric_limits<double>::infinity();
  return std::max(crossing.distanceFromFirst, crossing.distanceFromSecond) * kRadiansPerDegree / sine;
}

MeasureQuality fixQualityOf(double crossingAngle) {
  if (crossingAngle >= 30) return MeasureQuality::good;
  if (crossingAngle >= 15) return MeasureQuality::fair;
  return MeasureQuality::poor;
}

std::optional<double> stationHeightAtCrossing(double elevationAngle, double distance, double eyeHeight,
                                              double groundDifference) {
  if (!(elevationAngle > -90 && elevationAngle < 90) || !(distance > 0)) return std::nullopt;
  // 0.87 d² / (2R) with the Earth's diameter: the drop of the curved surface
  // less the seventh that refraction lifts the line of sight back.
  return distance * std::tan(elevationAngle * kRadiansPerDegree) + 0.87 * distance * distance / 1.2742e7 +
         eyeHeight + groundDifference;
}

}  // namespace orvane::planning
